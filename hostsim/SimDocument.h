// Simulated host documents (told before and after the plug-in changes their file; a design
// document also has a kind, an owning project, ports, components and nets) and the
// notifications the host sends to registered handlers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/SimDesign.h"

class TSimDocument : public TSimObject {
 public:
  TSimDocument(std::shared_ptr<THostEventLog> log, std::string path)
      : TSimObject(std::move(log), "Document"), FPath(std::move(path)) {}
  const std::string& Path() const { return FPath; }
  // Open change brackets (100 before a change, 101 after it).
  std::int32_t ChangeDepth() const { return FChangeDepth; }

  // ---- Design ----
  void SetKind(std::string kind) { FKind = std::move(kind); }
  const std::string& KindText() const { return FKind; }
  // The owning project (not owned: the project owns its documents).
  void SetProject(TSimObject* project) { FProject = project; }
  // The answer to "are the links current", asked before relinking (true unless set).
  void SetLinksCurrent(bool current) { FLinksCurrent = current; }
  // The file name without its folder (either slash).
  std::string FileNameText() const;
  TSimNetItem& AddPort(TSimDesignPlace place);
  TSimComponent& AddComponent(std::string designator, std::string libraryReference, std::string linkedSource);
  TSimNet& AddNet(TSimDesignPlace place);
  const std::vector<TComPtr<TSimNetItem>>& Ports() const { return FPorts; }
  const std::vector<TComPtr<TSimComponent>>& Components() const { return FComponents; }
  const std::vector<TComPtr<TSimNet>>& Nets() const { return FNets; }
  TSimNet* FindNet(const std::string& name) const;

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string FullPath() { return FPath; }
  void BeginModify() { ++FChangeDepth; }
  void EndModify() { --FChangeDepth; }
  std::string FileName() { return FileNameText(); }
  std::string Kind() { return FKind; }
  TComPtr<IDispatch> Project();
  std::int32_t PortCount() { return static_cast<std::int32_t>(FPorts.size()); }
  TComPtr<IDispatch> PortByIndex(std::int32_t index);
  std::int32_t ComponentCount() { return static_cast<std::int32_t>(FComponents.size()); }
  TComPtr<IDispatch> ComponentByIndex(std::int32_t index);
  bool LinksCurrent() { return FLinksCurrent; }

  std::string FPath;
  std::int32_t FChangeDepth = 0;
  std::string FKind;
  TSimObject* FProject = nullptr;
  bool FLinksCurrent = true;
  std::vector<TComPtr<TSimNetItem>> FPorts;
  std::vector<TComPtr<TSimComponent>> FComponents;
  std::vector<TComPtr<TSimNet>> FNets;
};

// The data of a document notification: the document (or project) it is about, which answers
// its path and kind.
class TSimDocumentNotificationData : public TSimObject {
 public:
  TSimDocumentNotificationData(std::shared_ptr<THostEventLog> log, TComPtr<IDispatch> document)
      : TSimObject(std::move(log), "NotificationData"), FDocument(std::move(document)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  TComPtr<IDispatch> Document() { return FDocument; }
  TComPtr<IDispatch> FDocument;
};

class TSimNotification : public TSimObject {
 public:
  TSimNotification(std::shared_ptr<THostEventLog> log, std::string kind, std::int32_t code, TComPtr<IDispatch> data)
      : TSimObject(std::move(log), "Notification"), FKind(std::move(kind)), FCode(code), FData(std::move(data)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string Kind() { return FKind; }
  std::int32_t Code() { return FCode; }
  TComPtr<IDispatch> Data() { return FData; }
  std::string FKind;
  std::int32_t FCode;
  TComPtr<IDispatch> FData;
};
