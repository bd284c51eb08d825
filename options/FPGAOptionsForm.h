// TFPGAOptionsForm: the modal dialog in which a person edits a stage's option set and sees,
// live, the command-file text ("Script") and the command-line text ("Command Line") the stage
// would make of it. Once the person types into either editor, the text stands for itself: row
// edits no longer replace it until "Reset From &Options" brings the generated text back.
//
//   if (ShowOptionsDialog(stage.Options, stage)) stage.Options.SaveToProject(project, section);
#pragma once

#include <string>

#include "host/ServerForms.h"
#include "options/FPGAOptions.h"
#include "options/FPGAOptionsFrame.h"
#include "options/FPGAOptionsStage.h"

namespace widgets {
class TButton;
class TCheckBox;
class TMemo;
class TPageControl;
class TPanel;
class TTabSheet;
}  // namespace widgets

class TFPGAOptionsForm : public TServerDialog {
 public:
  TFPGAOptionsForm(TFPGAOptions& options, TFPGAOptionsStage& flow);
  std::string_view ClassName() const override { return "TFPGAOptionsForm"; }

  // The editors show the generated text (not the person's own); Reset From Options is enabled
  // exactly when they do not.
  bool OptionsSynchronized() const { return FOptionsSynchronized; }
  void SetOptionsSynchronized(bool synchronized);
  // Fills the editors with the stage's text, macros as written.
  void RefreshCommandLines();
  // What OK applies: the working values become values, the advanced switch and the person's own
  // texts (none while synchronized) go into the set.
  void ApplyEdits();

  void Check_AdvancedModeClick();
  void Button_DefaultsClick();
  void ButtonResetFromOptionsClick();
  void Memo_Editing(bool& allow);

  widgets::TPanel* Panel_Frame;
  widgets::TCheckBox* Check_AdvancedMode;
  widgets::TButton* Button_Defaults;
  widgets::TPageControl* cxPageControl_UserDefined;
  widgets::TTabSheet* cxTabSheet_Cmd;
  widgets::TMemo* Memo_Cmd;
  widgets::TTabSheet* cxTabSheet_Scr;
  widgets::TMemo* Memo_Scr;
  widgets::TButton* ButtonResetFromOptions;
  widgets::TButton* Button_OK;
  widgets::TButton* Button_Cancel;
  TFPGAOptionsFrame* FAdvancedOptionsFrame;

  static constexpr int kClientWidth = 566;
  static constexpr int kClientHeight = 741;

 private:
  void CreateControls();
  void FrameChanged();

  TFPGAOptions& FOptions;
  TFPGAOptionsStage& FFlow;
  bool FOptionsSynchronized = false;
  bool FCmdLineUpdating = false;
};

// Shows the options dialog of `stage` for `options` modally; on OK applies the edits and
// answers true, on Cancel answers false (the working values edited stay in the options).
bool ShowOptionsDialog(TFPGAOptions& options, TFPGAOptionsStage& stage);
