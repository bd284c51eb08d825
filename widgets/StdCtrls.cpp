/*
 * Implements the standard controls: a panel, a group box, a label, a button, a check box, a
 * single-line edit, a memo and a combo box, plus shared helpers for captions and state text. Most
 * controls offer two paths. Person-style calls such as SetText, SetChecked and ChooseItem respect
 * the control's input state and run its change handlers. Program-style calls such as AssignText,
 * AssignChecked and SetItemIndex skip those checks. Automate verbs call the person-style path, and
 * DescribeState appends each control's value via QuotedState. Buttons register themselves with
 * their owner form as its default or cancel button, and a combo box and its pop-up list each clear
 * the other's pointer when destroyed.
 */
#include "widgets/StdCtrls.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Text.h"
#include "widgets/Automation.h"
#include "widgets/Form.h"
#include "widgets/Menus.h"

namespace widgets {

// ---- Caption and state text ----

std::string DisplayCaption(std::string_view caption) {
  // A single '&' is dropped and "&&" becomes one '&', so "&Save && Exit" shows as "Save & Exit"; a
  // lone trailing '&' disappears.
  std::string shown;
  shown.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      shown += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  return shown;
}

// Returns the lowercased character after the first '&' that is not part of an "&&" pair, so "Fish
// && &Chips" gives 'c'. The loop stops one short of the end, so a trailing '&' yields 0, as does a
// caption with no accelerator.
char AcceleratorOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return text::ToLowerAscii(caption[i + 1]);
  }
  return 0;
}

// Wraps the value in double quotes so DescribeState stays on one line. A CR LF pair becomes a
// single \n because its CR is skipped and the LF writes the escape; a lone CR or LF also becomes
// \n.
std::string QuotedState(std::string_view value) {
  std::string out = "\"";
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') out += "\\n";
    else if (c == '"') out += "\\\"";
    else out += c;
  }
  return out + "\"";
}

// The words are compared without regard to case and the digits exactly, so "ON" is accepted but
// "yes" throws.
bool ParseOnOff(std::string_view argument) {
  if (text::EqualsNoCase(argument, "on") || argument == "1" || text::EqualsNoCase(argument, "true")) return true;
  if (text::EqualsNoCase(argument, "off") || argument == "0" || text::EqualsNoCase(argument, "false")) return false;
  throw std::invalid_argument("expected on or off: " + std::string(argument));
}

namespace {

constexpr TColor EditFrame = Rgb(122, 122, 122);

// "\n" written in an automation argument stands for a line break.
std::string UnescapeLineBreaks(std::string_view argument) {
  std::string out;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    // Only a backslash directly followed by 'n' is replaced; any other backslash is copied as it
    // stands.
    if (argument[i] == '\\' && i + 1 < argument.size() && argument[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += argument[i];
    }
  }
  return out;
}

// `text` without its last UTF-8 character.
std::string WithoutLastCharacter(std::string text) {
  // Pops UTF-8 continuation bytes (10xxxxxx) until a lead or ASCII byte has been popped too. For
  // "é" (C3 A9), A9 is popped and the loop continues, then C3 is popped and it stops, leaving the
  // string empty. Empty text stays empty.
  while (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0) != 0x80) break;
  }
  return text;
}

// CR, LF and CR LF each end a line. Empty lines in the middle are kept, but a final break adds no
// empty line: "a\r\n\r\nb" gives "a", "", "b", while "a\r\n" gives only "a".
std::vector<std::string> SplitLines(std::string_view value) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

// Draws the light colour on the top and left edges and the dark one on the bottom and right; a
// sunken edge swaps the two. Rectangles narrower or shorter than 2 pixels are skipped.
void PaintEdge(TCanvas& canvas, const TRect& r, bool raised) {
  if (r.Width < 2 || r.Height < 2) return;
  const TColor light = raised ? colors::BtnHighlight : colors::BtnShadow;
  const TColor dark = raised ? colors::BtnShadow : colors::BtnHighlight;
  const int right = r.Right() - 1;
  const int bottom = r.Bottom() - 1;
  canvas.Line({r.Left, r.Top}, {right, r.Top}, light);
  canvas.Line({r.Left, r.Top}, {r.Left, bottom}, light);
  canvas.Line({r.Left, bottom}, {right, bottom}, dark);
  canvas.Line({right, r.Top}, {right, bottom}, dark);
}

