/*
 * Implements a tree of property rows shown as a caption/value grid with scrolling, an edit state
 * and painting. Rows are owned through unique_ptr, top-level ones in FRows and the rest in their
 * parent's children; WalkRows visits them depth-first, either all rows or only those in expanded
 * branches. The order of VisibleRows defines the row indexes used by scrolling, hit testing, the
 * arrow keys and painting, with FTopIndex the first one drawn. Editing runs SelectRow, BeginEdit
 * (copies Value into FEditText), SetEditText or ChooseItem (validate, then run the row's
 * OnChange), then EndEdit (writes the text back) or CancelEdit (drops it). FUpdateCount defers
 * invalidation while rows are changed in bulk.
 */
#include "widgets/PropertyInspector.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Text.h"
#include "widgets/StdCtrls.h"

namespace widgets {

int TInspectorRow::Level() const {
  // Counts ancestors: a top-level row is level 0 and its child level 1, giving gutters of kIndent
  // and 2 * kIndent.
  int level = 0;
  for (const TInspectorRow* p = FParent; p != nullptr; p = p->FParent) ++level;
  return level;
}

TPropertyInspector::TPropertyInspector(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetColor(colors::Window);
  SetTabStop(true);
}

TPropertyInspector::~TPropertyInspector() = default;

// ---- Rows ----

TInspectorRow& TPropertyInspector::AddRow(TInspectorRow* parent, TInspectorRowKind kind, std::string caption) {
  // Owns walks the whole tree, so the check grows with the row count; the new row goes after its
  // existing siblings.
  if (parent != nullptr && !Owns(parent)) throw std::logic_error("the parent row belongs to another inspector");
  auto row = std::make_unique<TInspectorRow>(parent, kind, std::move(caption));
  auto& siblings = parent != nullptr ? parent->FChildren : FRows;
  siblings.push_back(std::move(row));
  // While updating, the repaint waits for the final EndUpdate.
  if (!Updating()) Invalidate();
  return *siblings.back();
}

void TPropertyInspector::Clear() {
  // Focus and edit state are reset before the rows are freed so FFocusedRow cannot point into
  // freed rows; the pending text is dropped, not posted.
  FEditing = false;
  FEditText.clear();
  FFocusedRow = nullptr;
  FTopIndex = 0;
  FRows.clear();
  if (!Updating()) Invalidate();
}

namespace {

template <class Visit>
bool WalkRows(const std::vector<std::unique_ptr<TInspectorRow>>& rows, bool onlyExpanded, const Visit& visit) {
  for (const auto& row : rows) {
    if (visit(*row)) return true;
    if ((!onlyExpanded || row->Expanded) && WalkRows(row->Children(), onlyExpanded, visit)) return true;
  }
  return false;
}

}  // namespace

bool TPropertyInspector::Owns(const TInspectorRow* row) const {
  return WalkRows(FRows, false, [&](const TInspectorRow& r) { return &r == row; });
}

TInspectorRow* TPropertyInspector::FindRow(std::string_view caption) const {
  TInspectorRow* found = nullptr;
  // An exact match anywhere in the tree wins over a case-insensitive one; among equal matches the
  // first row in pre-order wins.
  WalkRows(FRows, false, [&](const TInspectorRow& r) {
    if (r.Caption != caption) return false;
    found = const_cast<TInspectorRow*>(&r);
    return true;
  });
  if (found == nullptr)
    WalkRows(FRows, false, [&](const TInspectorRow& r) {
      if (!text::EqualsNoCase(r.Caption, caption)) return false;
      found = const_cast<TInspectorRow*>(&r);
      return true;
    });
  return found;
}

void TPropertyInspector::FullExpand() {
  WalkRows(FRows, false, [](const TInspectorRow& r) {
    // Leaf rows get Expanded false; every row with children opens.
    const_cast<TInspectorRow&>(r).Expanded = r.HasChildren();
    return false;
  });
  if (!Updating()) Invalidate();
}

std::vector<TInspectorRow*> TPropertyInspector::VisibleRows() const {
  std::vector<TInspectorRow*> rows;
  WalkRows(FRows, true, [&](const TInspectorRow& r) {
    rows.push_back(const_cast<TInspectorRow*>(&r));
    return false;
  });
  return rows;
}

void TPropertyInspector::EndUpdate() {
  // Only the EndUpdate that brings the count to zero repaints; an extra EndUpdate at zero does
  // nothing.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Invalidate();
}

// ---- Look ----

void TPropertyInspector::SetTopIndex(int index) {
  const int count = static_cast<int>(VisibleRows().size());
  // With 30 visible rows and room for 10, the index is held to 0..20; with fewer rows than room it
  // is always 0.
  FTopIndex = std::clamp(index, 0, std::max(0, count - VisibleRowCapacity()));
  Invalidate();
}

// At least 1 so scrolling treats even a very short control as holding one row.
int TPropertyInspector::VisibleRowCapacity() const { return std::max(1, ClientRect().Height / kRowHeight); }

void TPropertyInspector::MakeVisible(const TInspectorRow* row) {
  const std::vector<TInspectorRow*> rows = VisibleRows();
  const auto it = std::find(rows.begin(), rows.end(), row);
  // A row inside a collapsed branch is not in VisibleRows, so nothing scrolls.
  if (it == rows.end()) return;
  const int index = static_cast<int>(it - rows.begin());
  // Scrolls as little as needed: with room for 10 rows and FTopIndex 0, row 14 gives
  // SetTopIndex(5), making it the last row shown.
  if (index < FTopIndex) SetTopIndex(index);
  else if (index >= FTopIndex + VisibleRowCapacity()) SetTopIndex(index - VisibleRowCapacity() + 1);
}

TFont TPropertyInspector::CaptionFont(const TInspectorRow& row) const {
  TFont font = Font();
  // The handler may change the font for this row only; each call starts from the control's font.
  if (OnDrawCaption) OnDrawCaption(row, font);
  return font;
}

TFont TPropertyInspector::ValueFont(const TInspectorRow& row) const {
  TFont font = Font();
  if (OnDrawValue) OnDrawValue(row, font);
  return font;
}

// ---- Focus and editing ----

void TPropertyInspector::SelectRow(TInspectorRow* row) {
  if (row != nullptr && !Owns(row)) throw std::logic_error("the row belongs to another inspector");
  // Reselecting the focused row keeps its edit; otherwise EndEdit posts the pending text into the
  // old row before focus moves.
  if (row == FFocusedRow) return;
  EndEdit();
  FFocusedRow = row;
  if (row != nullptr) MakeVisible(row);
  Invalidate();
}

bool TPropertyInspector::BeginEdit() {
  // While editing, true is answered without asking OnEditing again; category and read-only rows
  // are refused before OnEditing is asked.
  if (FEditing) return true;
  if (FFocusedRow == nullptr || FFocusedRow->Category || FFocusedRow->ReadOnly) return false;
  bool allow = true;
  if (OnEditing) OnEditing(*FFocusedRow, allow);
  if (!allow) return false;
  FEditing = true;
  FEditText = FFocusedRow->Value;
  Invalidate();
  return true;
}

const std::string& TPropertyInspector::EditText() const {
  // A static empty string lets a reference be returned when no row is focused.
  static const std::string none;
  if (FEditing) return FEditText;
  return FFocusedRow != nullptr ? FFocusedRow->Value : none;
}

namespace {

// A spin row's text: empty, or a decimal integer held to the bounds (equal bounds: no limit).
std::string SpinText(const TInspectorRow& row, std::string_view text) {
  // " 42 " gives "42" and an empty or blank text gives "". A '-' is allowed only first and with
  // something after it, so "-" throws. With bounds 0 and 10, "42" becomes "10".
  const std::string_view trimmed = text::Trim(text);
  if (trimmed.empty()) return {};
  bool digits = true;
  for (std::size_t i = 0; i < trimmed.size(); ++i)
    digits = digits && ((trimmed[i] >= '0' && trimmed[i] <= '9') || (i == 0 && trimmed[i] == '-' && trimmed.size() > 1));
  const std::optional<std::int64_t> number = digits ? text::ParseInt(trimmed) : std::nullopt;
  // Throws when a character is not a digit, or when text::ParseInt gives no value.
  if (!number) throw std::invalid_argument("\"" + std::string(text) + "\" is not a whole number");
  std::int64_t value = *number;
  if (row.MaxValue > row.MinValue) value = std::clamp<std::int64_t>(value, row.MinValue, row.MaxValue);
  return text::FormatInt(value);
}

const std::string* ItemNamed(const TInspectorRow& row, std::string_view item) {
  // Matches without regard to case and returns the stored item, so the edit text takes the item's
  // own spelling.
  for (const std::string& candidate : row.Items)
    if (text::EqualsNoCase(candidate, item)) return &candidate;
  return nullptr;
}

}  // namespace

void TPropertyInspector::SetEditText(std::string_view text) {
  // BeginEdit refuses without a focused row, so FFocusedRow is set while editing. A throw from the
  // checks leaves FEditText unchanged and OnChange not run.
  if (!FEditing) throw std::logic_error("no row is being edited");
  const TInspectorRow& row = *FFocusedRow;
  if (row.Kind == TInspectorRowKind::Spin) {
    FEditText = SpinText(row, text);
  } else if (row.Kind == TInspectorRowKind::Pick && row.ItemsOnly) {
    const std::string* item = ItemNamed(row, text);
    if (item == nullptr) throw std::invalid_argument("\"" + std::string(text) + "\" is not an item of " + row.Caption);
    FEditText = *item;
  } else {
    FEditText = std::string(text);
  }
  // The row's OnChange sees the new text only through EditText; Value changes when the edit is
  // posted.
  RunChange();
}

void TPropertyInspector::ChooseItem(std::string_view item) {
  if (!FEditing) throw std::logic_error("no row is being edited");
  // Works for any pick row, whether or not ItemsOnly is set.
  if (FFocusedRow->Kind != TInspectorRowKind::Pick) throw std::invalid_argument(FFocusedRow->Caption + " has no items");
  const std::string* chosen = ItemNamed(*FFocusedRow, item);
  if (chosen == nullptr)
    throw std::invalid_argument("\"" + std::string(item) + "\" is not an item of " + FFocusedRow->Caption);
  FEditText = *chosen;
  RunChange();
}

void TPropertyInspector::RunChange() {
  Invalidate();
  TInspectorRow& row = *FFocusedRow;
  if (row.OnChange) row.OnChange(row);
}

void TPropertyInspector::PostEditor() {
  if (!FEditing || FFocusedRow == nullptr) return;
  // Writes the pending text into the row while the edit stays open.
  FFocusedRow->Value = FEditText;
  Invalidate();
}

void TPropertyInspector::EndEdit() {
  // Posting must come first, since CancelEdit clears FEditText.
  PostEditor();
  CancelEdit();
}

void TPropertyInspector::CancelEdit() {
  if (!FEditing) return;
  FEditing = false;
  FEditText.clear();
  Invalidate();
}

// ---- Input ----

TInspectorRow* TPropertyInspector::RowAt(int y) const {
  if (y < 0) return nullptr;
  const std::vector<TInspectorRow*> rows = VisibleRows();
  // Each kRowHeight of y moves one row down from FTopIndex.
  const std::size_t index = static_cast<std::size_t>(FTopIndex + y / kRowHeight);
  return index < rows.size() ? rows[index] : nullptr;
}

void TPropertyInspector::DoMouseDown(TMouseButton button, unsigned shift, int x, int y) {
  if (button == TMouseButton::Left) {
    if (TInspectorRow* row = RowAt(y)) {
      // A click left of the row's gutter end, (Level() + 1) * kIndent, toggles a row with
      // children; the SetTopIndex call re-clamps the scroll position after a collapse shrinks the
      // list.
      const int glyphRight = (row->Level() + 1) * kIndent;
      if (row->HasChildren() && x < glyphRight) {
        row->Expanded = !row->Expanded;
        SetTopIndex(FTopIndex);
      } else {
        SelectRow(row);
        SetFocus();
        // A click right of the divider also starts editing the value.
        if (x >= FDividerPos) BeginEdit();
      }
    }
  }
  TControl::DoMouseDown(button, shift, x, y);
}

void TPropertyInspector::DoKeyDown(int& key, unsigned shift) {
  const std::vector<TInspectorRow*> rows = VisibleRows();
  // Equals rows.end() when no row is focused or the focused row is inside a collapsed branch; Down
  // then selects the first row, and Up does nothing.
  const auto focused = std::find(rows.begin(), rows.end(), FFocusedRow);
  switch (key) {
    case keys::Up:
      if (focused != rows.end() && focused != rows.begin()) SelectRow(*(focused - 1));
      key = 0;
      break;
    case keys::Down:
      if (focused == rows.end() && !rows.empty()) SelectRow(rows.front());
      else if (focused != rows.end() && focused + 1 != rows.end()) SelectRow(*(focused + 1));
      key = 0;
      break;
    case keys::F2:
      BeginEdit();
      key = 0;
      break;
    case keys::Enter:
      // Enter and Escape are consumed only while editing; otherwise they reach the base handler.
      if (FEditing) {
        EndEdit();
        key = 0;
      }
      break;
    case keys::Escape:
      if (FEditing) {
        CancelEdit();
        key = 0;
      }
      break;
    default:
      break;
  }
  if (key != 0) TControl::DoKeyDown(key, shift);
}

bool TPropertyInspector::Automate(std::string_view verb, std::string_view argument) {
  if (verb != "set" && verb != "select") return TControl::Automate(verb, argument);
  if (!AcceptsInput()) throw std::invalid_argument(Name() + " does not take input now");
  // "set Width=10" gives caption "Width" and value "10"; text after the first '=' all belongs to
  // the value, so a caption cannot contain '='. For "select" the whole argument is the caption.
  const std::size_t equals = verb == "set" ? argument.find('=') : std::string_view::npos;
  if (verb == "set" && equals == std::string_view::npos) throw std::invalid_argument("set needs CAPTION=VALUE");
  const std::string_view caption = argument.substr(0, equals);
  TInspectorRow* row = FindRow(caption);
  if (row == nullptr) throw std::invalid_argument("no row \"" + std::string(caption) + "\"");
  SelectRow(row);
  if (verb == "select") return true;
  if (!BeginEdit()) throw std::invalid_argument("the row \"" + row->Caption + "\" cannot be edited");
  const std::string_view value = argument.substr(equals + 1);
  try {
    // For a pick row the item list is tried first; otherwise SetEditText applies the spin and
    // ItemsOnly checks.
    if (row->Kind == TInspectorRowKind::Pick && ItemNamed(*row, value) != nullptr) ChooseItem(value);
    else SetEditText(value);
  } catch (...) {
    CancelEdit();  // the text the row did not take is not left in its editor
    throw;
  }
  // The value reaches the row only here, after every check has passed.
  EndEdit();
  return true;
}

std::string TPropertyInspector::DescribeState() const {
  std::string line = TControl::DescribeState();
  if (FFocusedRow != nullptr) line += " focused=" + QuotedState(FFocusedRow->Caption);
  if (FEditing) line += " editing=" + QuotedState(FEditText);
  line += " rows=[";
  bool first = true;
  // Only rows outside collapsed branches are listed; category rows list their caption alone, and
  // the bold and silver marks come from OnDrawValue through ValueFont.
  for (const TInspectorRow* row : VisibleRows()) {
    if (!first) line += "; ";
    first = false;
    if (row->Category) {
      line += "category " + QuotedState(row->Caption);
      continue;
    }
    line += "row " + QuotedState(row->Caption) + "=" + QuotedState(row->Value);
    const TFont font = ValueFont(*row);
    if (font.Bold()) line += " bold";
    if (font.Color == colors::Silver) line += " silver";
    if (row->ReadOnly) line += " read-only";
  }
  return line + "]";
}

// ---- Painting ----

void TPropertyInspector::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  const std::vector<TInspectorRow*> rows = VisibleRows();
  const int rowCount = static_cast<int>(rows.size());
  const TRect client = ClientRect();
  const bool scrolls = rowCount > VisibleRowCapacity();
  // The scroll bar's width is taken from the rows only when they do not all fit.
  const int width = client.Width - (scrolls ? kScrollBarWidth : 0);
  int top = client.Top;
  // Painting starts at FTopIndex and stops when rows run out or the client bottom is reached, so
  // the last row may be drawn in part.
  for (int i = FTopIndex; i < rowCount && top < client.Bottom(); ++i, top += kRowHeight)
    PaintRow(canvas, *rows[static_cast<std::size_t>(i)], top, width);
  if (scrolls) PaintScrollBar(canvas, rowCount);
  PaintBorder(canvas);
}

