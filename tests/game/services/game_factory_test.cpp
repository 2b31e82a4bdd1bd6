/*
 * Tests the service hub: the order in which it creates and sets up its handlers, the consent
 * dialog that holds back the ads, its single instance across scene loads, and access to a handler
 * by name. Handlers from elsewhere in the game are plugged in through provider functions, which
 * have to be registered before the hub is made. Most checks build the hub with makeHub and then
 * run a few frames, while the stored consent decides whether the ads start at once or wait for the
 * dialog.
 */
#include "game/services/game_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_source.h"
#include "engine/sdk/browser.h"
#include "engine/ui/button.h"
#include "game/services/register_services_components.h"
#include "tests/game/services/services_fixture.h"

namespace game {
namespace {

using namespace QuorvanePackage;

// Stand-ins for the handlers other parts of the game put on the hub; they write each call to the log
// so their calls can be read in order with the hub's own.
class RecordingHandler : public engine::Component, public IHandler {
public:
    // The role prefixes each log line, which tells the two recorders apart in the shared log.
    explicit RecordingHandler(std::string role) : m_role(std::move(role)) {}
    // The completion callback is dropped without being called here and in the two methods below.
    // The hub's later steps still follow, so it doesn't wait for these handlers to report back.
    void PreInitialise(ActionComplete) override { engine::Log::debug(m_role + ": pre-initialise"); }
    void Initialise(ActionComplete) override { engine::Log::debug(m_role + ": initialise"); }
    void PostInitialise(ActionComplete) override { engine::Log::debug(m_role + ": post-initialise"); }
    // Counted rather than logged, so the number of frames run doesn't change the list of steps.
    void PeriodicUpdate() override { ++periodicUpdates; }
    int periodicUpdates = 0;

private:
    std::string m_role;
};

class GameFactoryTest : public testing::ServicesGameTest {
protected:
    void TearDown() override {
        // The providers belong to the class and not to a hub, so they would otherwise stay
        // registered for the tests that follow. The log threshold is restored for the same reason.
        GameFactory::provideUnlockNotifyingHandler({});
        GameFactory::provideOnScreenMessagesHandler({});
        engine::Log::setThreshold(m_threshold);
        ServicesGameTest::TearDown();
    }

    /// The hub's object with the on-screen messages child a scene would give it.
    GameFactory& makeHub() {
        engine::GameObject& object = engine.createObject("Services");
        engine::GameObject& messages = engine.createObject("OnScreenMessages");
        messages.transform().setParent(&object.transform(), false);
        messages.addComponent<RecordingHandler>("on-screen messages");
        // Added last, so that the messages child is already in place when the hub's provider looks
        // it up by name.
        return object.addComponent<GameFactory>();
    }

    int resolvedEvents = 0;
    // The listener isn't tied to a hub: one registration goes on counting after the first hub is
    // destroyed and a second one is made.
    void countResolvedEvents() {
        QpEventsHandler::ListenToEvents([this](QuorvanePackageEvents event, const QpEventArgument&) {
            if (event == QuorvanePackageEvents::GdprDialogueResolved) {
                ++resolvedEvents;
            }
        });
    }

