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

// Selections made in the host's previews of a part: pins picked on a schematic symbol view and
// on a footprint preview, each a comma list of pin numbers.
enum class ComponentPinSelectionListenerId : DISPID {
  PinsSelected = 502787,
};

enum class ModelEditorSelectionListenerId : DISPID {
  SelectionChanged = 503256,
};

// The members of a server view beyond those of an external form (ExternalForm.h).
enum class ServerViewId : DISPID {
  DragEnter = 9,
  DragOver = 10,
  DragLeave = 11,
  DragEnd = 12,
  Drop = 13,
  IsPanelView = 60,
  GetViewName = 61,
  GetViewState = 62,
  SetViewState = 63,
  ReceiveNotification = 64,
  GetViewStateWithArgument = 65,
  SetViewStateVariant = 66,
  OfferWindowMessage = 2510,
};
