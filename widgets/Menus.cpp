/*
 * Implements the menu items and the popup menu. Items form a tree: each item owns its children and
 * keeps a pointer to its parent, which Choose walks to refuse an item under a disabled or hidden
 * ancestor. The popup is a hidden control that, when popped, sizes itself to its visible items and
 * lays them out as rows. Mouse, keyboard and automation all choose through ChooseItem, which
 * closes the menu before the item runs. Rows and SizeToItems use the same heights and 2 px border,
 * so the rows fill the menu's size.
 */
#include "widgets/Menus.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Text.h"
#include "widgets/Automation.h"
#include "widgets/StdCtrls.h"

namespace widgets {
namespace {

// The heights of an item row and a separator row, and the widths of the check column on the left
// and the submenu arrow column on the right.
constexpr int ItemHeight = 22;
constexpr int SeparatorHeight = 9;
constexpr int CheckArea = 24;
constexpr int RightArea = 24;

}  // namespace

// ---- TMenuItem ----

TMenuItem::TMenuItem(std::string caption, std::string name) : FName(std::move(name)), FCaption(std::move(caption)) {}

TMenuItem& TMenuItem::Add(std::string caption, std::string name) {
  // Items live on the heap, so the returned reference stays valid as more items are added.
  FItems.push_back(std::make_unique<TMenuItem>(std::move(caption), std::move(name)));
  // The parent link lets Choose check the ancestors.
  FItems.back()->FParent = this;
  return *FItems.back();
}

TMenuItem& TMenuItem::AddSeparator() { return Add("-"); }

TMenuItem& TMenuItem::Item(int index) const {
  // Throws std::out_of_range for an index outside 0..Count()-1.
  if (index < 0 || index >= Count()) throw std::out_of_range("no menu item " + std::to_string(index));
  return *FItems[static_cast<std::size_t>(index)];
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
  // Only direct children are searched, and separators are skipped. A caption matches as written,
  // as displayed, or by a non-empty name, ignoring case, and the first match wins.
  for (const auto& item : FItems) {
    if (item->IsSeparator()) continue;
    if (text::EqualsNoCase(item->FCaption, caption) || text::EqualsNoCase(DisplayCaption(item->FCaption), caption) ||
        (!item->FName.empty() && text::EqualsNoCase(item->FName, caption)))
      return item.get();
  }
  return nullptr;
}

bool TMenuItem::Choose() {
  // An item is refused if it or any ancestor is disabled or hidden.
  for (const TMenuItem* p = this; p != nullptr; p = p->FParent)
    if (!p->FEnabled || !p->FVisible) return false;
  if (IsSeparator()) return false;
  // The check toggles before OnClick, so the handler sees the new state.
  if (AutoCheck) FChecked = !FChecked;
  if (OnClick) OnClick(*this);
  return true;
}

// ---- TPopupMenu ----

TPopupMenu::TPopupMenu(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  // A popup stays hidden until Popup shows it.
  SetVisible(false);
  SetColor(Rgb(242, 242, 242));
}

std::vector<std::pair<TMenuItem*, TRect>> TPopupMenu::Rows() const {
  std::vector<std::pair<TMenuItem*, TRect>> rows;
  // Hidden items take no row. With an item, a separator and an item, the rows start at 2, 24 and
  // 33.
  int top = 2;
  for (int i = 0; i < FItems.Count(); ++i) {
    TMenuItem& item = FItems.Item(i);
    if (!item.Visible()) continue;
    const int height = item.IsSeparator() ? SeparatorHeight : ItemHeight;
    rows.push_back({&item, TRect{2, top, std::max(0, Width() - 4), height}});
    top += height;
  }
  return rows;
}

void TPopupMenu::SizeToItems() {
  int width = MinWidth;
  // The 4 covers the 2 px border above and below. The width fits the widest caption plus both side
  // columns and the border, and is at least MinWidth. Two items and a separator give 4 + 22 + 9 +
  // 22 = 57.
  int height = 4;
  for (int i = 0; i < FItems.Count(); ++i) {
    const TMenuItem& item = FItems.Item(i);
    if (!item.Visible()) continue;
    height += item.IsSeparator() ? SeparatorHeight : ItemHeight;
    width = std::max(width, TextWidth(DisplayCaption(item.Caption()), Font()) + CheckArea + RightArea + 4);
  }
  SetWidth(width);
  SetHeight(height);
}

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before sizing, so a handler can still change the items.
  if (OnPopup) OnPopup(*this);
  SizeToItems();
  TControl* parent = Parent();
  if (parent != nullptr) {
    // Keep the menu inside the parent's client area, and on top of its siblings.
    const TRect client = parent->ClientRect();
    // The clamp favours the left and top edges: a 120 px menu at x = 350 in a 400 px client moves
    // to 280, and a menu wider than the client starts at its left edge.
    x = std::max(client.Left, std::min(x, client.Right() - Width()));
    y = std::max(client.Top, std::min(y, client.Bottom() - Height()));
    SetParent(nullptr);
    SetParent(parent);
  }
  SetBounds(x, y, Width(), Height());
  Show();
}

void TPopupMenu::CloseUp() {
  // Closing a hidden menu does nothing, so OnClose runs once per popup.
  if (!Visible()) return;
  Hide();
  if (OnClose) OnClose(*this);
}

