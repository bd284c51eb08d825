/*
 * Shows a set's options as property-inspector rows grouped by section, and keeps each option's
 * working state (TemporaryValue, TemporaryActive, TemporaryUnspecified) apart from its value until
 * GetState_Controls copies it over. Rows and options point at each other: a row's Tag holds its
 * option and the option's Data holds the row, and ClearRows and the destructor reset Data before
 * the rows go. Row edits update the working state, notify the owner through the change callback
 * and recompute every option's Enabled flag from its Conditions, which read other options' working
 * values.
 */
#include "options/FPGAOptionsFrame.h"

#include "options/OptionText.h"
#include "platform/Text.h"

using widgets::TInspectorRow;
using widgets::TInspectorRowKind;

namespace options_editing {

std::string WorkingValue(const TFPGAOption_Abstract& option) {
  // kUnspecified, in any case, stands for the default; any other working text is used as it is.
  if (text::EqualsNoCase(option.TemporaryValue, TFPGAOptionsFrame::kUnspecified)) return option.GetDefaultValue();
  return option.TemporaryValue;
}

bool ConditionHolds(const TFPGAOptions& options, std::string_view condition) {
  // "!=" is searched first because it also contains '='. "Opt != True" holds when Opt's working
  // value is not "True".
  std::size_t sign = condition.find("!=");
  const bool equality = sign == std::string_view::npos;
  if (equality) sign = condition.find('=');
  // A condition with no sign, or one naming an unknown option, is false, which disables the
  // option.
  if (sign == std::string_view::npos) return false;
  const std::string name(text::Trim(condition.substr(0, sign)));
  const std::string_view expected = text::Trim(condition.substr(sign + (equality ? 1 : 2)));
  const TFPGAOption_Abstract* referenced = options.GetOption(name);
  if (referenced == nullptr) return false;
  // Comparing to `equality` inverts the case-insensitive match for "!=".
  return text::EqualsNoCase(WorkingValue(*referenced), expected) == equality;
}

// Once 81 characters have passed since the last break, the next space or tab gets "\r\n" after it.
// Existing line breaks reset the count, and a longer word is never split.
std::string WrappedHint(std::string_view tooltip) {
  constexpr int kLineLength = 81;
  std::string hint;
  int counter = 0;
  for (const char c : tooltip) {
    hint += c;
    if (c == '\r' || c == '\n') {
      counter = 0;
    } else if (counter >= kLineLength && (c == ' ' || c == '\t')) {
      hint += "\r\n";
      counter = 0;
    } else {
      ++counter;
    }
  }
  return hint;
}

}  // namespace options_editing

namespace {

// These kinds get the extra kUnspecified choice; the other kinds show their default instead.
bool IsPickKind(const TFPGAOption_Abstract& option) {
  return option.Kind == eFPGAOption_Boolean || option.Kind == eFPGAOption_Enum;
}

// Tag is set only in AddOptionRow, so callers check for null to skip category rows.
TFPGAOption_Abstract* OptionOf(const TInspectorRow& row) { return static_cast<TFPGAOption_Abstract*>(row.Tag); }

// An empty or unreadable bound becomes 0.
long long NumberOr0(const std::string& text) { return text::ParseInt(text::Trim(text)).value_or(0); }

}  // namespace

TFPGAOptionsFrame::TFPGAOptionsFrame(widgets::TControl* owner, TChangeCallback onChange)
    : widgets::TControl(owner, "FPGAOptionsFrame"), FChangeCallback(std::move(onChange)) {
  Inspector = &Add<widgets::TPropertyInspector>("Inspector");
  Inspector->SetAlign(widgets::TAlign::Client);
  Inspector->SetDividerPos(kDividerPos);
  Inspector->SetGridLineColor(widgets::colors::BtnFace);
  Inspector->SetShowHint(true);
  Inspector->OnDrawCaption = [this](const TInspectorRow& row, widgets::TFont& font) { InspectorDrawCaption(row, font); };
  Inspector->OnDrawValue = [this](const TInspectorRow& row, widgets::TFont& font) { InspectorDrawValue(row, font); };
  Inspector->OnEditing = [this](const TInspectorRow& row, bool& allow) { InspectorEditing(row, allow); };
}

