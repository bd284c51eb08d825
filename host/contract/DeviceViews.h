// Host objects a driver meets around its device: the instrument view the host makes of the
// driver's rack form, and the device's processor information.
#pragma once

#include "host/contract/DispId.h"

enum class InstrumentViewId : DISPID {
  Close = 503704,
};

enum class ProcessorInformationId : DISPID {
  GetName = 503890,
};