void TPopupMenu::PopupAt(TControl& control, int x, int y) {
  // The point is given relative to control and becomes relative to the parent's client area. A
  // control at screen (100,50) with (0,20) gives (100,70); a parent at screen (10,10) with client
  // origin (8,31) turns that into (82,29).
  TPoint at = control.ScreenOrigin();
  at.X += x;
  at.Y += y;
  if (TControl* parent = Parent()) {
    const TPoint origin = parent->ScreenOrigin();
    const TPoint client = parent->ClientOrigin();
    at.X -= origin.X + client.X;
    at.Y -= origin.Y + client.Y;
  }
  Popup(at.X, at.Y);
}

bool TPopupMenu::ChooseItem(int index) {
  // The index counts every item, including hidden ones and separators.
  TMenuItem& item = FItems.Item(index);
  // When the parent takes no input, the menu stays open and nothing is chosen; otherwise it closes
  // before the item runs.
  if (Parent() != nullptr && !Parent()->AcceptsInput()) return false;
  CloseUp();
  return item.Choose();
}

bool TPopupMenu::ChooseItem(std::string_view captionPath) {
  const TMenuItem* menu = &FItems;
  TMenuItem* item = nullptr;
  // A path such as "File > Open" is split at '>', and each trimmed part is looked up among the
  // previous part's children. A part with no match throws.
  for (std::string_view part : text::Split(captionPath, '>')) {
    item = menu->Find(text::Trim(part));
    if (item == nullptr) throw std::invalid_argument("no menu item \"" + std::string(captionPath) + "\" in " + Name());
    menu = item;
  }
  // Reached when the path gave no parts.
  if (item == nullptr) throw std::invalid_argument("no menu item given");
  if (Parent() != nullptr && !Parent()->AcceptsInput()) return false;
  CloseUp();
  return item->Choose();
}

int TPopupMenu::ItemAt(int y) const {
  const auto rows = Rows();
  for (const auto& [item, rect] : rows) {
    // The row's item is mapped back to its index among all items; a y outside every row gives -1.
    if (y >= rect.Top && y < rect.Bottom()) {
      for (int i = 0; i < FItems.Count(); ++i)
        if (&FItems.Item(i) == item) return i;
    }
  }
  return -1;
}

void TPopupMenu::DoMouseDown(TMouseButton button, unsigned shift, int x, int y) {
  TControl::DoMouseDown(button, shift, x, y);
  const int index = ItemAt(y);
  // Only items without sub-items are chosen by a click.
  if (index >= 0 && FItems.Item(index).CanChoose() && FItems.Item(index).Count() == 0) ChooseItem(index);
}

void TPopupMenu::DoKeyDown(int& key, unsigned shift) {
  TControl::DoKeyDown(key, shift);
  // Escape is consumed only when it closes a popped menu.
  if (key == keys::Escape && PoppedUp()) {
    CloseUp();
    key = 0;
  }
}

bool TPopupMenu::Automate(std::string_view verb, std::string_view argument) {
  if (verb == "popup") {
    const auto [x, y] = PointArgument(argument);
    Popup(x, y);
    return true;
  }
  if (verb == "choose") {
    // A number chooses by index; anything else chooses by caption path.
    if (const std::optional<int> index = ItemNumberArgument(argument))
      ChooseItem(*index);
    else
      ChooseItem(argument);
    return true;
  }
  return TControl::Automate(verb, argument);
}

std::string TPopupMenu::DescribeState() const {
  std::string line(ClassName());
  if (!Name().empty()) line += " " + Name();
  line += PoppedUp() ? " popped" : " closed";
  std::string items;
  for (int i = 0; i < FItems.Count(); ++i) {
    const TMenuItem& item = FItems.Item(i);
    // Visible non-separator items are joined by '|', each marked [x] when checked and (disabled)
    // when disabled, as in "Open|[x]Wrap".
    if (!item.Visible() || item.IsSeparator()) continue;
    if (!items.empty()) items += "|";
    if (item.Checked()) items += "[x]";
    if (!item.Enabled()) items += "(disabled)";
    items += DisplayCaption(item.Caption());
  }
  return line + " items=" + QuotedState(items);
}

void TPopupMenu::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  canvas.FrameRect({0, 0, Width(), Height()}, Rgb(204, 204, 204));
  for (const auto& [item, rect] : Rows()) {
    if (item->IsSeparator()) {
      // A separator is a line across the middle of its row, starting past the check column.
      const int y = rect.Top + rect.Height / 2;
      canvas.Line({rect.Left + CheckArea, y}, {rect.Right() - 2, y}, Rgb(215, 215, 215));
      continue;
    }
    TFont font = Font();
    if (!item->Enabled()) font.Color = colors::GrayText;
    if (item->Checked()) {
      const int cy = rect.Top + rect.Height / 2;
      // The tick is drawn twice, one pixel apart, so that it is two pixels thick.
      for (int dy = 0; dy < 2; ++dy) {
        canvas.Line({8, cy - 1 + dy}, {10, cy + 1 + dy}, font.Color);
        canvas.Line({10, cy + 1 + dy}, {15, cy - 4 + dy}, font.Color);
      }
    }
    canvas.Text({rect.Left + CheckArea + 4, rect.Top, std::max(0, rect.Width - CheckArea - RightArea), rect.Height},
                DisplayCaption(item->Caption()), font);
    // An item with sub-items gets a right-pointing triangle 12 px from the row's right edge.
    if (item->Count() > 0) {
      const int cx = rect.Right() - 12;
      const int cy = rect.Top + rect.Height / 2;
      canvas.Polygon({{cx, cy - 4}, {cx + 4, cy}, {cx, cy + 4}}, font.Color, font.Color);
    }
  }
}

}  // namespace widgets