TFPGAOptionsFrame::~TFPGAOptionsFrame() {
  // The rows belong to the inspector, so options must not keep pointing at them once the frame is
  // gone.
  if (FOptions != nullptr)
    for (int i = 0; i < FOptions->GetOptionCount(); ++i) FOptions->GetOptionAt(i)->Data = nullptr;
}

void TFPGAOptionsFrame::SetState_Controls(TFPGAOptions* options, std::string device, std::string tool) {
  FOptions = options;
  FDevice = std::move(device);
  FTool = std::move(tool);
  // Rows are built before the enabled states are computed, so that rows whose state changes get
  // ReadOnly updated.
  SetState_Advanced_Visible(true);
  SetState_Enabled();
}

// ---- Rows ----

void TFPGAOptionsFrame::ClearRows() {
  if (FOptions != nullptr)
    for (int i = 0; i < FOptions->GetOptionCount(); ++i) FOptions->GetOptionAt(i)->Data = nullptr;
  // The section map points at inspector rows, so it is cleared together with them.
  FSectionList.clear();
  Inspector->Clear();
}

void TFPGAOptionsFrame::ShowRows(bool reset) {
  ClearRows();
  if (FOptions == nullptr) return;
  for (int i = 0; i < FOptions->GetOptionCount(); ++i) {
    TFPGAOption_Abstract& option = *FOptions->GetOptionAt(i);
    // Options that do not apply, and hidden advanced ones, get no row, so their Data stays null.
    if (!FOptions->Applies(option, FDevice, FTool)) continue;
    if (!FShowedAdvancedMode && option.Advanced) continue;
    AddOptionRow(CategoryRow(option.Section), option, reset);
  }
  Inspector->FullExpand();
}

void TFPGAOptionsFrame::SetState_Advanced_Visible(bool isVisible) {
  FShowedAdvancedMode = isVisible;
  Inspector->BeginUpdate();
  ShowRows(false);
  Inspector->EndUpdate();
}

TInspectorRow& TFPGAOptionsFrame::CategoryRow(const std::string& section) {
  // Keys are upper-cased, so "Synthesis" and "SYNTHESIS" share one category, captioned as first
  // seen.
  const std::string key = text::UpperAscii(section);
  if (const auto it = FSectionList.find(key); it != FSectionList.end()) return *it->second;
  TInspectorRow& row = Inspector->AddRow(nullptr, TInspectorRowKind::Text, section);
  row.Category = true;
  FSectionList[key] = &row;
  return row;
}

void TFPGAOptionsFrame::AddOptionRow(TInspectorRow& category, TFPGAOption_Abstract& option, bool reset) {
  if (reset) {
    // Reads as (not loaded and pick kind) ? kUnspecified : default, and every reset option becomes
    // active.
    option.TemporaryValue = !option.WasLoaded && IsPickKind(option) ? kUnspecified : option.GetDefaultValue();
    option.TemporaryActive = true;
  }
  // Loaded options keep their flag; for the others, an inactive working state counts as
  // unspecified.
  if (!option.WasLoaded)
    option.TemporaryUnspecified =
        option.TemporaryActive ? text::EqualsNoCase(option.TemporaryValue, kUnspecified) : true;
  std::string display;
  if (!option.TemporaryUnspecified) display = option.GetValue();
  else display = IsPickKind(option) ? kUnspecified : option.GetDefaultValue();
  // The working value is replaced by what the row shows, so the two start equal.
  option.TemporaryValue = display;

  TInspectorRow* row;
  switch (option.Kind) {
    case eFPGAOption_Integer:
      row = &Inspector->AddRow(&category, TInspectorRowKind::Spin, option.Name);
      row->MinValue = NumberOr0(option.GetMinValue());
      row->MaxValue = NumberOr0(option.GetMaxValue());
      break;
    case eFPGAOption_Boolean:
      row = &Inspector->AddRow(&category, TInspectorRowKind::Pick, option.Name);
      // Booleans always offer these three choices, whatever their value texts are.
      row->Items = {kUnspecified, "False", "True"};
      break;
    case eFPGAOption_Enum:
      row = &Inspector->AddRow(&category, TInspectorRowKind::Pick, option.Name);
      row->Items = option_text::SplitCommaText(option.GetValues());
      row->Items.insert(row->Items.begin(), kUnspecified);
      // Enums accept only the listed values, with kUnspecified added first.
      row->ItemsOnly = true;
      break;
    default:
      row = &Inspector->AddRow(&category, TInspectorRowKind::Text, option.Name);
      break;
  }
  row->Value = display;
  // ReadOnly follows the Enabled flag from the last evaluation; SetState_Enabled updates it later.
  row->ReadOnly = !option.Enabled;
  row->Tag = &option;
  row->OnChange = [this](TInspectorRow& changed) { RowChanged(changed); };
  row->Hint = options_editing::WrappedHint(option.ToolTip);
  option.Data = row;
}

