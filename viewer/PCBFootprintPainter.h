// TPCBFootprintPainter: the part's footprint in the pins panel: the preview form of the host's
// footprint model editor, embedded in a TExternalFormComponent. The editor is asked once for
// its preview form (its host module loaded first); the painter then has the editor show the
// footprint and highlight, show only and show as selected the pins it is given.
#pragma once

#include <string>

#include "host/ComPtr.h"
#include "host/HostObject.h"

class TExternalFormComponent;
namespace widgets {
class TControl;
}

class TPCBFootprintPainter {
 public:
  explicit TPCBFootprintPainter(widgets::TControl* parent);
  // The editor stops reporting to the listener, which goes too.
  ~TPCBFootprintPainter();
  TPCBFootprintPainter(const TPCBFootprintPainter&) = delete;
  TPCBFootprintPainter& operator=(const TPCBFootprintPainter&) = delete;

  void SetFootprint(const std::string& footprintName, const std::string& footprintDatafilePath);
  void DrawFootprintModel();
  // Pin lists are numeric pin numbers separated by ",".
  void HighlightPins(const std::string& pinNameList);
  void ShowSpecifiedPinsOnly(const std::string& pinNameList);
  void ShowPinsAsSelected(const std::string& pinNameList);
  // The listener hears the pins a person selects on the footprint.
  void RegisterSelectionChangedListener(IDispatch* listener);
  void Show();
  void Hide();

  // The preview form is there once the model editor gave it.
  bool HasPreviewForm() const { return FExternalForm.Assigned(); }
  TExternalFormComponent& ExternalFormComponent() const { return *FExternalFormComponent; }

 private:
  // The model editor and its preview form, asked for once.
  void MakePreviewForm();

  std::string FFootprintName;
  std::string FFootprintDatafilePath;
  THostObject FModelEditor;
  THostObject FExternalForm;
  TExternalFormComponent* FExternalFormComponent;
  widgets::TControl* FParent;
  std::string FModelType = "PCBLIB";
  bool FForceShow = false;
  bool FTriedPreviewForm = false;
  IDispatch* FListener = nullptr;
};
