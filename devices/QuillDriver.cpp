/*
 * Implements the default driver the host loads. It answers device-description queries, capability
 * checks and vendor-tool checks, and provides a processor-debug layer that drives a JTAG chain
 * through the host device object set with SetQuillDevice. Hardware operations need that device
 * object and its JTAG channel; without them they return early or answer 0. Debug commands edit the
 * 8-bit control-register image in FControlRegister and then write it, with InChannel opening the
 * channel before a step and closing it afterwards, even when the step throws. The viewer form and
 * its host view are created on request and torn down by ReleaseResources, which also runs when the
 * device is cleared and at destruction.
 */
#include "devices/QuillDriver.h"

#include <array>
#include <string_view>

#include "host/HostClient.h"
#include "host/HostFolders.h"
#include "host/HostWorkspace.h"
#include "host/JTagChannel.h"
#include "host/MessageBoxes.h"
#include "host/ParameterList.h"
#include "host/contract/DeviceViews.h"
#include "host/contract/JTag.h"
#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/Text.h"

// Identifier that FindInterface matches to hand out the IQuillDriverMemory interface of this
// object.
const IID IID_IQuillDriverMemory = {0xDE05D751, 0x32F9, 0x4557, {0xA7, 0xB6, 0x67, 0x8A, 0x82, 0x80, 0xE2, 0x74}};

// Any exception raised while reaching the host client is swallowed, so construction never fails on
// it; the owner window is set only when a client is assigned.
TQuillDriver::TQuillDriver(std::string coreExt) : FCoreExt(std::move(coreExt)) {
  try {
    const TClient client = HostClient();
    if (client.Assigned()) SetFormsOwnerWindow(client.MainWindowHandle());
  } catch (...) {
    // Without the host's main window the forms keep their default owner.
  }
}

// Exceptions from ReleaseResources are swallowed so the destructor never throws; FreeBitmap is
// called even when FDeviceImage is still 0.
TQuillDriver::~TQuillDriver() {
  try {
    ReleaseResources();
  } catch (...) {
    // The host may be gone by the time the library unloads.
  }
  platform::FreeBitmap(FDeviceImage);
}

HRESULT STDMETHODCALLTYPE TQuillDriver::QueryInterface(REFIID riid, void** object) {
  return TAbstractQuillDriver::QueryInterface(riid, object);
}

void* TQuillDriver::FindInterface(REFIID riid) {
  // The class has two bases, so static_cast adjusts this to the IQuillDriverMemory subobject;
  // returning the uncast pointer would not point at that interface.
  if (riid == IID_IQuillDriverMemory) return static_cast<IQuillDriverMemory*>(this);
  return TAbstractQuillDriver::FindInterface(riid);
}

// ---- the host device object and the viewer ----

TComPtr<IDispatch> TQuillDriver::GetQuillDevice() { return FQuillDevice; }

// The device is stored before it is forwarded, so an open form sees the new object. Clearing the
// device (an empty pointer) tears down the viewer through ReleaseResources. The answer is true in
// every case.
bool TQuillDriver::SetQuillDevice(TComPtr<IDispatch> Device) {
  FQuillDevice = std::move(Device);
  if (FRackForm != nullptr) FRackForm->SetQuillDevice(FQuillDevice);
  if (!FQuillDevice) ReleaseResources();
  return true;
}

void TQuillDriver::ReleaseResources() {
  if (FRackView) {
    // std::exchange empties FRackView before the host call, so a ReleaseResources re-entered
    // during Hidden finds nothing left to release.
    const THostObject view(std::exchange(FRackView, {}));
    FRackForm = nullptr;  // the view disposes of its form
    view.Call(InstrumentViewId::Hidden);
  } else if (FRackForm != nullptr) {
    // Without a view the driver still owns the form, so it deletes it here and leaves the pointer
    // null for the next CreateRackViewer.
    delete std::exchange(FRackForm, nullptr);
  }
}

TComPtr<IDispatch> TQuillDriver::CreateRackView(TRackForm&) { return {}; }

std::unique_ptr<TRackForm> TQuillDriver::NewRackForm(TComPtr<IDispatch>, TComPtr<IDispatch>) { return nullptr; }

