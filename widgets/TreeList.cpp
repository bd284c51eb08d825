/*
 * Implements a tree list whose columns are grouped in bands. Nodes hold text values per column and
 * own their children, and the expanded nodes are shown as a flat sequence of rows. Changes to the
 * tree's shape only mark the row array stale; RebuildRows recreates it on the next query and
 * stamps each node with its row and a generation number, so a node hidden under a collapsed parent
 * reports row -1. Selection is a flag on each node, with a count kept by the list, and NodeRemoved
 * clears flags, focus and anchor for a subtree before it is destroyed. Sort keys reorder the
 * children at every level by natural comparison; they apply at once, or at the outermost EndUpdate
 * while updating. Mouse, key and automation input all go through ClickRow, HeaderClick,
 * ToggleCheck and the column setters.
 */
#include "widgets/TreeList.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "platform/Text.h"
#include "widgets/Automation.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

namespace widgets {
namespace {

// Pixel sizes used for the tree column: each level indents 16, the expander slot is 14 wide, and a
// node with an image gets an 18-pixel slot. A header press within 3 pixels of a column's right
// edge resizes the column instead of clicking it.
constexpr int LevelIndent = 16;
constexpr int ExpanderWidth = 14;
constexpr int ImageWidth = 18;
constexpr int CellPadding = 3;
constexpr int SizingGrip = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares texts as a person reads them: runs of digits by their number ("P9" before "P10"),
// the rest without regard to case.
int NaturalCompare(std::string_view a, std::string_view b) {
  // Returns -1, 0 or 1. Texts that differ only in case or in leading zeros of their numbers tie:
  // "P010" and "p10" compare as 0.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      std::string_view na = a.substr(i, ei - i);
      std::string_view nb = b.substr(j, ej - j);
      while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
      // With leading zeros gone, a longer run of digits is the larger number, with no conversion
      // and so no overflow. For example, "0120" against "99" compares "120" with "99": three
      // digits against two gives 1.
      if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
      if (const int c = na.compare(nb); c != 0) return c < 0 ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    const char ca = text::ToLowerAscii(a[i]);
    const char cb = text::ToLowerAscii(b[j]);
    // Other characters compare as lower-case bytes.
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    ++i;
    ++j;
  }
  // When one text ends first, it sorts first: "Row" comes before "Row 2".
  if (i == a.size() && j == b.size()) return 0;
  return i == a.size() ? -1 : 1;
}

// "WORDS LAST": the text before the last blank and the last word.
std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view argument) {
  // The name part may contain blanks: "Unit price on" splits into "Unit price" and "on". A single
  // word throws.
  argument = text::Trim(argument);
  const std::size_t blank = argument.rfind(' ');
  if (blank == std::string_view::npos) throw std::invalid_argument("expected NAME VALUE: " + std::string(argument));
  return {text::Trim(argument.substr(0, blank)), argument.substr(blank + 1)};
}

// A shared empty string lets Value return a reference for columns that have no stored value.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// Fallback colours for image indexes when there is no OnDrawImage handler; an index wraps modulo
// the eight entries.
constexpr TColor ImagePalette[] = {Rgb(0, 128, 0),   Rgb(220, 0, 0),   Rgb(230, 160, 0), Rgb(0, 90, 200),
                                   Rgb(128, 0, 160), Rgb(0, 150, 150), Rgb(90, 90, 90),  Rgb(160, 100, 40)};

}  // namespace

// ---- TTreeListNode ----

TTreeListNode* TTreeListNode::Parent() const {
  // Top-level nodes hang under a hidden root whose own parent is null. Both the root and the
  // top-level nodes report no parent, so Level gives 0 for a top-level node.
  return FParent == nullptr || FParent->FParent == nullptr ? nullptr : FParent;
}

int TTreeListNode::Level() const {
  int level = 0;
  for (const TTreeListNode* p = Parent(); p != nullptr; p = p->Parent()) ++level;
  return level;
}

int TTreeListNode::Index() const {
  // A linear search of the siblings; for a top-level node these are the hidden root's children.
  const auto& siblings = FParent->FChildren;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

const std::string& TTreeListNode::Value(int column) const {
  // A negative column, or one past the values stored so far, reads as empty text.
  if (column < 0 || column >= static_cast<int>(FValues.size())) return EmptyText();
  return FValues[static_cast<std::size_t>(column)];
}

void TTreeListNode::SetValue(int column, std::string value) {
  // The column must exist in the owner. On the first write past the end, the value vector grows to
  // the full column count. No resort follows.
  if (column < 0 || column >= FOwner->ColumnCount()) throw std::out_of_range("no column " + std::to_string(column));
  if (column >= static_cast<int>(FValues.size())) FValues.resize(static_cast<std::size_t>(FOwner->ColumnCount()));
  FValues[static_cast<std::size_t>(column)] = std::move(value);
  FOwner->ValueChanged();
}

void TTreeListNode::SetImageIndex(int index) {
  FImageIndex = index;
  FOwner->ValueChanged();
}

TTreeListNode& TTreeListNode::AddChild() {
  // The new child goes after the existing ones. The pending sort set here runs only at the next
  // outermost EndUpdate or Resort.
  FChildren.push_back(std::unique_ptr<TTreeListNode>(new TTreeListNode(FOwner, this)));
  FOwner->ShapeChanged(true);
  return *FChildren.back();
}

TTreeListNode& TTreeListNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("no child row " + std::to_string(index));
  return *FChildren[static_cast<std::size_t>(index)];
}

