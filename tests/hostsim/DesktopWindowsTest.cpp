// The desktop's view of the plug-in's windows: a shown form is listed, a person's actions reach
// its controls by name, and a modal form runs until a queued action (or an idle person) ends it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <stdexcept>
#include <string>

#include "support/HostFixture.h"
#include "widgets/Form.h"

namespace {

// A control with no behaviour beyond its class name, which the desktop puts into action errors
// ("ClickCounter Target does not take ...") and into the "state" text.
class ClickCounter : public widgets::TControl {
 public:
  using widgets::TControl::TControl;
  std::string_view ClassName() const override { return "ClickCounter"; }
};

// Each test starts with one form that is built but not shown. The form has a single control named
// Target, and each click on it adds one to Clicks.
class DesktopWindows : public testing_support::THostTest {
 protected:
  DesktopWindows() {
    Form.SetCaption("Options for Bitgen");
    Form.SetClientSize(200, 100);
    // The name given here is the one that desktop actions address, as in "Target click".
    Target = &Form.Add<ClickCounter>("Target");
    // The svg test checks these bounds: x 10 is shifted by the form's client origin in the
    // picture, and width 50 is not.
    Target->SetBounds(10, 20, 50, 30);
    // The modal test replaces this handler so that a click closes the form instead of counting.
    Target->OnClick = [this](widgets::TControl&) { ++Clicks; };
  }
  widgets::TForm Form{"Dialog"};
  ClickCounter* Target = nullptr;
  int Clicks = 0;
};

TEST_F(DesktopWindows, AShownFormIsListedUntilHidden) {
  EXPECT_TRUE(Host.Windows().empty());
  Form.Show();
  ASSERT_EQ(Host.Windows().size(), 1u);
  EXPECT_EQ(Host.Windows()[0].Caption, "Options for Bitgen");
  EXPECT_FALSE(Host.Windows()[0].Modal);
  // The listing reads the caption as it is now, so a caption changed after Show is what TopWindow
  // reports.
  Form.SetCaption("Options for MAP");
  EXPECT_EQ(Host.TopWindow()->Caption, "Options for MAP");
  Form.Hide();
  EXPECT_TRUE(Host.Windows().empty());
}

TEST_F(DesktopWindows, ActionsReachControlsByNameAndFailLoudly) {
  Form.Show();
  // An action is the control's name, then what to do with it.
  Host.ActOnTopWindow("Target click");
  EXPECT_EQ(Clicks, 1);

  struct Case {
    const char* Command;
    const char* Error;
  };
  // Each case is a malformed or unknown command, paired with the exact message its
  // std::runtime_error must carry.
  const Case cases[] = {
      {"Missing click", "the form has no control Missing"},
      {"Target fly", "ClickCounter Target does not take \"fly\""},
      {"Target", "no action given for Target"},
  };
  for (const Case& c : cases) {
    try {
      Host.ActOnTopWindow(c.Command);
      // This is reached only when the command returned without throwing.
      ADD_FAILURE() << c.Command << " did not fail";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.Error) << c.Command;
    }
  }
  // A disabled control refuses a click with an error, and Clicks stays at one.
  Target->SetEnabled(false);
  EXPECT_THROW(Host.ActOnTopWindow("Target click"), std::runtime_error);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(DesktopWindows, ThePictureAndTheStateComeBackAsText) {
  Form.Show();
  pugi::xml_document svg;
  // The "svg" action returns the window's picture as SVG text, and each control appears as a
  // nested svg element tagged with data-name.
  ASSERT_TRUE(svg.load_string(Host.ActOnTopWindow("svg").c_str()));
  const pugi::xml_node target = svg.select_node("//svg[@data-name='Target']").node();
  ASSERT_TRUE(target);
  EXPECT_EQ(target.attribute("x").as_int(), 10 + Form.ClientOrigin().X);
  EXPECT_EQ(target.attribute("width").as_int(), 50);
  // The "state" text lists the control as its class and name on a line of its own, indented by two
  // spaces.
  EXPECT_NE(Host.ActOnTopWindow("state").find("\n  ClickCounter Target\n"), std::string::npos);
}

TEST_F(DesktopWindows, AModalFormRunsUntilAQueuedActionEndsIt) {
  Target->OnClick = [this](widgets::TControl&) { Form.SetModalResult(widgets::mrOk); };
  // The queued action runs only when the pump inside ShowModal's callback runs, so by then the
  // form is listed as modal.
  Host.QueueAction([this] {
    EXPECT_TRUE(Host.TopWindow()->Modal);
    Host.ActOnTopWindow("Target click");
  });
  // The lambda passed to ShowModal pumps the host, which lets the queued click set mrOk and end
  // the run.
  EXPECT_EQ(Form.ShowModal([this] { Host.ProcessMessages(); }), widgets::mrOk);
  // Once ShowModal returns, the form is no longer listed.
  EXPECT_TRUE(Host.Windows().empty());
}

TEST_F(DesktopWindows, AModalFormNobodyAnswersIsClosedWithCancel) {
  // Nothing is queued here, so the host ends the modal run with mrCancel once this idle limit is
  // reached.
  Host.SetIdleModalLimit(5);
  EXPECT_EQ(Form.ShowModal([this] { Host.ProcessMessages(); }), widgets::mrCancel);
  const std::vector<std::string> lines = Host.Log().Lines({"Desktop"});
  ASSERT_GE(lines.size(), 2u);
  // The close is logged as the second-to-last Desktop line, naming the form by its caption.
  EXPECT_EQ(lines[lines.size() - 2], "Desktop.0(IdleClose, \"Options for Bitgen\")");
}

}  // namespace
