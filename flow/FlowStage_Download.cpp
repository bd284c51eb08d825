/*
 * Downloads a programming file to a device through a driver's Quill device. DoRun fetches the
 * device from the driver, and DownloadToDevice checks that the file exists, resets the device when
 * asked, programs it, posts a timing line and judges the result by the device state. The file name
 * comes from the base path with the stage's extension. The last file that downloaded successfully
 * is kept, so ThisStage_OutputExists reports output only while the device is configured and, once
 * a download has succeeded, only for that same file.
 */
#include "flow/FlowStage_Download.h"

#include <cstdint>

#include "flow/FlowDates.h"
#include "host/HostObject.h"
#include "host/HostWorkspace.h"
#include "host/MessageBoxes.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/JTag.h"
#include "host/contract/QuillDriver.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Text.h"
#include "platform/TickCounter.h"

namespace {

constexpr std::int32_t kDeviceStateConfigured = 2;
constexpr std::int32_t kImageIndexInfo = 71;

// One line in the messages panel and the workspace log. Unlike a stage's own messages it
// names no source stage and leaves the status bar alone.
void PostProgressLine(const std::string& text) {
  const TWorkspace workspace = HostWorkspace();
  // Nothing is posted when there is no workspace or the text is empty.
  if (!workspace.Assigned() || text.empty()) return;
  const TMessagesManager messages = workspace.MessagesManager();
  TMessage message;
  message.Class = "ProcessFlowInfo";
  message.Text = text;
  message.ImageIndex = kImageIndexInfo;
  messages.BeginUpdate();
  // EndUpdate pairs with BeginUpdate even if AddMessage throws; the log line is written only after
  // the message is added.
  try {
    messages.AddMessage(message);
  } catch (...) {
    messages.EndUpdate();
    throw;
  }
  messages.EndUpdate();
  workspace.LogLine(text);
}

}  // namespace

std::string DownloadTimingLine(std::uint64_t elapsedTicks, std::int32_t bits) {
  const double seconds = static_cast<double>(elapsedTicks) / 1000.0;
  // The ticks are taken as milliseconds, and a zero elapsed time is treated as 1 ms to avoid
  // dividing by zero. For example, 2500 ticks and 1,000,000 bits give 2.50 seconds at 400.00 K
  // Bits/Sec.
  const double rateSeconds = elapsedTicks == 0 ? 0.001 : seconds;
  const double rate = static_cast<double>(bits) / rateSeconds / 1000.0;
  return "Downloading via JTAG Completed in " + text::FormatFixed(seconds, 2) + " Seconds at " +
         text::FormatFixed(rate, 2) + " K Bits/Sec";
}

TFlowRunResult DownloadToDevice(IDispatch* device, const std::string& file, bool reset) {
  if (device == nullptr) return TFlowRunResult::eFlowRun_Failure;
  // The file is looked up ignoring case, and an empty result means it is missing.
  const std::string onDisk = platform::FindFileIgnoringCase(file);
  if (onDisk.empty()) {
    PostProgressLine("Download file is missing. Current filename is : " + file);
    return TFlowRunResult::eFlowRun_Failure;
  }
  // Pending paint messages are let through before the blocking device calls.
  platform::ProcessPaintMessages();
  const THostObject quillDevice(device);
  if (reset && !quillDevice.Call<bool>(QuillDeviceId::ResetDevice)) {
    ShowError("Unable To Reset Device:" + quillDevice.Call<std::string>(DeviceInformationId::GetDeviceDescription) +
                  "\r\rIt may be necessary to Power-Down the Device",
              "Error");
    return TFlowRunResult::eFlowRun_Failure;
  }
  const std::uint64_t start = platform::TickCount64();
  PostProgressLine("Downloading via JTAG");
  // The bit count that ProgramDevice returns feeds only the rate in the timing line.
  const std::int32_t bits = quillDevice.Call<std::int32_t>(QuillDeviceId::ProgramDevice, onDisk);
  const std::uint64_t end = platform::TickCount64();
  PostProgressLine(DownloadTimingLine(end - start, bits));
  // Success is judged by the device state after programming, not by the value ProgramDevice
  // returns.
  if (quillDevice.Call<std::int32_t>(QuillDeviceId::DeviceState) == kDeviceStateConfigured)
    return TFlowRunResult::eFlowRun_Success;
  ShowError("Failed To Program Device:" + quillDevice.Call<std::string>(DeviceInformationId::GetDeviceDescription),
            "Error");
  return TFlowRunResult::eFlowRun_Failure;
}

TFlowStage_Download::TFlowStage_Download(const std::string& fileExt, const std::string& caption,
                                         const std::string& description, bool resetBeforeDownload, IDispatch* driver)
    : TFlowStage_WithDriver(driver, "Download", caption, description),
      FFileExtension(fileExt),
      FResetBeforeDownload(resetBeforeDownload) {}

std::string TFlowStage_Download::DownloadFile() { return platform::ChangeFileExt(GetBasePath(), FFileExtension); }

std::string TFlowStage_Download::InputDescription() { return platform::ExtractFileName(DownloadFile()); }

bool TFlowStage_Download::ThisStage_OutputExists() {
  const TComPtr<IDispatch> driver = Driver();
  if (!driver || THostObject(driver).Call<std::int32_t>(QuillDriverId::GetDeviceState) != kDeviceStateConfigured)
    return false;
  // Before any successful download by this object, a configured device alone counts as output.
  return FLastSuccessfulDownloadFile.empty() || text::EqualsNoCase(DownloadFile(), FLastSuccessfulDownloadFile);
}

// The update time is always the current moment, not the time of the last download.
TFlowDateTime TFlowStage_Download::ThisStage_DateTimeUpdated() { return flow_dates::Now(); }

TFlowRunResult TFlowStage_Download::DoRun(TComPtr<IDispatch>) {
  const TComPtr<IDispatch> driver = Driver();
  // Without a driver, the device is null, and DownloadToDevice then fails at once.
  const TComPtr<IDispatch> device =
      driver ? THostObject(driver).Call<TComPtr<IDispatch>>(QuillDriverId::GetQuillDevice) : TComPtr<IDispatch>();
  const std::string file = DownloadFile();
  const TFlowRunResult result = DownloadToDevice(device.Get(), file, FResetBeforeDownload);
  if (result == TFlowRunResult::eFlowRun_Success) FLastSuccessfulDownloadFile = file;
  return result;
}

// The FPGA variant fixes the caption and description and always resets the device before
// downloading.
TFlowStage_DownloadFPGA::TFlowStage_DownloadFPGA(const std::string& fileExt, IDispatch* driver)
    : TFlowStage_Download(fileExt, "Program &FPGA", "Download Bit File to FPGA", true, driver) {}
