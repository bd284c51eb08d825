// The host's client object (IClient), its client-API object and its plug-in registry.
#pragma once

#include "host/contract/DispId.h"

// LoadModule (507) is the client member the simulated host answers by loading a module on request.
// ClientAPI (795) and PluginRegistry (2027) hand out the objects whose members the lists below
// number.
enum class ClientId : DISPID {
  OpenDocument = 491,
  MainWindowHandle = 492,
  GUIManager = 494,
  Module = 496,
  FormsMayGoAtOnce = 504,
  LoadModule = 507,
  DocumentKind = 509,
  AddPanelView = 513,
  FindPanelView = 514,
  ShowDocument = 515,
  RegisterNotificationHandler = 527,
  UnregisterNotificationHandler = 528,
  TimerManager = 531,
  RemovePanelView = 532,
  OptionsManager = 533,
  SourceName = 548,
  MessagesWorkspace = 565,
  RunProcess = 625,
  ClientAPI = 795,
  PluginRegistry = 2027,
};

enum class ClientAPIId : DISPID {
  ClientFolder = 787,
  SetCursor = 791,
  RestoreCursor = 792,
  SuppressLockedFileReports = 793,
  ProjectDisplayText = 844,
  HelpDocument = 963,
  HelpPrefix = 964,
};

// Count and Item are the registry's only members here; each item reached through Item answers
// PluginRegistryItemId.
enum class PluginRegistryId : DISPID {
  Count = 2017,
  Item = 2018,
};

enum class PluginRegistryItemId : DISPID {
  Folder = 2009,
  Skipped = 2010,
};