// ---- TPanel ----

TPanel::TPanel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {}

// The client rectangle depends on the bevel, so the children are realigned as well as repainted.
void TPanel::SetBevelOuter(TBevel bevel) {
  FBevelOuter = bevel;
  Realign();
  Invalidate();
}

void TPanel::SetShowCaption(bool show) {
  FShowCaption = show;
  Invalidate();
}

void TPanel::SetAlignment(THorzAlign alignment) {
  FAlignment = alignment;
  Invalidate();
}

TRect TPanel::ClientRect() const { return TControl::ClientRect().Inflated(FBevelOuter == TBevel::None ? 0 : 1); }

// The base paint comes first, then the bevel over it, then the caption, which is grey when the
// panel is disabled.
void TPanel::PaintSelf(TCanvas& canvas) {
  TControl::PaintSelf(canvas);
  if (FBevelOuter != TBevel::None) PaintEdge(canvas, {0, 0, Width(), Height()}, FBevelOuter == TBevel::Raised);
  if (!FShowCaption || Caption().empty()) return;
  TFont font = Font();
  if (!EffectivelyEnabled()) font.Color = colors::GrayText;
  canvas.Text(ClientRect().Inflated(2), DisplayCaption(Caption()), font, FAlignment, TVertAlign::Center);
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(TControl* parent, std::string name) : TControl(parent, std::move(name)) {}

// The client area starts below the caption line (text height + 2) with 4-pixel margins, each size
// clamped at 0. With a text height of 13 the top is 15 and the width is Width() - 8.
TRect TGroupBox::ClientRect() const {
  const int top = TextHeight(Font()) + 2;
  return {4, top, std::max(0, Width() - 8), std::max(0, Height() - top - 4)};
}

void TGroupBox::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  const int lineHeight = TextHeight(Font());
  // The frame starts at half the caption's height, so its top edge runs through the middle of the
  // caption.
  const int frameTop = lineHeight / 2;
  canvas.FrameRect({0, frameTop, Width(), std::max(0, Height() - frameTop)}, Rgb(220, 220, 220));
  const std::string caption = DisplayCaption(Caption());
  if (caption.empty()) return;
  TFont font = Font();
  if (!EffectivelyEnabled()) font.Color = colors::GrayText;
  // The caption interrupts the top edge of the frame.
  const int width = std::min(TextWidth(caption, font) + 6, std::max(0, Width() - 12));
  // Filling this strip erases the frame line behind the caption; the width is capped at Width() -
  // 12, and the text sits 3 pixels inside the strip.
  canvas.FillRect({6, 0, width, lineHeight}, Color());
  canvas.Text({9, 0, std::max(0, width - 3), lineHeight}, caption, font);
}

// ---- TLabel ----

TLabel::TLabel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {}

void TLabel::SetAlignment(THorzAlign alignment) {
  FAlignment = alignment;
  Invalidate();
}

void TLabel::SetLayout(TVertAlign layout) {
  FLayout = layout;
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  FAutoSize = autoSize;
  AdjustSize();
}

void TLabel::SetWordWrap(bool wrap) {
  FWordWrap = wrap;
  AdjustSize();
}

void TLabel::SetTransparent(bool transparent) {
  FTransparent = transparent;
  Invalidate();
}

void TLabel::CaptionChanged() { AdjustSize(); }

