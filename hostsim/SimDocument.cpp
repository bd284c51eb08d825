/*
 * Answers the dispatch ids of simulated documents, their notification data and notifications, and
 * builds a document's ports, components and nets. The Add methods keep each new object in the
 * document's lists, and for ports and nets they first stamp the place with this document. Index
 * look-ups from the plug-in are bounds-checked, and name look-ups ignore case.
 */
#include "hostsim/SimDocument.h"

#include "host/HostManagers.h"
#include "host/QuillError.h"
#include "host/contract/Design.h"
#include "host/contract/Workspace.h"
#include "platform/Text.h"

namespace {
template <class T>
TComPtr<IDispatch> ElementAt(const std::vector<TComPtr<T>>& list, std::int32_t index, const char* what) {
  // Negative or past-the-end indices throw: with two ports, index 2 raises "no port 2".
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw EArgumentError(std::string("no ") + what + " " + std::to_string(index));
  return AsDispatchPtr(list[static_cast<std::size_t>(index)]);
}
}  // namespace

bool TSimDocument::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  // The notified-document path and kind ids share the document's own members, so a document handed
  // over in a notification answers them too.
  static const TDispatchTable<TSimDocument> table{
      {DocumentId::BeginModify, Op<&TSimDocument::BeginModify>},
      {DocumentId::EndModify, Op<&TSimDocument::EndModify>},
      {DocumentId::FullPath, Op<&TSimDocument::FullPath>},
      {DocumentId::FileName, Op<&TSimDocument::FileName>},
      {DocumentId::Kind, Op<&TSimDocument::Kind>},
      {DocumentId::Project, Op<&TSimDocument::Project>},
      {DocumentId::PortCount, Op<&TSimDocument::PortCount>},
      {DocumentId::PortByIndex, Op<&TSimDocument::PortByIndex>},
      {DocumentId::ComponentCount, Op<&TSimDocument::ComponentCount>},
      {DocumentId::ComponentByIndex, Op<&TSimDocument::ComponentByIndex>},
      {DocumentId::LinksCurrent, Op<&TSimDocument::LinksCurrent>},
      {NotifiedDocumentId::Path, Op<&TSimDocument::FullPath>},
      {NotifiedDocumentId::Kind, Op<&TSimDocument::Kind>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

std::string TSimDocument::FileNameText() const {
  // Either slash ends the folder, so "C:\work/top.SchDoc" gives "top.SchDoc", and a path with no
  // slash comes back whole.
  const std::size_t slash = FPath.find_last_of("/\\");
  return slash == std::string::npos ? FPath : FPath.substr(slash + 1);
}

TComPtr<IDispatch> TSimDocument::Project() {
  // Empty when no project was set.
  return FProject != nullptr ? TComPtr<IDispatch>(FProject->AsDispatch()) : TComPtr<IDispatch>();
}

TComPtr<IDispatch> TSimDocument::PortByIndex(std::int32_t index) { return ElementAt(FPorts, index, "port"); }

TComPtr<IDispatch> TSimDocument::ComponentByIndex(std::int32_t index) {
  return ElementAt(FComponents, index, "component");
}

TSimNetItem& TSimDocument::AddPort(TSimDesignPlace place) {
  // The place is stamped with this document before the port is made, overwriting any document the
  // caller put there.
  place.Document = this;
  FPorts.push_back(MakeObject<TSimNetItem>(LogPtr(), "Port", std::move(place)));
  return *FPorts.back();
}

TSimComponent& TSimDocument::AddComponent(std::string designator, std::string libraryReference,
                                          std::string linkedSource) {
  // Components carry no place, so nothing is stamped.
  FComponents.push_back(
      MakeObject<TSimComponent>(LogPtr(), std::move(designator), std::move(libraryReference), std::move(linkedSource)));
  return *FComponents.back();
}

TSimNet& TSimDocument::AddNet(TSimDesignPlace place) {
  // Stamped as for ports.
  place.Document = this;
  FNets.push_back(MakeObject<TSimNet>(LogPtr(), std::move(place)));
  return *FNets.back();
}

TSimNet* TSimDocument::FindNet(const std::string& name) const {
  // Returns the first net whose place name matches without case, or null when none does.
  for (const TComPtr<TSimNet>& net : FNets)
    if (text::EqualsNoCase(net->Place().Name, name)) return net.Get();
  return nullptr;
}

bool TSimDocumentNotificationData::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimDocumentNotificationData> table{
      {DocumentNotificationId::Document, Op<&TSimDocumentNotificationData::Document>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

bool TSimNotification::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimNotification> table{
      {NotificationId::Kind, Op<&TSimNotification::Kind>},
      {NotificationId::Code, Op<&TSimNotification::Code>},
      {NotificationId::Data, Op<&TSimNotification::Data>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