void TTreeListNode::DeleteChildren() {
  if (FChildren.empty()) return;
  // Selection, focus and anchor are cleared for the whole subtree before destruction, so the list
  // keeps no pointer to a destroyed node. A childless node returns before this.
  for (auto& child : FChildren) FOwner->NodeRemoved(*child);
  FChildren.clear();
  FOwner->ShapeChanged(false);
}

void TTreeListNode::Delete() {
  // The owner is saved first because the erase destroys this node; after that, no member may be
  // read.
  TTreeList* owner = FOwner;
  owner->NodeRemoved(*this);
  auto& siblings = FParent->FChildren;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  siblings.erase(it);  // destroys this node
  owner->ShapeChanged(false);
}

void TTreeListNode::SetExpanded(bool expanded) {
  // An unchanged state returns early, with no rebuild and no repaint.
  if (expanded == FExpanded) return;
  FExpanded = expanded;
  FOwner->ShapeChanged(false);
}

void TTreeListNode::ExpandAll() {
  // Expands the whole subtree. Each level calls ShapeChanged, which only sets flags and
  // invalidates.
  FExpanded = true;
  for (auto& child : FChildren) child->ExpandAll();
  FOwner->ShapeChanged(false);
}

int TTreeListNode::RowIndex() const {
  // The stored row counts only if this node was stamped by the latest rebuild; a node below a
  // collapsed ancestor keeps an old stamp and gives -1.
  FOwner->RebuildRows();
  return FRowStamp == FOwner->FRowStamp ? FRow : -1;
}

// ---- TTreeList: bands and columns ----

TTreeList::TTreeList(TControl* parent, std::string name)
    : TControl(parent, std::move(name)), FRoot(new TTreeListNode(this, nullptr)) {
  SetTabStop(true);
  SetColor(colors::Window);
  SetBorderStyle(TBorderStyle::Single);
  // Band captions default to white bold text.
  BandFont.Color = colors::White;
  BandFont.Style = fsBold;
}

TTreeList::~TTreeList() = default;

int TTreeList::AddBand(std::string caption) {
  FBands.push_back(TTreeListBand{std::move(caption), true, {}});
  Invalidate();
  return BandCount() - 1;
}

const TTreeListBand& TTreeList::Band(int index) const {
  if (index < 0 || index >= BandCount()) throw std::out_of_range("no band " + std::to_string(index));
  return FBands[static_cast<std::size_t>(index)];
}

void TTreeList::SetBandCaption(int index, std::string caption) {
  // Band is called for its range check: std::out_of_range is thrown before anything changes.
  // Column and Band serve the same purpose in the setters below.
  Band(index);
  FBands[static_cast<std::size_t>(index)].Caption = std::move(caption);
  Invalidate();
}

int TTreeList::BandWidth(int index) const {
  // Only visible columns count: widths 80 and 60 with the second hidden give 80. A band of width 0
  // is skipped when painting.
  int width = 0;
  for (const int column : Band(index).Order)
    if (FColumns[static_cast<std::size_t>(column)].Visible) width += FColumns[static_cast<std::size_t>(column)].Width;
  return width;
}

TTreeListColumn& TTreeList::AddColumn(std::string caption, int width, int band, std::string name) {
  // The first column placed in band 0 creates an unnamed band if none exists; any other band must
  // already exist. Index is fixed by insertion order, while display order lives in the band's
  // Order. The returned reference points into a vector that a later AddColumn can reallocate.
  if (FBands.empty() && band == 0) AddBand("");
  Band(band);
  TTreeListColumn column;
  column.Index = ColumnCount();
  column.Name = std::move(name);
  column.Caption = std::move(caption);
  column.Width = width;
  column.Band = band;
  FColumns.push_back(std::move(column));
  FBands[static_cast<std::size_t>(band)].Order.push_back(FColumns.back().Index);
  Invalidate();
  return FColumns.back();
}

const TTreeListColumn& TTreeList::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) throw std::out_of_range("no column " + std::to_string(index));
  return FColumns[static_cast<std::size_t>(index)];
}

int TTreeList::FindColumn(std::string_view key) const {
  // The lookup order is: "#N" by index (a bad index gives -1 with no name search), then the exact
  // name, then "Band/Caption" without regard to case, then name or caption without regard to case.
  if (key.size() > 1 && key[0] == '#') {
    const auto index = text::ParseInt(key.substr(1));
    return index && *index >= 0 && *index < ColumnCount() ? static_cast<int>(*index) : -1;
  }
  for (const TTreeListColumn& column : FColumns)
    if (!column.Name.empty() && column.Name == key) return column.Index;
  if (const std::size_t slash = key.find('/'); slash != std::string_view::npos) {
    const std::string_view band = key.substr(0, slash);
    const std::string_view caption = key.substr(slash + 1);
    for (const TTreeListColumn& column : FColumns)
      if (text::EqualsNoCase(FBands[static_cast<std::size_t>(column.Band)].Caption, band) &&
          text::EqualsNoCase(column.Caption, caption))
        return column.Index;
  }
  for (const TTreeListColumn& column : FColumns)
    if (text::EqualsNoCase(column.Name, key) || text::EqualsNoCase(column.Caption, key)) return column.Index;
  return -1;
}

void TTreeList::SetColumnVisible(int column, bool visible) {
  Column(column);
  FColumns[static_cast<std::size_t>(column)].Visible = visible;
  // The content width changed, so the horizontal offset is clamped again.
  SetLeftOffset(FLeftOffset);
}

