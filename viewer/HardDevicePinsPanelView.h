// THardDevicePinsPanelView: the host's panel view of the pins panel. It files itself under the
// "&Instruments" category of the host's panel menu, without a sub-category.
#pragma once

#include <memory>
#include <string>

#include "host/ExternalForm.h"
#include "host/contract/DeviceViews.h"

class THardDevicePinsPanel;

class THardDevicePinsPanelView : public THostVisible<THardDevicePinsPanelView, TServerPanelView> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"CategorizedServerView"};
  static const TDispatchTable<THardDevicePinsPanelView>& DispatchTable();

  // The view is named after the panel (its PanelName).
  explicit THardDevicePinsPanelView(std::unique_ptr<THardDevicePinsPanel> panel, bool forceDestroy = false);

  THardDevicePinsPanel& Panel() const;
  std::string GetCategory() { return "&Instruments"; }
  std::string GetSubCategory() { return {}; }

 private:
  // Takes the panel by reference so that its name is read before it moves.
  THardDevicePinsPanelView(std::string viewName, std::unique_ptr<THardDevicePinsPanel>&& panel, bool forceDestroy);
};
