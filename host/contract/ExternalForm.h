// Forms shared between the host's windows and the plug-in's: the members of an external form
// (answered by the plug-in's forms and called on the host's forms the plug-in embeds), the
// host-form holder, and the host objects a server view is handed: drag objects and offered
// window messages.
#pragma once

#include "host/contract/DispId.h"

enum class ExternalFormId : DISPID {
  SetParentWindow = 49,
  AttachToParent = 50,
  DetachFromParent = 51,
  GetBounds = 52,
  GetCaption = 53,
  GetWindowHandle = 54,
  Hide = 55,
  SetBounds = 56,
  SetFocus = 57,
  Show = 58,
  FocusFirstControl = 59,
};

// The window that holds an external form (the host's panel, or the plug-in's holder panel).
enum class ExternalFormHolderId : DISPID {
  WindowHandle = 69,
  SetDialogHandle = 70,
  CaptionChanged = 71,
};

enum class DragObjectId : DISPID {
  SetCursor = 6,
};

enum class WindowMessageObjectId : DISPID {
  Code = 2508,
};