// With word wrap, words are added greedily while the joined line fits Width(). A single word wider
// than the label still gets a line of its own, because a break needs a non-empty line. An empty
// paragraph yields one empty line.
std::vector<std::string> TLabel::DisplayLines() const {
  const TFont& font = Font();
  std::vector<std::string> lines;
  for (const std::string& paragraph : SplitLines(DisplayCaption(Caption()))) {
    if (!FWordWrap) {
      lines.push_back(paragraph);
      continue;
    }
    std::string line;
    for (std::string_view word : text::Split(paragraph, ' ')) {
      const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && TextWidth(candidate, font) > Width()) {
        lines.push_back(std::move(line));
        line = std::string(word);
      } else {
        line = candidate;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Always repaints. With AutoSize the height is the line count times the text height, and an empty
// caption still counts as one line. Wrapped text keeps its width, because the wrapping depends on
// it, and only the height is set.
void TLabel::AdjustSize() {
  Invalidate();
  if (!FAutoSize) return;
  const std::vector<std::string> lines = DisplayLines();
  const int height = std::max<int>(1, static_cast<int>(lines.size())) * TextHeight(Font());
  if (FWordWrap) {
    SetHeight(height);
    return;
  }
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, TextWidth(line, Font()));
  // A right-aligned label keeps its right edge, a centred one its centre.
  int left = Left();
  // With Left 100 and Width 80, a new width of 50 gives left 130 when right-aligned (the right
  // edge stays at 180) and 115 when centred.
  if (FAlignment == THorzAlign::Right) left = Left() + Width() - width;
  else if (FAlignment == THorzAlign::Center) left = Left() + (Width() - width) / 2;
  SetBounds(left, Top(), width, height);
}

void TLabel::PaintSelf(TCanvas& canvas) {
  if (!FTransparent) canvas.FillRect({0, 0, Width(), Height()}, Color());
  PaintBorder(canvas);
  TFont font = Font();
  if (!EffectivelyEnabled()) font.Color = colors::GrayText;
  const std::vector<std::string> lines = DisplayLines();
  const int lineHeight = TextHeight(font);
  const int block = lineHeight * static_cast<int>(lines.size());
  int top = 0;
  // Height 40 and two lines of height 13 give a block of 26 and a top of 7; a block taller than
  // the label gives a negative top.
  if (FLayout == TVertAlign::Center) top = (Height() - block) / 2;
  else if (FLayout == TVertAlign::Bottom) top = Height() - block;
  for (const std::string& line : lines) {
    canvas.Text({0, top, Width(), lineHeight}, line, font, FAlignment, TVertAlign::Center);
    top += lineHeight;
  }
}

// ---- TButton ----

TButton::TButton(TControl* parent, std::string name) : TControl(parent, std::move(name)) { SetTabStop(true); }

TButton::~TButton() {
  // Clears the form's default or cancel pointer only while it still names this button, so the form
  // keeps no pointer to a destroyed control; this is skipped when the owner form is this control
  // itself.
  if (TForm* form = OwnerForm(); form != nullptr && form != static_cast<TControl*>(this)) {
    if (form->DefaultButton() == this) form->SetDefaultButton(nullptr);
    if (form->CancelButton() == this) form->SetCancelButton(nullptr);
  }
}

// Without an owner form only the flag changes. Turning the flag off clears the form's default only
// if it is this button, so another button made default later is left in place.
void TButton::SetDefault(bool isDefault) {
  FDefault = isDefault;
  if (TForm* form = OwnerForm()) {
    if (isDefault) form->SetDefaultButton(this);
    else if (form->DefaultButton() == this) form->SetDefaultButton(nullptr);
  }
  Invalidate();
}

void TButton::SetCancel(bool isCancel) {
  FCancel = isCancel;
  if (TForm* form = OwnerForm()) {
    if (isCancel) form->SetCancelButton(this);
    else if (form->CancelButton() == this) form->SetCancelButton(nullptr);
  }
}

// A modal result set on the button is handed to the owner form before the base click runs.
void TButton::DoClick() {
  if (FModalResult != mrNone) {
    if (TForm* form = OwnerForm()) form->SetModalResult(FModalResult);
  }
  TControl::DoClick();
}

void TButton::DoKeyDown(int& key, unsigned shift) {
  TControl::DoKeyDown(key, shift);
  // Zeroing the key marks Space or Enter as consumed after it clicks the button.
  if (key == keys::Space || key == keys::Enter) {
    key = 0;
    Click();
  }
}

void TButton::PaintButtonFace(TCanvas& canvas, const TRect& r, bool pressed) {
  canvas.FillRect(r, Color());
  TRect edge = r;
  // A default button gets a black outer frame, and its bevel and caption move one step inside it.
  if (FDefault) {
    canvas.FrameRect(r, colors::Black);
    edge = r.Inflated(1);
  }
  PaintEdge(canvas, edge, !pressed);
  TFont font = Font();
  if (!EffectivelyEnabled()) font.Color = colors::GrayText;
  canvas.Text(edge.Inflated(2), DisplayCaption(Caption()), font, THorzAlign::Center, TVertAlign::Center);
}

void TButton::PaintSelf(TCanvas& canvas) { PaintButtonFace(canvas, {0, 0, Width(), Height()}, false); }

std::string TButton::DescribeState() const {
  std::string line = TControl::DescribeState();
  if (FDefault) line += " default";
  if (FCancel) line += " cancel";
  return line;
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TControl* parent, std::string name) : TControl(parent, std::move(name)) { SetTabStop(true); }

// This is the person path: it does nothing unless TakesPersonInput allows it and the value
// changes. It calls TControl::DoClick rather than this class's override, which would toggle the
// box again.
void TCheckBox::SetChecked(bool checked) {
  if (!TakesPersonInput() || checked == FChecked) return;
  FChecked = checked;
  Invalidate();
  TControl::DoClick();
}

// This is the program path: no input check and no click handlers.
void TCheckBox::AssignChecked(bool checked) {
  if (checked == FChecked) return;
  FChecked = checked;
  Invalidate();
}

void TCheckBox::DoClick() {
  if (!ReadOnly()) SetChecked(!FChecked);
}

void TCheckBox::DoKeyDown(int& key, unsigned shift) {
  TControl::DoKeyDown(key, shift);
  if (key == keys::Space) {
    key = 0;
    Click();
  }
}

// Handles "check on" and "check off"; any other argument throws through ParseOnOff.
bool TCheckBox::Automate(std::string_view verb, std::string_view argument) {
  if (verb != "check") return TControl::Automate(verb, argument);
  SetChecked(ParseOnOff(argument));
  return true;
}

std::string TCheckBox::DescribeState() const {
  return TControl::DescribeState() + (FChecked ? " checked=1" : " checked=0");
}

void TCheckBox::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  const int box = 13;
  const int top = (Height() - box) / 2;
  const bool active = EffectivelyEnabled() && !ReadOnly();
  canvas.FillRect({0, top, box, box}, active ? colors::Window : colors::BtnFace);
  canvas.FrameRect({0, top, box, box}, active ? Rgb(51, 51, 51) : colors::BtnShadow);
  if (FChecked) {
    const TColor tick = active ? colors::WindowText : colors::GrayText;
    // Each stroke of the tick is drawn twice, one pixel apart, to make it two pixels thick.
    for (int dy = 0; dy < 2; ++dy) {
      canvas.Line({3, top + 6 + dy}, {5, top + 8 + dy}, tick);
      canvas.Line({5, top + 8 + dy}, {9, top + 4 + dy}, tick);
    }
  }
  TFont font = Font();
  if (!EffectivelyEnabled()) font.Color = colors::GrayText;
  canvas.Text({box + 4, 0, std::max(0, Width() - box - 4), Height()}, DisplayCaption(Caption()), font);
}

// ---- TCustomEdit ----

TCustomEdit::TCustomEdit(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetTabStop(true);
  SetColor(colors::Window);
}

void TCustomEdit::SetText(std::string_view value) {
  // Ignored when input is not accepted or the edit is read-only; OnEditing can also refuse by
  // clearing allow. The value is normalized before it is stored.
  if (!AcceptsInput() || ReadOnly()) return;
  bool allow = true;
  if (OnEditing) OnEditing(*this, allow);
  if (!allow) return;
  StoreText(Normalized(value));
}

// Skips the input checks and OnEditing, but StoreText still runs OnChange when the text differs.
void TCustomEdit::AssignText(std::string_view value) { StoreText(Normalized(value)); }

void TCustomEdit::StoreText(std::string value) {
  // Equal text returns early, so OnChange runs only on a real change.
  if (value == FText) return;
  FText = std::move(value);
  Invalidate();
  if (OnChange) OnChange(*this);
}

void TCustomEdit::DoKeyPress(char& ch) {
  TControl::DoKeyPress(ch);
  // Backspace removes one whole UTF-8 character and printable bytes are appended; other control
  // characters are ignored. Both go through SetText, so the read-only state and OnEditing still
  // apply.
  if (ch == '\b') SetText(WithoutLastCharacter(FText));
  else if (static_cast<unsigned char>(ch) >= 0x20) SetText(FText + ch);
}

bool TCustomEdit::Automate(std::string_view verb, std::string_view argument) {
  if (verb != "text") return TControl::Automate(verb, argument);
  SetText(UnescapeLineBreaks(argument));
  return true;
}

std::string TCustomEdit::DescribeState() const { return TControl::DescribeState() + " text=" + QuotedState(FText); }

TColor TCustomEdit::TextColor() const { return EffectivelyEnabled() ? Font().Color : colors::GrayText; }

void TCustomEdit::PaintEditFrame(TCanvas& canvas) {
  // A disabled or read-only edit is filled with BtnFace instead of its own colour.
  const bool plain = EffectivelyEnabled() && !ReadOnly();
  canvas.FillRect({0, 0, Width(), Height()}, plain ? Color() : colors::BtnFace);
  canvas.FrameRect({0, 0, Width(), Height()}, EditFrame);
}

// ---- TEdit ----

TEdit::TEdit(TControl* parent, std::string name) : TCustomEdit(parent, std::move(name)) {}

void TEdit::PaintSelf(TCanvas& canvas) {
  PaintEditFrame(canvas);
  TFont font = Font();
  font.Color = TextColor();
  canvas.Text({3, 1, std::max(0, Width() - 6), std::max(0, Height() - 2)}, Text(), font);
}

// ---- TMemo ----

TMemo::TMemo(TControl* parent, std::string name) : TCustomEdit(parent, std::move(name)) {}

// Every CR, LF or CR LF becomes CR LF, so "a\nb\rc\r\nd" becomes "a\r\nb\r\nc\r\nd". The reserve
// leaves room for roughly one added byte per 16.
std::string TMemo::Normalized(std::string_view value) const {
  std::string out;
  out.reserve(value.size() + value.size() / 16);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> TMemo::Lines() const { return SplitLines(Text()); }

// Each line is followed by CR LF, which SplitLines reads back without an extra empty line; going
// through AssignText means OnChange may run.
void TMemo::AssignLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\r\n";
  AssignText(joined);
}

void TMemo::SetTopLine(int line) {
  FTopLine = std::max(0, line);
  Invalidate();
}

// Leaves a 4-pixel frame margin, so a height of 30 with 13-pixel lines shows 2 lines.
int TMemo::VisibleLineCount() const { return std::max(0, (Height() - 4) / TextHeight(Font())); }

void TMemo::DoKeyDown(int& key, unsigned shift) {
  TControl::DoKeyDown(key, shift);
  const int lineCount = static_cast<int>(Lines().size());
  const int page = std::max(1, VisibleLineCount());
  // Scrolling down stops at lineCount - page so the last page stays full: with 10 lines, a page of
  // 3 and a top of 6, PageDown gives min(9, 7) = 7. Scrolling up is floored at 0 by SetTopLine.
  if (key == keys::PageDown || key == keys::Down)
    SetTopLine(std::min(FTopLine + (key == keys::Down ? 1 : page), std::max(0, lineCount - page)));
  else if (key == keys::PageUp || key == keys::Up)
    SetTopLine(FTopLine - (key == keys::Up ? 1 : page));
  else if (key == keys::Enter)
    key = 0;  // a line break in the text, not the form's default button
  else
    return;
  key = 0;
}

void TMemo::DoKeyPress(char& ch) {
  // Line breaks are handled here because TCustomEdit::DoKeyPress drops bytes below 0x20; the base
  // handler still sees the key first.
  if (ch == '\r' || ch == '\n') {
    TControl::DoKeyPress(ch);
    SetText(Text() + "\r\n");
    return;
  }
  TCustomEdit::DoKeyPress(ch);
}

void TMemo::PaintSelf(TCanvas& canvas) {
  PaintEditFrame(canvas);
  TFont font = Font();
  font.Color = TextColor();
  const int lineHeight = TextHeight(font);
  const std::vector<std::string> lines = Lines();
  const int shown = VisibleLineCount();
  // Lines are drawn from FTopLine with a 2-pixel top margin until the visible count or the text
  // runs out.
  for (int i = 0; i < shown && FTopLine + i < static_cast<int>(lines.size()); ++i)
    canvas.Text({3, 2 + i * lineHeight, std::max(0, Width() - 6), lineHeight},
                lines[static_cast<std::size_t>(FTopLine + i)], font);
}

// ---- TComboBox ----

TComboBox::TComboBox(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetTabStop(true);
  SetColor(colors::Window);
}

void TComboBox::SetItems(std::vector<std::string> items) {
  FItems = std::move(items);
  FItemIndex = -1;
  // A drop-down list may only show an item, so its text is cleared; the other styles keep typed
  // text.
  if (FStyle == TComboStyle::DropDownList) FText.clear();
  Invalidate();
}

// Adds without repainting and keeps the current index.
void TComboBox::AddItem(std::string item) { FItems.push_back(std::move(item)); }

void TComboBox::ClearItems() { SetItems({}); }

void TComboBox::SetItemIndex(int index) {
  // -1 clears the selection; this program path never runs OnChange.
  if (index < -1 || index >= static_cast<int>(FItems.size()))
    throw std::out_of_range("no item " + std::to_string(index) + " in " + Name());
  SelectIndex(index);
}

void TComboBox::SelectIndex(int index) {
  FItemIndex = index;
  // Index -1 keeps the typed text except in the DropDownList style.
  if (index >= 0) FText = FItems[static_cast<std::size_t>(index)];
  else if (FStyle == TComboStyle::DropDownList) FText.clear();
  Invalidate();
}

// Exact matches are searched before matches without regard to case, so with items "abc" and "ABC"
// the value "ABC" gives 1.
int TComboBox::IndexOf(std::string_view value) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i] == value) return static_cast<int>(i);
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (text::EqualsNoCase(FItems[i], value)) return static_cast<int>(i);
  return -1;
}

