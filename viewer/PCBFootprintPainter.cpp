/*
 * Embeds the host footprint editor's preview form inside the pins panel. The constructor adds an
 * external form component that fills the parent; MakePreviewForm runs at most once, finding the
 * "PCBLIB" model type, its editor, loading its server module and taking the preview form. Each pin
 * call does nothing until that form exists. A listener given earlier is stored and registered once
 * the form appears, and the destructor unregisters it by passing an empty listener.
 */
#include "viewer/PCBFootprintPainter.h"

#include "host/ExternalFormComponent.h"
#include "host/HostClient.h"
#include "host/HostEntryPoints.h"
#include "host/contract/Design.h"

using namespace widgets;

// The component is created through the parent's Add, and the painter keeps only a pointer to it.
TPCBFootprintPainter::TPCBFootprintPainter(TControl* parent)
    : FExternalFormComponent(&parent->Add<TExternalFormComponent>("ExternalFormComponent_Footprint")),
      FParent(parent) {
  FExternalFormComponent->SetAlign(TAlign::Client);
}

TPCBFootprintPainter::~TPCBFootprintPainter() {
  // Exceptions are swallowed here because a destructor must not throw while the host is shutting
  // down.
  try {
    if (FExternalForm.Assigned())
      FModelEditor.Call(ModelEditorId::RegisterSelectionListener, FExternalForm.DispatchPtr(), TComPtr<IDispatch>());
  } catch (...) {
    // The host may be gone already; its editor went with it.
  }
}

void TPCBFootprintPainter::SetFootprint(const std::string& footprintName, const std::string& footprintDatafilePath) {
  // FForceShow is raised only when the name or the data file changes and is cleared by
  // DrawFootprintModel.
  if (footprintName != FFootprintName || footprintDatafilePath != FFootprintDatafilePath) FForceShow = true;
  FFootprintName = footprintName;
  FFootprintDatafilePath = footprintDatafilePath;
}

void TPCBFootprintPainter::MakePreviewForm() {
  // The flag is set before any host call, so a failed attempt is never retried and later calls
  // return here even when no form was obtained.
  if (FTriedPreviewForm) return;
  FTriedPreviewForm = true;
  const THostObject manager(HostModelTypeManagerObject());
  const THostObject modelType(manager.CallIfAssigned<TComPtr<IDispatch>>(ModelTypeManagerId::ModelTypeByName, FModelType));
  if (!modelType.Assigned()) return;
  FModelEditor = THostObject(modelType.Call<TComPtr<IDispatch>>(ModelTypeId::Editor));
  if (!FModelEditor.Assigned()) return;
  // The editor's server module is loaded before the preview form is requested from it.
  HostClient().LoadModule(modelType.Call<std::string>(ModelTypeId::ServerName));
  FExternalForm = THostObject(FModelEditor.Call<TComPtr<IDispatch>>(ModelEditorId::PreviewForm));
  if (!FExternalForm.Assigned()) return;
  FExternalFormComponent->SetExternalForm(FExternalForm.DispatchPtr());
  // Registers a listener that was given before the preview form existed.
  if (FListener != nullptr) RegisterSelectionChangedListener(FListener);
}

void TPCBFootprintPainter::DrawFootprintModel() {
  MakePreviewForm();
  if (!FExternalForm.Assigned()) return;
  // The model is shown on every call, not only after a change of footprint.
  FModelEditor.Call(ModelEditorId::ShowModel, FExternalForm.DispatchPtr(), FFootprintName, FFootprintDatafilePath);
  FForceShow = false;
}

void TPCBFootprintPainter::HighlightPins(const std::string& pinNameList) {
  if (FExternalForm.Assigned())
    FModelEditor.Call(ModelEditorId::HighlightPins, FExternalForm.DispatchPtr(), pinNameList, std::int32_t{255},
                      std::int32_t{0});
}

void TPCBFootprintPainter::ShowSpecifiedPinsOnly(const std::string& pinNameList) {
  if (FExternalForm.Assigned())
    FModelEditor.Call(ModelEditorId::ShowPinsOnly, FExternalForm.DispatchPtr(), pinNameList);
}

void TPCBFootprintPainter::ShowPinsAsSelected(const std::string& pinNameList) {
  if (FExternalForm.Assigned())
    FModelEditor.Call(ModelEditorId::ShowPinsAsSelected, FExternalForm.DispatchPtr(), pinNameList);
}

void TPCBFootprintPainter::RegisterSelectionChangedListener(IDispatch* listener) {
  // The pointer is stored even without a form so that MakePreviewForm can register it later.
  FListener = listener;
  if (FExternalForm.Assigned())
    FModelEditor.Call(ModelEditorId::RegisterSelectionListener, FExternalForm.DispatchPtr(), TComPtr<IDispatch>(listener));
}

// Toggles only the embedding component's visibility; the preview form itself is untouched.
void TPCBFootprintPainter::Show() { FExternalFormComponent->SetVisible(true); }
void TPCBFootprintPainter::Hide() { FExternalFormComponent->SetVisible(false); }
