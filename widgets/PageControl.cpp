/*
 * Implements a tabbed set of pages in which each TTabSheet must be built with a page control as
 * its parent and reports itself through PageAdded, which makes the first sheet active and hides
 * any later one. The page control's own state here is FActivePage and the tab position. The list
 * of pages is rebuilt from its children on every query, so page indexes follow child order.
 * ShowOnly is the one place that switches the active page and the sheets' visibility. SelectPage
 * wraps it with input checks and the OnChanging/OnChange events, while SetActivePageIndex and
 * SetActivePage call it directly. TabRects supplies the geometry that hit testing, painting and
 * the hidden-tab rules share.
 */
#include "widgets/PageControl.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Text.h"
#include "widgets/StdCtrls.h"

namespace widgets {
namespace {

// This runs while the base-class argument is evaluated, so a wrong parent throws before the
// TControl base of the sheet is constructed.
TPageControl& RequirePageControl(TControl* parent) {
  auto* pageControl = dynamic_cast<TPageControl*>(parent);
  if (pageControl == nullptr) throw std::invalid_argument("a tab sheet belongs on a page control");
  return *pageControl;
}

constexpr int TabPadding = 8;
constexpr int SheetInset = 3;
constexpr TColor InactiveTab = Rgb(225, 225, 225);

}  // namespace

// ---- TTabSheet ----

TTabSheet::TTabSheet(TControl* parent, std::string name) : TControl(&RequirePageControl(parent), std::move(name)) {
  // The TControl base already has the page control as parent here, so PageAdded can make this
  // sheet active or hide it.
  PageControl().PageAdded(*this);
}

// The static_cast relies on the constructor having checked through RequirePageControl that the
// parent is a TPageControl.
TPageControl& TTabSheet::PageControl() const { return *static_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const {
  const std::vector<TTabSheet*> pages = PageControl().Pages();
  // Answers pages.size() when this sheet is not among the page control's pages.
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool visible) {
  FTabVisible = visible;
  PageControl().Invalidate();
}

void TTabSheet::CaptionChanged() {
  // PageControl() dereferences the parent, so invalidation is skipped while the sheet has none.
  if (Parent() != nullptr) PageControl().Invalidate();
}

// ---- TPageControl ----

TPageControl::TPageControl(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetTabStop(true);
}

TTabSheet& TPageControl::AddPage(std::string name, std::string caption) {
  auto& page = Add<TTabSheet>(std::move(name));
  page.SetCaption(std::move(caption));
  return page;
}

void TPageControl::PageAdded(TTabSheet& page) {
  page.SetAlign(TAlign::Client);
  // The first page added becomes active and shown, and every later page starts hidden, so only one
  // sheet shows; Align Client makes each fill ClientRect.
  if (FActivePage == nullptr) {
    FActivePage = &page;
    page.Show();
  } else {
    page.Hide();
  }
  Realign();
  Invalidate();
}

void TPageControl::ChildRemoved(TControl& child) {
  // Only removing the active page needs work: the first remaining page becomes active, and with
  // none left FActivePage stays null and ActivePageIndex answers -1.
  if (&child != FActivePage) return;
  FActivePage = nullptr;
  const std::vector<TTabSheet*> pages = Pages();
  if (!pages.empty()) ShowOnly(pages.front());
}

std::vector<TTabSheet*> TPageControl::Pages() const {
  std::vector<TTabSheet*> pages;
  // Children that are not tab sheets are skipped, so they take no page index.
  for (TControl* child : Children())
    if (auto* page = dynamic_cast<TTabSheet*>(child)) pages.push_back(page);
  return pages;
}

int TPageControl::PageCount() const { return static_cast<int>(Pages().size()); }

TTabSheet& TPageControl::Page(int index) const {
  const std::vector<TTabSheet*> pages = Pages();
  if (index < 0 || index >= static_cast<int>(pages.size()))
    throw std::out_of_range("no page " + std::to_string(index) + " in " + Name());
  return *pages[static_cast<std::size_t>(index)];
}

int TPageControl::ActivePageIndex() const { return FActivePage == nullptr ? -1 : FActivePage->PageIndex(); }

void TPageControl::SetActivePageIndex(int index) { ShowOnly(&Page(index)); }

// A null page passes the check and reaches ShowOnly, which then hides every sheet.
void TPageControl::SetActivePage(TTabSheet* page) {
  if (page != nullptr && page->Parent() != this) throw std::invalid_argument("not a page of " + Name());
  ShowOnly(page);
}

void TPageControl::ShowOnly(TTabSheet* page) {
  FActivePage = page;
  // Each page's visibility is set to match, so with a null page every sheet is hidden.
  for (TTabSheet* sheet : Pages()) sheet->SetVisible(sheet == page);
  Invalidate();
}

void TPageControl::SelectPage(int index) {
  TTabSheet& page = Page(index);
  // Page(index) throws std::out_of_range before any other check, even on a control that takes no
  // input; the later early returns run no event.
  if (!AcceptsInput() || &page == FActivePage || !page.TabVisible()) return;
  bool allow = true;
  // A handler vetoes the change by setting allow to false; OnChange runs only after ShowOnly has
  // switched the page.
  if (OnChanging) OnChanging(*this, allow);
  if (!allow) return;
  ShowOnly(&page);
  if (OnChange) OnChange(*this);
}

void TPageControl::SetTabPosition(TTabPosition position) {
  FTabPosition = position;
  Realign();
  Invalidate();
}

int TPageControl::TabHeight() const { return TextHeight(Font()) + 6; }

std::vector<TRect> TPageControl::TabRects() const {
  std::vector<TRect> rects;
  const int height = TabHeight();
  // Tabs start 2 pixels below the top, or end 2 pixels above the bottom: with Height 200 and
  // TabHeight 19 the bottom row sits at y 179.
  const int top = FTabPosition == TTabPosition::Top ? 2 : Height() - height - 2;
  int left = 2;
  for (const TTabSheet* page : Pages()) {
    if (!page->TabVisible()) {
      // A hidden tab keeps an empty rectangle so rects[i] still belongs to page i, and `left` does
      // not advance past it.
      rects.push_back({});
      continue;
    }
    // A caption 40 pixels wide gives a 56-pixel tab, and the next tab starts 56 pixels further
    // right.
    const int width = TextWidth(DisplayCaption(page->Caption()), Font()) + 2 * TabPadding;
    rects.push_back({left, top, width, height});
    left += width;
  }
  return rects;
}

int TPageControl::TabAt(int x, int y) const {
  const std::vector<TRect> rects = TabRects();
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (rects[i].Contains({x, y})) return static_cast<int>(i);
  return -1;
}

TRect TPageControl::ClientRect() const {
  // The tab strip (TabHeight + 2) is reserved above or below, plus a 3-pixel inset on each side:
  // Width 300, Height 200 and TabHeight 19 with tabs on top give {3, 24, 294, 173}; std::max keeps
  // sizes from going negative.
  const int tabs = TabHeight() + 2;
  const int top = FTabPosition == TTabPosition::Top ? tabs + SheetInset : SheetInset;
  return {SheetInset, top, std::max(0, Width() - 2 * SheetInset), std::max(0, Height() - tabs - 2 * SheetInset)};
}

int TPageControl::NeighbourPage(bool forward) const {
  const std::vector<TTabSheet*> pages = Pages();
  const int count = static_cast<int>(pages.size());
  if (count == 0) return -1;
  // With no active page the search starts from page 0.
  const int start = std::max(0, ActivePageIndex());
  for (int step = 1; step <= count; ++step) {
    // Adding count before the second % keeps the index non-negative: count 3, start 0, backwards
    // step 1 gives (-1 % 3 + 3) % 3 = 2. The last step reaches start itself, which SelectPage
    // ignores as already active.
    const int i = ((forward ? start + step : start - step) % count + count) % count;
    if (pages[static_cast<std::size_t>(i)]->TabVisible()) return i;
  }
  return -1;
}

void TPageControl::DoMouseDown(TMouseButton button, unsigned shift, int x, int y) {
  TControl::DoMouseDown(button, shift, x, y);
  if (button != TMouseButton::Left) return;
  const int tab = TabAt(x, y);
  if (tab >= 0) SelectPage(tab);
}

void TPageControl::DoKeyDown(int& key, unsigned shift) {
  TControl::DoKeyDown(key, shift);
  // Ctrl+Tab moves forward and Ctrl+Shift+Tab backward; the key is consumed even when no page with
  // a visible tab is found.
  if (key == keys::Tab && (shift & ssCtrl) != 0) {
    const int next = NeighbourPage((shift & ssShift) == 0);
    if (next >= 0) SelectPage(next);
    key = 0;
  }
}

bool TPageControl::Automate(std::string_view verb, std::string_view argument) {
  if (verb != "page") return TControl::Automate(verb, argument);
  // A numeric argument is always taken as an index, so a page captioned "2" is reached as page 2,
  // not by caption. True is answered even when SelectPage refuses the change.
  if (const auto index = text::ParseInt(argument)) {
    SelectPage(static_cast<int>(*index));
    return true;
  }
  const std::vector<TTabSheet*> pages = Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string& caption = pages[i]->Caption();
    // Captions match without regard to case, as stored or as shown; the first matching page wins.
    if (text::EqualsNoCase(caption, argument) || text::EqualsNoCase(DisplayCaption(caption), argument)) {
      SelectPage(static_cast<int>(i));
      return true;
    }
  }
  throw std::invalid_argument("no page \"" + std::string(argument) + "\" in " + Name());
}

std::string TPageControl::DescribeState() const {
  std::string line = TControl::DescribeState() + " page=" + std::to_string(ActivePageIndex());
  if (FActivePage != nullptr) line += " tab=" + QuotedState(DisplayCaption(FActivePage->Caption()));
  return line;
}

void TPageControl::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  const int tabs = TabHeight() + 2;
  const TRect body = FTabPosition == TTabPosition::Top ? TRect{0, tabs, Width(), Height() - tabs}
                                                         : TRect{0, 0, Width(), Height() - tabs};
  canvas.FillRect(body, Color());
  canvas.FrameRect(body, colors::BtnShadow);
  const std::vector<TTabSheet*> pages = Pages();
  const std::vector<TRect> rects = TabRects();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    TRect tab = rects[i];
    // Hidden tabs have an empty rectangle and are not drawn.
    if (tab.Width == 0) continue;
    const bool active = pages[i] == FActivePage;
    // The active tab stands out by two pixels and joins the page below it.
    if (active) {
      // With tabs on top, {10, 2, 56, 19} becomes {8, 0, 60, 22}; its bottom line y 21 is the
      // body's top edge (TabHeight + 2), which the join line below repaints in the page colour.
      tab = {tab.Left - 2, FTabPosition == TTabPosition::Top ? tab.Top - 2 : tab.Top - 1, tab.Width + 4, tab.Height + 3};
    }
    canvas.FillRect(tab, active ? Color() : InactiveTab);
    canvas.FrameRect(tab, colors::BtnShadow);
    if (active) {
      const int joinY = FTabPosition == TTabPosition::Top ? tab.Bottom() - 1 : tab.Top;
      canvas.Line({tab.Left + 1, joinY}, {tab.Right() - 2, joinY}, Color());
    }
    TFont font = Font();
    // A control that is not effectively enabled draws every caption in GrayText.
    if (!EffectivelyEnabled()) font.Color = colors::GrayText;
    canvas.Text(tab, DisplayCaption(pages[i]->Caption()), font, THorzAlign::Center, TVertAlign::Center);
  }
}

}  // namespace widgets