void TComboBox::ChooseItem(int index) {
  // The range check throws even when person input is refused. Choosing the current item closes the
  // list without running OnChange.
  if (index < 0 || index >= static_cast<int>(FItems.size()))
    throw std::out_of_range("no item " + std::to_string(index) + " in " + Name());
  if (!TakesPersonInput()) return;
  CloseList();
  if (index == FItemIndex) return;
  SelectIndex(index);
  if (OnChange) OnChange(*this);
}

void TComboBox::ChooseItem(std::string_view value) {
  const int index = IndexOf(value);
  if (index < 0) throw std::invalid_argument("no item \"" + std::string(value) + "\" in " + Name());
  ChooseItem(index);
}

void TComboBox::SetText(std::string_view value) {
  // A DropDownList ignores typing. ItemIndex becomes the last item exactly equal to the text,
  // because the loop does not stop at a match, or -1 when none matches.
  if (!TakesPersonInput() || FStyle == TComboStyle::DropDownList || value == FText) return;
  FText = std::string(value);
  FItemIndex = -1;
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i] == FText) FItemIndex = static_cast<int>(i);
  Invalidate();
  if (OnChange) OnChange(*this);
}

// The open list of a drop-down box: a pop-up menu that tells the box when it is destroyed.
class TComboList : public TPopupMenu {
 public:
  TComboList(TControl* parent, TComboBox& box) : TPopupMenu(parent, box.Name() + "_List"), FBox(&box) {}
  // Whichever of the box and list is destroyed first clears the other's pointer.
  ~TComboList() override {
    if (FBox != nullptr) FBox->FList = nullptr;
  }
  TComboBox* FBox;
};

