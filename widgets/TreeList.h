// TTreeList: a list of rows with columns, in which rows may hold child rows (a node tree).
//
// Columns sit in bands (a caption above a group of columns). Each column has a caption, a width,
// a visible flag and a position inside its band; a person can hide, move, size and sort them
// (by one column or several; a click on the header sorts, Shift+click adds the column to the
// sort, Ctrl+click takes it out). Rows are TTreeListNode objects: a value per column, an image,
// children, expanded state and a Data pointer. Several rows may be selected (MultiSelect): plain,
// Ctrl and Shift clicks, SelectRows, the arrow keys.
//
// The list is made for many rows whose values change often: setting a cell value is O(1) and
// marks nothing but the picture as stale; painting draws only the rows from TopRow that fit.
// The rows shown (the expanded part of the tree, in order) are kept as a flat index that is
// rebuilt only when the tree's shape, the sort or an expanded state changes. A sort orders the
// rows when it is set, at the last EndUpdate (so rows added inside an update come sorted) and on
// Resort; rows added outside an update are appended, and changing a value reorders nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Control.h"

namespace widgets {

class TTreeList;
class TPopupMenu;

class TTreeListNode {
 public:
  TTreeListNode(const TTreeListNode&) = delete;
  TTreeListNode& operator=(const TTreeListNode&) = delete;

  TTreeList& Owner() const { return *FOwner; }
  // The parent row, or none for a top-level row.
  TTreeListNode* Parent() const;
  // 0 for a top-level row.
  int Level() const;
  // The position among its siblings.
  int Index() const;

  // ---- Values (by column index) ----
  // The cell's text ("" when never set).
  const std::string& Value(int column) const;
  // O(1): stores the text and marks the picture stale; the row order stays.
  void SetValue(int column, std::string value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  void* Data = nullptr;

  // ---- Children ----
  TTreeListNode& AddChild();
  int Count() const { return static_cast<int>(FChildren.size()); }
  TTreeListNode& Item(int index) const;
  bool HasChildren() const { return !FChildren.empty(); }
  void DeleteChildren();
  // Removes the row (and its children) from the list; the node is destroyed.
  void Delete();

  bool Expanded() const { return FExpanded; }
  // The program expands or collapses the row: no event.
  void SetExpanded(bool expanded);
  // Expands the row and all its descendants.
  void ExpandAll();

  bool Selected() const { return FSelected; }
  // The row's position among the rows shown, or -1 when a collapsed parent hides it.
  int RowIndex() const;

 private:
  friend class TTreeList;
  TTreeListNode(TTreeList* owner, TTreeListNode* parent) : FOwner(owner), FParent(parent) {}

  TTreeList* FOwner;
  TTreeListNode* FParent;  // the list's hidden root for a top-level row
  std::vector<std::string> FValues;
  std::vector<std::unique_ptr<TTreeListNode>> FChildren;
  int FImageIndex = -1;
  bool FExpanded = false;
  bool FSelected = false;
  int FRow = -1;
  std::uint64_t FRowStamp = 0;
};

enum class TColumnKind {
  Text,
  // "True" and "False" are drawn as a check box (other texts as nothing); a click toggles it.
  Check,
  // The value is an image index, drawn as that image.
  Image,
};

// A column as the list keeps it. The reference AddColumn answers stays valid; Name, Caption, Kind,
// Alignment and Sortable may be set on it, Width, Band and Visible go through the list.
struct TTreeListColumn {
  int Index = 0;
  std::string Name;
  std::string Caption;
  int Width = 80;
  int Band = 0;
  bool Visible = true;
  TColumnKind Kind = TColumnKind::Text;
  THorzAlign Alignment = THorzAlign::Left;
  bool Sortable = true;
};

struct TTreeListBand {
  std::string Caption;
  bool Visible = true;
  // The columns of the band, by column index, in display order.
  std::vector<int> Order;
};

struct TSortKey {
  int Column = 0;
  bool Descending = false;
  friend bool operator==(const TSortKey&, const TSortKey&) = default;
};

class TTreeList : public TControl {
 public:
  TTreeList(TControl* parent, std::string name);
  ~TTreeList() override;
  std::string_view ClassName() const override { return "TTreeList"; }

