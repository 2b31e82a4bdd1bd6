/*
 * Follows unlock notices from the handler's queue to the screens registered for their type. Tests
 * queue notices, register recording screens and then run the fixed-step host, because delivery
 * happens in a pass that comes once per second of engine time. A notice leaves the queue in a
 * pass, after it has been accepted by a screen or read through the call for outstanding notices;
 * until then it stays and is offered again.
 */
#include "game/progression/unlock_notifying_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"

namespace game {
namespace {

/// A screen that records what it was handed and accepts or declines it.
class Screen : public IUnlockNotificationObserver {
public:
    // Records the payload before answering, so declined offers are counted too. The whileReceiving
    // hook runs inside the handler's delivery pass, which lets a test call back into the handler
    // at that moment.
    bool ReceiveUnlockNotification(const UnlockNotification& notification) override {
        received.push_back(notification.payLoad);
        if (whileReceiving) {
            whileReceiving();
        }
        return accepts;
    }
    std::vector<std::string> received;
    bool accepts = true;
    std::function<void()> whileReceiving;
};

/// A screen that is a scene object, so it goes when its scene does.
class ScreenComponent : public engine::Component, public Screen {};

class UnlockNotifyingHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        handler = &engine.createObject("Hub").addComponent<UnlockNotifyingHandler>();
        // The two start-up steps are called by hand, in this order and with empty callbacks,
        // before a test queues anything.
        handler->PreInitialise({});
        handler->Initialise({});
    }
    std::vector<std::string> queued() const {
        std::vector<std::string> payloads;
        for (const auto& notice : handler->notifications()) {
            payloads.push_back(notice->payLoad);
        }
        return payloads;
    }

    engine::Engine engine;
    // Declared after engine because it is built from it, and members are initialised in the order
    // of their declaration.
    engine::FixedStepRunner host{engine, 1.0f / 60.0f};
    UnlockNotifyingHandler* handler = nullptr;
};

TEST_F(UnlockNotifyingHandlerTest, a_payload_queued_twice_is_one_notice_moved_to_the_end) {
    const auto missions = NotificationObserverType::MISSIONS_MENU;
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Harbor Run", missions);
    handler->AddNotificationEvent(UnlockType::WEAPON, "AWP", missions);
    // The payload is already queued, so no third notice appears: the queue goes from Harbor Run,
    // AWP to AWP, Harbor Run. The target is still appended, which is why sendTo holds the same
    // type twice below.
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Harbor Run", missions);
    EXPECT_EQ(queued(), (std::vector<std::string>{"AWP", "Harbor Run"}));
    EXPECT_EQ(handler->notifications().back()->sendTo,
              (std::vector<NotificationObserverType>{missions, missions}));

    Screen screen;
    handler->AddDelegate(&screen, missions);
    handler->AddDelegate(&screen, missions);
    EXPECT_EQ(handler->observers().size(), 1u) << "a screen is registered once";
    // 1.1 seconds hold one pass, and that single pass hands over both notices. The doubled target
    // and the doubled registration do not cause a second delivery.
    host.runRealSeconds(1.1f);
    EXPECT_EQ(screen.received, (std::vector<std::string>{"AWP", "Harbor Run"}))
        << "each once, in queue order";
    EXPECT_TRUE(handler->notifications().empty()) << "read by every type it is for";
    host.runRealSeconds(3.0f);
    EXPECT_EQ(screen.received.size(), 2u);
}

TEST_F(UnlockNotifyingHandlerTest, a_declined_notice_comes_again_every_second_until_accepted) {
    Screen screen;
    screen.accepts = false;
    handler->AddDelegate(&screen, NotificationObserverType::MISSIONS_MENU);
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Old Town",
                                  NotificationObserverType::MISSIONS_MENU);
    // The passes at about one and two seconds each offer the notice and are declined. The next
    // second brings the third offer, which is accepted and empties the queue.
    host.runRealSeconds(2.1f);
    EXPECT_EQ(screen.received.size(), 2u) << "one pass a second";
    screen.accepts = true;
    host.runRealSeconds(1.0f);
    EXPECT_EQ(screen.received.size(), 3u);
    EXPECT_TRUE(handler->notifications().empty());
}

