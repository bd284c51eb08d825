// The user constraints the stand-in tools understand in a .ucf file: pin locations of nets
// (NET "x" LOC = ...) and one clock period (TIMESPEC ... = PERIOD ..., or NET "x" PERIOD = ...).
#pragma once

#include <string>
#include <vector>

namespace vendortools {

struct TUcfConstraint {
  std::string Text;  // the constraint as written, without the ";"
  int Line = 0;
};

struct TUcfConstraints {
  std::vector<TUcfConstraint> All;
  std::vector<std::string> LocatedNets;
  std::vector<int> LocatedLines;
  std::string PeriodName;   // "TS_clk"
  std::string PeriodGroup;  // "clk"
  std::string PeriodValue;  // "10 ns" / "80 MHz"
  std::string PeriodHigh;   // "HIGH 50%"
  double PeriodNs = 0;
};

// EToolError eMissingFile when the file cannot be read.
TUcfConstraints ReadUcf(const std::string& path);

}  // namespace vendortools