void TTreeList::SetColumnWidth(int column, int width) {
  Column(column);
  // Negative widths become 0.
  FColumns[static_cast<std::size_t>(column)].Width = std::max(0, width);
  SetLeftOffset(FLeftOffset);
}

void TTreeList::MoveColumn(int column, int band, int position) {
  Column(column);
  Band(band);
  auto& from = FBands[static_cast<std::size_t>(FColumns[static_cast<std::size_t>(column)].Band)].Order;
  // Within the same band, the position counts after removal: moving 0 to position 2 in {0,1,2}
  // gives {1,2,0}.
  from.erase(std::find(from.begin(), from.end(), column));
  auto& to = FBands[static_cast<std::size_t>(band)].Order;
  position = std::clamp(position, 0, static_cast<int>(to.size()));
  to.insert(to.begin() + position, column);
  FColumns[static_cast<std::size_t>(column)].Band = band;
  Invalidate();
}

int TTreeList::ColumnPosition(int column) const {
  const auto& order = Band(Column(column).Band).Order;
  return static_cast<int>(std::find(order.begin(), order.end(), column) - order.begin());
}

std::vector<int> TTreeList::DisplayedColumns() const {
  // Screen order, left to right: bands in index order, and in each band its visible columns in
  // Order. A hidden band drops all of its columns.
  std::vector<int> shown;
  for (const TTreeListBand& band : FBands) {
    if (!band.Visible) continue;
    for (const int column : band.Order)
      if (FColumns[static_cast<std::size_t>(column)].Visible) shown.push_back(column);
  }
  return shown;
}

int TTreeList::ColumnLeft(int column) const {
  // The sum of the widths of the displayed columns before this one; -1 when the column is not
  // displayed.
  int left = ColumnsLeft();
  for (const int shown : DisplayedColumns()) {
    if (shown == column) return left;
    left += FColumns[static_cast<std::size_t>(shown)].Width;
  }
  return -1;
}

int TTreeList::ColumnAt(int x) const {
  int left = ColumnsLeft();
  for (const int shown : DisplayedColumns()) {
    const int width = FColumns[static_cast<std::size_t>(shown)].Width;
    // Columns are half-open, so an x on a boundary belongs to the column on the right.
    if (x >= left && x < left + width) return shown;
    left += width;
  }
  return -1;
}

// ---- Rows ----

TTreeListNode& TTreeList::AddNode() { return FRoot->AddChild(); }

void TTreeList::Clear() {
  FRoot->DeleteChildren();
  FTopRow = 0;
}

void TTreeList::ShapeChanged(bool needsSort) {
  // Only flags are set here; the row array is rebuilt when it is next queried.
  FRowsStale = true;
  if (needsSort) FSortPending = true;
  Invalidate();
}

void TTreeList::NodeRemoved(TTreeListNode& node) {
  // Recursive over the subtree. Keeps FSelectionCount equal to the number of flagged nodes.
  if (node.FSelected) {
    node.FSelected = false;
    --FSelectionCount;
  }
  if (FFocused == &node) FFocused = nullptr;
  if (FAnchor == &node) FAnchor = nullptr;
  for (auto& child : node.FChildren) NodeRemoved(*child);
}

void TTreeList::RebuildRows() const {
  // A pre-order walk that skips the children of collapsed nodes. With A expanded over A1 and A2,
  // and B collapsed over B1, the rows are A, A1, A2, B; B1 keeps an old stamp.
  if (!FRowsStale) return;
  ++FRowStamp;
  FRows.clear();
  const std::function<void(TTreeListNode&)> add = [&](TTreeListNode& node) {
    node.FRow = static_cast<int>(FRows.size());
    node.FRowStamp = FRowStamp;
    FRows.push_back(&node);
    if (node.FExpanded)
      for (auto& child : node.FChildren) add(*child);
  };
  for (auto& top : FRoot->FChildren) add(*top);
  FRowsStale = false;
}

int TTreeList::RowCount() const {
  RebuildRows();
  return static_cast<int>(FRows.size());
}

TTreeListNode& TTreeList::RowNode(int row) const {
  RebuildRows();
  if (row < 0 || row >= static_cast<int>(FRows.size())) throw std::out_of_range("no row " + std::to_string(row));
  return *FRows[static_cast<std::size_t>(row)];
}

void TTreeList::ForEachNode(const std::function<void(TTreeListNode&)>& visit) const {
  // Visits every node except the hidden root, collapsed subtrees included, parents before
  // children.
  const std::function<void(TTreeListNode&)> walk = [&](TTreeListNode& node) {
    visit(node);
    for (auto& child : node.FChildren) walk(*child);
  };
  for (auto& top : FRoot->FChildren) walk(*top);
}

void TTreeList::BeginUpdate() { ++FUpdateCount; }

void TTreeList::EndUpdate() {
  // Calls nest. An EndUpdate at zero is ignored. Only the outermost one sorts, clamps the top row
  // to the new row count and repaints.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  if (FSortPending) ApplySort();
  FSortPending = false;
  SetTopRow(FTopRow);
  Invalidate();
}

// ---- Selection ----

bool TTreeList::SelectExactly(const std::vector<TTreeListNode*>& nodes) {
  // One pass over all nodes sets each flag exactly and recounts from scratch, so duplicate entries
  // count once. No event is raised here; callers decide through NotifySelection.
  const std::unordered_set<TTreeListNode*> wanted(nodes.begin(), nodes.end());
  bool changed = false;
  int count = 0;
  ForEachNode([&](TTreeListNode& node) {
    const bool select = wanted.count(&node) != 0;
    if (node.FSelected != select) {
      node.FSelected = select;
      changed = true;
    }
    if (select) ++count;
  });
  FSelectionCount = count;
  if (changed) Invalidate();
  return changed;
}