    // Read while the fixture is constructed, before a test body can lower the threshold.
    engine::LogLevel m_threshold = engine::Log::threshold();
};

// The consent is stored first, so AdsHandler is initialised without a dialog and the sequence runs
// through in three frames.
TEST_F(GameFactoryTest, creates_and_sets_up_its_handlers_in_the_fixed_orders) {
    engine::io::Preferences::shared().setString("GDPR_Consent", "True");
    // The two providers cover both ways of supplying a handler: this one adds a new component to
    // the hub's own object, the next finds one that already sits on a child.
    GameFactory::provideUnlockNotifyingHandler(
        [](engine::GameObject& hub) { return &hub.addComponent<RecordingHandler>("unlock notices"); });
    GameFactory::provideOnScreenMessagesHandler([](engine::GameObject& hub) {
        return hub.transform().find("OnScreenMessages")->gameObject().getComponent<RecordingHandler>();
    });
    engine::LogCapture log;
    // Lowered before the hub exists, because the recorders write at debug level and creation is
    // already part of the sequence.
    engine::Log::setThreshold(engine::LogLevel::Debug);

    GameFactory& hub = makeHub();
    host.runFrames(3);

    std::vector<std::string> steps;
    for (const engine::LogLine& line : log.lines()) {
        // A search that may match only at position 0 acts as a starts-with test. The ":
        // initialise" pattern doesn't catch "unlock notices: pre-initialise", because "pre-"
        // stands between the colon and the word.
        if (line.text.rfind("Service hub: ", 0) == 0 ||
            line.text.find(": pre-initialise") != std::string::npos ||
            line.text.find(": initialise") != std::string::npos ||
            line.text.find(": post-initialise") != std::string::npos) {
            steps.push_back(line.text);
        }
    }
    // Creation, pre-initialisation and initialisation have different orders. CloudPlatformHandler,
    // for example, is created first but pre-initialised last, right after AnalyticsHandler.
    // Post-initialise lines are collected as well but none is listed, so a hub that began to call
    // that step would fail here.
    const std::vector<std::string> expected = {
        "Service hub: create CloudPlatformHandler",
        "Service hub: create AnalyticsHandler",
        "Service hub: create SharingHandler",
        "Service hub: create GameServicesHandler",
        "Service hub: create QpEventsHandler",
        "Service hub: create UnlockNotifyingHandler",
        "Service hub: create AdsHandler",
        "Service hub: create GeoCountryHandler",
        "Service hub: pre-initialise UnlockNotifyingHandler",
        "unlock notices: pre-initialise",
        "Service hub: pre-initialise OnScreenMessagesHandler",
        "on-screen messages: pre-initialise",
        "Service hub: pre-initialise GeoCountryHandler",
        "Service hub: pre-initialise AnalyticsHandler",
        "Service hub: pre-initialise CloudPlatformHandler",
        "Service hub: initialise AdsHandler",
        "Service hub: initialise NotificationsManager",
        "Service hub: initialise GeoCountryHandler",
        "Service hub: initialise OnScreenMessagesHandler",
        "on-screen messages: initialise",
        "Service hub: initialise UnlockNotifyingHandler",
        "unlock notices: initialise",
        "Service hub: initialise CloudPlatformHandler",
        "Service hub: initialise AnalyticsHandler",
        "Service hub: initialise GameServicesHandler",
        "Service hub: initialise SharingHandler",
        "Service hub: initialise QpEventsHandler",
    };
    EXPECT_EQ(steps, expected);

    // The components the hub adds to its own object come in creation order.
    std::vector<engine::Component*> components = hub.gameObject().getComponents<engine::Component>();
    // A lower bound, because other components may follow; it is fatal because the lines below
    // index up to 4.
    ASSERT_GE(components.size(), 5u);
    EXPECT_EQ(components[0], &hub);
    EXPECT_EQ(components[1], hub.UnlockNotifyingHandler<RecordingHandler>());
    EXPECT_EQ(components[2], hub.AdsHandler());
    EXPECT_EQ(components[3], hub.GeoCountryHandler());
    EXPECT_EQ(components[4], hub.notificationsManager());

    // Both periodic handlers are updated once per frame after the hub's start.
    EXPECT_EQ(hub.UnlockNotifyingHandler<RecordingHandler>()->periodicUpdates, 3);
    EXPECT_EQ(hub.OnScreenMessagesHandler<RecordingHandler>()->periodicUpdates, 3);
    EXPECT_NE(hub.AnalyticsHandler(), nullptr);
    EXPECT_NE(hub.SharingHandler(), nullptr);
    EXPECT_NE(hub.EventsHandler(), nullptr);
    EXPECT_NE(hub.CloudPlatformHandler(), nullptr);
    EXPECT_TRUE(hub.GameServicesHandler()->isReady());
    EXPECT_EQ(hub.gameObject().scene(), &engine.persistentScene()) << "the hub survives scene loads";
}

// Plays two runs of the game with one listener: the first has to ask, the second finds the answer.
// The resolved event is raised in both, so whoever waits for it needn't know whether a dialog was
// shown.
TEST_F(GameFactoryTest, asks_for_consent_once_and_the_next_run_uses_the_stored_answer) {
    countResolvedEvents();
    GameFactory& hub = makeHub();
    host.runFrames(5);
    ASSERT_TRUE(hub.GDPRCanvas);
    auto* dialog = hub.GDPRCanvas->getComponent<GDPRCanvasHandler>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(resolvedEvents, 0) << "the intro scene waits for the answer";
    EXPECT_FALSE(hub.AdsHandler()->isInitialised());

    engine::GameObject* yes = nullptr;
    for (engine::ui::Button* button : dialog->getComponentsInChildren<engine::ui::Button>()) {
        if (button->gameObject().name() == "Yes") {
            yes = &button->gameObject();
        }
    }
    ASSERT_NE(yes, nullptr);
    EXPECT_TRUE(yes->getComponent<engine::ui::Button>()->click());
    // No frame has run since the click, so storing the answer, raising the event and initialising
    // the ads all happen inside it. Only the dialog's removal needs the next frame.
    EXPECT_EQ(engine::io::Preferences::shared().getString("GDPR_Consent"), "True");
    EXPECT_EQ(resolvedEvents, 1);
    EXPECT_TRUE(hub.AdsHandler()->isInitialised());
    host.runFrames(1);
    EXPECT_FALSE(hub.GDPRCanvas) << "the dialog is destroyed once answered";

    // The next run: the answer comes from the preferences file and no dialog is shown.
    engine.destroy(hub.gameObject());
    host.runFrames(1);
    // Opening the preferences again replaces what is in memory, so the answer must really have
    // been written to disk.
    ASSERT_TRUE(engine::io::Preferences::shared().open(data.path()));
    GameFactory& next = makeHub();
    host.runFrames(1);
    EXPECT_EQ(resolvedEvents, 2);
    EXPECT_TRUE(next.AdsHandler()->isInitialised());
    host.runFrames(1);
    EXPECT_FALSE(next.GDPRCanvas);
}

TEST_F(GameFactoryTest, learn_more_opens_the_privacy_page_and_no_is_stored_as_false) {
    countResolvedEvents();
    GameFactory& hub = makeHub();
    host.runFrames(1);
    auto* dialog = hub.GDPRCanvas->getComponent<GDPRCanvasHandler>();
    // Reading the privacy page isn't an answer: the dialog stays open and the event is raised only
    // by the button press that follows.
    dialog->LearnMorePressed();
    EXPECT_EQ(engine::sdk::Services::browser().opened(),
              std::vector<std::string>{"https://stillshot.example/privacy"});
    EXPECT_TRUE(dialog->isShown());
    dialog->ButtonPressed(false);
    // The pointer is still usable because no frame has run since the answer; after one, the dialog
    // is gone.
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(engine::io::Preferences::shared().getString("GDPR_Consent"), "False");
    EXPECT_EQ(resolvedEvents, 1);
    EXPECT_FALSE(hub.AdsHandler()->m_gdprStatus);
}

TEST_F(GameFactoryTest, a_second_hub_leaves_its_scene_and_is_destroyed_while_the_first_survives_loads) {
    auto source = std::make_shared<engine::CodeSceneSource>();
    // An empty scene is enough, since the load itself is what could remove the hub.
    source->add("MainMenu", [](engine::Scene&) {});
    engine.addSceneSource(source);
    // No hub exists yet, so this call creates one. It counts as the first, and the hub added below
    // becomes the duplicate.
    GameFactory* first = GameFactory::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().hidden()) << "a hub made on demand is neither shown nor saved";

