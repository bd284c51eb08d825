/*
 * Tests TTimerHandler and TNotificationHandler against the simulated host. A timer registers with
 * the host's timer manager when created, fires on the virtual clock only while enabled, and
 * unregisters when its owner drops it. A notification handler receives host notifications only
 * while registered. The tests also check service names and dispatch answers, and show that without
 * a host neither handler registers anything.
 */
#include <gtest/gtest.h>

#include "host/HostManagers.h"
#include "host/NotificationHandler.h"
#include "host/TimerHandler.h"
#include "host/contract/Handlers.h"
#include "host/contract/HostManagers.h"
#include "host/contract/SupportService.h"
#include "platform/MessagePump.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"

using testing_support::LoggedCall;
using testing_support::Invoke;

class Handlers : public testing_support::THostTest {};

TEST_F(Handlers, ATimerHandlerRunsOnTheVirtualClockUntilItIsDestroyed) {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> fired;
  // Created with a 100 ms interval and disabled; the callback records the virtual time and the
  // timer id of each firing.
  auto timer = TTimerHandler::Create([&](std::uint32_t id) { fired.emplace_back(Host.Now(), id); }, 100, false);
  const std::uint32_t id = timer->TimerID();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Host.Timers().TimerInterval(id), 100);
  Host.AdvanceTime(500);
  EXPECT_TRUE(fired.empty());  // created disabled
  timer->SetEnabled(true);
  Host.AdvanceTime(250);
  // Enabled at 500, then 250 ms pass: ticks fall due at 600 and 700, while 800 is past the end at
  // 750.
  EXPECT_EQ(fired, (std::vector<std::pair<std::uint64_t, std::uint32_t>>{{600, id}, {700, id}}));
  timer.reset();
  // Resetting the owning pointer removes the timer from the host, so the next second fires
  // nothing.
  EXPECT_FALSE(Host.Timers().HasTimer(id));
  Host.AdvanceTime(1000);
  EXPECT_EQ(fired.size(), 2u);
  // The timer manager saw exactly an add, an enable and a remove, with id 1 given by the host.
  EXPECT_EQ(Host.Log().Lines({"TimerManager"}),
            (std::vector<std::string>{LoggedCall("TimerManager", TimerManagerId::AddHandler, "<object>, 100, false"),
                                      LoggedCall("TimerManager", TimerManagerId::SetEnabled, "1, true"),
                                      LoggedCall("TimerManager", TimerManagerId::RemoveHandler, "1")}));
}

TEST_F(Handlers, TimersFireInDueOrderAndThePumpRunsDueOnes) {
  std::vector<int> order;
  // Both timers start enabled, and slow is created first.
  auto slow = TTimerHandler::Create([&](std::uint32_t) { order.push_back(1000); }, 1000, true);
  auto fast = TTimerHandler::Create([&](std::uint32_t) { order.push_back(100); }, 100, true);
  Host.AdvanceTime(1000);
  // Over 1000 ms the fast timer fires 10 times and the slow one once, 11 in all.
  EXPECT_EQ(order.size(), 11u);
  EXPECT_EQ(order.back(), 100);  // both due at 1000: the older timer first, then the faster one
  EXPECT_EQ(order[order.size() - 2], 1000);
  order.clear();
  // From here each run of the pump advances the clock by 100 ms, so one ProcessMessages runs the
  // queued action and fires only the fast timer, once.
  Host.SetPumpTimeStep(100);
  bool queued = false;
  Host.QueueAction([&] { queued = true; });
  platform::ProcessMessages();
  EXPECT_TRUE(queued);
  EXPECT_EQ(order, std::vector<int>{100});
}

TEST_F(Handlers, ANotificationHandlerGetsTheHostsNotificationsWhileRegistered) {
  std::vector<std::string> seen;
  auto handler = TNotificationHandler::Create([&](TComPtr<IDispatch> n) {
    // Wraps the dispatch to read the notification's kind and code.
    const TNotification notification(n);
    seen.push_back(notification.Kind() + ":" + std::to_string(notification.Code()));
  });
  ASSERT_EQ(Host.Client().NotificationHandlers().size(), 1u);
  // Code 3 arrives; after the reset the handler is unregistered, so code 6 is never seen.
  Host.Notify(kNotificationKind_Quill, 3);
  handler.reset();
  EXPECT_TRUE(Host.Client().NotificationHandlers().empty());
  Host.Notify(kNotificationKind_Quill, 6);
  EXPECT_EQ(seen, std::vector<std::string>{"korvane.zed.quill:3"});
}

TEST_F(Handlers, ServiceNamesAndDispatch) {
  auto timer = TTimerHandler::Create({}, 10, false);
  auto notification = TNotificationHandler::Create({});
  EXPECT_EQ(Invoke(timer->AsDispatch(), SupportServiceId::SupportsService, {"timerhandler"}).Value.Raw().boolVal,
            VARIANT_TRUE);
  EXPECT_EQ(Invoke(timer->AsDispatch(), SupportServiceId::SupportsService, {"NotificationHandler"}).Value.Raw().boolVal,
            VARIANT_FALSE);
  EXPECT_EQ(Invoke(notification->AsDispatch(), SupportServiceId::SupportsService, {"NOTIFICATIONHANDLER"})
                .Value.Raw()
                .boolVal,
            VARIANT_TRUE);
  EXPECT_EQ(Invoke(notification->AsDispatch(), SupportServiceId::SupportsService, {"serverview"}).Value.Raw().boolVal,
            VARIANT_FALSE);
  // A timer handler doesn't implement the notification member.
  EXPECT_EQ(Invoke(timer->AsDispatch(), NotificationHandlerId::HandleNotification, {}).Status, E_NOTIMPL);
  EXPECT_EQ(Invoke(timer->AsDispatch(), TimerHandlerId::HandleTimer, {}).Status, E_UNEXPECTED);  // the id is missing
}

// Without a host, Create gives timer id 0 and enabling or disabling reaches nothing. The
// notification callback still runs when called directly, which gives the single call.
TEST(HandlersWithoutHost, RegisterNothingAndGetTimerIdZero) {
  int calls = 0;
  auto timer = TTimerHandler::Create([&](std::uint32_t) { ++calls; }, 100, true);
  EXPECT_EQ(timer->TimerID(), 0u);
  timer->SetEnabled(false);
  auto handler = TNotificationHandler::Create([&](TComPtr<IDispatch>) { ++calls; });
  handler->HandleNotification({});
  EXPECT_EQ(calls, 1);
}
