/*
 * Builds the host's panel view around a pins panel and answers the host's category and
 * sub-category calls through a static dispatch table. The public constructor hands over to the
 * private one, which takes the panel by reference so its name is read before the pointer moves.
 */
#include "viewer/HardDevicePinsPanelView.h"

#include "viewer/HardDevicePinsPanel.h"

const TDispatchTable<THardDevicePinsPanelView>& THardDevicePinsPanelView::DispatchTable() {
  static const TDispatchTable<THardDevicePinsPanelView> table{
      {CategorizedServerViewId::GetCategory, Op<&THardDevicePinsPanelView::GetCategory>},
      {CategorizedServerViewId::GetSubCategory, Op<&THardDevicePinsPanelView::GetSubCategory>},
  };
  return table;
}

THardDevicePinsPanelView::THardDevicePinsPanelView(std::unique_ptr<THardDevicePinsPanel> panel, bool forceDestroy)
    : THardDevicePinsPanelView(panel->PanelName(), std::move(panel), forceDestroy) {}

THardDevicePinsPanelView::THardDevicePinsPanelView(std::string viewName, std::unique_ptr<THardDevicePinsPanel>&& panel,
                                                   bool forceDestroy)
    : THostVisible(std::move(viewName), std::move(panel), forceDestroy) {}

// The downcast holds because both constructors accept only a THardDevicePinsPanel as the panel
// form.
THardDevicePinsPanel& THardDevicePinsPanelView::Panel() const { return static_cast<THardDevicePinsPanel&>(PanelForm()); }