void TTreeList::NotifySelection(bool changed) {
  if (changed && OnSelectionChanged) OnSelectionChanged(*this);
}

void TTreeList::SelectRows(const std::vector<int>& rows) {
  // Rows are resolved before any change, so a bad row number throws with the selection untouched.
  // An empty list clears the selection.
  if (!AcceptsInput()) return;
  if (!MultiSelect && rows.size() > 1) throw std::invalid_argument(Name() + " selects one row only");
  std::vector<TTreeListNode*> nodes;
  for (const int row : rows) nodes.push_back(&RowNode(row));
  const bool changed = SelectExactly(nodes);
  if (!nodes.empty()) {
    FFocused = nodes.back();
    FAnchor = nodes.back();
    MakeVisible(rows.back());
  }
  NotifySelection(changed);
}

void TTreeList::SetSelection(const std::vector<TTreeListNode*>& nodes) {
  // The program's call: nodes from another list are rejected before anything changes, and it
  // raises no event and leaves focus and anchor alone.
  for (const TTreeListNode* node : nodes)
    if (&node->Owner() != this) throw std::invalid_argument("a row of another list");
  SelectExactly(nodes);
}

std::vector<TTreeListNode*> TTreeList::SelectedNodes() const {
  std::vector<TTreeListNode*> selected;
  // Visible selected nodes come in row order. If the count shows more, nodes hidden under
  // collapsed parents are appended in tree order.
  if (FSelectionCount == 0) return selected;
  RebuildRows();
  for (TTreeListNode* node : FRows)
    if (node->FSelected) selected.push_back(node);
  if (static_cast<int>(selected.size()) < FSelectionCount) {
    ForEachNode([&](TTreeListNode& node) {
      if (node.FSelected && node.FRowStamp != FRowStamp) selected.push_back(&node);
    });
  }
  return selected;
}

void TTreeList::SetFocusedNode(TTreeListNode* node) {
  FFocused = node;
  FAnchor = node;
  Invalidate();
}

void TTreeList::ClickRow(int row, unsigned shift) {
  // Ctrl toggles one row and moves the anchor there. Shift selects the range from the anchor and
  // leaves the anchor in place. A plain click selects only this row. Ctrl and Shift need
  // MultiSelect; otherwise the click counts as plain. With the anchor at row 5, Shift+click on row
  // 2 selects rows 2..5.
  TTreeListNode& node = RowNode(row);
  bool changed;
  if ((shift & ssCtrl) != 0 && MultiSelect) {
    node.FSelected = !node.FSelected;
    FSelectionCount += node.FSelected ? 1 : -1;
    changed = true;
    FAnchor = &node;
  } else if ((shift & ssShift) != 0 && MultiSelect && FAnchor != nullptr && FAnchor->RowIndex() >= 0) {
    const int from = std::min(FAnchor->RowIndex(), row);
    const int to = std::max(FAnchor->RowIndex(), row);
    std::vector<TTreeListNode*> range;
    for (int r = from; r <= to; ++r) range.push_back(FRows[static_cast<std::size_t>(r)]);
    changed = SelectExactly(range);
  } else {
    changed = SelectExactly({&node});
    FAnchor = &node;
  }
  FFocused = &node;
  Invalidate();
  NotifySelection(changed);
}

void TTreeList::MoveFocus(int row, unsigned shift) {
  // Ctrl is dropped, so keys never toggle, while Shift extends from the anchor. Rows are clamped,
  // so PageDown past the end lands on the last row.
  const int count = RowCount();
  if (count == 0) return;
  row = std::clamp(row, 0, count - 1);
  ClickRow(row, shift & ssShift);
  MakeVisible(row);
}

// ---- Sorting ----

void TTreeList::SetSortKeys(std::vector<TSortKey> keys) {
  // Every key column is checked before the keys are replaced. With no keys, ApplySort leaves the
  // current order as it is.
  for (const TSortKey& key : keys) Column(key.Column);
  FSortKeys = std::move(keys);
  if (Updating()) FSortPending = true;
  else ApplySort();
}

void TTreeList::Resort() {
  if (Updating()) FSortPending = true;
  else ApplySort();
}

void TTreeList::SortChildren(TTreeListNode& node) {
  // The sort is stable, so rows that tie on all keys keep their order. Each sibling group is
  // sorted on its own, so children never move to another parent.
  std::stable_sort(node.FChildren.begin(), node.FChildren.end(), [this](const auto& a, const auto& b) {
    for (const TSortKey& key : FSortKeys) {
      const int c = NaturalCompare(a->Value(key.Column), b->Value(key.Column));
      if (c != 0) return key.Descending ? c > 0 : c < 0;
    }
    return false;
  });
  for (auto& child : node.FChildren) SortChildren(*child);
}

void TTreeList::ApplySort() {
  if (FSortKeys.empty()) return;
  SortChildren(*FRoot);
  ShapeChanged(false);
}

