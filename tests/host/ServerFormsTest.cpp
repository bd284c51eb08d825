/*
 * Checks TFormWithHelp, which maps a control to a help topic built as prefix.Dlg, the form name
 * and the names of the controls down to it, and opens that topic's document through the shell on a
 * plain F1, and TServerDialog, a dialog owned by the host's main window. FormHelp sets up the help
 * prefix and topic documents in the simulated client API. F1 with a modifier is offered to the
 * host's shortcut handling instead, and the automation call "help" follows the form's FHandleHelp
 * and FIgnoreWhatsThis flags.
 */
#include <gtest/gtest.h>

#include "host/ServerForms.h"
#include "host/contract/Client.h"
#include "host/contract/HostManagers.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"

using testing_support::LoggedCall;

namespace {

// A form with a named panel holding a named button and a control without a name.
class THelpForm : public TFormWithHelp {
 public:
  THelpForm() : TFormWithHelp("FormName") {
    auto& panel = Add<widgets::TControl>("Panel1");
    Button = &panel.Add<widgets::TControl>("Button1");
    Unnamed = &panel.Add<widgets::TControl>("");
    // Only Button can take focus by default; Unnamed gets a tab stop only where a test sets one.
    Button->SetTabStop(true);
    Show();
  }
  widgets::TControl* Button;
  widgets::TControl* Unnamed;
};

}  // namespace

class FormHelp : public testing_support::THostTest {
 protected:
  FormHelp() {
    // Only the button's topic and the form's topic have documents; the unnamed control's topic has
    // none.
    Host.ClientAPI().SetHelpPrefix("prefix");
    Host.ClientAPI().AddHelpDocument("prefix.Dlg.FormName.Panel1.Button1", "button.html");
    Host.ClientAPI().AddHelpDocument("prefix.Dlg.FormName", "form.html");
  }
  THelpForm Form;
};

TEST_F(FormHelp, TheTopicNamesTheFormAndTheControlsPath) {
  EXPECT_EQ(Form.HelpTopic(Form.Button), "prefix.Dlg.FormName.Panel1.Button1");
  EXPECT_EQ(Form.HelpTopic(Form.Unnamed), "prefix.Dlg.FormName.Panel1.Control");  // class name less its "T"
  EXPECT_EQ(Form.HelpTopic(&Form), "prefix.Dlg.FormName");
  EXPECT_EQ(Form.HelpTopic(nullptr), "prefix.Dlg.FormName");
}

TEST_F(FormHelp, PlainF1OpensTheDocumentOfTheActiveControl) {
  Form.Button->SetFocus();
  Form.PressKey(widgets::keys::F1);
  EXPECT_EQ(Host.Shell().OpenedDocuments(), std::vector<std::string>{"button.html"});
  const std::vector<THostEvent> asked = Host.Log().Calls("ClientAPI", ClientAPIId::HelpDocument);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Args, std::vector<std::string>{"prefix.Dlg.FormName.Panel1.Button1"});
  EXPECT_EQ(Host.Log().Lines({"Shell"}), std::vector<std::string>{"Shell.0(\"open\", \"button.html\")"});
}

TEST_F(FormHelp, HelpRequestsFollowTheFormsFlags) {
  struct TCase {
    const char* Name;
    bool HandleHelp;
    bool IgnoreWhatsThis;
    std::vector<std::string> Opened;
  };
  const TCase cases[] = {
      {"help handled", true, false, {"button.html"}},
      {"what's-this ignored", true, true, {}},
      {"help not handled", false, false, {}},
  };
  for (const TCase& c : cases) {
    THelpForm form;
    form.FHandleHelp = c.HandleHelp;
    form.FIgnoreWhatsThis = c.IgnoreWhatsThis;
    const std::size_t before = Host.Shell().OpenedDocuments().size();
    // Automate reports the request as taken even when nothing opens; only the documents opened by
    // this case are compared.
    EXPECT_TRUE(form.Automate("help", "Button1")) << c.Name;
    const std::vector<std::string> opened(Host.Shell().OpenedDocuments().begin() + static_cast<std::ptrdiff_t>(before),
                                          Host.Shell().OpenedDocuments().end());
    EXPECT_EQ(opened, c.Opened) << c.Name;
  }
  EXPECT_THROW(Form.Automate("help", "NoSuchControl"), std::invalid_argument);
}

