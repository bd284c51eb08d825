// Host objects a driver meets around its device: the instrument view the host makes of the
// driver's rack form, and the device's processor information.
#pragma once

#include "host/contract/DispId.h"

enum class InstrumentViewId : DISPID {
  Refresh = 503697,
  GetProjectDetails = 503698,
  SetProjectDetails = 503699,
  GetClientBounds = 503700,
  SetBounds = 503701,
  LiveUpdateNet = 503702,
  ReceiveNotification = 503703,
  Hidden = 503704,
};

// A panel view that files itself under a category of the host's panel menu.
enum class CategorizedServerViewId : DISPID {
  GetCategory = 577,
  GetSubCategory = 578,
};

enum class ProcessorInformationId : DISPID {
  GetName = 503890,
};