void TTreeList::HeaderClick(int column, unsigned shift) {
  // Only Sortable columns change the keys, but OnColumnHeaderClick runs for any column. Ctrl
  // removes the column's key. Shift adds the column ascending or flips it. A plain click flips the
  // column when it is the only key, and otherwise sorts by it alone, ascending: with {Name
  // ascending}, a click on Name gives descending, and a click on Date gives {Date ascending}.
  if (!AcceptsInput()) return;
  if (Column(column).Sortable) {
    std::vector<TSortKey> keys = FSortKeys;
    const auto it = std::find_if(keys.begin(), keys.end(), [column](const TSortKey& k) { return k.Column == column; });
    if ((shift & ssCtrl) != 0) {
      if (it != keys.end()) keys.erase(it);
    } else if ((shift & ssShift) != 0) {
      if (it != keys.end()) it->Descending = !it->Descending;
      else keys.push_back({column, false});
    } else if (keys.size() == 1 && it != keys.end()) {
      it->Descending = !it->Descending;
    } else {
      keys = {{column, false}};
    }
    SetSortKeys(std::move(keys));
  }
  if (OnColumnHeaderClick) OnColumnHeaderClick(*this, column);
}

// ---- Scrolling and layout ----

bool TTreeList::BandRowShown() const {
  // The band row shows only when some band has a caption; the unnamed default band shows none.
  return ShowBands && std::any_of(FBands.begin(), FBands.end(), [](const TTreeListBand& b) { return !b.Caption.empty(); });
}

int TTreeList::RowsTop() const {
  int top = Inset();
  if (BandRowShown()) top += BandHeight;
  if (ShowHeader) top += HeaderHeight;
  return top;
}

int TTreeList::VisibleRowCount() const {
  // For example, Height 200, Inset 2, RowsTop 22 and RowHeight 18 give 176 / 18 = 9 rows.
  return RowHeight <= 0 ? 0 : std::max(0, (Height() - Inset() - RowsTop()) / RowHeight);
}

void TTreeList::SetTopRow(int row) {
  // Keeps the last page full: with 30 rows and 9 visible, the top row is at most 21.
  const int last = std::max(0, RowCount() - VisibleRowCount());
  FTopRow = std::clamp(row, 0, last);
  Invalidate();
}

int TTreeList::ContentWidth() const {
  int width = 0;
  for (const int column : DisplayedColumns()) width += FColumns[static_cast<std::size_t>(column)].Width;
  return width;
}

void TTreeList::SetLeftOffset(int pixels) {
  // The offset ranges from 0 to the content width minus the inner width.
  FLeftOffset = std::clamp(pixels, 0, std::max(0, ContentWidth() - (Width() - 2 * Inset())));
  Invalidate();
}

void TTreeList::MakeVisible(int row) {
  // Scrolls as little as possible; a row below the page becomes the last visible row.
  const int shown = std::max(1, VisibleRowCount());
  if (row < FTopRow) SetTopRow(row);
  else if (row >= FTopRow + shown) SetTopRow(row - shown + 1);
}

int TTreeList::RowAt(int y) const {
  // A y inside the band or header rows, or below the last row, gives -1.
  if (y < RowsTop() || RowHeight <= 0) return -1;
  const int row = FTopRow + (y - RowsTop()) / RowHeight;
  return row < RowCount() ? row : -1;
}

int TTreeList::TreeIndent(const TTreeListNode& node) const {
  // Where text starts in the first column: the level indent, the expander and any image slot.
  return node.Level() * LevelIndent + ExpanderWidth + (node.ImageIndex() >= 0 ? ImageWidth : 0);
}

// ---- Input ----

void TTreeList::ToggleCheck(TTreeListNode& node, int column) {
  // Only Check columns holding "True" or "False" toggle; OnCheckEditing can refuse, and
  // OnCheckToggled runs after the value is stored.
  if (!AcceptsInput() || Column(column).Kind != TColumnKind::Check) return;
  const std::string& value = node.Value(column);
  if (value != "True" && value != "False") return;
  bool allow = true;
  if (OnCheckEditing) OnCheckEditing(*this, node, column, allow);
  if (!allow) return;
  node.SetValue(column, value == "True" ? "False" : "True");
  if (OnCheckToggled) OnCheckToggled(*this, node, column);
}

void TTreeList::DoMouseDown(TMouseButton button, unsigned shift, int x, int y) {
  TControl::DoMouseDown(button, shift, x, y);
  SetFocus();
  const int headerTop = RowsTop() - (ShowHeader ? HeaderHeight : 0);
  // A right press anywhere in the band or header rows opens the header popup, with -1 when no
  // column is under the pointer. A left press counts only in the header row.
  if (y >= Inset() && y < RowsTop()) {
    if (button == TMouseButton::Right) {
      RightClickHeader(ColumnAt(x), x, y);
    } else if (button == TMouseButton::Left && ShowHeader && y >= headerTop) {
      FHeaderPress = {};
      for (const int column : DisplayedColumns()) {
        const int right = ColumnLeft(column) + Column(column).Width;
        // When several right edges are in reach, the last one wins. Otherwise the press becomes a
        // click candidate that mouse-up resolves.
        if (std::abs(x - right) <= SizingGrip) FHeaderPress = {column, true, x, Column(column).Width};
      }
      if (!FHeaderPress.Sizing) FHeaderPress = {ColumnAt(x), false, x, 0};
    }
    return;
  }
  const int row = RowAt(y);
  if (row < 0) return;
  TTreeListNode& node = RowNode(row);
  if (button == TMouseButton::Right) {
    RightClickRow(row, x, y);
    return;
  }
  if (button != TMouseButton::Left) return;
  const std::vector<int> columns = DisplayedColumns();
  const int column = ColumnAt(x);
  // Expansion is hit-tested only in the first displayed column. For a level-1 node, the expander
  // spans 16..29 pixels from the column's left, and a click there changes no selection.
  if (!columns.empty() && column == columns.front() && node.HasChildren()) {
    const int expander = ColumnLeft(column) + node.Level() * LevelIndent;
    if (x >= expander && x < expander + ExpanderWidth) {
      node.SetExpanded(!node.Expanded());
      return;
    }
  }
  ClickRow(row, shift);
  // A click on a check cell both selects the row and toggles the box.
  if (column >= 0 && Column(column).Kind == TColumnKind::Check) ToggleCheck(node, column);
}

