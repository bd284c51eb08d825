/*
 * Tests how TExternalFormComponent embeds simulated host forms. Each test builds an owner form
 * holding one panel named Holder and hands it a TSimExternalForm through its dispatch interface.
 * It then compares the calls the form logs with the host against an expected list. SetExternalForm
 * and SwitchExternalForm differ in call order and in when the caption is read. After that, the
 * panel's window, size and destruction drive the attach, detach and bounds calls on the form. The
 * panel's holder dispatch object, its private messages for transparency and dialog keys, and its
 * SVG rendering are checked directly.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include <pugixml.hpp>

#include "host/ExternalFormComponent.h"
#include "host/contract/ExternalForm.h"
#include "host/contract/SupportService.h"
#include "hostsim/SimExternalForms.h"
#include "platform/WindowMessages.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"
#include "widgets/Form.h"
#include "widgets/SvgCanvas.h"

using testing_support::Invoke;
using testing_support::LoggedCall;

// A plug-in form with a holder panel that embeds host forms.
class HostFormHolder : public testing_support::THostTest {
 protected:
  // The panel gets a fixed 200 by 100 rectangle, so later tests can expect "0, 0, 200, 100" in the
  // bounds the form receives. The owner form is shown before any test runs.
  HostFormHolder() {
    Form.SetClientSize(400, 300);
    Panel = &Form.Add<TExternalFormComponent>("Holder");
    Panel->SetBounds(0, 0, 200, 100);
    Form.Show();
  }
  // The simulated form writes into the host client's shared log under its own name and gets the
  // host's message windows, so CallsOn can filter the log by that name.
  TComPtr<TSimExternalForm> MakeHostForm(const std::string& name, const std::string& caption) {
    return MakeObject<TSimExternalForm>(Host.Client().LogPtr(), Host.MessageWindowsPtr(), name, caption);
  }
  // Returns only the log lines recorded under the given name, so calls on other objects don't
  // upset the comparisons.
  std::vector<std::string> CallsOn(const std::string& name) { return Host.Log().Lines({name}); }

  widgets::TForm Form{"Owner"};
  // Raw pointer set in the constructor; DestroyingThePanelLetsTheFormGo deletes it, after which it
  // must not be used.
  TExternalFormComponent* Panel;
};

TEST_F(HostFormHolder, APanelStartsEmptyBorderlessAndTakesTabStops) {
  EXPECT_FALSE(Panel->ExternalForm().Assigned());
  EXPECT_EQ(Panel->BorderStyle(), widgets::TBorderStyle::None);
  EXPECT_TRUE(Panel->TabStop());
}

// With the first SetExternalForm, the caption is read before the form gets its parent and
// attaches. Replacing the form only detaches the old one, with no hide or parent reset, and the
// new form attaches to the same panel window.
TEST_F(HostFormHolder, SettingAFormEmbedsItInANewWindowOfThePanel) {
  auto first = MakeHostForm("First", "Model Editor");
  Panel->SetExternalForm(TComPtr<IDispatch>(first->AsDispatch()));
  EXPECT_EQ(Panel->Caption(), "Model Editor");
  EXPECT_EQ(CallsOn("First"), (std::vector<std::string>{LoggedCall("First", ExternalFormId::GetCaption),
                                                         LoggedCall("First", ExternalFormId::SetParentWindow, "<object>"),
                                                         LoggedCall("First", ExternalFormId::AttachToParent)}));
  EXPECT_EQ(first->AttachedTo(), Panel->Handle());  // the form asked the holder for its window
  EXPECT_TRUE(first->Visible());

  auto second = MakeHostForm("Second", "Symbol Editor");
  // Clearing the log here leaves only the second assignment's effect on First to compare.
  Host.Log().Clear();
  Panel->SetExternalForm(TComPtr<IDispatch>(second->AsDispatch()));
  EXPECT_EQ(CallsOn("First"), std::vector<std::string>{LoggedCall("First", ExternalFormId::DetachFromParent)});
  EXPECT_EQ(Panel->Caption(), "Symbol Editor");
  EXPECT_EQ(second->AttachedTo(), Panel->Handle());
}

// Unlike SetExternalForm, SwitchExternalForm sets the bounds from the panel's 200 by 100 rectangle
// and shows the form, and asks for the caption last.
TEST_F(HostFormHolder, SwitchingFormsReusesThePanelsWindow) {
  auto form = MakeHostForm("Switched", "Pins");
  // Forces the panel's window to exist before the switch, so the form attaches to that existing
  // window.
  Panel->Handle();
  Panel->SwitchExternalForm(TComPtr<IDispatch>(form->AsDispatch()));
  EXPECT_EQ(CallsOn("Switched"),
            (std::vector<std::string>{LoggedCall("Switched", ExternalFormId::SetParentWindow, "<object>"),
                                      LoggedCall("Switched", ExternalFormId::SetBounds, "0, 0, 200, 100"),
                                      LoggedCall("Switched", ExternalFormId::AttachToParent),
                                      LoggedCall("Switched", ExternalFormId::Show),
                                      LoggedCall("Switched", ExternalFormId::GetCaption)}));
  EXPECT_EQ(Panel->Caption(), "Pins");
}

TEST_F(HostFormHolder, ThePanelsWindowAndSizeDriveTheForm) {
  auto form = MakeHostForm("Driven", "");
  Panel->Handle();
  Panel->SwitchExternalForm(TComPtr<IDispatch>(form->AsDispatch()));
  Host.Log().Clear();
  // Only the resize reaches the form, as SetBounds with the new size. Destroying and recreating
  // the panel's window then detaches and reattaches the form.
  Panel->SetBounds(0, 0, 250, 120);
  Panel->SetBounds(10, 10, 250, 120);  // a move without a resize leaves the form alone
  Panel->DestroyHandle();
  Panel->Handle();
  EXPECT_EQ(CallsOn("Driven"), (std::vector<std::string>{LoggedCall("Driven", ExternalFormId::SetBounds, "0, 0, 250, 120"),
                                                          LoggedCall("Driven", ExternalFormId::DetachFromParent),
                                                          LoggedCall("Driven", ExternalFormId::AttachToParent)}));
}

TEST_F(HostFormHolder, DestroyingThePanelLetsTheFormGo) {
  auto form = MakeHostForm("Leaving", "");
  Panel->SwitchExternalForm(TComPtr<IDispatch>(form->AsDispatch()));
  // The test keeps its own reference to the holder, so the holder can still be invoked after the
  // panel is deleted.
  TComPtr<IDispatch> holder(Panel->Holder());
  Host.Log().Clear();
  // Deleting the panel hides, detaches and unparents the form, in that order.
  delete Panel;
  EXPECT_EQ(CallsOn("Leaving"), (std::vector<std::string>{LoggedCall("Leaving", ExternalFormId::Hide),
                                                           LoggedCall("Leaving", ExternalFormId::DetachFromParent),
                                                           LoggedCall("Leaving", ExternalFormId::SetParentWindow, "<none>")}));
  // The host may hold the holder longer: it answers, with no window.
  EXPECT_EQ(VariantToInt32(Invoke(holder.Get(), ExternalFormHolderId::WindowHandle).Value.Raw()), 0);
}

TEST_F(HostFormHolder, TheHolderAnswersItsOwnMembersOnly) {
  IDispatch* holder = Panel->Holder();
  EXPECT_EQ(VariantToInt32(Invoke(holder, ExternalFormHolderId::WindowHandle).Value.Raw()), 0);  // no window yet
  const std::intptr_t window = Panel->Handle();
  EXPECT_EQ(VariantToInt32(Invoke(holder, ExternalFormHolderId::WindowHandle).Value.Raw()), window);
  // SetDialogHandle passes its argument through to the application-wide dialog handle that
  // ApplicationDialogHandle reads back.
  EXPECT_EQ(Invoke(holder, ExternalFormHolderId::SetDialogHandle, {std::int32_t{0x4242}}).Status, S_OK);
  EXPECT_EQ(ApplicationDialogHandle(), 0x4242);
  EXPECT_EQ(Invoke(holder, ExternalFormHolderId::CaptionChanged).Status, S_OK);
  struct TCase {
    const char* Service;
    bool Supported;
  };
  // The holder recognises only its own service name, ignoring case, and rejects the form and view
  // service names.
  for (const TCase& c : {TCase{"externalformholder", true}, TCase{"ExternalForm", false}, TCase{"ServerView", false}}) {
    const auto answer = Invoke(holder, SupportServiceId::SupportsService, {c.Service});
    EXPECT_EQ(answer.Status, S_OK);
    EXPECT_EQ(answer.Value.Raw().boolVal == VARIANT_TRUE, c.Supported) << c.Service;
  }
  // Members of the form contract and unknown ids both answer E_NOTIMPL.
  EXPECT_EQ(Invoke(holder, ExternalFormId::AttachToParent).Status, E_NOTIMPL);
  EXPECT_EQ(Invoke(holder, TDispId(424242)).Status, E_NOTIMPL);
}

TEST_F(HostFormHolder, ActivationFocusesTheFormThenRunsOnActivate) {
  auto form = MakeHostForm("Active", "");
  Panel->SwitchExternalForm(TComPtr<IDispatch>(form->AsDispatch()));
  std::vector<std::string> order;
  // Records how many SetFocus calls the form had logged at the moment OnActivate runs; a count of
  // 1 shows focus was passed before the event.
  Panel->OnActivate = [&](widgets::TControl&) { order.push_back("OnActivate:" + std::to_string(Host.Log().Count("Active", ExternalFormId::SetFocus))); };
  Panel->Activate();
  EXPECT_EQ(order, std::vector<std::string>{"OnActivate:1"});
}

TEST_F(HostFormHolder, MessagesToThePanel) {
  auto form = MakeHostForm("Keys", "");
  // The panel forwards GetDialogCode to the form's window, so it returns whatever the form was
  // told to answer.
  form->SetDialogCode(0x81);
  Panel->SwitchExternalForm(TComPtr<IDispatch>(form->AsDispatch()));
  EXPECT_EQ(Panel->Perform(platform::wm::GetDialogCode), 0x81);  // the form's window answers

  // The transparency message sets Transparent from its argument: 1 turns it on and 0 turns it off.
  Panel->Perform(TExternalFormComponent::kSetTransparentMessage, 1);
  EXPECT_TRUE(Panel->Transparent());
  Panel->Perform(TExternalFormComponent::kSetTransparentMessage, 0);
  EXPECT_FALSE(Panel->Transparent());

  auto& next = Form.Add<widgets::TControl>("Next");
  next.SetTabStop(true);
  Panel->SetFocus();
  // With Alt held, Tab is not handled: the result is 0 and focus stays on the panel.
  EXPECT_EQ(Panel->Perform(TExternalFormComponent::kDialogKeyMessage, widgets::keys::Tab, widgets::ssAlt), 0);
  EXPECT_EQ(Form.ActiveControl(), Panel);
  // A plain Tab returns 1 and moves focus to the next tab stop of the owning form, while Enter is
  // not handled and returns 0.
  EXPECT_EQ(Panel->Perform(TExternalFormComponent::kDialogKeyMessage, widgets::keys::Tab), 1);
  EXPECT_EQ(Form.ActiveControl(), &next);  // the Tab went to the owning form once
  EXPECT_EQ(Panel->Perform(TExternalFormComponent::kDialogKeyMessage, widgets::keys::Enter), 0);
}

TEST_F(HostFormHolder, ATransparentPanelDrawsNothingOfItsOwn) {
  // The number of drawing elements of the panel's own picture (its nested svg).
  const auto panelDrawing = [&] {
    pugi::xml_document svg;
    EXPECT_TRUE(svg.load_string(widgets::RenderSvg(Form).c_str()));
    const pugi::xml_node panel = svg.find_node([](const pugi::xml_node& n) {
      return std::string(n.attribute("data-name").value()) == "Holder";
    });
    EXPECT_TRUE(panel);
    // Counts only the panel element's direct children, which are the drawing elements of its own
    // nested svg.
    return std::distance(panel.children().begin(), panel.children().end());
  };
  EXPECT_GT(panelDrawing(), 0);
  Panel->Perform(TExternalFormComponent::kSetTransparentMessage, 1);
  EXPECT_EQ(panelDrawing(), 0);
}