TEST_F(FormHelp, ATopicWithoutADocumentOpensNothing) {
  // Unnamed's topic ends in "Control" and has no document, so F1 finds nothing to open.
  Form.Unnamed->SetTabStop(true);
  Form.Unnamed->SetFocus();
  Form.PressKey(widgets::keys::F1);
  EXPECT_TRUE(Host.Shell().OpenedDocuments().empty());
}

TEST_F(FormHelp, F1WithAModifierGoesToTheHostsShortcuts) {
  struct TCase {
    unsigned Shift;
    bool HostTakesIt;
    const char* Arguments;
  };
  const TCase cases[] = {
      {widgets::ssShift, true, "112, false, false, true"},
      {widgets::ssCtrl | widgets::ssAlt, true, "112, true, true, false"},
      {widgets::ssAlt, false, "112, true, false, false"},
  };
  // The log is cleared per case so each compares only its own calls; Shortcut follows
  // IsShortcutKey only when the host answers that the key is one.
  for (const TCase& c : cases) {
    Host.Log().Clear();
    Host.GUIManager().SetShortcutAnswer(c.HostTakesIt);
    Form.PressKey(widgets::keys::F1, c.Shift);
    std::vector<std::string> expected{LoggedCall("GUIManager", GUIManagerId::IsShortcutKey, c.Arguments)};
    if (c.HostTakesIt) expected.push_back(LoggedCall("GUIManager", GUIManagerId::Shortcut));
    EXPECT_EQ(Host.Log().Lines({"GUIManager"}), expected) << c.Arguments;
  }
  // F1 with a modifier never opens help, whichever answer the host gives.
  EXPECT_TRUE(Host.Shell().OpenedDocuments().empty());
}

class ServerDialogs : public testing_support::THostTest {};

TEST_F(ServerDialogs, TheHostsMainWindowOwnsTheDialog) {
  TServerDialog dialog("Dialog");
  // The owner is the simulated client's main window handle.
  EXPECT_EQ(dialog.OwnerWindow(), TSimClient::kSimMainWindowHandle);
  EXPECT_EQ(dialog.FormBorderStyle(), widgets::TFormBorderStyle::Dialog);
  EXPECT_EQ(dialog.Color(), widgets::colors::BtnFace);
  EXPECT_FALSE(dialog.ResizingFrame());
  TServerDialog sizeable("Sizeable", true);
  EXPECT_EQ(sizeable.FormBorderStyle(), widgets::TFormBorderStyle::Dialog);
  EXPECT_TRUE(sizeable.ResizingFrame());
}

TEST_F(ServerDialogs, TheFirstShowingCentresTheDialogOnTheActiveMonitorAndLaterOnesLeaveIt) {
  Host.Shell().SetWorkArea({1920, 0, 1600, 1000});
  TServerDialog dialog("Dialog");
  dialog.SetClientSize(400, 300);
  const int width = dialog.Width();
  const int height = dialog.Height();
  // The queued action runs inside the modal loop and ends it with mrOk.
  Host.QueueAction([&] { dialog.SetModalResult(widgets::mrOk); });
  EXPECT_EQ(dialog.ShowModal(), widgets::mrOk);
  // Centred in a work area 1600 wide starting at x 1920: 1920 plus half of what is left of 1600
  // after the dialog's width.
  EXPECT_EQ(dialog.Left(), 1920 + (1600 - width) / 2);
  EXPECT_EQ(dialog.Top(), (1000 - height) / 2);
  // Moving it before the second showing checks that only the first showing centres it.
  dialog.SetBounds(10, 10, width, height);
  Host.QueueAction([&] { dialog.Close(); });
  // Closing without a modal result gives mrCancel, and the position set before is kept.
  EXPECT_EQ(dialog.ShowModal(), widgets::mrCancel);
  EXPECT_EQ(dialog.Left(), 10);
  EXPECT_EQ(dialog.Top(), 10);
}