void TTreeList::RightClickHeader(int column, int x, int y) {
  if (OnHeaderPopup) OnHeaderPopup(*this, column, x, y);
  if (HeaderPopupMenu != nullptr) HeaderPopupMenu->PopupAt(*this, x, y);
}

void TTreeList::RightClickRow(int row, int x, int y) {
  // The right button selects the row under it unless it is already among the selected rows.
  if (!RowNode(row).Selected()) ClickRow(row, 0);
  if (RowPopupMenu != nullptr) RowPopupMenu->PopupAt(*this, x, y);
}

void TTreeList::DoMouseMove(unsigned shift, int x, int y) {
  TControl::DoMouseMove(shift, x, y);
  // The width follows the pointer from the press point, at least 8: pressed at x=200 on a width of
  // 80, a move to x=170 gives 50.
  if (FHeaderPress.Sizing) SetColumnWidth(FHeaderPress.Column, std::max(8, FHeaderPress.StartWidth + x - FHeaderPress.StartX));
}

void TTreeList::DoMouseUp(TMouseButton button, unsigned shift, int x, int y) {
  TControl::DoMouseUp(button, shift, x, y);
  const THeaderPress press = FHeaderPress;
  FHeaderPress = {};
  // The press is cleared in every case. A release over the same column is a header click; a
  // release over another column moves the pressed column to that column's band and position.
  if (press.Column < 0 || press.Sizing || button != TMouseButton::Left) return;
  const int target = ColumnAt(x);
  if (target == press.Column) HeaderClick(press.Column, shift);
  else if (target >= 0) MoveColumn(press.Column, Column(target).Band, ColumnPosition(target));
}

void TTreeList::DoKeyDown(int& key, unsigned shift) {
  TControl::DoKeyDown(key, shift);
  // With no focus, or focus on a hidden node, row is -1: Down goes to row 0, and Up clamps to 0.
  const int row = FFocused != nullptr ? FFocused->RowIndex() : -1;
  const int page = std::max(1, VisibleRowCount());
  switch (key) {
    case keys::Down: MoveFocus(row + 1, shift); break;
    case keys::Up: MoveFocus(row < 0 ? 0 : row - 1, shift); break;
    case keys::PageDown: MoveFocus(row + page, shift); break;
    case keys::PageUp: MoveFocus(row - page, shift); break;
    case keys::Home: MoveFocus(0, shift); break;
    case keys::End: MoveFocus(RowCount() - 1, shift); break;
    case keys::Right:
      if (FFocused != nullptr) FFocused->SetExpanded(true);
      break;
    case keys::Left:
      if (FFocused != nullptr) FFocused->SetExpanded(false);
      break;
    default:
      return;
  }
  // Handled keys are consumed; unhandled ones returned above, unchanged.
  key = 0;
}

// ---- Automation ----

bool TTreeList::Automate(std::string_view verb, std::string_view argument) {
  const auto column = [this](std::string_view key) {
    const int index = FindColumn(text::Trim(key));
    if (index < 0) throw std::invalid_argument("no column \"" + std::string(key) + "\" in " + Name());
    return index;
  };
  if (verb == "select-rows") {
    std::vector<int> rows;
    // An empty or blank argument clears the selection.
    if (!text::Trim(argument).empty())
      for (std::string_view part : text::Split(argument, ',')) rows.push_back(NumberArgument(part, "a row number"));
    SelectRows(rows);
  } else if (verb == "sort") {
    // As a person does it: a click on the first column, Shift+clicks on the others, and one more
    // Shift+click on a column until it runs the way asked.
    const std::vector<std::string_view> parts = text::Split(argument, ',');
    for (std::size_t i = 0; i < parts.size(); ++i) {
      std::string_view part = text::Trim(parts[i]);
      const bool descending = !part.empty() && part.front() == '-';
      if (!part.empty() && (part.front() == '-' || part.front() == '+')) part.remove_prefix(1);
      const int index = column(part);
      HeaderClick(index, i == 0 ? 0u : static_cast<unsigned>(ssShift));
      // At most two extra Shift+clicks. The loop stops when the column has no key (not Sortable)
      // or already runs the asked way; "-Date" after an ascending first click takes one flip.
      for (int turn = 0; turn < 2; ++turn) {
        const auto it = std::find_if(FSortKeys.begin(), FSortKeys.end(), [index](const TSortKey& k) { return k.Column == index; });
        if (it == FSortKeys.end() || it->Descending == descending) break;
        HeaderClick(index, ssShift);
      }
    }
  } else if (verb == "column-visible") {
    const auto [name, state] = SplitLastWord(argument);
    SetColumnVisible(column(name), ParseOnOff(state));
  } else if (verb == "move-column") {
    const auto [name, position] = SplitLastWord(argument);
    const int index = column(name);
    MoveColumn(index, Column(index).Band, NumberArgument(position, "a position"));
  } else if (verb == "column-width") {
    const auto [name, width] = SplitLastWord(argument);
    SetColumnWidth(column(name), NumberArgument(width, "a width"));
  } else if (verb == "header-click") {
    std::string_view name = text::Trim(argument);
    unsigned shift = 0;
    // A case-insensitive "+shift" or "+ctrl" suffix is cut at the last "+": "Price+Shift" gives
    // column "Price" with Shift.
    if (text::EndsWithNoCase(name, "+shift")) shift = ssShift;
    if (text::EndsWithNoCase(name, "+ctrl")) shift = ssCtrl;
    if (shift != 0) name = name.substr(0, name.rfind('+'));
    HeaderClick(column(name), shift);
  } else if (verb == "expand") {
    const auto [row, state] = SplitLastWord(argument);
    if (AcceptsInput()) RowNode(NumberArgument(row, "a row number")).SetExpanded(ParseOnOff(state));
  } else if (verb == "toggle") {
    const std::size_t comma = argument.find(',');
    if (comma == std::string_view::npos) throw std::invalid_argument("expected ROW,COLUMN: " + std::string(argument));
    ToggleCheck(RowNode(NumberArgument(argument.substr(0, comma), "a row number")), column(argument.substr(comma + 1)));
  } else if (verb == "popup-row") {
    const int row = NumberArgument(argument, "a row number");
    // The row is checked even when input is refused, so a bad row still throws.
    RowNode(row);
    if (AcceptsInput()) {
      MakeVisible(row);
      // Right-clicks 10 pixels inside the list, halfway down the row, after scrolling it into
      // view.
      RightClickRow(row, Inset() + 10, RowsTop() + (row - FTopRow) * RowHeight + RowHeight / 2);
    }
  } else if (verb == "popup-header") {
    const int index = column(argument);
    // 10 pixels into the column and 2 above the first row, inside the header row.
    const int x = std::max(Inset(), ColumnLeft(index)) + 10;
    if (AcceptsInput()) RightClickHeader(index, x, RowsTop() - 2);
  } else if (verb == "scroll-left") {
    SetLeftOffset(NumberArgument(argument, "a pixel offset"));
  } else if (verb == "top-row") {
    SetTopRow(NumberArgument(argument, "a row number"));
  } else {
    return TControl::Automate(verb, argument);
  }
  return true;
}