  // ---- Bands and columns ----
  int AddBand(std::string caption);
  int BandCount() const { return static_cast<int>(FBands.size()); }
  const TTreeListBand& Band(int index) const;
  void SetBandCaption(int index, std::string caption);
  // A band's width: the sum of its visible columns' widths.
  int BandWidth(int index) const;
  // Adds a column at the end of `band` (a band is made when there is none yet).
  TTreeListColumn& AddColumn(std::string caption, int width, int band = 0, std::string name = {});
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  const TTreeListColumn& Column(int index) const;
  // The column with this name, or else this caption (case-insensitive; "Band/Caption" picks one of
  // two equal captions), or "#N"; -1 when there is none.
  int FindColumn(std::string_view nameOrCaption) const;
  void SetColumnVisible(int column, bool visible);
  void SetColumnWidth(int column, int width);
  // Moves a column to `position` among the columns of `band` (another band moves it there).
  void MoveColumn(int column, int band, int position);
  // The position of a column inside its band.
  int ColumnPosition(int column) const;
  // The visible columns in display order (bands in order, then positions).
  std::vector<int> DisplayedColumns() const;
  // The left edge of a displayed column, or -1.
  int ColumnLeft(int column) const;

  // ---- Rows ----
  TTreeListNode& AddNode();
  int TopLevelCount() const { return FRoot->Count(); }
  TTreeListNode& TopLevelNode(int index) const { return FRoot->Item(index); }
  void Clear();
  // The rows shown: the top-level rows and the children of expanded rows, in order.
  int RowCount() const;
  TTreeListNode& RowNode(int row) const;
  // Every node (shown or not), depth first.
  void ForEachNode(const std::function<void(TTreeListNode&)>& visit) const;

  // Nothing is re-sorted, re-indexed or repainted until the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

  // ---- Selection ----
  bool MultiSelect = true;
  // A person selects exactly these shown rows (the last one gets the focus):
  // OnSelectionChanged runs when the selection changed. Throws std::out_of_range for a row
  // that is not shown, std::invalid_argument for several rows without MultiSelect.
  void SelectRows(const std::vector<int>& rows);
  // The program selects exactly these nodes: no event.
  void SetSelection(const std::vector<TTreeListNode*>& nodes);
  void ClearSelection() { SetSelection({}); }
  // The selected nodes in the order shown (selected rows under collapsed parents last).
  std::vector<TTreeListNode*> SelectedNodes() const;
  int SelectionCount() const { return FSelectionCount; }
  TTreeListNode* FocusedNode() const { return FFocused; }
  void SetFocusedNode(TTreeListNode* node);

  // ---- Sorting ----
  const std::vector<TSortKey>& SortKeys() const { return FSortKeys; }
  // The program sorts by these columns (none: the rows keep their present order).
  void SetSortKeys(std::vector<TSortKey> keys);
  // Orders the rows by the sort keys again (after values changed).
  void Resort();
  // A person clicks a column header: Shift adds the column to the sort (or turns it round),
  // Ctrl takes it out, a plain click sorts by it alone (turning it round when it already was).
  // Then OnColumnHeaderClick runs.
  void HeaderClick(int column, unsigned shift = 0);

  // ---- Scrolling and layout ----
  int TopRow() const { return FTopRow; }
  void SetTopRow(int row);
  // Rows that fit below the header.
  int VisibleRowCount() const;
  // Scrolls so that the row is shown.
  void MakeVisible(int row);
  int RowHeight = 18;
  int HeaderHeight = 20;
  int BandHeight = 18;
  bool ShowBands = true;
  bool ShowHeader = true;
  bool GridLines = true;
  TColor GridColor = colors::BtnFace;
  TFont BandFont;
  TColor BandColor = colors::BtnShadow;
  TFont HeaderFont;
  // The band row shows when ShowBands is set and a band has a caption.
  bool BandRowShown() const;
  // The top of the first row, below the band and header rows.
  int RowsTop() const;
  // The shown row at y, or -1.
  int RowAt(int y) const;
  // The displayed column at x, or -1.
  int ColumnAt(int x) const;

