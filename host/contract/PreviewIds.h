// The host members the part's symbol and footprint previews use: the schematic server's
// component and symbol-view members, the symbol view, the model type manager, model type and
// model editor, and the integrated library manager.
#pragma once

#include "host/contract/DispId.h"

namespace preview_ids {

enum class SchServerId : DISPID {
  GetComponent = 502826,
  NewSymbolView = 502830,
  ReleaseObject = 507078,
};

enum class SchComponentId : DISPID {
  GetPartCount = 502385,
};

enum class SymbolViewId : DISPID {
  Draw = 502137,
  HighlightPins = 502139,
  ShowSpecifiedPinsOnly = 502140,
  ShowAllPins = 502141,
  RenameSpecifiedPins = 502142,
  ShowPinsAsSelected = 502144,
  RegisterPinSelectionListener = 502145,
};

enum class ModelTypeManagerId : DISPID {
  GetModelTypeByName = 503269,
};

enum class ModelTypeId : DISPID {
  GetEditor = 503262,
  GetServerName = 508239,
};

enum class ModelEditorId : DISPID {
  GetPreviewForm = 503176,
  ShowModel = 503177,
  HighlightPins = 503257,
  ShowSpecifiedPinsOnly = 503258,
  ShowPinsAsSelected = 503259,
  RegisterSelectionListener = 503261,
};

enum class IntegratedLibraryManagerId : DISPID {
  InstallLibrary = 503277,
  GetSymbolLibraryPath = 503282,
  GetFootprintName = 503288,
  GetFootprintDataFile = 503284,
};

}  // namespace preview_ids
