// THardDevicePinsPanel: the dockable panel that lists every boundary-scan pin of the part on the
// chain, with its cells, its catalogue pin and the design port placed on it, and samples the
// pins' values while Live Update is on. The hard device viewer creates it, registers its view
// with the host and passes project details, notifications and net updates on to it.
#pragma once

#include <cstdint>
#include <string>

#include "host/ComPtr.h"
#include "host/ServerForms.h"

class THardDevicePinsPanel : public TServerPanelForm {
 public:
  THardDevicePinsPanel(TComPtr<IDispatch> quillDevice, TComPtr<IDispatch> jtagDevice);
  ~THardDevicePinsPanel() override;
  std::string_view ClassName() const override { return "THardDevicePinsPanel"; }

  void SetState_Controls();
  void SetProjectDetails(const std::string& projectPath, const std::string& target);
  bool LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled);
  void ReceiveNotification(TComPtr<IDispatch> notification);
  void SetVisible();
  void SetHidden();
  int GetPreferredWidth() const;
  int GetPreferredHeight() const;
};
