/*
 * Routes the client's dispatched calls through a table keyed by ClientId to its member operations.
 * Open documents sit in a list found by exact path. Panel views are matched by their dispatched
 * view name without case, and notification handlers are removed by identity.
 */
#include "hostsim/SimClient.h"

#include <algorithm>

#include "host/HostClient.h"
#include "host/HostObject.h"
#include "host/ReferencedObject.h"
#include "host/contract/Handlers.h"

bool TSimClient::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  // Built on the first call and shared by every client; whether the id was handled is what
  // table.Dispatch returns.
  static const TDispatchTable<TSimClient> table{
      {ClientId::OpenDocument, Op<&TSimClient::OpenDocument>},
      {ClientId::MainWindowHandle, Op<&TSimClient::MainWindowHandle>},
      {ClientId::GUIManager, Op<&TSimClient::GUIManager>},
      {ClientId::Module, Op<&TSimClient::Module>},
      {ClientId::FormsMayGoAtOnce, Op<&TSimClient::FormsMayGoAtOnce>},
      {ClientId::LoadModule, Op<&TSimClient::LoadModule>},
      {ClientId::DocumentKind, Op<&TSimClient::DocumentKind>},
      {ClientId::AddPanelView, Op<&TSimClient::AddPanelView>},
      {ClientId::FindPanelView, Op<&TSimClient::FindPanelView>},
      {ClientId::ShowDocument, Op<&TSimClient::ShowDocument>},
      {ClientId::RegisterNotificationHandler, Op<&TSimClient::RegisterNotificationHandler>},
      {ClientId::UnregisterNotificationHandler, Op<&TSimClient::UnregisterNotificationHandler>},
      {ClientId::TimerManager, Op<&TSimClient::TimerManager>},
      {ClientId::RemovePanelView, Op<&TSimClient::RemovePanelView>},
      {ClientId::OptionsManager, Op<&TSimClient::OptionsManager>},
      {ClientId::SourceName, Op<&TSimClient::SourceName>},
      {ClientId::MessagesWorkspace, Op<&TSimClient::MessagesWorkspace>},
      {ClientId::RunProcess, Op<&TSimClient::RunProcess>},
      {ClientId::ClientAPI, Op<&TSimClient::ClientAPI>},
      {ClientId::PluginRegistry, Op<&TSimClient::PluginRegistry>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TComPtr<TSimDocument> TSimClient::OpenDocumentFor(const std::string& path) {
  // An existing document for the same path comes back instead of a second one; the comparison is
  // exact, including case.
  if (TComPtr<TSimDocument> existing = DocumentOf(path)) return existing;
  // The new document writes to the client's own event log.
  FDocuments.push_back(MakeObject<TSimDocument>(LogPtr(), path));
  return FDocuments.back();
}

TComPtr<TSimDocument> TSimClient::DocumentOf(const std::string& path) const {
  for (const TComPtr<TSimDocument>& document : FDocuments)
    if (document->Path() == path) return document;
  // An empty pointer means no document has that path; OpenDocument passes this on to the host as
  // no object.
  return {};
}

TComPtr<IDispatch> TSimClient::FindPanelView(std::string name) {
  for (const TComPtr<IDispatch>& view : FPanelViews)
    if (text::EqualsNoCase(THostObject(view).Call<std::string>(ServerViewId::GetViewName), name)) return view;
  return {};
}

void TSimClient::RemovePanelView(TComPtr<IDispatch> view) {
  // Every entry equal to view is removed, so a view added twice goes entirely; an unknown view
  // changes nothing.
  std::erase(FPanelViews, view);
}

// As with panel views, every registration of the handler is dropped, and an unknown handler is
// ignored.
void TSimClient::UnregisterNotificationHandler(TComPtr<IDispatch> handler) { std::erase(FHandlers, handler); }
