/*
 * Tests the server-side external forms as the host sees them. TExternalForm,
 * TAbstractSDKServerView and TServerPanelView wrap a widgets form and answer host calls through
 * IDispatch; TNotificationHandler and TTimerHandler are checked alongside them for service names.
 * Every call goes through testing_support::Invoke with contract ids, and the tests check status
 * codes and variant results. Simulated holders, drag objects and message records log what the view
 * does to them. The later tests cover when a released view's form is destroyed at once, and when
 * it goes through TDelayedDestroyer, which posts a release message to its own window and goes away
 * with that window on the next pump.
 */
#include <gtest/gtest.h>

#include <memory>

#include <pugixml.hpp>

#include "host/DelayedDestroyer.h"
#include "host/ExternalForm.h"
#include "host/NotificationHandler.h"
#include "host/TimerHandler.h"
#include "host/contract/ExternalForm.h"
#include "host/contract/Handlers.h"
#include "host/contract/SupportService.h"
#include "hostsim/SimExternalForms.h"
#include "platform/MessagePump.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"
#include "widgets/SvgCanvas.h"

using testing_support::Invoke;
using testing_support::LoggedCall;

namespace {

// A form that reports when it is destroyed.
class TProbeForm : public TServerPanelForm {
 public:
  // Keeps a pointer to a flag owned by the test; the flag must outlive the form, since the
  // destructor writes it.
  TProbeForm(bool* destroyed) : TServerPanelForm("ProbeForm"), FDestroyed(destroyed) {}
  ~TProbeForm() override { *FDestroyed = true; }

 private:
  bool* FDestroyed;
};

// True only for a VT_BOOL variant holding VARIANT_TRUE; any other type, including an empty
// variant, counts as false.
bool BoolOf(const TVariant& v) { return v.Raw().vt == VT_BOOL && v.Raw().boolVal == VARIANT_TRUE; }

// Builds a VT_I4 by-reference variant pointing at cell, so a method that writes output arguments
// fills the caller's variable. The cell must outlive every use of the variant.
TVariant ByRef(std::int32_t& cell) {
  TVariant v;
  v.Ptr()->vt = VT_I4 | VT_BYREF;
  v.Ptr()->plVal = &cell;
  return v;
}

// A server view that records what the host hands it.
class TRecordingView : public TAbstractSDKServerView {
 public:
  TRecordingView() : TAbstractSDKServerView("Recording", std::make_unique<TServerViewForm>("RecordingForm")) {}
  // Keeps the value and the set argument and accepts the drop, whereas the base view answers
  // false.
  bool Drop(TComPtr<IDispatch>, std::int32_t value, std::uint16_t set) override {
    DroppedValue = value;
    DroppedSet = set;
    return true;
  }
  std::int32_t DroppedValue = 0;
  std::uint16_t DroppedSet = 0;
  platform::TWindowMessage Message;
  std::int32_t MessageCode = 0;
  // Returned by SaveViewState; a test changes it between calls to show the state is read anew on
  // each call.
  std::string State = "rows=3";

 protected:
  std::string SaveViewState() override { return State; }
  // Keeps the message and code handed in through OfferWindowMessage for the test to inspect.
  void HandleWindowMessage(const platform::TWindowMessage& message, std::int32_t code) override {
    Message = message;
    MessageCode = code;
  }
};

}  // namespace

class ExternalForms : public testing_support::THostTest {
 protected:
  TComPtr<TServerPanelView> MakePanelView(std::string name = "Artix7 Pins") {
    // The name given here becomes both the panel form's name and the view name that GetViewName
    // returns.
    return MakeObject<TServerPanelView>(std::move(name), std::make_unique<TServerPanelForm>("PanelForm"));
  }
  // The simulated holder logs under FormHolder into the host client's log and takes a window from
  // the host's message windows.
  TComPtr<TSimFormHolder> MakeHolder() { return MakeObject<TSimFormHolder>(Host.Client().LogPtr(), Host.MessageWindowsPtr()); }
};

