/*
 * Answers workspace queries from the lists filled by AddProject and AddDocument and from the
 * values set through the header's setters.
 */
#include "hostsim/SimWorkspace.h"

#include "host/HostWorkspace.h"
#include "platform/Text.h"

bool TSimWorkspace::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimWorkspace> table{
      {WorkspaceId::ProjectByPath, Op<&TSimWorkspace::ProjectByPath>},
      {WorkspaceId::ProjectByIndex, Op<&TSimWorkspace::ProjectByIndex>},
      {WorkspaceId::ProjectCount, Op<&TSimWorkspace::ProjectCount>},
      {WorkspaceId::DocumentByPath, Op<&TSimWorkspace::DocumentByPath>},
      {WorkspaceId::LogLine, Op<&TSimWorkspace::LogLine>},
      {WorkspaceId::OutputSetting, Op<&TSimWorkspace::OutputSetting>},
      {WorkspaceId::MessagesManager, Op<&TSimWorkspace::MessagesManager>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

// Duplicate paths are kept, and lookups by path return the earliest.
void TSimWorkspace::AddProject(std::string path, TComPtr<IDispatch> project) {
  FProjects.emplace_back(std::move(path), std::move(project));
}

// Linear, case-insensitive path match: the first added wins, and no match gives an empty pointer.
TComPtr<IDispatch> TSimWorkspace::ProjectByPath(std::string path) {
  for (const auto& [projectPath, project] : FProjects)
    if (text::EqualsNoCase(projectPath, path)) return project;
  return {};
}

// Index is 0-based in add order; a negative index or one at or above ProjectCount, such as 2 with
// two projects, gives an empty pointer.
TComPtr<IDispatch> TSimWorkspace::ProjectByIndex(std::int32_t index) {
  if (index < 0 || index >= ProjectCount()) return {};
  return FProjects[static_cast<std::size_t>(index)].second;
}

void TSimWorkspace::AddDocument(std::string path, TComPtr<IDispatch> document) {
  FDocuments.emplace_back(std::move(path), std::move(document));
}

TComPtr<IDispatch> TSimWorkspace::DocumentByPath(std::string path) {
  for (const auto& [documentPath, document] : FDocuments)
    if (text::EqualsNoCase(documentPath, path)) return document;
  return {};
}
