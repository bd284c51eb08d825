#include "hostsim/SimProject.h"

#include "host/QuillError.h"
#include "host/contract/Project.h"

TSimProject::TSimProject(std::shared_ptr<THostEventLog> log, std::string path,
                         TComPtr<TSimProjectOptionsStorage> storage)
    : TSimObject(log, "Project"),
      FPath(std::move(path)),
      FStorage(storage ? std::move(storage) : MakeObject<TSimProjectOptionsStorage>(log, std::string())) {}

TSimDocument& TSimProject::AddDocument(const std::string& path) {
  FDocuments.push_back(MakeObject<TSimDocument>(LogPtr(), path));
  return *FDocuments.back();
}

TComPtr<IDispatch> TSimProject::DocumentByIndex(std::int32_t index) {
  if (index < 0 || index >= DocumentCount()) throw EArgumentError("no document " + std::to_string(index));
  return AsDispatchPtr(FDocuments[static_cast<std::size_t>(index)]);
}

std::string TSimProject::IncludeFolder(std::int32_t index) {
  if (index < 0 || index >= IncludeFolderCount()) throw EArgumentError("no include folder " + std::to_string(index));
  return FIncludeFolders[static_cast<std::size_t>(index)];
}

bool TSimProject::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimProject> table{
      {ProjectId::FullPath, Op<&TSimProject::FullPath>},
      {ProjectId::DocumentCount, Op<&TSimProject::DocumentCount>},
      {ProjectId::DocumentByIndex, Op<&TSimProject::DocumentByIndex>},
      {ProjectId::UserIdText, Op<&TSimProject::UserIdText>},
      {ProjectId::OptionsStorage, Op<&TSimProject::OptionsStorage>},
      {ProjectId::RelatedProject, Op<&TSimProject::RelatedProject>},
      {ProjectId::IncludeFolderCount, Op<&TSimProject::IncludeFolderCount>},
      {ProjectId::IncludeFolder, Op<&TSimProject::IncludeFolder>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