TEST_F(ExternalForms, ServiceNamesFollowTheClassChainWithoutRegardToCase) {
  auto panelView = MakePanelView();
  auto plainView = MakeObject<TAbstractSDKServerView>("Plain", std::make_unique<TServerViewForm>("PlainForm"));
  auto externalForm = MakeObject<TExternalForm>(std::make_unique<TServerViewForm>("Bare"));
  auto notification = TNotificationHandler::Create({});
  auto timer = TTimerHandler::Create({}, 100, false);
  struct TCase {
    const char* Object;
    IDispatch* Target;
    const char* Service;
    bool Supported;
  };
  // Each object answers for its own service and for those up its class chain, ignoring case. A
  // panel view is also a server view, an external form and a drag-drop target, while a plain
  // external form is not a server view.
  const TCase cases[] = {
      {"panel view", panelView->AsDispatch(), "serverview", true},
      {"panel view", panelView->AsDispatch(), "ExternalForm", true},
      {"panel view", panelView->AsDispatch(), "dragdroptarget", true},
      {"panel view", panelView->AsDispatch(), "NotificationHandler", false},
      {"server view", plainView->AsDispatch(), "EXTERNALFORM", true},
      {"server view", plainView->AsDispatch(), "ServerView", true},
      {"external form", externalForm->AsDispatch(), "ExternalForm", true},
      {"external form", externalForm->AsDispatch(), "ServerView", false},
      {"notification handler", notification->AsDispatch(), "serverview", false},
      {"notification handler", notification->AsDispatch(), "ExternalForm", false},
      {"timer handler", timer->AsDispatch(), "serverview", false},
  };
  for (const TCase& c : cases) {
    const auto answer = Invoke(c.Target, SupportServiceId::SupportsService, {c.Service});
    ASSERT_EQ(answer.Status, S_OK) << c.Object << " " << c.Service;
    EXPECT_EQ(BoolOf(answer.Value), c.Supported) << c.Object << " " << c.Service;
  }
}

TEST_F(ExternalForms, ADispIdNoLevelHandlesAnswersNotImplemented) {
  auto view = MakePanelView();
  auto externalForm = MakeObject<TExternalForm>(std::make_unique<TServerViewForm>("Bare"));
  // A plain external form has no server-view members; a view has no timer member.
  EXPECT_EQ(Invoke(externalForm->AsDispatch(), ServerViewId::GetViewName).Status, E_NOTIMPL);
  EXPECT_EQ(Invoke(view->AsDispatch(), TimerHandlerId::HandleTimer, {std::int32_t{1}}).Status, E_NOTIMPL);
  EXPECT_EQ(Invoke(view->AsDispatch(), TDispId(424242)).Status, E_NOTIMPL);
  // GetTypeInfoCount and GetIDsOfNames are refused outright, so callers must use the fixed
  // contract ids.
  UINT count = 7;
  EXPECT_EQ(view->GetTypeInfoCount(&count), E_NOTIMPL);
  EXPECT_EQ(view->GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr), E_NOTIMPL);
}

TEST_F(ExternalForms, BoundsCaptionHandleAndVisibilityThroughInvoke) {
  auto view = MakePanelView();
  widgets::TForm& form = view->Form();
  form.SetCaption("Pins");
  EXPECT_EQ(form.FormBorderStyle(), widgets::TFormBorderStyle::None);  // an external form has no border
  IDispatch* target = view->AsDispatch();
  // SetBounds takes left, top, width and height as four separate 32-bit arguments.
  ASSERT_EQ(Invoke(target, ExternalFormId::SetBounds, {std::int32_t{10}, std::int32_t{20}, std::int32_t{300},
                                                      std::int32_t{200}})
                .Status,
            S_OK);
  // Seeded with -1, so any value GetBounds failed to write would show up in the comparison.
  std::int32_t left = -1, top = -1, width = -1, height = -1;
  ASSERT_EQ(Invoke(target, ExternalFormId::GetBounds, {ByRef(left), ByRef(top), ByRef(width), ByRef(height)}).Status,
            S_OK);
  EXPECT_EQ((std::vector<std::int32_t>{left, top, width, height}), (std::vector<std::int32_t>{10, 20, 300, 200}));
  // Output arguments must arrive by reference.
  EXPECT_EQ(Invoke(target, ExternalFormId::GetBounds, {std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}})
                .Status,
            E_UNEXPECTED);
  EXPECT_EQ(VariantToString(Invoke(target, ExternalFormId::GetCaption).Value.Raw()), "Pins");
  EXPECT_EQ(VariantToInt32(Invoke(target, ExternalFormId::GetWindowHandle).Value.Raw()), form.Handle());
  Invoke(target, ExternalFormId::Show);
  EXPECT_TRUE(form.Visible());
  Invoke(target, ExternalFormId::Hide);
  EXPECT_FALSE(form.Visible());
}

