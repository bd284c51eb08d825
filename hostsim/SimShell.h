// The simulated desktop's shell and screen: the documents the plug-in asked the shell to open
// (recorded, and logged under "Shell") and the work area of the monitor of the active window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostsim/HostEventLog.h"
#include "platform/Desktop.h"

class TSimShell {
 public:
  explicit TSimShell(std::shared_ptr<THostEventLog> log);

  bool Open(const std::string& verb, const std::string& document);
  const std::vector<std::string>& OpenedDocuments() const { return FOpened; }

  const platform::TScreenArea& WorkArea() const { return FWorkArea; }
  void SetWorkArea(platform::TScreenArea area) { FWorkArea = area; }

 private:
  std::shared_ptr<THostEventLog> FLog;
  std::vector<std::string> FOpened;
  platform::TScreenArea FWorkArea{0, 0, 1920, 1040};
};
