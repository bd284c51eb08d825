/*
 * A simulated project that answers the host's project calls by dispatch ID from state a test sets
 * up: documents, include folders, configurations, user ID and top-level document. Documents are
 * created through AddDocument, which links each one back to its project. The top-level document is
 * answered only while known. SetTopLevelDocument can make it known at once, and otherwise Compile
 * makes a set document known. Out-of-range document and include-folder indexes throw
 * EArgumentError.
 */
#include "hostsim/SimProject.h"

#include "host/QuillError.h"
#include "host/contract/Design.h"
#include "host/contract/Project.h"
#include "platform/Text.h"

// `log` is copied rather than moved because it also feeds the default storage and the data model.
// A storage with an empty file name keeps its values in memory only.
TSimProject::TSimProject(std::shared_ptr<THostEventLog> log, std::string path,
                         TComPtr<TSimProjectOptionsStorage> storage)
    : TSimObject(log, "Project"),
      FPath(std::move(path)),
      FStorage(storage ? std::move(storage) : MakeObject<TSimProjectOptionsStorage>(log, std::string())),
      FDataModel(MakeObject<TSimDesignDataModel>(log)) {}

TSimDocument& TSimProject::AddDocument(const std::string& path) {
  FDocuments.push_back(MakeObject<TSimDocument>(LogPtr(), path));
  // Each added document is given a pointer to this project before the reference is returned.
  FDocuments.back()->SetProject(this);
  return *FDocuments.back();
}

TComPtr<IDispatch> TSimProject::DocumentByIndex(std::int32_t index) {
  // Valid indexes are 0..DocumentCount()-1, so index 2 of two documents throws "no document 2".
  if (index < 0 || index >= DocumentCount()) throw EArgumentError("no document " + std::to_string(index));
  return AsDispatchPtr(FDocuments[static_cast<std::size_t>(index)]);
}

std::string TSimProject::IncludeFolder(std::int32_t index) {
  if (index < 0 || index >= IncludeFolderCount()) throw EArgumentError("no include folder " + std::to_string(index));
  return FIncludeFolders[static_cast<std::size_t>(index)];
}

// The project also answers the notified-document Path and Kind IDs, and Path gives the same full
// path as ProjectId::FullPath.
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
      {ProjectId::Name, Op<&TSimProject::Name>},
      {ProjectId::SelectConfiguration, Op<&TSimProject::SelectConfiguration>},
      {ProjectId::TopLevelDocument, Op<&TSimProject::TopLevelDocument>},
      {ProjectId::Compile, Op<&TSimProject::Compile>},
      {ProjectId::DesignDataModel, Op<&TSimProject::DesignDataModel>},
      {ProjectId::ComponentMappings, Op<&TSimProject::ComponentMappings>},
      {NotifiedDocumentId::Path, Op<&TSimProject::FullPath>},
      {NotifiedDocumentId::Kind, Op<&TSimProject::Kind>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

void TSimProject::SetTopLevelDocument(TSimDocument* document, bool known) {
  FTopDocument = document;
  FTopKnown = known;
}

// The host selects only a configuration the project has; another name leaves the selection.
void TSimProject::SelectConfiguration(std::string name) {
  // The stored spelling is kept. With configurations "Debug" and "Release", selecting "debug"
  // makes SelectedConfiguration "Debug". If several names match, the last one wins.
  for (const std::string& configuration : FConfigurations)
    if (text::EqualsNoCase(configuration, name)) FSelectedConfiguration = configuration;
}

TComPtr<IDispatch> TSimProject::TopLevelDocument() {
  TSimDocument* document = KnownTopLevelDocument();
  // The pointer is empty when no top-level document is set, or when one is set but not yet known.
  return document != nullptr ? TComPtr<IDispatch>(document->AsDispatch()) : TComPtr<IDispatch>();
}

void TSimProject::Compile() {
  ++FCompileCount;
  // Every call counts. A set document becomes known, and with none set the project stays without a
  // known top-level document.
  FTopKnown = FTopDocument != nullptr;
}
