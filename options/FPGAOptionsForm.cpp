/*
 * Builds the option dialog's controls and keeps its two text editors in step with the option
 * frame. Edits in the frame's rows call FrameChanged, which regenerates the editors from the stage
 * only while they are synchronized; typing into an editor outside a refresh ends synchronization.
 * FCmdLineUpdating marks refreshes, so text the code assigns is not taken as typing. ApplyEdits
 * runs only after OK in ShowOptionsDialog, and it writes working values, the advanced switch and
 * the custom texts into the set.
 */
#include "options/FPGAOptionsForm.h"

#include <vector>

#include "widgets/PageControl.h"
#include "widgets/StdCtrls.h"

namespace {

constexpr int kMargin = 8;
constexpr int kFramePanelHeight = 453;
constexpr int kButtonHeight = 25;
constexpr int kWideButtonWidth = 120;
constexpr int kButtonWidth = 75;

// Sets a flag for the scope's lifetime.
class TFlagScope {
 public:
  // On destruction the flag is set to false, not to its earlier value, so a nested scope on the
  // same flag would clear it early.
  explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TFlagScope() { FFlag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

TFPGAOptionsForm::TFPGAOptionsForm(TFPGAOptions& options, TFPGAOptionsStage& flow)
    : TServerDialog("FPGAOptionsForm"), FOptions(options), FFlow(flow) {
  widgets::TFont font;
  font.Face = "Segoe UI";
  font.PixelSize = widgets::PointsToPixels(8);
  SetFont(font);
  SetClientSize(kClientWidth, kClientHeight);
  CreateControls();
  SetCaption("Options for " + FFlow.StageName());
  // The frame first shows every row, advanced ones included; the next step rebuilds the rows
  // according to the stored advanced switch.
  FAdvancedOptionsFrame->SetState_Controls(&FOptions, FFlow.DeviceName(), FFlow.VendorToolVersion());
  Check_AdvancedMode->AssignChecked(FOptions.AdvancedMode);
  FAdvancedOptionsFrame->SetState_Advanced_Visible(Check_AdvancedMode->Checked());
  // FOptionsSynchronized starts false, so with stored custom text this call returns early and the
  // reset button keeps its state from creation.
  SetOptionsSynchronized(FOptions.CustomUser_Cmd.empty() && FOptions.CustomUser_Scr.empty());
  RefreshCommandLines();
}

void TFPGAOptionsForm::CreateControls() {
  using namespace widgets;
  // Top of the bottom button row: 741 - 8 - 25 = 708.
  const int bottomRow = kClientHeight - kMargin - kButtonHeight;

  Panel_Frame = &Add<TPanel>("Panel_Frame");
  Panel_Frame->SetBevelOuter(TBevel::None);
  Panel_Frame->SetShowCaption(false);
  Panel_Frame->SetHeight(kFramePanelHeight);
  Panel_Frame->SetAlign(TAlign::Top);
  // The changed option is ignored; any change, including a reset to defaults, leads to the same
  // refresh.
  FAdvancedOptionsFrame = &Panel_Frame->Add<TFPGAOptionsFrame>([this](TFPGAOption_Abstract*) { FrameChanged(); });
  FAdvancedOptionsFrame->SetAlign(TAlign::Client);
  FAdvancedOptionsFrame->SetTabOrder(0);

  Check_AdvancedMode = &Add<TCheckBox>("Check_AdvancedMode");
  Check_AdvancedMode->SetCaption("Show Advanced Options");
  // The check box sits 12 pixels below the frame panel, at y 465.
  Check_AdvancedMode->SetBounds(kMargin, kFramePanelHeight + 12, 200, 17);
  Check_AdvancedMode->SetTabOrder(1);
  Check_AdvancedMode->OnClick = [this](TControl&) { Check_AdvancedModeClick(); };

  Button_Defaults = &Add<TButton>("Button_Defaults");
  Button_Defaults->SetCaption("&Reset To Defaults");
  Button_Defaults->SetBounds(kClientWidth - kMargin - kWideButtonWidth, kFramePanelHeight + 8, kWideButtonWidth,
                             kButtonHeight);
  Button_Defaults->SetAnchors(akTop | akRight);
  Button_Defaults->SetTabOrder(2);
  Button_Defaults->OnClick = [this](TControl&) { Button_DefaultsClick(); };

  // Pages start at 453 + 8 + 25 + 8 = 494 and are 708 - 8 - 494 = 206 high.
  const int pagesTop = kFramePanelHeight + 8 + kButtonHeight + kMargin;
  cxPageControl_UserDefined = &Add<TPageControl>("cxPageControl_UserDefined");
  cxPageControl_UserDefined->SetBounds(kMargin, pagesTop, kClientWidth - 2 * kMargin, bottomRow - kMargin - pagesTop);
  cxPageControl_UserDefined->SetAnchors(akLeft | akTop | akRight | akBottom);
  cxPageControl_UserDefined->SetTabOrder(3);
  const auto addPage = [this](const char* sheetName, const char* caption, const char* memoName, TTabSheet*& sheet,
                              TMemo*& memo) {
    sheet = &cxPageControl_UserDefined->Add<TTabSheet>(sheetName);
    sheet->SetCaption(caption);
    memo = &sheet->Add<TMemo>(memoName);
    memo->SetAlign(TAlign::Client);
    // Both editors share one editing handler, so typing in either one ends synchronization.
    memo->OnEditing = [this](TControl&, bool& allow) { Memo_Editing(allow); };
  };
  // The "Script" page holds the command editor, and "Command Line" holds the other.
  addPage("cxTabSheet_Cmd", "Script", "Memo_Cmd", cxTabSheet_Cmd, Memo_Cmd);
  addPage("cxTabSheet_Scr", "Command Line", "Memo_Scr", cxTabSheet_Scr, Memo_Scr);
  cxPageControl_UserDefined->SetActivePageIndex(0);

  ButtonResetFromOptions = &Add<TButton>("ButtonResetFromOptions");
  ButtonResetFromOptions->SetCaption("Reset From &Options");
  ButtonResetFromOptions->SetBounds(kMargin, bottomRow, kWideButtonWidth, kButtonHeight);
  ButtonResetFromOptions->SetAnchors(akLeft | akBottom);
  ButtonResetFromOptions->SetTabOrder(4);
  ButtonResetFromOptions->OnClick = [this](TControl&) { ButtonResetFromOptionsClick(); };

  Button_OK = &Add<TButton>("Button_OK");
  Button_OK->SetCaption("OK");
  // OK sits at x 566 - 2 * 83 = 400 and Cancel at 483, leaving an 8-pixel gap.
  Button_OK->SetBounds(kClientWidth - 2 * (kMargin + kButtonWidth), bottomRow, kButtonWidth, kButtonHeight);
  Button_OK->SetAnchors(akRight | akBottom);
  Button_OK->SetDefault(true);
  // OK and Cancel have no click handlers; ShowOptionsDialog acts on the modal result.
  Button_OK->SetModalResult(mrOk);
  Button_OK->SetTabOrder(5);

  Button_Cancel = &Add<TButton>("Button_Cancel");
  Button_Cancel->SetCaption("Cancel");
  Button_Cancel->SetBounds(kClientWidth - kMargin - kButtonWidth, bottomRow, kButtonWidth, kButtonHeight);
  Button_Cancel->SetAnchors(akRight | akBottom);
  Button_Cancel->SetCancel(true);
  Button_Cancel->SetModalResult(mrCancel);
  Button_Cancel->SetTabOrder(6);
}

void TFPGAOptionsForm::SetOptionsSynchronized(bool synchronized) {
  if (synchronized == FOptionsSynchronized) return;
  FOptionsSynchronized = synchronized;
  ButtonResetFromOptions->SetEnabled(!synchronized);
}

void TFPGAOptionsForm::RefreshCommandLines() {
  // A refresh started while one is already running does nothing.
  if (FCmdLineUpdating) return;
  std::vector<std::string> cmd;
  std::vector<std::string> scr;
  // readOnly starts true, so the editors stay disabled unless BuildCommandLines sets it false.
  bool readOnly = true;
  if (FFlow.BuildCommandLines(&cmd, &scr, readOnly, false)) {
    {
      // Two separate scopes are needed, because the first sets the flag back to false when it
      // ends.
      TFlagScope updating(FCmdLineUpdating);
      Memo_Cmd->AssignLines(cmd);
    }
    TFlagScope updating(FCmdLineUpdating);
    Memo_Scr->AssignLines(scr);
  }
  // Enabling runs even when BuildCommandLines fails, and in that case the editors keep their
  // earlier text.
  Memo_Cmd->SetEnabled(!readOnly);
  Memo_Scr->SetEnabled(!readOnly);
}

void TFPGAOptionsForm::FrameChanged() {
  // Once the person has typed, row edits no longer overwrite the editors.
  if (FOptionsSynchronized) RefreshCommandLines();
}

void TFPGAOptionsForm::Memo_Editing(bool& allow) {
  allow = true;
  // Editing is always allowed; its only effect is to end synchronization, unless the code itself
  // is filling the editor.
  if (!FCmdLineUpdating) SetOptionsSynchronized(false);
}

void TFPGAOptionsForm::ButtonResetFromOptionsClick() {
  // The custom texts are cleared in the set at once, so Cancel does not bring them back.
  FOptions.CustomUser_Cmd.clear();
  FOptions.CustomUser_Scr.clear();
  SetOptionsSynchronized(true);
  RefreshCommandLines();
}

// The frame's reset calls the change callback, which refreshes the editors.
void TFPGAOptionsForm::Button_DefaultsClick() { FAdvancedOptionsFrame->SetState_Default(); }

void TFPGAOptionsForm::Check_AdvancedModeClick() {
  // Only changes which rows are shown; the set's AdvancedMode is written only by ApplyEdits.
  FAdvancedOptionsFrame->SetState_Advanced_Visible(Check_AdvancedMode->Checked());
}

void TFPGAOptionsForm::ApplyEdits() {
  // Working values are copied into the values first.
  FAdvancedOptionsFrame->GetState_Controls();
  FOptions.AdvancedMode = Check_AdvancedMode->Checked();
  // While synchronized, empty custom texts leave the generated text in use.
  if (FOptionsSynchronized) {
    FOptions.CustomUser_Cmd.clear();
    FOptions.CustomUser_Scr.clear();
  } else {
    FOptions.CustomUser_Cmd = Memo_Cmd->Text();
    FOptions.CustomUser_Scr = Memo_Scr->Text();
  }
}

bool ShowOptionsDialog(TFPGAOptions& options, TFPGAOptionsStage& stage) {
  TFPGAOptionsForm form(options, stage);
  // Any result other than OK returns without applying the edits.
  if (form.ShowModal() != widgets::mrOk) return false;
  form.ApplyEdits();
  return true;
}
