/*
 * Defines the base instrument form, which doubles as a dispatch object, and the rack strip form
 * built on it. TFormDispatch passes every host call to the form's virtual InvokeForm and ignores
 * the host's reference counts; the form's unique_ptr owns it. TRackInstrumentForm sends mouse
 * presses to its holder window and fills the main panel with the device's JTAG id, port index and
 * core name. It reads and writes registers through the device's register objects, guarded by the
 * DeviceBusy flag.
 */
#include "viewer/InstrumentForm.h"

#include "host/HostEntryPoints.h"
#include "host/HostWorkspace.h"
#include "host/JTagChannel.h"
#include "host/ReferencedObject.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/ExternalForm.h"
#include "host/contract/Workspace.h"
#include "platform/WindowMessages.h"
#include "widgets/InstrumentPanel.h"

// ---- TInstrumentForm ----

// The form as a dispatch object: every call goes to the form's InvokeForm.
class TInstrumentForm::TFormDispatch : public TDispatchObject {
 public:
  explicit TFormDispatch(TInstrumentForm& form) : FForm(form) {}
  // Fixed counts: the host's AddRef and Release never free this object, which lives exactly as
  // long as the form.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // The interface id, locale, flags and error outputs are dropped; only the id, parameters and
  // result reach InvokeForm.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    return FForm.InvokeForm(id, params, result);
  }

 private:
  TInstrumentForm& FForm;
};

TInstrumentForm::TInstrumentForm(std::string name)
    : widgets::TForm(std::move(name)), FDispatch(NewUncounted<TFormDispatch>(*this)) {}

TInstrumentForm::~TInstrumentForm() = default;

IDispatch* TInstrumentForm::FormDispatch() const { return FDispatch.get(); }

// The base form implements no dispatch calls, so the host gets E_NOTIMPL unless a subclass
// overrides this.
HRESULT TInstrumentForm::InvokeForm(DISPID, DISPPARAMS*, VARIANT*) { return E_NOTIMPL; }

void TInstrumentForm::ReceiveNotification(TComPtr<IDispatch>) {}

void TInstrumentForm::Display(TComPtr<IDispatch> device) { FQuillDevice = std::move(device); }

void TInstrumentForm::Hidden() {}

void TInstrumentForm::SetProjectDetails(const std::string&, const std::string&) {}

void TInstrumentForm::SetState_Controls() {}

std::uint32_t TInstrumentForm::ReadProcessorRegister(std::int32_t) { return 0; }

void TInstrumentForm::WriteProcessorRegister(std::int32_t, std::uint32_t) {}

// ---- TRackInstrumentForm ----

namespace {

// Sets the busy flag for the scope's lifetime.
class TBusyScope {
 public:
  // Sets the flag on entry and clears it on scope exit, including when the wrapped call throws.
  explicit TBusyScope(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TBusyScope() { FFlag = false; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

TRackInstrumentForm::TRackInstrumentForm(std::string name) : TInstrumentForm(std::move(name)) {
  // Borderless because the host embeds the strip inside its own rack window.
  SetFormBorderStyle(widgets::TFormBorderStyle::None);
  OnMouseDown = [this](widgets::TControl& sender, widgets::TMouseButton button, unsigned shift, int x, int y) {
    MouseButtonDown(sender, button, shift, x, y);
  };
}

void TRackInstrumentForm::ForceDisplayUpdate() { Invalidate(); }

bool TRackInstrumentForm::LiveUpdateNet(TComPtr<IDispatch>, bool) { return false; }

void TRackInstrumentForm::SetParentWindow(TComPtr<IDispatch> holder) { FParentWindowHolder = THostObject(std::move(holder)); }

widgets::TInstrumentBackground* TRackInstrumentForm::GetMainPanel() const {
  // Searches only direct children and returns the first match.
  for (widgets::TControl* child : Children())
    if (auto* panel = dynamic_cast<widgets::TInstrumentBackground*>(child)) return panel;
  return nullptr;
}

void TRackInstrumentForm::MouseButtonDown(widgets::TControl&, widgets::TMouseButton button, unsigned, int x, int y) {
  std::uint32_t message = 0;
  if (button == widgets::TMouseButton::Left) message = platform::wm::LButtonDown;
  else if (button == widgets::TMouseButton::Right) message = platform::wm::RButtonDown;
  // Buttons other than left and right, or a strip with no holder, send nothing.
  if (message == 0 || !FParentWindowHolder.Assigned()) return;
  const auto window = FParentWindowHolder.Call<std::int32_t>(ExternalFormHolderId::WindowHandle);
  // X goes in the first message parameter and Y in the second.
  platform::SendWindowMessage(window, message, static_cast<std::uintptr_t>(x), y);
}

std::int32_t TRackInstrumentForm::PortIndexOf(const THostObject& device) const {
  const TJTagChannel channel = TQuillDevice(device.DispatchPtr()).GetJTagChannel();
  // Returns -1 when there is no channel or port, or when no host port matches.
  if (!channel.Assigned()) return -1;
  const TComPtr<IDispatch> port = channel.GetPort();
  if (!port) return -1;
  const std::int32_t count = HostJTagPortCount();
  for (std::int32_t i = 0; i < count; ++i)
    if (HostJTagPort(i).Get() == port.Get()) return i;
  return -1;
}

std::string TRackInstrumentForm::CoreNameOf(const THostObject& device) const {
  const THostObject core(
      HostQuillWorkspace().CallIfAssigned<TComPtr<IDispatch>>(QuillWorkspaceId::CoreOfDevice, device.DispatchPtr()));
  if (core.Assigned())
    return core.Call<std::string>(WorkbenchCoreId::Name) + " (" + core.Call<std::string>(WorkbenchCoreId::Detail) +
           ")";
  // Without a core the result is the device name in parentheses with a space before the closing
  // one, for example "(GenericDevice )".
  return "(" + device.Call<std::string>(DeviceInformationId::GetDeviceName) + " )";
}

void TRackInstrumentForm::UpdateCoreInformation() {
  widgets::TInstrumentBackground* panel = GetMainPanel();
  // Does nothing until both a main panel and a device exist.
  if (panel == nullptr || !FQuillDevice) return;
  const THostObject device(FQuillDevice);
  panel->SetJtagId(TQuillDevice(FQuillDevice).GetJTagIndex());
  panel->SetPortId(PortIndexOf(device));
  panel->SetCoreName(CoreNameOf(device));
}

std::uint32_t TRackInstrumentForm::ReadProcessorRegister(std::int32_t index) {
  // Returns 0 while another register access holds DeviceBusy, as well as when there is no device
  // or no register object.
  if (!FQuillDevice || DeviceBusy) return 0;
  const THostObject reg(TQuillDevice(FQuillDevice).RegisterObject(index));
  if (!reg.Assigned()) return 0;
  TBusyScope busy(DeviceBusy);
  return reg.Call<std::uint32_t>(DeviceRegisterId::Read);
}

void TRackInstrumentForm::WriteProcessorRegister(std::int32_t index, std::uint32_t value) {
  if (!FQuillDevice) return;
  const THostObject reg(TQuillDevice(FQuillDevice).RegisterObject(index));
  if (!reg.Assigned()) return;
  // Writes do not check DeviceBusy; they only hold the flag while the host call runs.
  TBusyScope busy(DeviceBusy);
  reg.Call(DeviceRegisterId::Write, value);
}