TComboBox::~TComboBox() {
  if (FList != nullptr) {
    // FBox is cleared first so the list's destructor does not write into the box being destroyed.
    FList->FBox = nullptr;
    delete FList;
  }
}

TPopupMenu* TComboBox::DropList() const { return FList; }

void TComboBox::SetDroppedDown(bool dropped) {
  if (!TakesPersonInput() || dropped == FDroppedDown) return;
  FDroppedDown = dropped;
  Invalidate();
  if (dropped) {
    // OnDropDown runs before the list is built, so a handler can still change the items.
    if (OnDropDown) OnDropDown(*this);
    OpenList();
  } else {
    CloseList();
  }
}

void TComboBox::CloseList() {
  FDroppedDown = false;
  if (FList != nullptr) FList->CloseUp();
  Invalidate();
}

void TComboBox::OpenList() {
  TControl* top = this;
  while (top->Parent() != nullptr) top = top->Parent();
  // A box without a parent, or one no longer dropped down, gets no list. The list is parented to
  // the topmost control and created once, then reused.
  if (top == this || !FDroppedDown) return;
  if (FList == nullptr) {
    FList = new TComboList(top, *this);
    FList->OnClose = [this](TPopupMenu&) {
      // Closing the menu resets the flag directly rather than calling CloseList, which would close
      // the menu again.
      FDroppedDown = false;
      Invalidate();
    };
  }
  TPopupMenu* list = FList;
  list->Items().Clear();
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    std::string caption;
    // Each '&' is doubled so the menu shows it literally rather than as an accelerator.
    for (const char c : FItems[i]) caption += c == '&' ? std::string("&&") : std::string(1, c);
    TMenuItem& item = list->Items().Add(std::move(caption));
    item.SetChecked(static_cast<int>(i) == FItemIndex);
    item.OnClick = [this, i](TMenuItem&) { ChooseItem(static_cast<int>(i)); };
  }
  list->MinWidth = Width();
  list->PopupAt(*this, 0, Height());
}