// Each check returns null early: no device, no chain, no chain device at the device's JTag index,
// or a chain device without a boundary-scan entity. The last case also shows an error box naming
// the device.
std::unique_ptr<TRackForm> TQuillDriver::CreateRackForm() {
  if (!FQuillDevice) return nullptr;
  const TQuillDevice device(FQuillDevice);
  const TJTagChannel chain = device.GetJTagChannel();
  if (!chain.Assigned()) return nullptr;
  const THostObject jtagDevice(chain.GetDevice(device.GetJTagIndex()));
  if (!jtagDevice.Assigned()) return nullptr;
  if (!jtagDevice.Call<TComPtr<IDispatch>>(JTagDeviceId::GetBSDLEntity)) {
    ShowError("Failed To find Boundary Scan data for Device\r\rDevice:  " +
                  jtagDevice.Call<std::string>(JTagDeviceId::GetDeviceName),
              "Error");
    return nullptr;
  }
  // The base NewRackForm returns null, so without an override CreateRackViewer ends up creating
  // nothing.
  return NewRackForm(FQuillDevice, jtagDevice.DispatchPtr());
}

void TQuillDriver::CreateRackViewer() {
  // Only one form exists at a time; a call while a form is held does nothing.
  if (FRackForm != nullptr) return;
  std::unique_ptr<TRackForm> form = CreateRackForm();
  if (!form) return;
  // Ownership moves from the unique_ptr to the raw FRackForm; from here ReleaseResources or the
  // view must free it.
  FRackForm = form.release();
  FRackForm->SetQuillDevice(FQuillDevice);
  // When CreateRackView answers empty, as the base does, FRackView stays empty and the driver
  // keeps owning the form.
  FRackView = CreateRackView(*FRackForm);
}

TComPtr<IDispatch> TQuillDriver::GetRackViewer() { return FRackView; }

// ---- capabilities ----

namespace {

// Actions this driver does not offer; every other action name is supported.
constexpr std::array<std::string_view, 15> kUnsupportedActions{
    "PauseProcessor",      "ContinueProcessor",     "ResetProcessor",        "SingleStepProcessor",
    "CompileProgram",      "DownloadProgram",       "StartDebug",            "StartAttach",
    "EndDebug",            "ProcessorMenu",         "Flash_ResetDevice",     "Flash_ConfigureDevice",
    "Flash_DownloadDevice", "Flash_ChooseAndDownload", "VerifyProgram",
};

}  // namespace

bool TQuillDriver::Supports(const std::string& Capability) {
  // The six device-class names are matched case-insensitively first; for example "fpga" calls
  // IsFPGA and returns its answer without consulting the action table.
  const std::pair<std::string_view, bool (TQuillDriver::*)()> predicates[] = {
      {"CPLD", &TQuillDriver::IsCPLD}, {"FPGA", &TQuillDriver::IsFPGA},   {"PROM", &TQuillDriver::IsPROM},
      {"PROC", &TQuillDriver::IsPROC}, {"SPROC", &TQuillDriver::IsSPROC}, {"GPROC", &TQuillDriver::IsGPROC},
  };
  for (const auto& [name, predicate] : predicates)
    if (text::EqualsNoCase(Capability, name)) return (this->*predicate)();

  // Otherwise the string is read as a parameter list; a non-empty ToolchainName makes the answer
  // false whatever the action.
  TParameterList parameters;
  parameters.SetState(Capability);
  std::string toolchain;
  if (parameters.GetState_ParameterAsString("ToolchainName", toolchain) && !toolchain.empty()) return false;
  std::string action;
  // With no Action parameter the whole capability string is the action name, so "StartDebug" alone
  // is looked up as is and found unsupported.
  if (!parameters.GetState_ParameterAsString("Action", action)) action = Capability;
  for (std::string_view unsupported : kUnsupportedActions)
    if (text::EqualsNoCase(action, unsupported)) return false;
  // Any action not in kUnsupportedActions counts as supported, including an empty one.
  return true;
}

// ---- vendor tools ----

