// The document servers of the host's editors: live mode and refresh for the pins panel's live
// values, and the schematic server's component lookup and symbol views for the previews.
#pragma once

#include "host/contract/DispId.h"

// The schematic editor's server (the client's module "SCH").
enum class SchServerId : DISPID {
  SetLiveMode = 502821,
  ComponentByName = 502826,
  NewSymbolView = 502830,
  ReleaseObject = 507078,
};

// The board editor's server; each member takes a document path.
enum class PCBServerId : DISPID {
  LiveModeOn = 506417,
  LiveModeOff = 506418,
  Refresh = 506419,
};