void TComboBox::DoKeyDown(int& key, unsigned shift) {
  TControl::DoKeyDown(key, shift);
  const int last = static_cast<int>(FItems.size()) - 1;
  // F4 or Alt+Down toggles the list. Down moves from -1 to item 0 and stops at the last item, and
  // Up stops at item 0. Enter and Escape are consumed only while the list is open.
  if (key == keys::F4 || (key == keys::Down && (shift & ssAlt) != 0)) {
    SetDroppedDown(!FDroppedDown);
  } else if (key == keys::Down && FItemIndex < last) {
    ChooseItem(FItemIndex + 1);
  } else if (key == keys::Up && FItemIndex > 0) {
    ChooseItem(FItemIndex - 1);
  } else if ((key == keys::Enter || key == keys::Escape) && FDroppedDown) {
    SetDroppedDown(false);
  } else {
    return;
  }
  key = 0;
}

void TComboBox::DoMouseDown(TMouseButton button, unsigned shift, int x, int y) {
  TControl::DoMouseDown(button, shift, x, y);
  if (button != TMouseButton::Left) return;
  SetFocus();
  // The right 17 pixels match the painted arrow button; in the DropDownList style a click anywhere
  // toggles the list.
  const bool onArrow = x >= Width() - 17;
  if (FStyle == TComboStyle::DropDownList || onArrow) SetDroppedDown(!FDroppedDown);
}

