// The download flow as the flow and download verbs (and the demo) run it.
#pragma once

#include <cstdint>
#include <string>

struct TDownloadOptions {
  std::int32_t Kind = 0;
  std::string Base;  // the flow's base path; the stage sends it with the extension .BIT
  bool Run = false;  // the default operation
  bool RunAll = false;
  bool IfOutOfDate = false;
  std::string StopAt;  // a stage the runner stops the flow at
};

// Runs the download flow and prints the messages, message boxes, result and state; sets exit
// code 1 when the run did not succeed.
void DownloadAndReport(const TDownloadOptions& options);