  // ---- Events ----
  std::function<void(TTreeList&)> OnSelectionChanged;
  std::function<void(TTreeList&, int column)> OnColumnHeaderClick;
  // The right button on the header: the hook runs (with the column under the point, or -1), and
  // HeaderPopupMenu, when set, pops up there.
  std::function<void(TTreeList&, int column, int x, int y)> OnHeaderPopup;
  TPopupMenu* HeaderPopupMenu = nullptr;
  // The right button on the rows pops this menu up there.
  TPopupMenu* RowPopupMenu = nullptr;
  // Lets the program draw a cell in another font or background (e.g. a row in grey).
  std::function<void(TTreeList&, TTreeListNode&, int column, TFont& font, TColor& background)> OnGetCellStyle;
  // A person is about to toggle a check cell: refused leaves it.
  std::function<void(TTreeList&, TTreeListNode&, int column, bool& allow)> OnCheckEditing;
  // After a person toggled a check cell (the value is already "True" or "False").
  std::function<void(TTreeList&, TTreeListNode&, int column)> OnCheckToggled;
  // Draws image `index` in `r` (row images and image columns); by default a coloured square.
  std::function<void(TCanvas&, const TRect& r, int index)> OnDrawImage;

  // A person toggles a check cell.
  void ToggleCheck(TTreeListNode& node, int column);

  // "select-rows I,J,...", "sort [-]COLUMN[,[-]COLUMN...]", "column-visible NAME on|off",
  // "move-column NAME POSITION", "column-width NAME WIDTH", "header-click NAME[+shift|+ctrl]",
  // "expand ROW on|off", "toggle ROW,NAME", "top-row N".
  bool Automate(std::string_view verb, std::string_view argument) override;
  std::string DescribeState() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoMouseDown(TMouseButton button, unsigned shift, int x, int y) override;
  void DoMouseMove(unsigned shift, int x, int y) override;
  void DoMouseUp(TMouseButton button, unsigned shift, int x, int y) override;
  void DoKeyDown(int& key, unsigned shift) override;

 private:
  friend class TTreeListNode;
  // The tree changed shape (rows added, removed, expanded, sorted).
  void ShapeChanged(bool needsSort);
  void ValueChanged() { Invalidate(); }
  void NodeRemoved(TTreeListNode& node);
  void RebuildRows() const;
  int Inset() const { return BorderStyle() == TBorderStyle::Single ? 1 : 0; }
  void SortChildren(TTreeListNode& node);
  void ApplySort();
  bool SelectExactly(const std::vector<TTreeListNode*>& nodes);
  void NotifySelection(bool changed);
  void ClickRow(int row, unsigned shift);
  void MoveFocus(int row, unsigned shift);
  // Indent of a row's first cell: the level, the expander and the image.
  int TreeIndent(const TTreeListNode& node) const;
  void PaintHeader(TCanvas& canvas, const std::vector<int>& columns);
  void PaintRow(TCanvas& canvas, TTreeListNode& node, int top, const std::vector<int>& columns);
  void PaintImage(TCanvas& canvas, const TRect& r, int index);

  std::vector<TTreeListBand> FBands;
  std::deque<TTreeListColumn> FColumns;
  std::unique_ptr<TTreeListNode> FRoot;
  mutable std::vector<TTreeListNode*> FRows;
  mutable bool FRowsStale = false;
  mutable std::uint64_t FRowStamp = 1;
  int FUpdateCount = 0;
  bool FSortPending = false;
  std::vector<TSortKey> FSortKeys;
  int FSelectionCount = 0;
  TTreeListNode* FFocused = nullptr;
  TTreeListNode* FAnchor = nullptr;
  int FTopRow = 0;
  // A press on the header: sizing a column (its right edge was grabbed) or clicking / moving it.
  struct THeaderPress {
    int Column = -1;
    bool Sizing = false;
    int StartX = 0;
    int StartWidth = 0;
  } FHeaderPress;
};

}  // namespace widgets