namespace {

constexpr std::array<std::string_view, 4> kVendors{"Xilinx", "Altera", "Actel", "Lattice"};

// Compares value with each trimmed line of the file (value itself is not trimmed); a missing or
// unreadable file gives false.
bool IsLineOf(const std::string& value, const std::string& listFile) {
  const auto lines = platform::ReadTextLines(platform::FindFileIgnoringCase(listFile));
  if (!lines) return false;
  for (const std::string& line : *lines)
    if (text::Trim(line) == value) return true;
  return false;
}

// The version of the Quartus tools named in the first line of their readme.txt.
bool AlteraToolsUpToDate(const TVendorToolManager& manager) {
  const std::string tool = manager.GetToolPath("Altera", "Quartus_Cmd");
  if (tool.empty()) return false;
  const auto line = platform::ReadFirstLine(
      platform::FindFileIgnoringCase(platform::ParentFolder(platform::ExtractFilePath(tool)) + "readme.txt"));
  if (!line) return false;
  std::size_t at = line->find("Version");
  if (at == std::string::npos) at = line->find("Release");
  if (at == std::string::npos) return false;
  // Both keywords are seven letters long, so at + 7 skips whichever one was found.
  const std::string_view rest = text::Trim(std::string_view(*line).substr(at + 7));
  // "Version 9.1 Build 222" names 9.1; a line that ends with the version names it too.
  const std::string version(rest.substr(0, rest.find(' ')));
  // An empty version, such as a line that ends right after the keyword, is rejected before the
  // list lookup.
  return !version.empty() && IsLineOf(version, HostSystemFolder() + "AlteraVersions.Txt");
}

// The version of the Actel tools in the verinfo file of their adm folder.
bool ActelToolsUpToDate(const TVendorToolManager& manager) {
  const std::string tool = manager.GetToolPath("Actel", "Designer");
  if (tool.empty()) return false;
  // The adm folder is looked for as a sibling of the folder that holds the Designer tool.
  const std::string adm = platform::ExtractFilePath(tool) + "../adm/";
  if (!platform::DirectoryExists(adm)) return false;
  const auto line = platform::ReadFirstLine(platform::FindFileIgnoringCase(adm + "verinfo"));
  // The whole trimmed first line of verinfo is the version string compared against the list.
  return line && IsLineOf(std::string(text::Trim(*line)), HostSystemFolder() + "ACTELVersions.Txt");
}

}  // namespace

// The vendor-tool key of this driver's vendor, or "" for a vendor the manager does not know.
std::string TQuillDriver::VendorKey() {
  // Matching ignores case, but the returned key keeps the table's spelling: "ALTERA" returns
  // "Altera", which the callers then compare exactly.
  const std::string vendor = GetVendorName();
  for (std::string_view key : kVendors)
    if (text::EqualsNoCase(vendor, key)) return std::string(key);
  return {};
}

bool TQuillDriver::VendorToolsPresent() {
  const std::string vendor = VendorKey();
  // An empty key has no tools to require, so it counts as present; VendorToolsUpToDate treats it
  // as up to date the same way.
  if (vendor.empty()) return true;
  const TVendorToolManager manager = HostVendorToolManager();
  // Altera and Actel are judged by whether a tool path exists rather than by the manager's
  // IsToolPresent.
  if (vendor == "Altera") return !manager.GetToolPath("Altera", "Quartus_Cmd").empty();
  if (vendor == "Actel") return !manager.GetToolPath("Actel", "designer").empty();
  return manager.IsToolPresent(vendor);
}

bool TQuillDriver::VendorToolsUpToDate() {
  const std::string vendor = VendorKey();
  if (vendor.empty()) return true;
  const TVendorToolManager manager = HostVendorToolManager();
  // Altera and Actel versions are read from files on disk and checked against the host's version
  // lists; other vendors are left to the manager.
  if (vendor == "Altera") return AlteraToolsUpToDate(manager);
  if (vendor == "Actel") return ActelToolsUpToDate(manager);
  return manager.IsToolUpToDate(vendor);
}

std::string TQuillDriver::VendorToolsDescriptor() {
  const std::string vendor = VendorKey();
  if (vendor.empty()) return {};
  if (vendor == "Altera") return "Altera Quartus II";
  if (vendor == "Actel") return "ACTEL LiberoIDE";
  return HostVendorToolManager().GetToolDescriptor(vendor);
}

// ---- channel access and the processor-debug layer ----

void TQuillDriver::OpenChannel() {
  // Without a device or an assigned chain nothing is opened; CloseChannel follows the same rule.
  if (!FQuillDevice) return;
  const TJTagChannel chain = TQuillDevice(FQuillDevice).GetJTagChannel();
  if (chain.Assigned()) chain.Open();
}

void TQuillDriver::CloseChannel() {
  if (!FQuillDevice) return;
  const TJTagChannel chain = TQuillDevice(FQuillDevice).GetJTagChannel();
  if (chain.Assigned()) chain.Close();
}

void TQuillDriver::BeginDeviceSequence() {
  // The channel is opened before device access begins; EndDeviceSequence undoes the two steps in
  // reverse order.
  OpenChannel();
  if (FQuillDevice) TQuillDevice(FQuillDevice).BeginDeviceAccess();
}

