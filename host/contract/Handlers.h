// The callbacks the plug-in hands to the host: notification and timer handlers, and the
// server views the host's panels hold.
#pragma once

#include "host/contract/DispId.h"

enum class NotificationHandlerId : DISPID {
  HandleNotification = 266,
};

enum class TimerHandlerId : DISPID {
  HandleTimer = 267,
};

enum class ServerViewId : DISPID {
  GetViewName = 61,
};
