#include "viewer/HardDevicePinsPanel.h"

// A placeholder until the panel is built: the viewer form can create, size and drive it.
THardDevicePinsPanel::THardDevicePinsPanel(TComPtr<IDispatch>, TComPtr<IDispatch>) : TServerPanelForm("HardDevicePinsPanel") {
  SetPanelName("HardDeviceViewer_PinPanels_0");
}
THardDevicePinsPanel::~THardDevicePinsPanel() = default;
void THardDevicePinsPanel::SetState_Controls() {}
void THardDevicePinsPanel::SetProjectDetails(const std::string&, const std::string&) {}
bool THardDevicePinsPanel::LiveUpdateNet(TComPtr<IDispatch>, bool) { return false; }
void THardDevicePinsPanel::ReceiveNotification(TComPtr<IDispatch>) {}
void THardDevicePinsPanel::SetVisible() {}
void THardDevicePinsPanel::SetHidden() {}
int THardDevicePinsPanel::GetPreferredWidth() const { return 1200; }
int THardDevicePinsPanel::GetPreferredHeight() const { return 727; }
