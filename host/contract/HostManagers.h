// The host's managers reached through the client: GUI manager, timer manager, options
// manager with its reader and writer, the messages workspace and its messages manager, and
// the notifications the host sends to notification handlers.
#pragma once

#include "host/contract/DispId.h"

enum class GUIManagerId : DISPID {
  Shortcut = 156,
  IsShortcutKey = 158,
  StatusBar = 164,
  ShowPanel = 167,
  SetPanelSize = 171,
};

enum class TimerManagerId : DISPID {
  AddHandler = 268,
  RemoveHandler = 269,
  SetEnabled = 271,
};

enum class OptionsManagerId : DISPID {
  Reader = 285,
  Writer = 286,
};

enum class OptionsReaderId : DISPID {
  ReadBoolean = 273,
};

enum class OptionsWriterId : DISPID {
  Write = 281,
};

enum class MessagesWorkspaceId : DISPID {
  MessagesManager = 469,
};

enum class MessagesManagerId : DISPID {
  AddMessage = 439,
  AddMessageParametric = 440,
  BeginUpdate = 445,
  EndUpdate = 446,
};

enum class NotificationId : DISPID {
  Kind = 723,
  Data = 734,
  Code = 1851,
};
