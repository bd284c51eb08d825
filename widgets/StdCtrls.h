// The standard controls of a form: panel, group box, label, button, check box, edit, multi-line
// editor and drop-down list.
//
// The input calls are a person's actions and run the handlers such an action runs: Click,
// SetChecked (ticks), SetText (types: OnEditing may refuse, then the text, then OnChange),
// ChooseItem (picks from the list). They are ignored unless the control is showing, enabled and
// not read-only. The program's own setters (AssignChecked, AssignText, SetItemIndex) change the
// value without OnEditing; AssignChecked and SetItemIndex run no event at all.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Control.h"

namespace widgets {

class TPopupMenu;
class TComboList;

// A caption as shown: a single "&" marks the next character as the accelerator and is not
// shown, "&&" shows one ampersand.
std::string DisplayCaption(std::string_view caption);
// The accelerator character of a caption (lower case), or 0.
char AcceleratorOf(std::string_view caption);
// `text` quoted for a DescribeState line: line breaks as "\n", quotes as \".
std::string QuotedState(std::string_view text);

// The switch of an automation verb: "on", "1", "true" or "off", "0", "false" (any case);
// std::invalid_argument otherwise.
bool ParseOnOff(std::string_view argument);

// Raised and lowered edges of Windows' 3-D look.
void PaintEdge(TCanvas& canvas, const TRect& r, bool raised);

using TEditingEvent = std::function<void(TControl& sender, bool& allow)>;

enum class TBevel { None, Raised, Lowered };

class TPanel : public TControl {
 public:
  TPanel(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TPanel"; }

  TBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevel bevel);
  // A borderless panel: no bevel, no caption drawn.
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool show);
  THorzAlign Alignment() const { return FAlignment; }
  void SetAlignment(THorzAlign alignment);
  TRect ClientRect() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;

 private:
  TBevel FBevelOuter = TBevel::Raised;
  bool FShowCaption = true;
  THorzAlign FAlignment = THorzAlign::Center;
};

// A frame with a caption in its top edge around a group of controls.
class TGroupBox : public TControl {
 public:
  TGroupBox(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TGroupBox"; }
  TRect ClientRect() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
};

class TLabel : public TControl {
 public:
  TLabel(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TLabel"; }

  THorzAlign Alignment() const { return FAlignment; }
  void SetAlignment(THorzAlign alignment);
  TVertAlign Layout() const { return FLayout; }
  void SetLayout(TVertAlign layout);
  // Auto size: the label takes the size of its text (with word wrap: keeps its width and takes
  // the height of the wrapped lines).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool wrap);
  // A transparent label paints no background: the parent shows through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);
  // The lines the caption is drawn in: broken at line breaks and, with word wrap, at blanks so
  // that each fits the width.
  std::vector<std::string> DisplayLines() const;
  // Sizes the label to its text now (done on every caption or font change while auto size is on).
  void AdjustSize();

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void CaptionChanged() override;
  void FontChanged() override { AdjustSize(); }

 private:
  THorzAlign FAlignment = THorzAlign::Left;
  TVertAlign FLayout = TVertAlign::Top;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = true;
};

class TButton : public TControl {
 public:
  TButton(TControl* parent, std::string name);
  ~TButton() override;
  std::string_view ClassName() const override { return "TButton"; }

  // A click sets the owner form's ModalResult to this (when not mrNone) before OnClick runs.
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int result) { FModalResult = result; }
  // The default button is clicked by Enter on the form, the cancel button by Escape.
  bool Default() const { return FDefault; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool isCancel);

  std::string DescribeState() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoClick() override;
  void DoKeyDown(int& key, unsigned shift) override;
  // The face, frame and caption of a push button in `r`.
  void PaintButtonFace(TCanvas& canvas, const TRect& r, bool pressed);

 private:
  int FModalResult = 0;
  bool FDefault = false;
  bool FCancel = false;
};

class TCheckBox : public TControl {
 public:
  TCheckBox(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TCheckBox"; }

  bool Checked() const { return FChecked; }
  // A person ticks or unticks the box: the state changes, then OnClick; nothing when unchanged.
  void SetChecked(bool checked);
  // The program sets the state: no event.
  void AssignChecked(bool checked);

  bool Automate(std::string_view verb, std::string_view argument) override;
  std::string DescribeState() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoClick() override;
  void DoKeyDown(int& key, unsigned shift) override;
  bool TakesPersonInput() const { return AcceptsInput() && !ReadOnly(); }

 private:
  bool FChecked = false;
};

// The common part of the one-line and the multi-line editor.
class TCustomEdit : public TControl {
 public:
  TCustomEdit(TControl* parent, std::string name);

