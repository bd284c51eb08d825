// THardDevicePinsPanel: the dockable panel that lists every boundary-scan pin of the part on the
// chain, with its cells, its catalogue pin and the design port placed on it, and samples the
// pins' values while Live Update is on. The hard device viewer creates it, registers its view
// with the host and passes project details, notifications and net updates on to it.
//
// The host reaches the panel as one object (PanelDispatch): its 100 ms sampling timer and the
// pin selections of the part's previews. Each sampling pass asks the JTAG device to sample the
// entity, shows each live pin's value, and hands the pins whose value changed to the
// cross-probing (CrossProbing.h), which writes them onto the design documents.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ComPtr.h"
#include "host/HostObject.h"
#include "host/ServerForms.h"
#include "viewer/CrossProbing.h"
#include "viewer/PinList.h"
#include "viewer/PinsPanelDispatch.h"
#include "viewer/ScanPinLink.h"
#include "viewer/SortedUniqueStringList.h"

namespace widgets {
class TButton;
class TCheckBox;
class TCollapsibleSection;
class TComboBox;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSplitButton;
}  // namespace widgets

class THardDevicePinsPanel : public TServerPanelForm {
 public:
  static constexpr int kDesignedClientWidth = 1059;
  static constexpr int kDesignedClientHeight = 727;
  static constexpr int kPreferredWidth = 1200;
  static constexpr std::int32_t kSamplingInterval = 100;
  // Row images of the shared image list (PinStateImages.h draws them).
  static constexpr int kScanPinImage = 19;
  static constexpr int kBoundaryCellImage = 41;

  THardDevicePinsPanel(TComPtr<IDispatch> quillDevice, TComPtr<IDispatch> jtagDevice);
  ~THardDevicePinsPanel() override;
  std::string_view ClassName() const override { return "THardDevicePinsPanel"; }

