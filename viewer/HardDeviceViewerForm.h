// THardDeviceViewerForm: the hard device viewer, the rack instrument of an FPGA on the host's
// JTAG chain. A strip with the device actions (reset, download, compile and download, choose
// and download, device information), two status lamps (programmed, in reset) kept current by a
// one-second timer, the project configuration the device is used with, and a button that opens
// the pins panel. Its commands are process commands sent to the host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/ComPtr.h"
#include "viewer/InstrumentForm.h"

namespace widgets {
class TButton;
class TInstrumentBackground;
class TLabel;
class TLampCheckBox;
class TPanel;
}  // namespace widgets

class THardDevicePinsPanel;
class TAbstractTimerHandler;

class THardDeviceViewerForm : public TRackInstrumentForm {
 public:
  static constexpr int kClientWidth = 724;
  static constexpr int kClientHeight = 129;
  static constexpr std::int32_t kStatusUpdateInterval = 1000;

  THardDeviceViewerForm(TComPtr<IDispatch> quillDevice, TComPtr<IDispatch> jtagDevice);
  ~THardDeviceViewerForm() override;
  std::string_view ClassName() const override { return "THardDeviceViewerForm"; }

  // Timer calls on the form's dispatch object go to its timer handler.
  HRESULT InvokeForm(DISPID id, DISPPARAMS* params, VARIANT* result) override;

  void ReceiveNotification(TComPtr<IDispatch> notification) override;
  void Display(TComPtr<IDispatch> device) override;
  void Hidden() override;
  void SetProjectDetails(const std::string& projectPath, const std::string& target) override;
  void SetState_Controls() override;
  int GetPreferredHeight() const override;
  void SetMouseHandler(TMouseEvent event) override;
  bool LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled) override;
  virtual void HandleTimer(std::uint32_t timerId);

  std::uint32_t StatusUpdateTimerID() const { return FStatusUpdateTimerID; }
  THardDevicePinsPanel* PinStatesPanel() const { return FPinStatesPanel; }

  void Button_ResetHardDeviceClick();
  void Button_DownloadClick();
  void Button_CompileAndDownloadClick();
  void Button_ChooseAndDownloadClick();
  void Button_DeviceInformationClick();
  void Button_ShowPinsStateClick();

  widgets::TInstrumentBackground* Panel_Main;
  widgets::TLabel* Header_DeviceActions;
  widgets::TButton* Button_ResetHardDevice;
  widgets::TButton* Button_Download;
  widgets::TButton* Button_CompileAndDownload;
  widgets::TButton* Button_ChooseAndDownload;
  widgets::TButton* Button_DeviceInformation;
  widgets::TLabel* Header_DeviceStatus;
  widgets::TPanel* Panel_Status;
  widgets::TLabel* Label_Status;
  widgets::TButton* Button_ShowPinsState;
  widgets::TLampCheckBox* CheckBox_LEDProgrammed;
  widgets::TLampCheckBox* CheckBox_LEDReset;
  widgets::TLabel* Label_Programmed;
  widgets::TLabel* Label_Reset;

 private:
  class TStatusTimerHandler;

  void CreateControls();
  void CreatePinStatesPanel(TComPtr<IDispatch> quillDevice, TComPtr<IDispatch> jtagDevice);
  void RemovePinStatesPanel();
  // The device's name; empty without a device.
  std::string DeviceName() const;
  bool IsGenericDevice() const;
  // The device's JTAG index plus one, as the host's device actions count.
  std::int32_t CommandIndex() const;
  void SendProcessCommand(const std::string& process, const std::string& parameters);
  // Lights the lamps from the device state the device's driver reports.
  void UpdateStatusLamps();

  std::uint32_t FStatusUpdateTimerID = 0;
  THardDevicePinsPanel* FPinStatesPanel = nullptr;  // owned by its host view
  TComPtr<IDispatch> FPinStatesPanelView;
  std::unique_ptr<TStatusTimerHandler> FTimerHandler;
};