bool TComboBox::Automate(std::string_view verb, std::string_view argument) {
  if (verb == "choose") {
    // An argument that ItemNumberArgument turns into an index chooses by position; any other
    // argument chooses by item text.
    if (const std::optional<int> index = ItemNumberArgument(argument))
      ChooseItem(*index);
    else
      ChooseItem(argument);
    return true;
  }
  if (verb == "text") {
    SetText(argument);
    return true;
  }
  if (verb == "drop") {
    SetDroppedDown(!FDroppedDown);
    return true;
  }
  return TControl::Automate(verb, argument);
}

std::string TComboBox::DescribeState() const {
  std::string line = TControl::DescribeState() + " item=" + QuotedState(FText);
  if (FDroppedDown) line += " dropped";
  return line;
}

void TComboBox::PaintSelf(TCanvas& canvas) {
  const bool active = EffectivelyEnabled() && !ReadOnly();
  canvas.FillRect({0, 0, Width(), Height()}, active ? Color() : colors::BtnFace);
  canvas.FrameRect({0, 0, Width(), Height()}, EditFrame);
  const int arrow = 17;
  // The arrow button sits inside the 1-pixel frame, and the text area stops short of it.
  const TRect button{Width() - arrow, 1, arrow - 1, std::max(0, Height() - 2)};
  canvas.FillRect(button, FDroppedDown ? colors::Silver : colors::BtnFace);
  const int cx = button.Left + button.Width / 2;
  const int cy = Height() / 2;
  const TColor mark = active ? colors::WindowText : colors::GrayText;
  canvas.Polygon({{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}}, mark, mark);
  TFont font = Font();
  if (!EffectivelyEnabled()) font.Color = colors::GrayText;
  canvas.Text({3, 1, std::max(0, Width() - arrow - 5), std::max(0, Height() - 2)}, FText, font);
}

}  // namespace widgets
