// The options dialog driven through its controls: the live tool text in the two editors, the
// person's own text taking over and the reset from options, the advanced switch, OK and Cancel
// through the modal pump, and the picture of the dialog.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "options/FPGAOptionsForm.h"
#include "options/OptionText.h"
#include "support/HostFixture.h"
#include "widgets/PageControl.h"
#include "widgets/StdCtrls.h"
#include "widgets/SvgCanvas.h"

namespace {

using Strings = std::vector<std::string>;

// The stage as the dialog sees it: its text comes from the set (or the person's own text), as
// a vendor stage makes it.
class TStageStandIn : public TFPGAOptionsStage {
 public:
  explicit TStageStandIn(TFPGAOptions& options) : FOptions(options) {}
  std::string StageName() override { return "Bitgen"; }
  std::string VendorToolVersion() override { return "14.7"; }
  std::string DeviceName() override { return ""; }
  // Fills each side it is given a vector for and returns true if either side produced text.
  // ReadOnly is passed straight out, so a test can make the dialog treat the tool text as not
  // editable.
  bool BuildCommandLines(Strings* cmd, Strings* scr, bool& readOnly, bool replaceMacros) override {
    // The flag is sticky: once any call asks for macro replacement it stays true, so one check
    // after the dialog opens covers every call made so far.
    MacrosReplaced = MacrosReplaced || replaceMacros;
    bool produced = false;
    // Side is written before the "|| produced" so it always runs; the other order would skip
    // filling the script side once the command side had produced text.
    if (cmd != nullptr) produced = Side(true, *cmd) || produced;
    if (scr != nullptr) produced = Side(false, *scr) || produced;
    readOnly = ReadOnly;
    return produced;
  }
  bool ReadOnly = false;
  bool MacrosReplaced = false;

 private:
  // The person's own text wins over the generated lines. A non-empty custom text is split into
  // lines and reported as produced; otherwise the set generates the lines and its result decides
  // the return value.
  bool Side(bool isCmd, Strings& lines) {
    const std::string& custom = isCmd ? FOptions.CustomUser_Cmd : FOptions.CustomUser_Scr;
    if (!custom.empty()) {
      lines = option_text::SplitLines(custom);
      return true;
    }
    return FOptions.GetLines(isCmd, lines, "", "");
  }
  TFPGAOptions& FOptions;
};

// Builds one set: a head for each side, a Compress boolean that adds "-g Compress" only when True,
// an advanced Debug boolean, and a start-up clock enum whose command fills in the clock's value
// and has an empty first field.
class OptionsDialogTest : public testing_support::THostTest {
 protected:
  OptionsDialogTest() {
    Options.Commands_Head = "-w";
    Options.Script_Head = "-intstyle ise -f .ReplaceBaseName_bitgen.ut";
    Compress = Options.AddBooleanOption("General", "Compress", "Compress", "False", "");
    Compress->Commands.emplace_back("True", "-g Compress", false);
    Debug = Options.AddBooleanOption("Debugging", "Debug Bitstream", "DebugBitstream", "False", "");
    Debug->Advanced = true;
    Clock = Options.AddEnumOption("Startup Options", "FPGA Start-Up Clock", "StartupClk", "Cclk", "Cclk,JtagClk,UserClk");
    Clock->Commands.emplace_back("", "-g StartupClk:$StartupClk.Value", true);
    // Copies each option's value into its working value, so the working values the dialog edits
    // start equal to the current values.
    for (int i = 0; i < Options.GetOptionCount(); ++i)
      Options.GetOptionAt(i)->TemporaryValue = Options.GetOptionAt(i)->GetValue();
  }

  // Members initialize in declaration order, so Options exists before Stage binds its reference to
  // it.
  TFPGAOptions Options{"", ""};
  TFPGAOption_Boolean* Compress;
  TFPGAOption_Boolean* Debug;
  TFPGAOption_Enum* Clock;
  TStageStandIn Stage{Options};
};

// A shown dialog, acted on as the desktop does.
class ShownOptionsDialogTest : public OptionsDialogTest {
 protected:
  // Form is built after Options and Stage and shown at once, so Act always finds it as the top
  // window.
  ShownOptionsDialogTest() : Form(Options, Stage) { Form.Show(); }
  // The second argument picks the window whose caption starts "Options for ", which matches the
  // caption "Options for Bitgen".
  void Act(const std::string& command) { Host.ActOnTopWindow(command, "Options for "); }
  std::string MemoCmd() const { return Form.Memo_Cmd->Text(); }

