// TFlowStage_Download: the stage that sends the design's configuration file to the part on
// the board through the host's device object (optionally resetting it first) and checks that
// the part then reports itself configured. TFlowStage_DownloadFPGA fixes its texts and the
// reset for an FPGA bit file.
//
// The stage is up to date exactly while the part is configured with the file it last sent
// (before any send: while the part is configured at all), and missing otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "flow/FlowStage_WithDriver.h"

class TFlowStage_Download : public TFlowStage_WithDriver {
 public:
  TFlowStage_Download(const std::string& fileExt, const std::string& caption, const std::string& description,
                      bool resetBeforeDownload, IDispatch* driver);

  std::string InputDescription() override;
  std::string OutputDescription() override { return {}; }
  bool ThisStage_OutputExists() override;
  TFlowDateTime ThisStage_DateTimeUpdated() override;
  TFlowRunResult DoRun(TComPtr<IDispatch> runner) override;

  // The flow's base path with its extension replaced by the stage's.
  std::string DownloadFile();
  const std::string& LastSuccessfulDownloadFile() const { return FLastSuccessfulDownloadFile; }

 private:
  std::string FFileExtension;
  bool FResetBeforeDownload;
  std::string FLastSuccessfulDownloadFile;
};

class TFlowStage_DownloadFPGA : public TFlowStage_Download {
 public:
  TFlowStage_DownloadFPGA(const std::string& fileExt, IDispatch* driver);
};

// "Downloading via JTAG Completed in <seconds> Seconds at <rate> K Bits/Sec" for `bits` sent in
// `elapsedTicks` milliseconds, both with two decimals and '.' whatever the locale. A transfer
// shorter than one tick is rated over one tick: a finite figure the real rate is at least.
std::string DownloadTimingLine(std::uint64_t elapsedTicks, std::int32_t bits);

// Sends `file` to the host device object `device`: the progress lines, the error boxes and the
// result of a download (eFlowRun_Failure when there is no device object).
TFlowRunResult DownloadToDevice(IDispatch* device, const std::string& file, bool reset);
