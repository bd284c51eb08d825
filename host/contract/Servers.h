// The document servers of the host's editors that the pins panel tells about live updates.
#pragma once

#include "host/contract/DispId.h"

// The schematic editor's server (the client's module "SCH").
enum class SchServerId : DISPID {
  SetLiveMode = 502821,
};
