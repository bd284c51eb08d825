// A simulated project of the host's workspace: its path, documents, user-ID text, options
// storage, the related project it may report, and the include folders of its VHDL-project view
// (answered by the project object itself).
#pragma once

#include <string>
#include <vector>

#include "hostsim/SimDocument.h"
#include "hostsim/SimProjectOptions.h"

class TSimProject : public TSimObject {
 public:
  // A project at `path` whose options live in `storage` (none: a storage in memory).
  TSimProject(std::shared_ptr<THostEventLog> log, std::string path, TComPtr<TSimProjectOptionsStorage> storage = {});

  TSimProjectOptionsStorage& Storage() const { return *FStorage; }
  const std::string& Path() const { return FPath; }
  TSimDocument& AddDocument(const std::string& path);
  void SetUserId(std::string userId) { FUserId = std::move(userId); }
  void SetRelatedProject(TComPtr<IDispatch> project) { FRelated = std::move(project); }
  void AddIncludeFolder(std::string folder) { FIncludeFolders.push_back(std::move(folder)); }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string FullPath() { return FPath; }
  std::int32_t DocumentCount() { return static_cast<std::int32_t>(FDocuments.size()); }
  TComPtr<IDispatch> DocumentByIndex(std::int32_t index);
  std::string UserIdText() { return FUserId; }
  TComPtr<IDispatch> OptionsStorage() { return AsDispatchPtr(FStorage); }
  TComPtr<IDispatch> RelatedProject() { return FRelated; }
  std::int32_t IncludeFolderCount() { return static_cast<std::int32_t>(FIncludeFolders.size()); }
  std::string IncludeFolder(std::int32_t index);

  std::string FPath;
  TComPtr<TSimProjectOptionsStorage> FStorage;
  std::vector<TComPtr<TSimDocument>> FDocuments;
  std::string FUserId = "FFFFFFFF";  // the host's user ID of a new FPGA project
  TComPtr<IDispatch> FRelated;
  std::vector<std::string> FIncludeFolders;
};