std::string TTreeList::DescribeState() const {
  std::string selected;
  // Selected rows are listed by row number; a selected node hidden under a collapsed parent shows
  // as -1.
  for (const TTreeListNode* node : SelectedNodes()) {
    if (!selected.empty()) selected += ",";
    selected += std::to_string(node->RowIndex());
  }
  std::string sort;
  for (const TSortKey& key : FSortKeys) {
    if (!sort.empty()) sort += ",";
    sort += (key.Descending ? "-" : "") + FColumns[static_cast<std::size_t>(key.Column)].Caption;
  }
  std::string columns;
  for (const int column : DisplayedColumns()) {
    if (!columns.empty()) columns += "|";
    columns += FColumns[static_cast<std::size_t>(column)].Caption;
  }
  return TControl::DescribeState() + " rows=" + std::to_string(RowCount()) + " top=" + std::to_string(FTopRow) +
         (FLeftOffset != 0 ? " left=" + std::to_string(FLeftOffset) : std::string()) +
         " selected=\"" + selected + "\" focused=" + std::to_string(FFocused ? FFocused->RowIndex() : -1) +
         " sort=" + QuotedState(sort) + " columns=" + QuotedState(columns);
}

// ---- Painting ----

void TTreeList::PaintImage(TCanvas& canvas, const TRect& r, int index) {
  // A handler, when set, paints the image instead; otherwise a framed square in the palette colour
  // of the index is drawn.
  if (OnDrawImage) {
    OnDrawImage(canvas, r, index);
    return;
  }
  const TColor color = ImagePalette[static_cast<std::size_t>(index) % std::size(ImagePalette)];
  canvas.FillRect(r.Inflated(3), color);
  canvas.FrameRect(r.Inflated(3), colors::Gray);
}

void TTreeList::PaintHeader(TCanvas& canvas, const std::vector<int>& columns) {
  int top = Inset();
  if (BandRowShown()) {
    // Band cells follow the same band and column order as DisplayedColumns, so each band spans
    // exactly its visible columns below.
    int left = ColumnsLeft();
    for (std::size_t b = 0; b < FBands.size(); ++b) {
      if (!FBands[b].Visible) continue;
      const int width = BandWidth(static_cast<int>(b));
      if (width == 0) continue;
      const TRect r{left, top, width, BandHeight};
      canvas.FillRect(r, BandColor);
      PaintEdge(canvas, r, true);
      canvas.Text(r.Inflated(2), FBands[b].Caption, BandFont, THorzAlign::Center, TVertAlign::Center);
      left += width;
    }
    top += BandHeight;
  }
  if (!ShowHeader) return;
  for (const int column : columns) {
    const TTreeListColumn& c = FColumns[static_cast<std::size_t>(column)];
    const TRect r{ColumnLeft(column), top, c.Width, HeaderHeight};
    canvas.FillRect(r, colors::BtnFace);
    PaintEdge(canvas, r, true);
    const auto key = std::find_if(FSortKeys.begin(), FSortKeys.end(), [column](const TSortKey& k) { return k.Column == column; });
    // Twelve pixels at the right are kept for the sort mark.
    const int mark = key == FSortKeys.end() ? 0 : 12;
    canvas.Text({r.Left + CellPadding, r.Top, std::max(0, r.Width - 2 * CellPadding - mark), r.Height}, c.Caption,
                HeaderFont, c.Alignment, TVertAlign::Center);
    if (mark == 0) continue;
    // The sort mark: a triangle pointing up (ascending) or down, numbered when several columns sort.
    const int cx = r.Right() - 9;
    const int cy = r.Top + r.Height / 2;
    if (key->Descending) canvas.Polygon({{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}}, colors::Gray, colors::Gray);
    else canvas.Polygon({{cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2}}, colors::Gray, colors::Gray);
    // Marks are numbered by key priority, starting at 1.
    if (FSortKeys.size() > 1) {
      TFont small = HeaderFont;
      small.PixelSize = 7;
      canvas.Text({cx - 6, r.Top + 1, 12, 8}, std::to_string(key - FSortKeys.begin() + 1), small, THorzAlign::Center,
                  TVertAlign::Top);
    }
  }
}

