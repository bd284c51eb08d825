/*
 * Implements the dispatch tables of the model editor, the model type and the model type manager.
 * It also creates the editor's preview form on first request and carries out the test-driven pin
 * selection, which reports to the registered listener.
 */
#include "hostsim/SimModelEditor.h"

#include "host/HostObject.h"
#include "host/contract/Handlers.h"
#include "host/contract/Design.h"
#include "platform/Text.h"


bool TSimModelEditor::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimModelEditor> table{
      {ModelEditorId::PreviewForm, Op<&TSimModelEditor::GetPreviewForm>},
      {ModelEditorId::ShowModel, Op<&TSimModelEditor::ShowModel>},
      {ModelEditorId::HighlightPins, Op<&TSimModelEditor::HighlightPins>},
      {ModelEditorId::ShowPinsOnly, Op<&TSimModelEditor::ShowSpecifiedPinsOnly>},
      {ModelEditorId::ShowPinsAsSelected, Op<&TSimModelEditor::ShowPinsAsSelected>},
      {ModelEditorId::RegisterSelectionListener, Op<&TSimModelEditor::RegisterSelectionListener>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TComPtr<IDispatch> TSimModelEditor::GetPreviewForm() {
  // Made on the first request and reused after that, so every caller gets the same form and the
  // same window set.
  if (!FForm) FForm = MakeObject<TSimExternalForm>(LogPtr(), FWindows, "ModelPreviewForm", "Model Preview");
  return AsDispatchPtr(FForm);
}

void TSimModelEditor::SelectPins(const std::string& pins) {
  // FSelected is updated before the listener is called, so it matches what the listener was told.
  FSelected = pins;
  THostObject(FListener).CallIfAssigned(ModelEditorSelectionListenerId::SelectionChanged, pins);
}

bool TSimModelType::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimModelType> table{
      {ModelTypeId::Editor, Op<&TSimModelType::GetEditor>},
      {ModelTypeId::ServerName, Op<&TSimModelType::GetServerName>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TSimModelTypeManager::TSimModelTypeManager(std::shared_ptr<THostEventLog> log,
                                           std::shared_ptr<TSimMessageWindows> windows)
    : TSimObject(log, "ModelTypeManager") {
  // Only this one type is registered, and FootprintEditor depends on the key PCBLIB being present.
  FTypes.emplace("PCBLIB", MakeObject<TSimModelType>(log, std::move(windows), "PCB"));
}

bool TSimModelTypeManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimModelTypeManager> table{
      {ModelTypeManagerId::ModelTypeByName, Op<&TSimModelTypeManager::GetModelTypeByName>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TComPtr<IDispatch> TSimModelTypeManager::GetModelTypeByName(std::string name) {
  // A linear scan with a case-insensitive compare, because the map's own lookup is case-sensitive:
  // "pcblib" finds the PCB type, and an unknown name gets an empty pointer.
  for (const auto& [typeName, type] : FTypes)
    if (text::EqualsNoCase(typeName, name)) return AsDispatchPtr(type);
  return {};
}