void TQuillDriver::EndDeviceSequence() {
  if (FQuillDevice) TQuillDevice(FQuillDevice).EndDeviceAccess();
  CloseChannel();
}

// Writes the whole 8-bit image; bits changed by SetControlBits reach the device only here.
void TQuillDriver::WriteControlRegister() {
  if (FQuillDevice)
    TQuillDevice(FQuillDevice).WriteRegister(kControlRegisterNumber, kControlRegisterWidth, FControlRegister);
}

void TQuillDriver::ReadControlRegister() {
  if (FQuillDevice)
    FControlRegister = static_cast<std::uint8_t>(
        TQuillDevice(FQuillDevice).ReadRegister(kControlRegisterNumber, kControlRegisterWidth));
}

template <class F>
auto TQuillDriver::InChannel(F&& sequence) {
  OpenChannel();
  try {
    // A void result cannot be stored, so if constexpr splits the two cases. In both, CloseChannel
    // runs after the sequence and before any value is returned.
    if constexpr (std::is_void_v<decltype(sequence())>) {
      sequence();
      CloseChannel();
    } else {
      auto result = sequence();
      CloseChannel();
      return result;
    }
  } catch (...) {
    try {
      CloseChannel();
    } catch (...) {
    }
    throw;
  }
}

void TQuillDriver::ResetQuillRegisters() {
  // Loads instruction 2 at the device's chain position; with no device or chain the channel is
  // only opened and closed.
  InChannel([&] {
    if (!FQuillDevice) return;
    const TQuillDevice device(FQuillDevice);
    const TJTagChannel chain = device.GetJTagChannel();
    if (chain.Assigned()) chain.SetInstruction(2, device.GetJTagIndex());
  });
}

void TQuillDriver::PauseProcessor() {
  InChannel([&] {
    // Reads first so that bit 6 and the device's state are kept. The sequence then clears reset,
    // step, acknowledge, program select and step-counter breakpoint and raises debug enable and
    // request. The final read refreshes the image with the bits the device reports.
    ReadControlRegister();
    SetControlBits(eControl_StepCounterBreakpointEnable | eControl_Reset | eControl_DebugAcknowledge |
                       eControl_DebugStep | eControl_DebuggerProgramSelect,
                   false);
    SetControlBits(eControl_DebugEnable | eControl_DebugRequest, true);
    WriteControlRegister();
    ReadControlRegister();
  });
}

void TQuillDriver::ResetProcessor() {
  InChannel([&] {
    // PauseProcessor opens and closes the channel inside this sequence; reset is then pulsed by
    // writing it set and then cleared.
    PauseProcessor();
    SetControlBits(eControl_Reset, true);
    WriteControlRegister();
    SetControlBits(eControl_Reset, false);
    WriteControlRegister();
    ReadControlRegister();
  });
}

void TQuillDriver::ContinueProcessor() {
  InChannel([&] {
    // Clears every named bit but keeps bit 6, then pulses debug request while debug enable stays
    // set. For example, a read of 0x18 clears to 0x00; 0x14 is written, then 0x10.
    ReadControlRegister();
    SetControlBits(kControl_AllNamedBits, false);
    SetControlBits(eControl_DebugEnable | eControl_DebugRequest, true);
    WriteControlRegister();
    SetControlBits(eControl_DebugRequest, false);
    WriteControlRegister();
    ReadControlRegister();
  });
}

// Reset off, debug requested and enabled, written: the start of every stepping sequence.
void TQuillDriver::PrepareStep() {
  // DebugStep is left as it is; callers set it afterwards, so the step request goes out as a write
  // separate from this setup.
  SetControlBits(eControl_Reset, false);
  SetControlBits(eControl_DebugRequest | eControl_DebugEnable, true);
  WriteControlRegister();
}

void TQuillDriver::SingleStepProcessor() {
  InChannel([&] {
    PauseProcessor();
    ReadControlRegister();
    PrepareStep();
    // The step bit is set only after PrepareStep has written, so the device sees the debug setup
    // and the step request in two writes.
    SetControlBits(eControl_DebugStep, true);
    WriteControlRegister();
    ReadControlRegister();
  });
}

void TQuillDriver::RunSteps(std::int32_t Count) {
  InChannel([&] {
    ReadControlRegister();
    PauseProcessor();
    PrepareStep();
    SetControlBits(eControl_DebugStep, true);
    // The write with DebugStep set is repeated Count times, so Count 3 gives three writes. A Count
    // of 0 or less still pauses and prepares but writes no step.
    for (std::int32_t i = 0; i < Count; ++i) WriteControlRegister();
    ReadControlRegister();
  });
}

