// TPageControl and TTabSheet: a set of pages with a row of tabs; only the active page shows.
//
// Pages are TTabSheet children of the page control, in creation order; each fills the client
// area beside the tabs. The tabs are drawn on top (or at the bottom, TabPosition). A person
// changes the page with SelectPage, a click on a tab or Ctrl+Tab; the program with
// SetActivePageIndex, which runs no event.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/Control.h"

namespace widgets {

class TPageControl;

class TTabSheet : public TControl {
 public:
  // `parent` must be a TPageControl (std::invalid_argument otherwise).
  TTabSheet(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TTabSheet"; }

  TPageControl& PageControl() const;
  // The sheet's position among the pages.
  int PageIndex() const;
  // A sheet without a visible tab cannot be chosen by a person.
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool visible);

 protected:
  void CaptionChanged() override;

 private:
  bool FTabVisible = true;
};

enum class TTabPosition { Top, Bottom };

class TPageControl : public TControl {
 public:
  TPageControl(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TPageControl"; }

  // Adds a page with this name and tab caption at the end.
  TTabSheet& AddPage(std::string name, std::string caption);
  int PageCount() const;
  TTabSheet& Page(int index) const;
  std::vector<TTabSheet*> Pages() const;

  // -1 when there is no page.
  int ActivePageIndex() const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // The program changes the page: no event. Throws std::out_of_range.
  void SetActivePageIndex(int index);
  void SetActivePage(TTabSheet* page);
  // A person chooses a page: OnChanging may refuse, then the page changes and OnChange runs.
  // Nothing happens for the active page or a page whose tab is hidden. Throws std::out_of_range.
  void SelectPage(int index);

  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition position);
  int TabHeight() const;
  // The tab rectangles, one per page (empty for a hidden tab), in the control's coordinates.
  std::vector<TRect> TabRects() const;
  // The page whose tab lies at (x, y), or -1.
  int TabAt(int x, int y) const;

  TRect ClientRect() const override;

  std::function<void(TPageControl&, bool& allow)> OnChanging;
  TNotifyEvent OnChange;

  // "page N" (index) or "page CAPTION" (the tab's caption as shown or as stored).
  bool Automate(std::string_view verb, std::string_view argument) override;
  std::string DescribeState() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoMouseDown(TMouseButton button, unsigned shift, int x, int y) override;
  void DoKeyDown(int& key, unsigned shift) override;
  void ChildRemoved(TControl& child) override;

 private:
  friend class TTabSheet;
  void PageAdded(TTabSheet& page);
  void ShowOnly(TTabSheet* page);
  // The next page with a visible tab after (or before) the active one, or -1.
  int NeighbourPage(bool forward) const;

  TTabSheet* FActivePage = nullptr;
  TTabPosition FTabPosition = TTabPosition::Top;
};

}  // namespace widgets