  const std::string& Text() const { return FText; }
  // A person types `text` over the content: OnEditing first (refused: nothing changes), then the
  // text, then OnChange when it differs.
  void SetText(std::string_view text);
  // The program sets the text: OnChange when it differs, no OnEditing.
  void AssignText(std::string_view text);

  TEditingEvent OnEditing;
  TNotifyEvent OnChange;

  bool Automate(std::string_view verb, std::string_view argument) override;
  std::string DescribeState() const override;

 protected:
  // The text as stored (the multi-line editor makes its line ends CR LF).
  virtual std::string Normalized(std::string_view text) const { return std::string(text); }
  void DoKeyPress(char& ch) override;
  void PaintEditFrame(TCanvas& canvas);
  TColor TextColor() const;

 private:
  void StoreText(std::string text);

  std::string FText;
};

class TEdit : public TCustomEdit {
 public:
  TEdit(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TEdit"; }

 protected:
  void PaintSelf(TCanvas& canvas) override;
};

class TMemo : public TCustomEdit {
 public:
  TMemo(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TMemo"; }

  // The lines of the text (a final line break starts no further line).
  std::vector<std::string> Lines() const;
  // The program sets the text from lines: each ends with CR LF.
  void AssignLines(const std::vector<std::string>& lines);
  // The first line shown; painting draws only the lines from it that fit.
  int TopLine() const { return FTopLine; }
  void SetTopLine(int line);
  // How many whole lines the client area shows.
  int VisibleLineCount() const;

 protected:
  std::string Normalized(std::string_view text) const override;
  void PaintSelf(TCanvas& canvas) override;
  void DoKeyDown(int& key, unsigned shift) override;
  void DoKeyPress(char& ch) override;

 private:
  int FTopLine = 0;
};

enum class TComboStyle { DropDown, DropDownList };

class TComboBox : public TControl {
 public:
  TComboBox(TControl* parent, std::string name);
  ~TComboBox() override;
  std::string_view ClassName() const override { return "TComboBox"; }

  const std::vector<std::string>& Items() const { return FItems; }
  // Replaces the list; the selection is cleared.
  void SetItems(std::vector<std::string> items);
  void AddItem(std::string item);
  void ClearItems();
  // The drop-down list style only picks from the list; the drop-down style can also be typed in.
  TComboStyle Style() const { return FStyle; }
  void SetStyle(TComboStyle style) { FStyle = style; }

  // -1 when nothing is chosen.
  int ItemIndex() const { return FItemIndex; }
  // The program selects an item: no event. Throws std::out_of_range outside -1 .. count-1.
  void SetItemIndex(int index);
  // The text shown: the chosen item, or what was typed (drop-down style).
  const std::string& Text() const { return FText; }
  // The index of the item with this text (exactly, else without regard to case), or -1.
  int IndexOf(std::string_view text) const;

  // A person picks an item from the list: OnChange when the choice changed. Throws
  // std::out_of_range for an index, std::invalid_argument for a text not in the list.
  void ChooseItem(int index);
  void ChooseItem(std::string_view text);
  // A person types into the drop-down style: OnChange when the text changed (ignored in the
  // list style).
  void SetText(std::string_view text);
  bool DroppedDown() const { return FDroppedDown; }
  // A person opens or closes the list (the arrow, Alt+Down, F4). The open list is a pop-up
  // menu named after the box with "_List", on the top-level control, below the box; choosing
  // one of its items chooses that item.
  void SetDroppedDown(bool dropped);
  // The open list's menu, or none.
  TPopupMenu* DropList() const;
  // The number of items the open list shows at most.
  int DropDownCount = 8;

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;

  bool Automate(std::string_view verb, std::string_view argument) override;
  std::string DescribeState() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoKeyDown(int& key, unsigned shift) override;
  void DoMouseDown(TMouseButton button, unsigned shift, int x, int y) override;
  bool TakesPersonInput() const { return AcceptsInput() && !ReadOnly(); }

 private:
  void SelectIndex(int index);
  void OpenList();
  void CloseList();

  friend class TComboList;
  // The open list, owned by the top-level control; whichever of the two goes first unlinks it.
  TComboList* FList = nullptr;
  std::vector<std::string> FItems;
  TComboStyle FStyle = TComboStyle::DropDownList;
  int FItemIndex = -1;
  std::string FText;
  bool FDroppedDown = false;
};

}  // namespace widgets
