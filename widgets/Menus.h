// TPopupMenu and TMenuItem: a pop-up menu of items with captions, check entries, separators and
// sub-menus.
//
// The menu is a control of the form it belongs to, hidden until it pops up: Popup(x, y) shows it
// at that point of its parent's client area, on top of its siblings, sized to its items;
// OnPopup runs first, so a handler can enable or hide items for the occasion. A person chooses an
// item with ChooseItem (by index or by caption; "A>B" reaches into a sub-menu): the menu closes,
// an AutoCheck entry toggles its check, then the item's OnClick runs. A disabled, hidden or
// separator item cannot be chosen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Control.h"

namespace widgets {

class TMenuItem {
 public:
  explicit TMenuItem(std::string caption = {}, std::string name = {});
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Name() const { return FName; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) { FCaption = std::move(caption); }
  // An item captioned "-" is a separator line.
  bool IsSeparator() const { return FCaption == "-"; }

  bool Checked() const { return FChecked; }
  void SetChecked(bool checked) { FChecked = checked; }
  // Choosing an AutoCheck entry toggles its check before OnClick runs.
  bool AutoCheck = false;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled) { FEnabled = enabled; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }
  std::intptr_t Tag = 0;

  // ---- Sub-items ----
  TMenuItem& Add(std::string caption, std::string name = {});
  TMenuItem& AddSeparator();
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem& Item(int index) const;
  TMenuItem* Parent() const { return FParent; }
  void Clear() { FItems.clear(); }
  // The sub-item whose caption (as shown, or as stored) or name is `caption`, without regard to
  // case; none when missing.
  TMenuItem* Find(std::string_view caption) const;

  std::function<void(TMenuItem&)> OnClick;

  // The person's choice (the menu calls it): toggles an AutoCheck entry, then runs OnClick.
  // Answers false and does nothing for an item that cannot be chosen.
  bool Choose();
  bool CanChoose() const { return FEnabled && FVisible && !IsSeparator(); }

 private:
  std::string FName;
  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  TMenuItem* FParent = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> FItems;
};

class TPopupMenu : public TControl {
 public:
  TPopupMenu(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TPopupMenu"; }

  // The top-level items.
  TMenuItem& Items() { return FItems; }
  const TMenuItem& Items() const { return FItems; }

  // Pops the menu up with its top-left at (x, y) of the parent's client area.
  void Popup(int x, int y);
  // Pops the menu up at (x, y) in `control`'s own coordinates.
  void PopupAt(TControl& control, int x, int y);
  bool PoppedUp() const { return Visible(); }
  // Closes the menu; OnClose runs when it was popped up.
  void CloseUp();
  // The narrowest the menu pops up (a drop-down list is as wide as its box).
  int MinWidth = 120;

  // A person chooses an item of the popped-up menu (of the menu however it is, for a test that
  // does not bother to pop it up): the menu closes, then the item acts. Throws
  // std::out_of_range / std::invalid_argument for an item that does not exist; answers false
  // when the item exists but cannot be chosen.
  bool ChooseItem(int index);
  bool ChooseItem(std::string_view captionPath);

  // The item row at y of the popped-up menu, or -1 (separators and hidden items included in
  // the count of the rows they take).
  int ItemAt(int y) const;

  std::function<void(TPopupMenu&)> OnPopup;
  std::function<void(TPopupMenu&)> OnClose;

  // "popup X,Y", "choose CAPTION[>CAPTION]" or "choose #N".
  bool Automate(std::string_view verb, std::string_view argument) override;
  std::string DescribeState() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoMouseDown(TMouseButton button, unsigned shift, int x, int y) override;
  void DoKeyDown(int& key, unsigned shift) override;

 private:
  // The visible items in order, with their row rectangles.
  std::vector<std::pair<TMenuItem*, TRect>> Rows() const;
  void SizeToItems();

  TMenuItem FItems;
};

}  // namespace widgets