TEST_F(ExternalForms, AttachAndDetachFollowTheHolder) {
  auto view = MakePanelView();
  auto holder = MakeHolder();
  widgets::TForm& form = view->Form();
  form.SetBounds(5, 6, 200, 100);
  int hides = 0;
  form.OnHide = [&](widgets::TForm&) { ++hides; };
  IDispatch* target = view->AsDispatch();

  // SetParentWindow stores the holder. AttachToParent then asks the holder once for its window
  // handle, parents the form to it and shows it, leaving the bounds unchanged.
  Invoke(target, ExternalFormId::SetParentWindow, {TVariant(holder->AsDispatch())});
  Invoke(target, ExternalFormId::AttachToParent);
  EXPECT_EQ(form.ParentWindow(), holder->Window());
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.Bounds(), (widgets::TRect{5, 6, 200, 100}));
  EXPECT_EQ(Host.Log().Count("FormHolder", ExternalFormHolderId::WindowHandle), 1u);

  // Giving the form a window first lets the test show that detaching destroys that window.
  form.Handle();
  Invoke(target, ExternalFormId::DetachFromParent);
  EXPECT_EQ(hides, 1);  // the on-hide event runs once, not again for the hiding
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.ParentWindow(), 0);

  // Attaching without a holder hides the form; taking the holder away detaches it.
  Invoke(target, ExternalFormId::AttachToParent);
  EXPECT_EQ(form.ParentWindow(), holder->Window());
  Invoke(target, ExternalFormId::SetParentWindow, {TVariant(static_cast<IDispatch*>(nullptr))});
  EXPECT_EQ(form.ParentWindow(), 0);
  // Taking the holder away hid the form a second time, so OnHide ran again.
  EXPECT_EQ(hides, 2);
  // The form is shown by hand, so the next attach with no holder can be seen to hide it.
  form.Show();
  Invoke(target, ExternalFormId::AttachToParent);
  EXPECT_FALSE(form.Visible());
}

TEST_F(ExternalForms, FocusGoesToTheFirstTabStopOfAShowingForm) {
  auto view = MakePanelView();
  widgets::TForm& form = view->Form();
  auto& label = form.Add<widgets::TControl>("Label");
  auto& second = form.Add<widgets::TControl>("Second");
  auto& first = form.Add<widgets::TControl>("First");
  // Tab orders run opposite to the order the controls were added, and the label has no tab stop,
  // so focus must follow tab order.
  second.SetTabStop(true);
  second.SetTabOrder(1);
  first.SetTabStop(true);
  first.SetTabOrder(0);
  (void)label;
  Invoke(view->AsDispatch(), ExternalFormId::FocusFirstControl);
  EXPECT_EQ(form.ActiveControl(), nullptr);  // a hidden form takes no focus
  form.Show();
  Invoke(view->AsDispatch(), ExternalFormId::FocusFirstControl);
  EXPECT_EQ(form.ActiveControl(), &first);
}

TEST_F(ExternalForms, APanelViewHandsItsHolderToItsForm) {
  auto view = MakePanelView("Artix7 Pins");
  auto holder = MakeHolder();
  TServerPanelForm& form = view->PanelForm();
  EXPECT_EQ(form.PanelName(), "Artix7 Pins");
  EXPECT_TRUE(BoolOf(Invoke(view->AsDispatch(), ServerViewId::IsPanelView).Value));
  EXPECT_EQ(VariantToString(Invoke(view->AsDispatch(), ServerViewId::GetViewName).Value.Raw()), "Artix7 Pins");

  form.SetCaption("Before holder");  // no holder yet: nothing reaches the host
  EXPECT_EQ(Host.Log().Count("FormHolder"), 0u);
  Invoke(view->AsDispatch(), ExternalFormId::SetParentWindow, {TVariant(holder->AsDispatch())});
  // The panel form now holds the same dispatch object, so its caption and background changes reach
  // the host.
  EXPECT_EQ(form.ParentWindowHolder().Dispatch(), holder->AsDispatch());
  form.SetCaption("Pins of U1");
  EXPECT_EQ(holder->WindowText(), "Pins of U1");
  EXPECT_EQ(Host.Log().Count("FormHolder", ExternalFormHolderId::CaptionChanged), 1u);
  // EraseBackground hands the erase to the holder, which counts one erase, and reports true.
  EXPECT_TRUE(form.EraseBackground());
  EXPECT_EQ(holder->EraseCount(), 1);
  // Painting lets the holder erase the background, once per picture.
  form.Show();
  pugi::xml_document svg;
  EXPECT_TRUE(svg.load_string(widgets::RenderSvg(form).c_str()));
  // Rendering the shown form erases once more, bringing the count to two.
  EXPECT_EQ(holder->EraseCount(), 2);
}

