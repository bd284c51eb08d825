// TDesignCrossProbing: the pins panel's links to the user's design. A rebuild finds the FPGA
// project's top-level schematic and links each scan pin to the design port placed on it (by
// the port's pin-number parameter, bus ports bit by bit), finds the chosen board component on
// the board project's schematic and layout and links each of its pins to its net, and keeps a
// document link for every document those nets reach. Each sampling pass then writes the pins
// that changed onto every linked document: live texts on schematics, live highlights on boards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "viewer/CrossProbing.h"
#include "viewer/DocumentLink.h"
#include "viewer/NetLink.h"
#include "viewer/PCBComponentInfo.h"
#include "viewer/SortedUniqueStringList.h"

class THardDevicePinsPanel;

class TDesignCrossProbing : public TCrossProbing {
 public:
  explicit TDesignCrossProbing(THardDevicePinsPanel& panel);
  ~TDesignCrossProbing() override;

  // ---- What the panel calls ----
  void UpdateDocuments(const std::vector<TScanPinLink*>& wentLow, const std::vector<TScanPinLink*>& wentHigh) override;
  void RefreshBoardDocument() override;
  void ResetLiveHighlight(TScanPinLink& link) override;
  void LiveModeChanged(bool on) override;
  bool HasNetLinkOn(const TScanPinLink& link, IDispatch* net) const override;
  void DropAllLinks() override;
  void LinkDesign(const std::string& projectPath, const std::string& target) override;
  bool SchematicRelinkRequired() const override;
  void RelinkSchematic() override;
  void ReceiveDocumentNotification(TComPtr<IDispatch> notification) override;
  void RequestComponentListRefresh() override { FRebuildPCBComponentLinksRequired = true; }

  // ---- The links ----
  // A scan pin may be linked to `net` (see the .cpp).
  static bool ValidToLinkToNet(const TScanPinLink& link, const THostObject& net);
  // Appends a net link to `link` (with the bus link of a bus bit's wire) and files a document
  // link for every document the net's items lie on.
  void AddNetLink(TScanPinLink& link, const THostObject& net, std::int32_t bitIndex, TNetLinkKind kind,
                  const THostObject& port = {});
  const TSortedUniqueStringList<TDocumentLink>& DocumentLinks() const { return FDocumentLinkIndex; }
  const TPCBComponentInfoManager& PCBComponentInfoManager() const { return FPCBComponentInfoManager; }

  const THostObject& FPGALevel_Project() const { return FFPGALevelProject; }
  const THostObject& FPGALevel_SCHDocument() const { return FFPGALevelSCHDocument; }
  const THostObject& BoardLevel_Project() const { return FBoardLevelProject; }
  const THostObject& BoardLevel_SCHDocument() const { return FBoardLevelSCHDocument; }
  const THostObject& BoardLevel_SCHComponent() const { return FBoardLevelSCHComponent; }
  const THostObject& BoardLevel_PCBDocument() const { return FBoardLevelPCBDocument; }
  const THostObject& BoardLevel_PCBComponent() const { return FBoardLevelPCBComponent; }

 private:
  void FindFPGALevel();
  void RefreshComponentChoice();
  void FindBoardLevel();
  void ClearBoardLevel();
  void LinkPorts();
  void LinkPort(const THostObject& port);
  void ApplyPortAttributes(const THostObject& port, TScanPinLink& lastLink, const std::vector<std::string>& bitNames);
  void LinkComponentPins(const THostObject& component);
  TScanPinLink* FindLinkByDesignator(const std::string& designator) const;
  void AddDocumentLinksOf(const THostObject& net);
  bool LinksSetUp() const { return !FDocumentLinks.empty(); }
  bool IsDesignProjectKind(const std::string& kind) const;
  void HandleDocumentNotification(std::int32_t code, const THostObject& document);

  THardDevicePinsPanel& FPanel;
  TPCBComponentInfoManager FPCBComponentInfoManager;
  bool FRebuildPCBComponentLinksRequired = true;
  std::vector<std::unique_ptr<TDocumentLink>> FDocumentLinks;
  TSortedUniqueStringList<TDocumentLink> FDocumentLinkIndex;
  THostObject FFPGALevelProject;
  THostObject FFPGALevelSCHDocument;
  THostObject FBoardLevelProject;
  THostObject FBoardLevelSCHDocument;
  THostObject FBoardLevelSCHComponent;
  THostObject FBoardLevelPCBDocument;
  THostObject FBoardLevelPCBComponent;
};
