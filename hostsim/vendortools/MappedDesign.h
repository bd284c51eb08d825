// What map makes of a translated design: the resource counts derived from its primitives and
// ports, written as the utilization summary that map's report and par's log carry.
#pragma once

#include <string>
#include <vector>

#include "hostsim/vendortools/DesignDatabase.h"
#include "hostsim/vendortools/StandInParts.h"

namespace vendortools {

struct TResourceUse {
  int Registers = 0;
  int Latches = 0;
  int Luts = 0;
  int MemoryLuts = 0;
  int Slices = 0;
  int LutFlipFlopPairs = 0;
  int Iobs = 0;
  int LocatedIobs = 0;
  int Ramb36 = 0;
  int Ramb18 = 0;
  int Bufg = 0;
  int Dsp48 = 0;
  int Mmcm = 0;
  int Pll = 0;
};

TResourceUse ResourcesOf(const TDesignDatabase& design);
// The "Slice Logic Utilization:" ... "Specific Feature Utilization:" block.
std::vector<std::string> UtilizationLines(const TResourceUse& use, const TPartName& part);
// A short figure for the design's logic depth: the longest path in nanoseconds.
double MinimumPeriodNs(const TResourceUse& use);

}  // namespace vendortools