TEST_F(ExternalForms, APanelFormHasADisabledHalfSecondTimerThatRunsItsTimerOperation) {
  struct TTickingForm : TServerPanelForm {
    TTickingForm() : TServerPanelForm("Ticking") {}
    int Ticks = 0;
    void TimerEvent(std::uint32_t) override { ++Ticks; }
  };
  TTickingForm form;
  // The form registers its timer with the host as soon as it is built, so the id is non-zero under
  // a host.
  const std::uint32_t id = form.Timer().TimerID();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Host.Timers().TimerInterval(id), TServerPanelForm::kTimerInterval);
  // Two seconds pass with no ticks, since the timer starts disabled.
  Host.AdvanceTime(2000);
  EXPECT_EQ(form.Ticks, 0);
  form.Timer().SetEnabled(true);
  // Once enabled, 1000 ms at a 500 ms interval gives two ticks.
  Host.AdvanceTime(1000);
  EXPECT_EQ(form.Ticks, 2);
}

TEST_F(ExternalForms, ServerViewDefaultsAndOverrides) {
  auto plain = MakeObject<TAbstractSDKServerView>("Plain", std::make_unique<TServerViewForm>("PlainForm"));
  auto drag = MakeObject<TSimDragObject>(Host.Client().LogPtr());
  auto set = MakeObject<TSimSetTransport>(Host.Client().LogPtr());
  TSetWords words;
  // Only the low two bytes, 0x0402, are expected to reach Drop.
  words.Words[0] = 0xAABB0402;
  set->SetWords(words);

  // The base view answers DragEnter by setting the drag object's cursor to kNoDropCursor; that is
  // its only call on the drag object.
  Invoke(plain->AsDispatch(), ServerViewId::DragEnter, {TVariant(drag->AsDispatch())});
  EXPECT_EQ(drag->Cursor(), TAbstractSDKServerView::kNoDropCursor);
  for (ServerViewId quiet : {ServerViewId::DragOver, ServerViewId::DragLeave, ServerViewId::DragEnd})
    EXPECT_EQ(Invoke(plain->AsDispatch(), quiet, {TVariant(drag->AsDispatch())}).Status, S_OK);
  EXPECT_EQ(Host.Log().Count("DragObject"), 1u);  // only the enter touched the drag object
  // The base Drop completes with S_OK yet returns false.
  const auto defaultDrop =
      Invoke(plain->AsDispatch(), ServerViewId::Drop, {TVariant(drag->AsDispatch()), std::int32_t{3}, TVariant(set->AsDispatch())});
  EXPECT_EQ(defaultDrop.Status, S_OK);
  EXPECT_FALSE(BoolOf(defaultDrop.Value));
  EXPECT_FALSE(BoolOf(Invoke(plain->AsDispatch(), ServerViewId::IsPanelView).Value));
  // The base view keeps no state, so it returns an empty string.
  EXPECT_EQ(VariantToString(Invoke(plain->AsDispatch(), ServerViewId::GetViewState).Value.Raw()), "");

  auto view = MakeObject<TRecordingView>();
  const auto drop =
      Invoke(view->AsDispatch(), ServerViewId::Drop, {TVariant(drag->AsDispatch()), std::int32_t{3}, TVariant(set->AsDispatch())});
  EXPECT_TRUE(BoolOf(drop.Value));
  EXPECT_EQ(view->DroppedValue, 3);
  EXPECT_EQ(view->DroppedSet, 0x0402);  // two bytes of the set, no more

  EXPECT_EQ(VariantToString(Invoke(view->AsDispatch(), ServerViewId::GetViewState).Value.Raw()), "rows=3");
  view->State = "rows=4";
  // The argument form ignores its argument and returns the current state.
  EXPECT_EQ(VariantToString(Invoke(view->AsDispatch(), ServerViewId::GetViewStateWithArgument, {"ignored"}).Value.Raw()),
            "rows=4");

  auto message = MakeObject<TSimOfferedWindowMessage>(Host.Client().LogPtr(),
                                                      platform::TWindowMessage{0x1234, 0x0100, 65, 7}, 9);
  EXPECT_EQ(Invoke(view->AsDispatch(), ServerViewId::OfferWindowMessage, {TVariant(message->AsDispatch())}).Status, S_OK);
  EXPECT_EQ(view->Message.Message, 0x0100u);
  EXPECT_EQ(view->Message.WParam, 65u);
  EXPECT_EQ(view->MessageCode, 9);
  // An object without a message record fails the call, with nothing escaping Invoke.
  EXPECT_EQ(Invoke(view->AsDispatch(), ServerViewId::OfferWindowMessage, {TVariant(drag->AsDispatch())}).Status,
            E_UNEXPECTED);
}

