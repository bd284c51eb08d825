// The design the batch tool holds in memory: the part, the netlist's identity and ports, the
// placed ports and clock period of the XDC constraints, the implementation step reached and the
// design properties set on it. A checkpoint (.dcp) is the same in a small text file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hostsim/vendortools/EdifNetlist.h"

namespace vendortools {

class TVivadoDesign {
 public:
  enum TStage { eLinked, eOptimized, ePlaced, eRouted };

  // Links the netlists and constraints files for `part` under the top name `top`.
  static TVivadoDesign Link(const std::string& part, const std::string& top, const std::vector<TNetlistSummary>& netlists,
                            const std::vector<std::string>& xdcFiles);
  // Reads a checkpoint's text; EToolError eBadInput when it is not one.
  static TVivadoDesign FromCheckpoint(const std::string& path, const std::string& text);
  std::string CheckpointText() const;

  const std::string& Part() const { return FPart; }
  const std::string& Name() const { return FName; }
  const std::string& Identity() const { return FIdentity; }
  TStage Stage() const { return FStage; }
  void Advance(TStage stage) { if (stage > FStage) FStage = stage; }
  static const char* StageName(TStage stage);

  const std::vector<std::string>& Ports() const { return FPorts; }
  // Ports without a PACKAGE_PIN in the constraints.
  std::vector<std::string> UnplacedPorts() const;
  int Registers() const { return FRegisters; }
  int Luts() const { return FLuts; }
  int ClockBuffers() const { return FClockBuffers; }
  // The clock period of the constraints in ns; 0 without create_clock.
  double Period() const { return FPeriod; }
  // The delay of the design's longest register-to-register path in ns.
  double PathDelay() const;

  // Design properties as set (names in upper case); "" when not set.
  std::string Property(const std::string& name) const;
  void SetProperty(const std::string& name, std::string value);

 private:
  std::string FPart;
  std::string FName;
  std::string FIdentity;
  TStage FStage = eLinked;
  std::vector<std::string> FPorts;
  std::vector<std::string> FLocated;
  int FRegisters = 0;
  int FLuts = 0;
  int FClockBuffers = 0;
  double FPeriod = 0;
  std::vector<std::pair<std::string, std::string>> FProperties;
};

}  // namespace vendortools