namespace {

// The [+] / [-] box of a row with children.
void PaintExpandGlyph(TCanvas& canvas, int left, int top, bool expanded) {
  // The minus bar is always drawn; a collapsed row adds the vertical bar to make a plus.
  const TRect box{left, top, 9, 9};
  canvas.FillRect(box, colors::White);
  canvas.FrameRect(box, colors::Gray);
  canvas.Line({left + 2, top + 4}, {left + 6, top + 4}, colors::Black);
  if (!expanded) canvas.Line({left + 4, top + 2}, {left + 4, top + 6}, colors::Black);
}

void PaintDropGlyph(TCanvas& canvas, const TRect& cell) {
  // A 14-pixel button at the right of the value cell holding a downward triangle.
  const TRect button{cell.Right() - 15, cell.Top + 1, 14, cell.Height - 2};
  canvas.FillRect(button, colors::BtnFace);
  const int cx = button.Left + button.Width / 2;
  const int cy = button.Top + button.Height / 2;
  canvas.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}}, colors::Black, colors::Black);
}

void PaintSpinGlyph(TCanvas& canvas, const TRect& cell) {
  const TRect button{cell.Right() - 15, cell.Top + 1, 14, cell.Height - 2};
  canvas.FillRect(button, colors::BtnFace);
  const int cx = button.Left + button.Width / 2;
  const int mid = button.Top + button.Height / 2;
  canvas.Line({button.Left, mid}, {button.Right() - 1, mid}, colors::BtnShadow);
  // Triangles pointing up and down on either side of the midline.
  canvas.Polygon({{cx - 3, mid - 2}, {cx + 3, mid - 2}, {cx, mid - 5}}, colors::Black, colors::Black);
  canvas.Polygon({{cx - 3, mid + 2}, {cx + 3, mid + 2}, {cx, mid + 5}}, colors::Black, colors::Black);
}

}  // namespace