// When the host lets a view go, the form goes at once only when nothing can be inside one of
// its calls; otherwise a later run of the message loop destroys it.
TEST_F(ExternalForms, AFormLeavesThroughTheMessageQueueWhileTheHostRuns) {
  // Client says whether a host client exists, and MayGoAtOnce whether it lets forms be destroyed
  // at once. Force is passed to the view's constructor, and Window gives the form a window first.
  // DestroyedInTheCall is the expected result of releasing the view.
  struct TCase {
    const char* Name;
    bool Client;
    bool MayGoAtOnce;
    bool Force;
    bool Window;
    bool DestroyedInTheCall;
  };
  // The form is destroyed during the release when there is no client, when the client allows it,
  // or when the view is forced. In both running cases it waits for the message loop, with or
  // without a window.
  const TCase cases[] = {
      {"no host client", false, false, false, true, true},
      {"client lets forms go", true, true, false, true, true},
      {"forced", true, false, true, true, true},
      {"running, form with a window", true, false, false, true, false},
      {"running, form without a window", true, false, false, false, false},
  };
  for (const TCase& c : cases) {
    Host.SetClientAvailable(c.Client);
    Host.Client().SetFormsMayGoAtOnce(c.MayGoAtOnce);
    bool destroyed = false;
    auto view = MakeObject<TServerPanelView>("Probe", std::make_unique<TProbeForm>(&destroyed), c.Force);
    if (c.Window) view->Form().Handle();
    Host.Log().Clear();
    // Releasing the last reference destroys the view, which then either destroys the form at once
    // or schedules it for later.
    view.Reset();
    EXPECT_EQ(destroyed, c.DestroyedInTheCall) << c.Name;
    Host.ProcessMessages();
    EXPECT_TRUE(destroyed) << c.Name;
    // A deferred destruction shows up as a post logged under Desktop; one done during the call
    // posts nothing.
    const bool posted = Host.Log().Count("Desktop") > 0;
    EXPECT_EQ(posted, !c.DestroyedInTheCall) << c.Name;
  }
  // Every posted release was handled, so no message window remains pending.
  EXPECT_EQ(Host.MessageWindows().PendingCount(), 0u);
}

TEST_F(ExternalForms, TheDelayedDestroyerPostsTheReleaseMessageToItsOwnWindow) {
  bool destroyed = false;
  // Schedule takes the form and posts at once, leaving exactly one pending window.
  TDelayedDestroyer::Schedule(std::make_unique<TProbeForm>(&destroyed));
  ASSERT_EQ(Host.MessageWindows().PendingCount(), 1u);
  const std::vector<THostEvent> posts = Host.Log().Calls("Desktop");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Args[0], "PostMessage");
  EXPECT_EQ(posts[0].Args[2], std::to_string(TDelayedDestroyer::kReleaseMessage));
  // Args[1] is the target window, logged as text, and must be one of the host's message windows.
  const std::intptr_t window = std::stoll(posts[0].Args[1]);
  EXPECT_TRUE(Host.MessageWindows().Exists(window));
  EXPECT_FALSE(destroyed);
  // The free-function pump runs the host's queue here, so the release is handled and the form
  // destroyed.
  platform::ProcessMessages();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(Host.MessageWindows().Exists(window));  // the destroyer went with its window
}

// Without a host fixture, the platform pump keeps its own queue. Sent messages run at once and
// return the handler's result; posted ones wait for ProcessMessages.
TEST(WindowMessagesWithoutAHost, ThePumpDeliversPostedMessagesItself) {
  std::vector<std::uint32_t> delivered;
  const platform::TWindowHandle window = platform::AllocateMessageWindow([&](const platform::TWindowMessage& m) {
    delivered.push_back(m.Message);
    // Returns 5 for User and 0 for anything else, so SendWindowMessage's result shows the handler
    // ran.
    return std::intptr_t{m.Message == platform::wm::User ? 5 : 0};
  });
  EXPECT_EQ(platform::SendWindowMessage(window, platform::wm::User), 5);  // sent: at once
  EXPECT_TRUE(platform::PostWindowMessage(window, platform::wm::User + 1));
  EXPECT_EQ(delivered.size(), 1u);
  platform::ProcessMessages();
  EXPECT_EQ(delivered, (std::vector<std::uint32_t>{platform::wm::User, platform::wm::User + 1}));
  platform::DeallocateMessageWindow(window);
  // Posting to a deallocated window fails and returns false.
  EXPECT_FALSE(platform::PostWindowMessage(window, platform::wm::User));
}