    engine::GameObject& other = engine.createObject("Second hub");
    // Tracks the object without keeping it alive, so it turns false once the object is destroyed.
    // The plain reference must not be used after the next frame.
    engine::Ref<engine::GameObject> second(&other);
    other.addComponent<GameFactory>();
    EXPECT_EQ(other.scene(), &engine.persistentScene())
        << "moved out of its scene before the duplicate check";
    EXPECT_EQ(GameFactory::Instance(), first);
    host.runFrames(1);
    EXPECT_FALSE(second);

    ASSERT_TRUE(engine.loadScene("MainMenu"));
    host.runFrames(1);
    EXPECT_EQ(GameFactory::Instance(), first);
}

TEST_F(GameFactoryTest, automation_reads_and_calls_the_ads_handler_by_name) {
    engine::content::ComponentRegistry registry;
    registerServicesComponents(registry);
    GameFactory& hub = makeHub();
    // No frame has run yet: the handlers exist as soon as the hub component has been added.
    AdsHandler& ads = *hub.AdsHandler();
    // An empty string means success; otherwise the text would describe the error.
    EXPECT_EQ(registry.setField(ads, "m_adsTime", 42), "");
    EXPECT_EQ(ads.m_adsTime, 42);
    EXPECT_EQ(registry.getField(ads, "m_adsTime").value, 42);
    // Arguments travel as a JSON array. The tier name replaces the 42 set above with 240, the same
    // gap that a tier 1 country gets.
    EXPECT_EQ(registry.call(ads, "GetAndSetNewTimeout", nlohmann::json::array({"Tier_1"})).error, "");
    EXPECT_EQ(ads.m_adsTime, 240);
    engine::content::JsonResult available =
        registry.call(ads, "IsRewardedVideoAvailable", nlohmann::json::array());
    EXPECT_TRUE(available.ok());
    // The call succeeds and its result is false, since no consent is stored and the ads are
    // therefore not initialised.
    EXPECT_EQ(available.value, false);
    EXPECT_EQ(engine::automation::Singletons::instance("AdsHandler"), &ads);
}

}  // namespace
}  // namespace game