  // ---- Called by the viewer form ----
  // Rebuilds the list (only with an entity).
  void SetState_Controls();
  void SetProjectDetails(const std::string& projectPath, const std::string& target);
  bool LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled);
  void ReceiveNotification(TComPtr<IDispatch> notification);
  // Shows or hides the host's panel (the form's own SetVisible(bool) stays reachable).
  void SetVisible();
  using TServerPanelForm::SetVisible;
  void SetHidden();
  int GetPreferredWidth() const;
  int GetPreferredHeight() const;
  void SetMouseHandler(std::function<void(widgets::TControl&, widgets::TMouseButton, unsigned, int, int)> handler);

  // ---- The panel's state ----
  // The object the host's timer and the previews call.
  IDispatch* PanelDispatch() const { return FDispatch->AsDispatch(); }
  std::uint32_t ScanPinTimerID() const { return FScanPinTimerID; }
  const std::string& ComponentName() const { return FComponentName; }
  const THostObject& BSDLEntity() const { return FBSDLEntity; }
  const std::string& FPGAProjectPath() const { return FFPGAProjectPath; }
  const std::string& Target() const { return FTarget; }
  const std::string& DevicePinDefaultIOStandard() const { return FDevicePinDefaultIOStandard; }
  bool RebuildRequired() const { return FRebuildRequired; }
  // The links in entity order, and keyed by full number, numeric number and port name.
  const std::vector<std::unique_ptr<TScanPinLink>>& ScanPinLinks_UnSorted() const { return FScanPinLinks; }
  const TSortedUniqueStringList<TScanPinLink>& ScanPinLinks_ByDesignator_Full() const { return FByDesignatorFull; }
  const TSortedUniqueStringList<TScanPinLink>& ScanPinLinks_ByDesignator_Numeric() const {
    return FByDesignatorNumeric;
  }
  const TSortedUniqueStringList<TScanPinLink>& ScanPinLinks_ByFPGAPortName() const { return FByFPGAPortName; }
  // The cross-probing files each linked pin under its design port name.
  TSortedUniqueStringList<TScanPinLink>& ScanPinLinks_ByFPGAPortName() { return FByFPGAPortName; }
  std::size_t CellWrapperCount() const { return FCellWrappers.size(); }
  // The comma list of the numeric numbers of the pins at 1 after the last sampling pass.
  const std::string& PinsAtOne() const { return FPinsAtOne; }

  // The cross-probing the panel hands its changes to (a base that does nothing by default).
  TCrossProbing& CrossProbing() const { return *FCrossProbing; }
  void SetCrossProbing(std::unique_ptr<TCrossProbing> crossProbing);
  // The part's symbol and footprint previews.
  TPartPreviews& Previews() const { return *FPreviews; }

  // ---- Links to the design ----
  // Drops every net and document link; the next rebuild makes them again.
  void DropAllLinks();
  // Scan pin links, design links and the list again.
  void Rebuild();
  // Set while the panel's own host calls run, so that their notifications do not re-enter.
  bool IgnoreNotifications() const { return FIgnoreNotifications; }
  // While one lives the panel ignores notifications; it clears the flag however its scope ends.
  class TIgnoringNotifications {
   public:
    explicit TIgnoringNotifications(THardDevicePinsPanel& panel) : FPanel(panel) { FPanel.FIgnoreNotifications = true; }
    ~TIgnoringNotifications() { FPanel.FIgnoreNotifications = false; }
    TIgnoringNotifications(const TIgnoringNotifications&) = delete;
    TIgnoringNotifications& operator=(const TIgnoringNotifications&) = delete;

   private:
    THardDevicePinsPanel& FPanel;
  };
  // Rebuild with notifications ignored for the duration.
  void RebuildIgnoringNotifications() {
    const TIgnoringNotifications ignoring(*this);
    Rebuild();
  }
  // A new board component chosen, or "Rebuild Links" (which also asks the board projects for
  // their components again): Live Update off, links dropped and rebuilt, Live Update restored.
  void RelinkBoard(bool refreshComponentList);
  // The part's device name (for a "Generic" family device the generic device manager's).
  std::string DeviceName() const;

  // One sampling pass, as a tick of the sampling timer or "Update" runs it: nothing while a
  // rebuild is due, while the panel is hidden or without an entity.
  void SamplePins();

  // ---- Controls ----
  widgets::TEdit* Edit_TopDocumentFileName = nullptr;
  widgets::TComboBox* ComboBox_PCBComponent = nullptr;
  widgets::TSplitButton* Button_BSDL = nullptr;
  widgets::TButton* Button_RebuildPCBLinks = nullptr;
  widgets::TButton* Button_Update = nullptr;
  widgets::TCheckBox* CheckBox_ScanPins = nullptr;
  widgets::TCheckBox* CheckBox_HideUnassignedPins = nullptr;
  widgets::TCheckBox* CheckBox_InstallLibrary = nullptr;
  widgets::TCollapsibleSection* CollapseSection_SchematicSymbol = nullptr;
  widgets::TCollapsibleSection* CollapseSection_PCBFootprint = nullptr;
  TPinList* PinList = nullptr;
  widgets::TPopupMenu* PopupMenu_PinList = nullptr;
  // The details area that the BSDL button's drop-down part shows.
  widgets::TPanel* Panel_BSDLDetails = nullptr;

 protected:
  void TimerEvent(std::uint32_t timerId) override;

 private:
  struct TColumnEntry {
    const char* Caption;
    TPinList::TColumn Column;
    bool DesignedChecked;
    // Shown only while a project path is set.
    bool NeedsProject;
  };
  static const std::vector<TColumnEntry>& ColumnEntries();

  // ---- Building the form ----
  void CreateControls();
  void CreateTopStrip(widgets::TControl& parent);
  void CreateBottomStrip(widgets::TControl& parent);
  void CreatePreviewArea(widgets::TControl& parent);
  void CreatePinList(widgets::TControl& parent);
  void CreatePopupMenu();
  void CreateDetailsArea();
  widgets::TEdit& AddDetail(widgets::TControl& group, const std::string& name, const std::string& caption, int row,
                            bool courier);

  // ---- Settings ----
  void ReadSettings();
  void WriteSettings() const;

  // ---- Links and rows ----
  void BuildScanPinLinks();
  void FillDetails();
  void AddPinRow(TScanPinLink& link);
  void AddCellRows(widgets::TTreeListNode& parent, IDispatch* cell);
  void ApplyColumnVisibility();
  void UpdateMenuVisibility();
  void UpdateMenuStates();
  bool IsGenericFamily() const;
  std::int32_t JTagIndex() const;

  // ---- Person's actions ----
  void LiveUpdateClicked();
  void FormShown();
  void ToggleDetailsArea();
  void ColumnEntryChosen(widgets::TMenuItem& entry);
  void SetRowsUpdate(const std::vector<widgets::TTreeListNode*>& rows, bool enabled);
  void SetLinkUpdate(TScanPinLink& link, bool enabled);
  std::vector<widgets::TTreeListNode*> SelectedTopLevelRows() const;
  std::string EnabledPinList() const;
  void HandleSelectionChanges();
  void PreviewPinsSelected(const std::string& pins, bool fromSymbol);
  TPreviewSource PreviewSource();
  std::string LibraryName() const;

  std::unique_ptr<TPinsPanelDispatch> FDispatch;
  std::unique_ptr<TPartPreviews> FPreviews;
  std::unique_ptr<TCrossProbing> FCrossProbing;
  THostObject FQuillDevice;
  THostObject FJTagDevice;
  THostObject FBSDLEntity;
  std::string FComponentName;
  std::string FFPGAProjectPath;
  std::string FTarget;
  std::string FDevicePinDefaultIOStandard;
  std::string FSchLibraryPath;
  std::uint32_t FScanPinTimerID = 0;
  bool FRebuildRequired = false;
  bool FIgnoreNotifications = false;
  bool FHasSelectionChangesToHandle = false;
  TComPtr<IDispatch> FPrevNotification;
  std::vector<std::unique_ptr<TScanPinLink>> FScanPinLinks;
  TSortedUniqueStringList<TScanPinLink> FByDesignatorFull;
  TSortedUniqueStringList<TScanPinLink> FByDesignatorNumeric;
  TSortedUniqueStringList<TScanPinLink> FByFPGAPortName;
  std::vector<std::unique_ptr<TCellWrapper>> FCellWrappers;
  std::string FPinsAtOne;
  widgets::TMenuItem* FColumnMenu = nullptr;
  std::vector<widgets::TMenuItem*> FColumnEntryItems;
};