  TFPGAOptionsForm Form;
};

TEST_F(ShownOptionsDialogTest, TheEditorsShowTheStagesTextWithMacrosAsWritten) {
  EXPECT_EQ(Form.Caption(), "Options for Bitgen");
  // Every generated line ends in "\r\n". Compress at its default False adds no line, while the
  // clock's command gives a line at its default Cclk. The script head's .ReplaceBaseName text
  // stays exactly as written.
  EXPECT_EQ(MemoCmd(), "-w\r\n-g StartupClk:Cclk\r\n");
  EXPECT_EQ(Form.Memo_Scr->Text(), "-intstyle ise -f .ReplaceBaseName_bitgen.ut\r\n");
  EXPECT_FALSE(Stage.MacrosReplaced);
  EXPECT_TRUE(Form.OptionsSynchronized());
  EXPECT_FALSE(Form.ButtonResetFromOptions->Enabled());
  EXPECT_TRUE(Form.Memo_Cmd->Enabled());
}

TEST_F(ShownOptionsDialogTest, ARowEditChangesTheToolTextAtOnce) {
  // Each row edit regenerates the command editor at once. Lines follow option order, so Compress's
  // line comes before the clock's line.
  Act("Inspector set FPGA Start-Up Clock=JtagClk");
  EXPECT_EQ(MemoCmd(), "-w\r\n-g StartupClk:JtagClk\r\n");
  Act("Inspector set Compress=True");
  EXPECT_EQ(MemoCmd(), "-w\r\n-g Compress\r\n-g StartupClk:JtagClk\r\n");
  // The defaults button puts both rows back to their defaults: the Compress line goes away and the
  // clock returns to Cclk.
  Act("Button_Defaults click");
  EXPECT_EQ(MemoCmd(), "-w\r\n-g StartupClk:Cclk\r\n");
}

TEST_F(ShownOptionsDialogTest, TypingIntoAnEditorStopsRowEditsFromChangingItUntilResetFromOptions) {
  // The "\\n" reaches Act as a backslash and an n and lands in the editor as "\r\n". No break is
  // added at the end, as the check below shows.
  Act("Memo_Cmd text -w\\n-g Compress:Yes");
  EXPECT_FALSE(Form.OptionsSynchronized());
  EXPECT_TRUE(Form.ButtonResetFromOptions->Enabled());
  Act("Inspector set FPGA Start-Up Clock=UserClk");
  EXPECT_EQ(MemoCmd(), "-w\r\n-g Compress:Yes");
  // Set directly on the options so the check below shows that the reset clears the stored custom
  // text as well as the editor.
  Options.CustomUser_Cmd = "kept from the project";
  Act("ButtonResetFromOptions click");
  EXPECT_TRUE(Options.CustomUser_Cmd.empty());
  EXPECT_TRUE(Form.OptionsSynchronized());
  EXPECT_FALSE(Form.ButtonResetFromOptions->Enabled());
  // The regenerated text includes UserClk, so the row pick made while the editor was
  // unsynchronized was kept and only its display was held back.
  EXPECT_EQ(MemoCmd(), "-w\r\n-g StartupClk:UserClk\r\n");
}

TEST_F(ShownOptionsDialogTest, TheAdvancedSwitchShowsAndHidesTheAdvancedRows) {
  EXPECT_FALSE(Form.Check_AdvancedMode->Checked());
  EXPECT_EQ(Form.FAdvancedOptionsFrame->Inspector->FindRow("Debug Bitstream"), nullptr);
  Act("Check_AdvancedMode check on");
  EXPECT_NE(Form.FAdvancedOptionsFrame->Inspector->FindRow("Debug Bitstream"), nullptr);
  Act("Check_AdvancedMode check off");
  EXPECT_EQ(Form.FAdvancedOptionsFrame->Inspector->FindRow("Debug Bitstream"), nullptr);
}

// The dialog is constructed but never shown, which shows that the editor state, the
// synchronization and the advanced switch are all set up by the constructor. Custom script text
// alone is enough to start the dialog unsynchronized.
TEST_F(OptionsDialogTest, ReadOnlyToolTextDisablesBothEditorsAndCustomTextStartsUnsynchronized) {
  Stage.ReadOnly = true;
  Options.CustomUser_Scr = "-my switches\r\n";
  Options.AdvancedMode = true;
  TFPGAOptionsForm form(Options, Stage);
  EXPECT_FALSE(form.Memo_Cmd->Enabled());
  EXPECT_FALSE(form.Memo_Scr->Enabled());
  EXPECT_FALSE(form.OptionsSynchronized());
  EXPECT_TRUE(form.ButtonResetFromOptions->Enabled());
  EXPECT_EQ(form.Memo_Scr->Text(), "-my switches\r\n");
  EXPECT_TRUE(form.Check_AdvancedMode->Checked());
  EXPECT_NE(form.FAdvancedOptionsFrame->Inspector->FindRow("Debug Bitstream"), nullptr);
}

// The modal run: the person's actions are queued before the dialog opens and arrive through
// the host's message pump.
TEST_F(OptionsDialogTest, OkAppliesTheRowsTheAdvancedSwitchAndThePersonsOwnText) {
  for (const char* action : {"Inspector set Compress=True", "Check_AdvancedMode check on", "Memo_Cmd text -w\\n-g x",
                             "Button_OK click"})
    Host.QueueAction([this, command = std::string(action)] { Host.ActOnTopWindow(command, "Options for "); });
  // The queued actions run in order inside the modal loop, and OK makes the call return true and
  // closes the window.
  EXPECT_TRUE(ShowOptionsDialog(Options, Stage));
  EXPECT_TRUE(Host.Windows().empty());
  EXPECT_EQ(Compress->GetValue(), "True");
  EXPECT_TRUE(Compress->IsSpecified());
  // The clock was never touched, so its working value never became active.
  EXPECT_FALSE(Clock->TemporaryActive);  // still unspecified
  EXPECT_TRUE(Options.AdvancedMode);
  // On OK the command editor's text becomes the stored custom text, with its "\n" turned into
  // "\r\n". The untouched script editor's generated text is stored as custom text too.
  EXPECT_EQ(Options.CustomUser_Cmd, "-w\r\n-g x");
  EXPECT_EQ(Options.CustomUser_Scr, "-intstyle ise -f .ReplaceBaseName_bitgen.ut\r\n");
}

// Cancel makes the call return false and leaves AdvancedMode as it was. The working value picked
// in the dialog survives, and GetValue still reports it.
TEST_F(OptionsDialogTest, CancelLeavesTheValuesButKeepsTheWorkingValues) {
  Host.QueueAction([this] { Host.ActOnTopWindow("Inspector set FPGA Start-Up Clock=JtagClk", "Options for "); });
  Host.QueueAction([this] { Host.ActOnTopWindow("Button_Cancel click", "Options for "); });
  EXPECT_FALSE(ShowOptionsDialog(Options, Stage));
  EXPECT_EQ(Clock->TemporaryValue, "JtagClk");
  EXPECT_EQ(Clock->GetValue(), "JtagClk");  // the working value stays in force
  EXPECT_FALSE(Options.AdvancedMode);
  EXPECT_EQ(Clock->Data, nullptr);  // the dialog's rows are gone
}

TEST_F(OptionsDialogTest, ADialogNobodyAnswersIsCancelled) {
  // Nothing is queued, so the modal run ends only through the idle limit. That ending counts as a
  // cancel and still closes the window.
  Host.SetIdleModalLimit(5);
  EXPECT_FALSE(ShowOptionsDialog(Options, Stage));
  EXPECT_TRUE(Host.Windows().empty());
}

// ---- The picture ----


class OptionsDialogPictureTest : public ShownOptionsDialogTest {
 protected:
  // Renders the shown form and parses the result. EXPECT_TRUE is used because a constructor cannot
  // use ASSERT; a parse failure is recorded and the test body still runs.
  OptionsDialogPictureTest() { EXPECT_TRUE(Svg.load_string(widgets::RenderSvg(Form).c_str())); }
  pugi::xml_node Control(const std::string& name) const {
    // Each control is drawn as an svg element carrying its name in data-name. A missing control
    // yields an empty node, which converts to false.
    return Svg.select_node(("//svg[@data-name='" + name + "']").c_str()).node();
  }
  Strings Texts(const std::string& name) const {
    Strings texts;
    // Collects the content of every text element under the control, in document order. A missing
    // control gives an empty list.
    for (const pugi::xpath_node& t : Control(name).select_nodes(".//text")) texts.emplace_back(t.node().child_value());
    return texts;
  }
  static bool Has(const Strings& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  pugi::xml_document Svg;
};

TEST_F(OptionsDialogPictureTest, TheDialogIs566By741WithItsControlsInPlace) {
  const pugi::xml_node root = Svg.child("svg");
  EXPECT_EQ(root.attribute("width").as_int(), Form.Width());
  EXPECT_EQ(Form.ClientWidth(), 566);
  EXPECT_EQ(Form.ClientHeight(), 741);
  const pugi::xml_node form = Control("FPGAOptionsForm");
  ASSERT_TRUE(form);
  EXPECT_EQ(form.attribute("data-caption").as_string(), std::string("Options for Bitgen"));
  const int clientTop = Form.ClientOrigin().Y;
  const pugi::xml_node panel = Control("Panel_Frame");
  ASSERT_TRUE(panel);
  // The rows panel starts at the top of the client area and is 453 high, the same client size the
  // frame tests use.
  EXPECT_EQ(panel.attribute("y").as_int(), clientTop);
  EXPECT_EQ(panel.attribute("width").as_int(), 566);
  EXPECT_EQ(panel.attribute("height").as_int(), 453);
  // Below the rows: the switch and the defaults button, the pages, then the buttons at the bottom.
  const int pagesTop = Control("cxPageControl_UserDefined").attribute("y").as_int();
  // The switch lies below the panel's bottom edge at clientTop + 453, and the defaults button lies
  // above the pages.
  EXPECT_GT(Control("Check_AdvancedMode").attribute("y").as_int(), clientTop + 453);
  EXPECT_LT(Control("Button_Defaults").attribute("y").as_int(), pagesTop);
  const pugi::xml_node ok = Control("Button_OK");
  const pugi::xml_node cancel = Control("Button_Cancel");
  // OK's bottom edge is 8 above the client bottom, at clientTop + 741 - 8. Cancel's right edge is
  // likewise 8 in from the client's right side.
  EXPECT_EQ(ok.attribute("y").as_int() + ok.attribute("height").as_int(), clientTop + 741 - 8);
  EXPECT_LT(ok.attribute("x").as_int(), cancel.attribute("x").as_int());
  EXPECT_EQ(cancel.attribute("x").as_int() + cancel.attribute("width").as_int(), Form.ClientOrigin().X + 566 - 8);
  EXPECT_EQ(Control("ButtonResetFromOptions").attribute("data-caption").as_string(), std::string("Reset From &Options"));
  // The reset button is drawn disabled because a freshly shown dialog is synchronized with the
  // options.
  EXPECT_EQ(Control("ButtonResetFromOptions").attribute("data-enabled").as_string(), std::string("false"));
}

TEST_F(OptionsDialogPictureTest, ThePictureShowsTheRowsTheTabsAndTheGeneratedText) {
  const Strings rows = Texts("Inspector");
  for (const char* text : {"General", "Compress", "Unspecified", "Startup Options", "FPGA Start-Up Clock"})
    EXPECT_TRUE(Has(rows, text)) << text;
  const Strings pages = Texts("cxPageControl_UserDefined");
  EXPECT_TRUE(Has(pages, "Script"));
  EXPECT_TRUE(Has(pages, "Command Line"));
  const Strings script = Texts("Memo_Cmd");
  EXPECT_TRUE(Has(script, "-w"));
  EXPECT_TRUE(Has(script, "-g StartupClk:Cclk"));
  // Only controls on the visible page are drawn, so the script editor has no element.
  EXPECT_FALSE(Control("Memo_Scr"));  // on the page that is not showing
}

TEST_F(ShownOptionsDialogTest, TheStateDumpListsTheRowsWithTheirDrawing) {
  Act("Inspector set FPGA Start-Up Clock=JtagClk");
  // The "state" command returns a text dump of the dialog instead of acting on a control.
  const std::string state = Host.ActOnTopWindow("state", "Options for ");
  // A row whose working value differs from its default is listed with "bold". The unspecified
  // Compress row ends with ";" and has no bold marker. Memo text in the dump escapes its line
  // breaks as "\n".
  EXPECT_NE(state.find("row \"FPGA Start-Up Clock\"=\"JtagClk\" bold"), std::string::npos) << state;
  EXPECT_NE(state.find("row \"Compress\"=\"Unspecified\";"), std::string::npos) << state;
  EXPECT_NE(state.find("TMemo Memo_Cmd text=\"-w\\n-g StartupClk:JtagClk\\n\""), std::string::npos) << state;
}

}  // namespace