void TPropertyInspector::PaintRow(TCanvas& canvas, const TInspectorRow& row, int top, int width) {
  const int level = row.Level();
  const int gutter = (level + 1) * kIndent;
  // Centres the 9-pixel glyph box in the row.
  const int glyphTop = top + (kRowHeight - 9) / 2;
  const bool focused = &row == FFocusedRow;
  if (row.Category) {
    canvas.FillRect({0, top, width, kRowHeight}, FCategoryColor);
    if (row.HasChildren()) PaintExpandGlyph(canvas, level * kIndent + 3, glyphTop, row.Expanded);
    TFont font = CaptionFont(row);
    if (focused) canvas.FillRect({gutter, top + 1, width - gutter, kRowHeight - 2}, colors::Highlight);
    if (focused) font.Color = colors::HighlightText;
    canvas.Text({gutter + 2, top, std::max(0, width - gutter - 2), kRowHeight}, row.Caption, font);
    canvas.Line({0, top + kRowHeight - 1}, {width - 1, top + kRowHeight - 1}, FGridLineColor);
    return;
  }
  // The gutter of a row carries the shade of the category it belongs to.
  canvas.FillRect({0, top, gutter, kRowHeight}, FCategoryColor);
  if (row.HasChildren()) PaintExpandGlyph(canvas, level * kIndent + 3, glyphTop, row.Expanded);
  // Holds the divider at least one pixel right of the gutter; std::max keeps the upper bound from
  // falling below the lower one on a narrow control, as std::clamp needs.
  const int divider = std::clamp(FDividerPos, gutter + 1, std::max(gutter + 1, width - 1));
  const TRect captionCell{gutter, top, divider - gutter, kRowHeight - 1};
  const TRect valueCell{divider + 1, top, std::max(0, width - divider - 1), kRowHeight - 1};
  TFont captionFont = CaptionFont(row);
  if (focused) {
    canvas.FillRect(captionCell, colors::Highlight);
    captionFont.Color = colors::HighlightText;
  }
  canvas.Text({captionCell.Left + 3, captionCell.Top, std::max(0, captionCell.Width - 4), captionCell.Height},
              row.Caption, captionFont);
  const bool editing = focused && FEditing;
  if (editing) canvas.FrameRect(valueCell, colors::Black);
  // A focused pick or spin row keeps 16 pixels free for its button, which starts 15 pixels from
  // the right edge of the cell.
  const int buttonRoom = focused && row.Kind != TInspectorRowKind::Text ? 16 : 0;
  canvas.Text({valueCell.Left + 3, valueCell.Top, std::max(0, valueCell.Width - 4 - buttonRoom), valueCell.Height},
              editing ? FEditText : row.Value, ValueFont(row));
  if (focused && row.Kind == TInspectorRowKind::Pick) PaintDropGlyph(canvas, valueCell);
  if (focused && row.Kind == TInspectorRowKind::Spin) PaintSpinGlyph(canvas, valueCell);
  canvas.Line({gutter, top + kRowHeight - 1}, {width - 1, top + kRowHeight - 1}, FGridLineColor);
  canvas.Line({divider, top}, {divider, top + kRowHeight - 1}, FGridLineColor);
}

void TPropertyInspector::PaintScrollBar(TCanvas& canvas, int rowCount) {
  const TRect client = ClientRect();
  const TRect track{client.Right() - kScrollBarWidth, client.Top, kScrollBarWidth, client.Height};
  canvas.FillRect(track, colors::BtnFace);
  const int capacity = VisibleRowCapacity();
  // Track 200, room for 10 and 40 rows give a 50-pixel thumb (at least 12); range is 30, so
  // FTopIndex 15 puts the thumb 150 * 15 / 30 = 75 pixels down.
  const int thumbHeight = std::max(12, track.Height * capacity / std::max(1, rowCount));
  const int range = std::max(1, rowCount - capacity);
  const int thumbTop = track.Top + (track.Height - thumbHeight) * FTopIndex / range;
  canvas.FillRect({track.Left + 2, thumbTop, kScrollBarWidth - 4, thumbHeight}, colors::BtnShadow);
}

}  // namespace widgets