void TTreeList::PaintRow(TCanvas& canvas, TTreeListNode& node, int top, const std::vector<int>& columns) {
  int left = ColumnsLeft();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int column = columns[i];
    const TTreeListColumn& c = FColumns[static_cast<std::size_t>(column)];
    TRect cell{left, top, c.Width, RowHeight};
    left += c.Width;
    // Selection colours come first; OnGetCellStyle can still change the font and background of
    // each cell.
    TFont font = Font();
    TColor background = Color();
    if (node.Selected()) {
      background = colors::Highlight;
      font.Color = colors::HighlightText;
    }
    if (OnGetCellStyle) OnGetCellStyle(*this, node, column, font, background);
    canvas.FillRect(cell, background);
    // The first displayed column carries the tree: a 9-pixel expander (minus sign, plus sign when
    // collapsed), the image, then the text shifted by TreeIndent but never past the cell's width.
    if (i == 0) {
      const int indent = node.Level() * LevelIndent;
      if (node.HasChildren()) {
        const TRect box{cell.Left + indent + 2, top + (RowHeight - 9) / 2, 9, 9};
        canvas.FillRect(box, colors::Window);
        canvas.FrameRect(box, colors::Gray);
        canvas.Line({box.Left + 2, box.Top + 4}, {box.Left + 6, box.Top + 4}, colors::Black);
        if (!node.Expanded()) canvas.Line({box.Left + 4, box.Top + 2}, {box.Left + 4, box.Top + 6}, colors::Black);
      }
      if (node.ImageIndex() >= 0)
        PaintImage(canvas, {cell.Left + indent + ExpanderWidth, top + (RowHeight - 16) / 2, 16, 16}, node.ImageIndex());
      const int shift = std::min(cell.Width, TreeIndent(node));
      cell.Left += shift;
      cell.Width -= shift;
    }
    const std::string& value = node.Value(column);
    switch (c.Kind) {
      case TColumnKind::Text:
        canvas.Text({cell.Left + CellPadding, cell.Top, std::max(0, cell.Width - 2 * CellPadding), cell.Height}, value,
                    font, c.Alignment, TVertAlign::Center);
        break;
      case TColumnKind::Check:
        // Any value other than "True" or "False" draws an empty cell.
        if (value == "True" || value == "False") {
          const TRect box{cell.Left + (cell.Width - 13) / 2, top + (RowHeight - 13) / 2, 13, 13};
          canvas.FillRect(box, colors::Window);
          canvas.FrameRect(box, Rgb(51, 51, 51));
          if (value == "True") {
            canvas.Line({box.Left + 3, box.Top + 6}, {box.Left + 5, box.Top + 8}, colors::Black);
            canvas.Line({box.Left + 5, box.Top + 8}, {box.Left + 9, box.Top + 4}, colors::Black);
          }
        }
        break;
      case TColumnKind::Image:
        // The value must parse as a non-negative index; anything else draws nothing.
        if (const auto index = text::ParseInt(value); index && *index >= 0)
          PaintImage(canvas, {cell.Left + (cell.Width - 16) / 2, top + (RowHeight - 16) / 2, 16, 16},
                     static_cast<int>(*index));
        break;
    }
  }
  // The grid line spans only the displayed columns; the focus frame is drawn only while the
  // control has focus.
  if (GridLines) canvas.Line({ColumnsLeft(), top + RowHeight - 1}, {left - 1, top + RowHeight - 1}, GridColor);
  if (&node == FFocused && Focused()) canvas.FrameRect({ColumnsLeft(), top, left - ColumnsLeft(), RowHeight}, colors::Gray);
}

void TTreeList::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  const std::vector<int> columns = DisplayedColumns();
  PaintHeader(canvas, columns);
  RebuildRows();
  // Clamped in case the rows shrank below the top row since it was set.
  const int first = std::clamp(FTopRow, 0, static_cast<int>(FRows.size()));
  const int rowsTop = RowsTop();
  // The rows that fit, the last one possibly cut off at the bottom.
  const int fit = RowHeight <= 0 ? 0 : (Height() - rowsTop + RowHeight - 1) / RowHeight;
  const int last = std::min(static_cast<int>(FRows.size()), first + fit);
  for (int row = first; row < last; ++row)
    PaintRow(canvas, *FRows[static_cast<std::size_t>(row)], rowsTop + (row - first) * RowHeight, columns);
  if (GridLines) {
    // Vertical grid lines stop at the last row painted; when there are no rows, none are drawn.
    const int bottom = rowsTop + (last - first) * RowHeight - 1;
    int x = ColumnsLeft();
    for (const int column : columns) {
      x += FColumns[static_cast<std::size_t>(column)].Width;
      if (last > first) canvas.Line({x - 1, rowsTop}, {x - 1, bottom}, GridColor);
    }
  }
  // The border is painted last, over the rows.
  PaintBorder(canvas);
}

}  // namespace widgets
