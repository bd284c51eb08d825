// TFPGAOptionsFrame: the rows of an option set in a property inspector, one category row per
// section and one row per option that applies to the device and tool version. Every edit lands
// in the options' working fields (TemporaryValue, TemporaryActive, TemporaryUnspecified);
// GetState_Controls turns them into values.
//
// Boolean and Enum options are pick rows whose first item is "Unspecified": an option without a
// value in the project shows it and stays unspecified. Options whose conditions (option_if) do
// not hold are read-only and drawn in silver; options whose value differs from the default are
// drawn in bold.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "options/FPGAOptions.h"
#include "widgets/PropertyInspector.h"

class TFPGAOptionsFrame : public widgets::TControl {
 public:
  // Called with the option after each row edit, with none after a reset to defaults.
  using TChangeCallback = std::function<void(TFPGAOption_Abstract* option)>;

  TFPGAOptionsFrame(widgets::TControl* owner, TChangeCallback onChange);
  // The options outlive the frame: none of them keeps referring to a row.
  ~TFPGAOptionsFrame() override;
  std::string_view ClassName() const override { return "TFPGAOptionsFrame"; }

  void SetState_Controls(TFPGAOptions* options, std::string device, std::string tool);
  // Shows the rows again, with or without the advanced options.
  void SetState_Advanced_Visible(bool isVisible);
  // Enables each option whose conditions hold; the rows follow.
  void SetState_Enabled();
  // Resets the shown options' working values to their defaults.
  void SetState_Default();
  // Turns every option's working value into its value (the OK path).
  void GetState_Controls();

  void InspectorDrawCaption(const widgets::TInspectorRow& row, widgets::TFont& font) const;
  void InspectorDrawValue(const widgets::TInspectorRow& row, widgets::TFont& font) const;
  void InspectorEditing(const widgets::TInspectorRow& row, bool& allow) const;
  // The change handler of every option row.
  void RowChanged(widgets::TInspectorRow& row);

  bool ShowedAdvancedMode() const { return FShowedAdvancedMode; }
  TFPGAOptions* Options() const { return FOptions; }

  widgets::TPropertyInspector* Inspector;

  static constexpr int kDividerPos = 275;
  static constexpr const char* kUnspecified = "Unspecified";

 protected:
  // The frame paints no background of its own: its parent shows through.
  void PaintSelf(widgets::TCanvas&) override {}

 private:
  void ClearRows();
  void ShowRows(bool reset);
  widgets::TInspectorRow& CategoryRow(const std::string& section);
  void AddOptionRow(widgets::TInspectorRow& category, TFPGAOption_Abstract& option, bool reset);
  void DrawRow(const widgets::TInspectorRow& row, widgets::TFont& font) const;

  std::string FDevice;
  std::string FTool;
  TFPGAOptions* FOptions = nullptr;
  bool FShowedAdvancedMode = false;
  std::map<std::string, widgets::TInspectorRow*> FSectionList;  // upper-case section -> category row
  TChangeCallback FChangeCallback;
};

namespace options_editing {

// The value an option is being edited to: its TemporaryValue, or its default while that reads
// "Unspecified".
std::string WorkingValue(const TFPGAOption_Abstract& option);

// Whether one option_if condition holds in the set: "Name=Value" while the option called Name
// has the working value Value, "Name!=Value" while it has another (both without regard to
// case). A condition without either sign, or naming no option of the set, does not hold.
bool ConditionHolds(const TFPGAOptions& options, std::string_view condition);

// A tooltip as the row's hint: a line breaks (CR LF) after the first blank or tab that follows
// its 81st character.
std::string WrappedHint(std::string_view tooltip);

}  // namespace options_editing
