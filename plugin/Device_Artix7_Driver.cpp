#include "plugin/Device_Artix7_Driver.h"

#include <memory>
#include <vector>

#include "clockcore/ClockCoreGenerator_Artix7.h"
#include "clockcore/ClockCoreTemplateGenerator_Artix7.h"
#include "clockcore/TargetCoreGenerator_Artix7.h"
#include "flow/FlowStage_Download.h"
#include "flow/ProcessFlow_XilinxFPGA.h"
#include "flow/QuillAbstractProcessFlow.h"
#include "jtag/BitstreamProgrammer.h"
#include "jtag/DeviceControl.h"
#include "viewer/HardDeviceViewerForm.h"
#include "viewer/InstrumentView.h"

TDevice_Artix7Driver::TDevice_Artix7Driver(TDeviceKind kind) : TDeviceData(kind, ".EDN") {}

TComPtr<IDispatch> TDevice_Artix7Driver::ClockCoreGenerator() { return MakeObject<TClockCoreGenerator_Artix7>(); }

TComPtr<IDispatch> TDevice_Artix7Driver::ClockCoreTemplateGenerator() {
  return MakeObject<TClockCoreTemplateGenerator_Artix7>();
}

TComPtr<IDispatch> TDevice_Artix7Driver::ClockGeneratorTargetCore() {
  return MakeObject<TTargetCoreGenerator_Artix7>(this);
}

// The JTAG operations reach the device object and the family through the driver's own
// dispatch interface, exactly as the host would; ReadUserCode uses the stored device object.
bool TDevice_Artix7Driver::ResetDevice() { return jtag::ResetDevice(AsDispatch()); }
std::int32_t TDevice_Artix7Driver::GetDeviceState() { return jtag::GetDeviceState(AsDispatch()); }
std::int32_t TDevice_Artix7Driver::ProgramDevice(const std::string& FileName) {
  return jtag::ProgramDevice(AsDispatch(), FileName, jtag::HostJTagServices());
}
std::uint32_t TDevice_Artix7Driver::ReadUserCode() { return jtag::ReadUserCode(FQuillDevice); }

TComPtr<IDispatch> TDevice_Artix7Driver::CreateFlow(TFlowKind kind) {
  if (kind == eFlowKind_Build) return MakeObject<TProcessFlow_XilinxFPGA>(AsDispatch());
  if (kind == eFlowKind_Download) return MakeObject<TFlowStage_DownloadFPGA>(".BIT", AsDispatch());
  return {};
}

// The hard device viewer: the form is shown with its controls' state and the device's JTAG
// index, and the host holds it through a rack instrument view.
std::unique_ptr<TRackForm> TDevice_Artix7Driver::NewRackForm(TComPtr<IDispatch> quillDevice,
                                                             TComPtr<IDispatch> jtagDevice) {
  auto form = std::make_unique<THardDeviceViewerForm>(quillDevice, std::move(jtagDevice));
  form->SetState_Controls();
  form->Display(std::move(quillDevice));
  form->Show();
  return form;
}

TComPtr<IDispatch> TDevice_Artix7Driver::CreateRackView(TRackForm& form) {
  auto* rackForm = dynamic_cast<TRackInstrumentForm*>(&form);
  if (rackForm == nullptr) return {};
  return TComPtr<IDispatch>(
      MakeObject<TRackInstrumentView>(std::unique_ptr<TRackInstrumentForm>(rackForm))->AsDispatch());
}

namespace {

// Every driver handed out, freed when the library is unloaded.
std::vector<std::unique_ptr<TDevice_Artix7Driver>>& LiveDrivers() {
  static std::vector<std::unique_ptr<TDevice_Artix7Driver>> drivers;
  return drivers;
}

}  // namespace

TDevice_Artix7Driver* CreateArtix7Driver(std::int32_t kind) {
  if (!IsValidDeviceKind(kind)) return nullptr;
  // The drivers are freed when the library unloads, and a build flow freed with its driver still
  // calls its stages through their dispatch tables. Statics are destroyed in the reverse order of
  // their making, so the flows' and the viewer's tables are made before the list of drivers.
  static const bool flowTablesFirst =
      (static_cast<void>(TAbstractProcessFlow::DispatchTable()), static_cast<void>(TQuillAbstractProcessFlow::DispatchTable()),
       static_cast<void>(TQuillInstrumentView::DispatchTable()), static_cast<void>(TAbstractExternalForm::DispatchTable()),
       static_cast<void>(TAbstractTimerHandler::DispatchTable()),
       static_cast<void>(TAbstractNotificationHandler::DispatchTable()), true);
  static_cast<void>(flowTablesFirst);
  auto& drivers = LiveDrivers();
  drivers.emplace_back(NewUncounted<TDevice_Artix7Driver>(static_cast<TDeviceKind>(kind)));
  return drivers.back().get();
}
