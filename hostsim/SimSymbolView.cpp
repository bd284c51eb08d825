/*
 * Answers the host's calls on a symbol view and on a schematic component through static tables
 * that map each dispatch id to a member function.
 */
#include "hostsim/SimSymbolView.h"

#include "host/HostObject.h"
#include "host/contract/Handlers.h"
#include "host/contract/Design.h"


bool TSimSymbolView::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimSymbolView> table{
      {SymbolViewId::Draw, Op<&TSimSymbolView::Draw>},
      {SymbolViewId::HighlightPins, Op<&TSimSymbolView::HighlightPins>},
      {SymbolViewId::ShowPinsOnly, Op<&TSimSymbolView::ShowSpecifiedPinsOnly>},
      {SymbolViewId::ShowAllPins, Op<&TSimSymbolView::ShowAllPins>},
      {SymbolViewId::RenamePins, Op<&TSimSymbolView::RenameSpecifiedPins>},
      {SymbolViewId::ShowPinsAsSelected, Op<&TSimSymbolView::ShowPinsAsSelected>},
      {SymbolViewId::RegisterPinSelectionListener, Op<&TSimSymbolView::RegisterPinSelectionListener>},
  };
  // Ids this view does not handle fall through to the external form's own table.
  return table.Dispatch(*this, id, params, result, status) ||
         TSimExternalForm::DispatchOwn(id, params, result, status);
}

void TSimSymbolView::SelectPins(const std::string& pins) {
  // The selection is recorded first, as ShowPinsAsSelected would, and then the same comma list
  // goes to the listener as PinsSelected.
  FSelected = pins;
  THostObject(FListener).CallIfAssigned(ComponentPinSelectionListenerId::PinsSelected, pins);
}

bool TSimSchComponent::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimSchComponent> table{
      {SchComponentId::PartCount, Op<&TSimSchComponent::GetPartCount>},
  };
  // There is no fallback: any id other than the part count goes unanswered.
  return table.Dispatch(*this, id, params, result, status);
}