TEST_F(UnlockNotifyingHandlerTest, a_screen_registered_later_gets_the_notice_within_a_second) {
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Old Town",
                                  NotificationObserverType::MISSIONS_MENU);
    Screen garage;
    handler->AddDelegate(&garage, NotificationObserverType::GARAGE_MENU);
    // Passes run here with only a garage screen registered, so the notice for the missions menu is
    // neither delivered nor dropped.
    host.runRealSeconds(2.0f);
    EXPECT_TRUE(garage.received.empty()) << "only screens of the notice's type";
    EXPECT_EQ(queued(), (std::vector<std::string>{"Old Town"})) << "kept until a missions screen takes it";

    Screen missions;
    handler->AddDelegate(&missions, NotificationObserverType::MISSIONS_MENU);
    host.runRealSeconds(1.0f);
    EXPECT_EQ(missions.received, (std::vector<std::string>{"Old Town"}));
}

TEST_F(UnlockNotifyingHandlerTest, a_screen_that_opens_later_catches_up_once) {
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Old Town",
                                  NotificationObserverType::MISSIONS_MENU);
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Old Town",
                                  NotificationObserverType::MISSIONS_MENU);
    // This notice has another target, so it must be missing from the missions query and must
    // outlast the pass at the end.
    handler->AddNotificationEvent(UnlockType::WEAPON, "AWP", NotificationObserverType::GARAGE_MENU);
    // Asking marks the notice as read for this type but leaves it in the queue; the second call
    // therefore returns nothing while queued() still lists it.
    const auto outstanding =
        handler->GetOutstandingNotificationsForDeliveryTargetType(NotificationObserverType::MISSIONS_MENU);
    ASSERT_EQ(outstanding.size(), 1u);
    EXPECT_EQ(outstanding[0].payLoad, "Old Town");
    EXPECT_TRUE(
        handler->GetOutstandingNotificationsForDeliveryTargetType(NotificationObserverType::MISSIONS_MENU)
            .empty())
        << "read once";
    EXPECT_EQ(queued(), (std::vector<std::string>{"Old Town", "AWP"})) << "removed by the next pass";
    host.runRealSeconds(1.1f);
    EXPECT_EQ(queued(), (std::vector<std::string>{"AWP"}));
}

TEST_F(UnlockNotifyingHandlerTest, asking_for_outstanding_notices_while_a_pass_runs_gets_none) {
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Old Town",
                                  NotificationObserverType::MISSIONS_MENU);
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Harbor",
                                  NotificationObserverType::MISSIONS_MENU);
    Screen screen;
    // Two notices can never give 99, so the 0 expected below also proves that the hook ran.
    std::size_t caughtUp = 99;
    screen.whileReceiving = [&] {
        caughtUp =
            handler->GetOutstandingNotificationsForDeliveryTargetType(NotificationObserverType::MISSIONS_MENU)
                .size();
    };
    handler->AddDelegate(&screen, NotificationObserverType::MISSIONS_MENU);
    host.runRealSeconds(1.1f);
    EXPECT_EQ(caughtUp, 0u);
    // The calls made from inside the pass took nothing away from it: both notices still arrive.
    EXPECT_EQ(screen.received.size(), 2u);
}

TEST_F(UnlockNotifyingHandlerTest, a_screen_goes_with_its_object_and_can_be_removed) {
    engine::GameObject& menu = engine.createObject("Missions Menu");
    ScreenComponent& screen = menu.addComponent<ScreenComponent>();
    Screen other;
    handler->AddDelegate(&screen, NotificationObserverType::MISSIONS_MENU);
    handler->AddDelegate(&other, NotificationObserverType::MISSIONS_MENU);
    engine.destroy(menu);
    // A frame is run after destroy so that the menu is gone before the notice is queued. Its
    // screen is never passed to RemoveDelegate, yet the observer list ends up empty.
    host.runFrames(1);
    handler->RemoveDelegate(&other);
    handler->AddNotificationEvent(UnlockType::MISSION_TYPE, "Old Town",
                                  NotificationObserverType::MISSIONS_MENU);
    host.runRealSeconds(1.1f);
    EXPECT_TRUE(handler->observers().empty());
    EXPECT_TRUE(other.received.empty());
    // With nobody registered, the pass leaves the notice waiting.
    EXPECT_EQ(queued(), (std::vector<std::string>{"Old Town"}));
}

}  // namespace
}  // namespace game