// ---- Editing ----

void TFPGAOptionsFrame::RowChanged(TInspectorRow& row) {
  TFPGAOption_Abstract* option = OptionOf(row);
  if (option == nullptr) return;
  // The inspector's editor text is taken, since the row's own Value may not be posted yet.
  option->TemporaryValue = Inspector->EditText();
  option->TemporaryUnspecified = text::EqualsNoCase(option->TemporaryValue, kUnspecified);
  option->TemporaryActive = true;
  // The owner is told before the editor posts and before the enabled states are recomputed.
  if (FChangeCallback) FChangeCallback(option);
  // A choice takes effect without leaving the row.
  if (IsPickKind(*option)) Inspector->PostEditor();
  // This change can decide other options' conditions, so every option is checked again.
  SetState_Enabled();
}

void TFPGAOptionsFrame::SetState_Enabled() {
  if (FOptions == nullptr) return;
  for (int i = 0; i < FOptions->GetOptionCount(); ++i) {
    TFPGAOption_Abstract& option = *FOptions->GetOptionAt(i);
    bool enabled = true;
    // All conditions must hold, checked in order until the first fails; an option with none is
    // enabled.
    for (const std::string& condition : option.Conditions) {
      enabled = options_editing::ConditionHolds(*FOptions, condition);
      if (!enabled) break;
    }
    // Only options whose state changed touch their row or repaint.
    if (enabled == option.Enabled) continue;
    option.Enabled = enabled;
    if (auto* row = static_cast<TInspectorRow*>(option.Data)) {
      row->ReadOnly = !enabled;
      Inspector->Invalidate();
    }
  }
}

void TFPGAOptionsFrame::SetState_Default() {
  Inspector->BeginUpdate();
  ShowRows(true);
  SetState_Enabled();
  Inspector->EndUpdate();
  // A null option tells the owner the whole set changed.
  if (FChangeCallback) FChangeCallback(nullptr);
}

void TFPGAOptionsFrame::GetState_Controls() {
  if (FOptions == nullptr) return;
  for (int i = 0; i < FOptions->GetOptionCount(); ++i) {
    TFPGAOption_Abstract& option = *FOptions->GetOptionAt(i);
    // This runs for every option, including those without a row, whose working value came from
    // LoadFromProject.
    option.TemporaryActive = !text::EqualsNoCase(option.TemporaryValue, kUnspecified);
    option.SetValue(options_editing::WorkingValue(option));
  }
}

// ---- Drawing ----

void TFPGAOptionsFrame::DrawRow(const TInspectorRow& row, widgets::TFont& font) const {
  const TFPGAOption_Abstract* option = OptionOf(row);
  if (option == nullptr) return;
  // Disabled rows are grey and not bold. Enabled rows are bold when the applied value, not the one
  // being edited, differs from the default and the option is specified.
  if (!option->Enabled) {
    font.Style &= ~static_cast<unsigned>(widgets::fsBold);
    font.Color = widgets::colors::Silver;
  } else if (option->GetValue() != option->GetDefaultValue() && !option->TemporaryUnspecified) {
    font.Style |= widgets::fsBold;
  }
}

void TFPGAOptionsFrame::InspectorDrawCaption(const TInspectorRow& row, widgets::TFont& font) const {
  DrawRow(row, font);
}

void TFPGAOptionsFrame::InspectorDrawValue(const TInspectorRow& row, widgets::TFont& font) const {
  DrawRow(row, font);
}

void TFPGAOptionsFrame::InspectorEditing(const TInspectorRow& row, bool& allow) const {
  // Category rows have no option, so allow is left as the inspector set it.
  if (const TFPGAOption_Abstract* option = OptionOf(row)) allow = option->Enabled;
}