void TQuillDriver::RunSingleStepInSubstitutionRegister() {
  InChannel([&] {
    ReadControlRegister();
    PrepareStep();
    // Program select is written alone first, then together with step, and then both are cleared:
    // three writes in that order.
    SetControlBits(eControl_DebuggerProgramSelect, true);
    WriteControlRegister();
    SetControlBits(eControl_DebugStep, true);
    WriteControlRegister();
    SetControlBits(eControl_DebuggerProgramSelect | eControl_DebugStep, false);
    WriteControlRegister();
    ReadControlRegister();
  });
}

bool TQuillDriver::ProcessorIsPaused() {
  return InChannel([&] {
    ReadControlRegister();
    // Paused means both DebugEnable and DebugAcknowledge are set in the freshly read image; the
    // getters answer -1 for a set bit, hence the != 0 tests.
    return DebugEnable() != 0 && DebugAcknowledge() != 0;
  });
}

bool TQuillDriver::ProcessorIsReset() {
  return InChannel([&] {
    ReadControlRegister();
    return Reset() != 0;
  });
}

// Runs the two queries one after the other, each opening the channel and reading on its own;
// running means neither reset nor paused.
bool TQuillDriver::ProcessorIsRunning() { return !ProcessorIsReset() && !ProcessorIsPaused(); }

// Register access through JTAG: select the register (bit 7 set for a write), then shift its
// value. The select code of a register is its index.
std::uint32_t TQuillDriver::AccessRegister(std::int32_t index, bool write, std::uint32_t value) {
  // Returns 0 without touching the chain when there is no device or no chain.
  if (!FQuillDevice) return 0;
  const TQuillDevice device(FQuillDevice);
  const TJTagChannel chain = device.GetJTagChannel();
  if (!chain.Assigned()) return 0;
  const std::int32_t position = device.GetJTagIndex();
  // Only the low 7 bits of index are sent: index 5 selects 0x05 to read and 0x85 to write, and
  // index 130 would select as 2.
  const std::int32_t select = (index & 0x7F) | (write ? 0x80 : 0);
  chain.SetInstruction(RegisterSelectInstruction(), position);
  chain.MoveState(eTap_RunTestIdle, eTap_ShiftDR);
  chain.ShiftData(select, 8, position);
  chain.MoveState(eTap_Exit1DR, eTap_RunTestIdle);
  chain.SetInstruction(RegisterAccessInstruction(), position);
  chain.MoveState(eTap_RunTestIdle, eTap_ShiftDR);
  // The data width is the register's own width, 0 in the base class. What ShiftDataRead returns is
  // the result for writes as well as reads.
  const auto width = static_cast<std::int32_t>(GetProcessorRegisterWidth(index));
  const auto read = static_cast<std::uint32_t>(chain.ShiftDataRead(static_cast<std::int32_t>(value), width, position));
  chain.MoveState(eTap_Exit1DR, eTap_RunTestIdle);
  return read;
}

bool TQuillDriver::SetProcessorRegisterValue(std::int32_t Index, std::uint32_t Value) {
  // Indices outside [0, GetProcessorRegisterCount()) are refused; with the base count of 0, every
  // index is refused.
  if (Index < 0 || Index >= GetProcessorRegisterCount()) return false;
  AccessRegister(Index, true, Value);
  return true;
}

std::uint32_t TQuillDriver::GetProcessorRegisterValue(std::int32_t Index) {
  if (Index < 0 || Index >= GetProcessorRegisterCount()) return 0;
  return AccessRegister(Index, false, 0);
}

bool TQuillDriver::SetProcessorRegisterWideValue(std::int32_t Index, const std::string& Value) {
  if (Index < 0 || Index >= GetProcessorRegisterCount()) return false;
  // The text must parse as an integer; the parsed number is narrowed to 32 bits before it is
  // written.
  const auto parsed = text::ParseInt(Value);
  if (!parsed) return false;
  AccessRegister(Index, true, static_cast<std::uint32_t>(*parsed));
  return true;
}

std::string TQuillDriver::GetProcessorRegisterWideValue(std::int32_t Index) {
  // A bad index answers the text "0", matching the 0 from GetProcessorRegisterValue.
  if (Index < 0 || Index >= GetProcessorRegisterCount()) return "0";
  return text::FormatInt(AccessRegister(Index, false, 0));
}

// ---- flows ----

TComPtr<IDispatch> TQuillDriver::CreateFlow(TFlowKind) { return {}; }

