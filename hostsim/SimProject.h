// A simulated project of the host's workspace: its path, documents, user-ID text, options
// storage, the related project it may report, and the include folders of its VHDL-project view
// (answered by the project object itself); for cross-probing its kind, name, configurations
// (the FPGA project selects one by name), top-level document (known once compiled) and design
// data model.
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
  const std::vector<TComPtr<TSimDocument>>& Documents() const { return FDocuments; }

  // ---- Design ----
  void SetKind(std::string kind) { FKind = std::move(kind); }
  const std::string& KindText() const { return FKind; }
  void SetName(std::string name) { FName = std::move(name); }
  const std::string& NameText() const { return FName; }
  void AddConfiguration(std::string name) { FConfigurations.push_back(std::move(name)); }
  const std::vector<std::string>& Configurations() const { return FConfigurations; }
  // The configuration last selected (empty before any).
  const std::string& SelectedConfiguration() const { return FSelectedConfiguration; }
  // The document that compiling makes the top-level one; `known` makes it known at once.
  void SetTopLevelDocument(TSimDocument* document, bool known);
  TSimDocument* KnownTopLevelDocument() const { return FTopKnown ? FTopDocument : nullptr; }
  std::int32_t CompileCount() const { return FCompileCount; }
  TSimDesignDataModel& DataModel() const { return *FDataModel; }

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
  std::string Name() { return FName; }
  std::string Kind() { return FKind; }
  void SelectConfiguration(std::string name);
  TComPtr<IDispatch> TopLevelDocument();
  void Compile();
  TComPtr<IDispatch> DesignDataModel() { return AsDispatchPtr(FDataModel); }
  TComPtr<IDispatch> ComponentMappings(std::string) { return {}; }

  std::string FPath;
  TComPtr<TSimProjectOptionsStorage> FStorage;
  TComPtr<TSimDesignDataModel> FDataModel;
  std::string FKind;
  std::string FName;
  std::vector<std::string> FConfigurations;
  std::string FSelectedConfiguration;
  TSimDocument* FTopDocument = nullptr;
  bool FTopKnown = false;
  std::int32_t FCompileCount = 0;
  std::vector<TComPtr<TSimDocument>> FDocuments;
  std::string FUserId = "FFFFFFFF";  // the host's user ID of a new FPGA project
  TComPtr<IDispatch> FRelated;
  std::vector<std::string> FIncludeFolders;
};
