// The instruments a driver puts in the host's rack: TInstrumentForm, a form that stands for one
// host device object and also is a dispatch object the host can call back, and
// TRackInstrumentForm, the strip form the host embeds in a rack window, with the instrument
// background panel, the holder window it sits in and the facts of its device's core.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devices/RackForm.h"
#include "host/ComPtr.h"
#include "host/HostObject.h"
#include "platform/OleAuto.h"
#include "widgets/Form.h"

namespace widgets {
class TInstrumentBackground;
}

class TInstrumentForm : public widgets::TForm, public TRackForm {
 public:
  explicit TInstrumentForm(std::string name);
  ~TInstrumentForm() override;
  std::string_view ClassName() const override { return "TInstrumentForm"; }

  // The form's own dispatch object, through which the host calls it back (its timers). It
  // belongs to the form; the host's reference counting does not apply.
  IDispatch* FormDispatch() const;
  // A call on the form's dispatch object: "not implemented" at this level.
  virtual HRESULT InvokeForm(DISPID id, DISPPARAMS* params, VARIANT* result);

  const TComPtr<IDispatch>& QuillDevice() const { return FQuillDevice; }

  virtual void ReceiveNotification(TComPtr<IDispatch> notification);
  // Shows the instrument for `device` (the driver hands it a new one when the host attaches one).
  virtual void Display(TComPtr<IDispatch> device);
  virtual void Hidden();
  virtual void SetProjectDetails(const std::string& projectPath, const std::string& target);
  virtual void SetState_Controls();
  virtual std::uint32_t ReadProcessorRegister(std::int32_t index);
  virtual void WriteProcessorRegister(std::int32_t index, std::uint32_t value);

  // The driver's hand-over of its host device object.
  void SetQuillDevice(TComPtr<IDispatch> device) override { Display(std::move(device)); }

 protected:
  TComPtr<IDispatch> FQuillDevice;

 private:
  class TFormDispatch;
  std::unique_ptr<TFormDispatch> FDispatch;
};

class TRackInstrumentForm : public TInstrumentForm {
 public:
  using TMouseEvent = std::function<void(widgets::TControl&, widgets::TMouseButton, unsigned shift, int x, int y)>;

  explicit TRackInstrumentForm(std::string name);
  std::string_view ClassName() const override { return "TRackInstrumentForm"; }

  virtual void ForceDisplayUpdate();
  virtual int GetPreferredHeight() const = 0;
  virtual void SetMouseHandler(TMouseEvent event) = 0;
  virtual bool LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled);
  // The host's window holder the strip sits in (none: not embedded).
  using widgets::TForm::SetParentWindow;
  virtual void SetParentWindow(TComPtr<IDispatch> holder);
  const THostObject& ParentWindowHolder() const { return FParentWindowHolder; }
  // The first child that is an instrument background panel, or none.
  widgets::TInstrumentBackground* GetMainPanel() const;

  bool DeviceOnline() const { return static_cast<bool>(FQuillDevice); }
  // A mouse button pressed on the strip goes to the holder's window: the left button as
  // left-button-down, the right as right-button-down, X and Y as the two message parameters.
  void MouseButtonDown(widgets::TControl& sender, widgets::TMouseButton button, unsigned shift, int x, int y);
  // The main panel's JTAG id, port id and core name, from the device.
  void UpdateCoreInformation();

  std::uint32_t ReadProcessorRegister(std::int32_t index) override;
  void WriteProcessorRegister(std::int32_t index, std::uint32_t value) override;

  bool DeviceBusy = false;

 protected:
  THostObject FParentWindowHolder;

 private:
  std::int32_t PortIndexOf(const THostObject& device) const;
  std::string CoreNameOf(const THostObject& device) const;
};