TComPtr<IDispatch> TQuillDriver::FlowStage_Build() {
  // Created on the first request and cached; while CreateFlow answers empty, as in the base, each
  // call asks again. FlowStage_Download works the same way.
  if (!FBuildFlow) FBuildFlow = CreateFlow(eFlowKind_Build);
  return FBuildFlow;
}

TComPtr<IDispatch> TQuillDriver::FlowStage_Download() {
  if (!FDownloadFlow) FDownloadFlow = CreateFlow(eFlowKind_Download);
  return FDownloadFlow;
}

// ---- downloads, custom actions ----

void TQuillDriver::CustomAction_GetState(std::int32_t, TByRefFlag& A, TByRefFlag&, TByRefFlag& C, TRawWord,
                                         TRawWord) {
  // Clears the first and third flags; B is left untouched.
  A.Cell = 0;
  C.Cell = 0;
}

bool TQuillDriver::EPM_Download(const std::string&, const std::string& FileName, const std::string&) {
  // Fails early when ResetDevice fails. The ProgramDevice result is not checked; success is judged
  // only by GetDeviceState returning 2.
  if (!ResetDevice()) return false;
  ProgramDevice(FileName);
  return GetDeviceState() == 2;
}

// ---- files: constraint files, the library folder, the device picture ----

std::string TQuillDriver::ResolveConstraintFile(const std::string& name) {
  const std::string embedded = std::string("Library") + platform::kPathDelimiter + "Embedded" + platform::kPathDelimiter;
  // Tried in order, and the first that exists wins: the name as given, the plugin's
  // Library/Embedded folder, the client folder, then the embedded-extension Library/Embedded
  // folder.
  const std::string candidates[] = {
      name,
      PluginFolder() + embedded + name,
      HostClient().ClientAPI().ClientFolder() + name,
      EmbeddedExtensionFolder() + embedded + name,
  };
  for (const std::string& candidate : candidates)
    if (std::string found = platform::FindFileIgnoringCase(candidate); !found.empty()) return found;
  return {};
}

std::string TQuillDriver::GetEmbeddedConstraintFile() {
  // A file set through SetEmbeddedConstraintFile takes priority; if it cannot be found, the
  // generated names are tried.
  if (!FCustomConstraintFile.empty())
    if (std::string resolved = ResolveConstraintFile(FCustomConstraintFile); !resolved.empty()) return resolved;
  // The names are tried in this order; an empty getter still yields a bare ".Constraint"
  // candidate.
  const std::string names[] = {
      GetDeviceName() + ".Constraint",
      GetDeviceParameter("ProcessorDeviceName") + ".Constraint",
      GetBaseName() + ".Constraint",
      GetFamilyName() + ".Constraint",
  };
  for (const std::string& name : names)
    if (std::string resolved = ResolveConstraintFile(name); !resolved.empty()) return resolved;
  TComPtr<IDispatch> processor;
  // The processor's own name is the last resort, used only when GetProcessorInformation succeeds
  // and supplies an object.
  if (GetProcessorInformation(processor) && processor) {
    const std::string name = THostObject(processor).Call<std::string>(ProcessorInformationId::GetName) + ".Constraint";
    if (std::string resolved = ResolveConstraintFile(name); !resolved.empty()) return resolved;
  }
  return {};
}

std::string TQuillDriver::GetFolder_Library() { return PluginLibraryFolder(); }

std::uint32_t TQuillDriver::BuildDeviceImage() {
  // The generic device picture is required; without it no image is built and 0 is returned.
  auto image = platform::LoadBitmapFile(platform::FindFileIgnoringCase(HostSystemFolder() + "Generic_Hard_Device.bmp"));
  if (!image) return 0;
  const std::string family = platform::FindFileIgnoringCase(GetFolder_Library() + "DeviceImages" +
                                                            platform::kPathDelimiter + GetFamilyName() + ".bmp");
  // The family picture is optional and is painted centred over the generic one; family "X" is
  // looked for as DeviceImages/X.bmp in the library folder.
  if (!family.empty())
    if (const auto familyImage = platform::LoadBitmapFile(family)) platform::PaintCentred(*image, *familyImage);
  return platform::RegisterBitmap(std::move(*image));
}

std::uint32_t TQuillDriver::GetBitmapHandle() {
  // Built lazily and cached; a failed build leaves 0, so the next call tries again.
  if (FDeviceImage == 0) FDeviceImage = BuildDeviceImage();
  return FDeviceImage;
}
