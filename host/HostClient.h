// Wrappers of the host's client object (IClient), its client-API object and its plug-in
// registry. Every member of a wrapper without a host object is a no-op answering none, so
// code runs unchanged when the plug-in is loaded outside a host; a failing host call raises
// EHostCallFailed.
#pragma once

#include <cstdint>
#include <string>

#include "host/HostObject.h"
#include "host/contract/Client.h"

class TClientAPI : public THostObject {
 public:
  using THostObject::THostObject;
  std::string ClientFolder() const { return CallIfAssigned<std::string>(ClientAPIId::ClientFolder); }
  void SetCursor(std::int32_t code) const { CallIfAssigned(ClientAPIId::SetCursor, code); }
  void RestoreCursor() const { CallIfAssigned(ClientAPIId::RestoreCursor); }
  bool SuppressLockedFileReports() const { return CallIfAssigned<bool>(ClientAPIId::SuppressLockedFileReports); }
  std::string ProjectDisplayText(const std::string& path) const {
    return CallIfAssigned<std::string>(ClientAPIId::ProjectDisplayText, path);
  }
  std::string HelpDocument(const std::string& topic) const {
    return CallIfAssigned<std::string>(ClientAPIId::HelpDocument, topic);
  }
  std::string HelpPrefix(const std::string& moduleName) const {
    return CallIfAssigned<std::string>(ClientAPIId::HelpPrefix, moduleName);
  }
};

class TPluginRegistryItem : public THostObject {
 public:
  using THostObject::THostObject;
  std::string Folder() const { return CallIfAssigned<std::string>(PluginRegistryItemId::Folder); }
  bool Skipped() const { return CallIfAssigned<std::int32_t>(PluginRegistryItemId::Skipped) != 0; }
};

class TPluginRegistry : public THostObject {
 public:
  using THostObject::THostObject;
  std::int32_t Count() const { return CallIfAssigned<std::int32_t>(PluginRegistryId::Count); }
  TPluginRegistryItem Item(std::int32_t index) const {
    return TPluginRegistryItem(CallIfAssigned<TComPtr<IDispatch>>(PluginRegistryId::Item, index));
  }
};

class TClient : public THostObject {
 public:
  using THostObject::THostObject;

  // Runs a host process such as "FPGAFlow:DeviceAction"; `parameters` is in/out.
  void RunProcess(const std::string& process, std::string& parameters, TComPtr<IDispatch> view = {}) const {
    CallIfAssigned(ClientId::RunProcess, process, TInOutText{parameters}, std::move(view));
  }
  TComPtr<IDispatch> OpenDocument(const std::string& path) const {
    return CallIfAssigned<TComPtr<IDispatch>>(ClientId::OpenDocument, path);
  }
  std::string DocumentKind(const std::string& path) const {
    return CallIfAssigned<std::string>(ClientId::DocumentKind, path);
  }
  void ShowDocument(TComPtr<IDispatch> document) const { CallIfAssigned(ClientId::ShowDocument, std::move(document)); }
  TComPtr<IDispatch> Module(const std::string& name) const {
    return CallIfAssigned<TComPtr<IDispatch>>(ClientId::Module, name);
  }
  bool LoadModule(const std::string& name) const { return CallIfAssigned<bool>(ClientId::LoadModule, name); }
  TComPtr<IDispatch> GUIManager() const { return CallIfAssigned<TComPtr<IDispatch>>(ClientId::GUIManager); }
  TComPtr<IDispatch> TimerManager() const { return CallIfAssigned<TComPtr<IDispatch>>(ClientId::TimerManager); }
  TComPtr<IDispatch> OptionsManager() const { return CallIfAssigned<TComPtr<IDispatch>>(ClientId::OptionsManager); }
  TComPtr<IDispatch> MessagesWorkspace() const {
    return CallIfAssigned<TComPtr<IDispatch>>(ClientId::MessagesWorkspace);
  }
  TClientAPI ClientAPI() const { return TClientAPI(CallIfAssigned<TComPtr<IDispatch>>(ClientId::ClientAPI)); }
  std::int32_t MainWindowHandle() const { return CallIfAssigned<std::int32_t>(ClientId::MainWindowHandle); }
  void AddPanelView(TComPtr<IDispatch> view) const { CallIfAssigned(ClientId::AddPanelView, std::move(view)); }
  TComPtr<IDispatch> FindPanelView(const std::string& name) const {
    return CallIfAssigned<TComPtr<IDispatch>>(ClientId::FindPanelView, name);
  }
  void RemovePanelView(TComPtr<IDispatch> view) const { CallIfAssigned(ClientId::RemovePanelView, std::move(view)); }
  void RegisterNotificationHandler(TComPtr<IDispatch> handler) const {
    CallIfAssigned(ClientId::RegisterNotificationHandler, std::move(handler));
  }
  void UnregisterNotificationHandler(TComPtr<IDispatch> handler) const {
    CallIfAssigned(ClientId::UnregisterNotificationHandler, std::move(handler));
  }
  bool FormsMayGoAtOnce() const { return CallIfAssigned<bool>(ClientId::FormsMayGoAtOnce); }
  // The name the host shows as the source of messages the plug-in posts.
  std::string SourceName() const { return CallIfAssigned<std::string>(ClientId::SourceName); }
  TPluginRegistry PluginRegistry() const {
    return TPluginRegistry(CallIfAssigned<TComPtr<IDispatch>>(ClientId::PluginRegistry));
  }
};

// The host's client, or an unassigned wrapper outside a host.
TClient HostClient();

// The window that owns the plug-in's forms (the host's main window once a driver is made).
void SetFormsOwnerWindow(std::int32_t handle);
std::int32_t FormsOwnerWindow();
