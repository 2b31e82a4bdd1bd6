/*
 * Tests the treasure chest: finished tasks fill a step, a tap on the ready chest starts the next
 * one, and the counters go back to zero once a day. The fixture builds controller and view in code
 * inside a menu scene, with fixed widths so that the bar's length can be worked out. Tests get the
 * controller from chest(), drive it, then compare its status, the recorded events, the view and
 * the stored preferences. A TreasureStatus lists tasks done, reward step and tasks needed, so (2,
 * 1, 5) is two of five tasks on the second step.
 */
#include "game/progression/treasure_chest_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/scene_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progression/treasure_chest_view.h"
#include "tests/game/progression/progression_world.h"

namespace game::TreasureChest {
namespace {

using engine::WallClock;

/// A main menu holding the chest on the fixture step table [3, 5], and a mission scene beside it.
class TreasureChestTest : public testing::ProgressionWorld {
protected:
    void SetUp() override {
        // Must come first, because installScenes adds to the engine that the base creates.
        ProgressionWorld::SetUp();
        installScenes();
    }
    void installScenes() {
        // Reads from the test fixtures, so changes to the shipped step table cannot shift the
        // numbers expected here.
        engine->addSystem(std::make_unique<engine::content::Resources>(STILLSHOT_TEST_DATA "/fixtures"));
        auto scenes = std::make_shared<engine::CodeSceneSource>();
        scenes->add("MainMenu", [this](engine::Scene& scene) { buildChest(scene); });
        scenes->add("0-MainMissions-0", [](engine::Scene& scene) { scene.createObject("Sniper"); });
        engine->addSceneSource(scenes);
    }
    // A new engine has neither the resources nor the scenes, so both are installed again. The menu
    // is not loaded yet, which leaves room to change preferences or the clock before the chest
    // starts.
    void restart() {
        restartEngine();
        installScenes();
    }
    // Runs on each load of the menu, so a second load builds a second chest beside one that lived
    // on from the first.
    void buildChest(engine::Scene& scene) {
        engine::GameObject& root = scene.createObject("Treasure Chest");
        engine::ui::RectTransform::require(root);
        auto& controller = root.addComponent<TreasureChestController>();
        auto& view = root.addComponent<TreasureChestView>();
        auto child = [&](engine::GameObject& parent, const char* name, float width) -> engine::GameObject& {
            engine::GameObject& object = scene.createObject(name);
            object.transform().setParent(&parent.transform(), false);
            auto& rect = engine::ui::RectTransform::require(object);
            // With both anchors on the same point, the rect's width is simply the size delta given
            // below.
            rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            rect.setSizeDelta({width, 20.0f});
            return object;
        };
        view.treasureChestPanel = &child(root, "Chest", 100.0f);
        // A full bar is this panel's width less the two caps: 200 - 10 - 10 = 180. The fill starts
        // 1 wide, which is also what an empty bar is expected to show.
        engine::GameObject& progress = child(root, "Progress", 200.0f);
        view.treasureProgressPanel = &progress;
        view.leftCap = &engine::ui::RectTransform::require(child(progress, "Left", 10.0f));
        view.rightCap = &engine::ui::RectTransform::require(child(progress, "Right", 10.0f));
        view.fillBar = &engine::ui::RectTransform::require(child(progress, "Fill", 1.0f));
        view.tasksCompletionCount = &child(progress, "Count", 50.0f).addComponent<engine::ui::Text>();
        // The lists belong to the fixture, so events from any chest built during a test end up in
        // the same place.
        controller.onCrownChestReady.add([this](TreasureStatus s) { ready.push_back(s); });
        controller.onCrownChestTapped.add([this](TreasureStatus s) { tapped.push_back(s); });
        controller.onCrownsUpdated.add([this](TreasureStatus s) { updated.push_back(s); });
    }
    TreasureChestController& chest() {
        EXPECT_TRUE(engine->loadScene("MainMenu"));
        // One frame lets the new components start before the instance is used.
        host->runFrames(1);
        return *TreasureChestController::Instance();
    }
    // Goes through the controller's own object and not the current scene, so it also works while a
    // mission scene is loaded.
    TreasureChestView& view() const {
        return *TreasureChestController::Instance()->gameObject().getComponent<TreasureChestView>();
    }
    std::string shown() const { return view().tasksCompletionCount->text(); }
    float barWidth() const { return view().fillBar->rect().width(); }

    std::vector<TreasureStatus> ready;
    std::vector<TreasureStatus> tapped;
    std::vector<TreasureStatus> updated;
};

TEST_F(TreasureChestTest, a_step_fills_up_the_chest_and_a_tap_starts_the_next) {
    TreasureChestController& controller = chest();
    EXPECT_EQ(controller.GetChestStatus(), TreasureStatus(0, 0, 3));
    EXPECT_EQ(shown(), "0/3");
    EXPECT_FLOAT_EQ(barWidth(), 1.0f);
    EXPECT_EQ(view().currentUiState(), UiState::ShowingProgress);

    controller.AddTaskCompletion();
    controller.AddTaskCompletion();
    EXPECT_TRUE(ready.empty());
    controller.AddTaskCompletion();
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].toString(), "Completed Tasks : 3 Current Reward Number : 0 Total Tasks : 3");
    // An update is raised for each of the three tasks, but the ready event only for the one that
    // completes the step.
    EXPECT_EQ(updated.size(), 3u);
    EXPECT_EQ(shown(), "3/3");
    EXPECT_FLOAT_EQ(barWidth(), 180.0f) << "the parent's width less both caps";
    EXPECT_EQ(view().currentUiState(), UiState::ShowingChest);
    EXPECT_TRUE(view().treasureChestPanel->activeSelf());
    EXPECT_FALSE(view().treasureProgressPanel->activeSelf());

    // The listener gets the old status (3, 0, 3), while the view and the preferences already show
    // step 1 with no tasks done and five needed.
    controller.TreasureChestTapped();
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], TreasureStatus(3, 0, 3)) << "the status before the tap";
    EXPECT_EQ(shown(), "0/5");
    EXPECT_EQ(view().currentUiState(), UiState::ShowingProgress);
    EXPECT_EQ(engine::io::Preferences::shared().getInt("CurrentRewardsNumber"), 1);
    EXPECT_EQ(engine::io::Preferences::shared().getInt("CurrentTasksAmount"), 0);

    controller.TreasureChestTapped();
    EXPECT_EQ(controller.GetChestStatus(), TreasureStatus(0, 1, 5)) << "the last step repeats";
}

TEST_F(TreasureChestTest, tasks_past_the_requirement_keep_the_chest_ready_and_the_bar_full) {
    TreasureChestController& controller = chest();
    for (int i = 0; i < 4; ++i) {
        controller.AddTaskCompletion();
    }
    // Raised by the third task and again by the fourth, so a listener must cope with being told
    // more than once.
    EXPECT_EQ(ready.size(), 2u);
    // The count is shown as it is, but the bar stops at its full width; in proportion, 4/3 of 180
    // would have been 240.
    EXPECT_EQ(shown(), "4/3");
    EXPECT_FLOAT_EQ(barWidth(), 180.0f);
}

TEST_F(TreasureChestTest, resets_on_a_new_day_from_nine_o_clock_utc) {
    // One minute before the reset hour, on the day after the stored reset.
    clock->set(WallClock::fromUtc({2026, 3, 4, 8, 59, 0, 0}));
    // The stamp and counters are stored before chest() because the controller takes them over when
    // it starts.
    engine::io::Preferences::shared().setString("LastResetTimeStamp",
                                                DateTimeText::formatLocaleDefault({2026, 3, 3, 10, 0, 0, 0}));
    engine::io::Preferences::shared().setInt("CurrentTasksAmount", 2);
    engine::io::Preferences::shared().setInt("CurrentRewardsNumber", 1);
    TreasureChestController& controller = chest();
    EXPECT_EQ(controller.GetChestStatus(), TreasureStatus(2, 1, 5));

    // The wall clock is moved by hand, so these frames give the chest time to check without
    // bringing nine o'clock closer.
    host->runRealSeconds(2.0f);
    EXPECT_EQ(controller.GetChestStatus(), TreasureStatus(2, 1, 5)) << "08:59 UTC is not yet the reset";

    // Nine o'clock sharp already counts. The step goes back along with the tasks, so the need
    // drops from 5 to 3.
    clock->set(WallClock::fromUtc({2026, 3, 4, 9, 0, 0, 0}));
    host->runRealSeconds(1.0f);
    EXPECT_EQ(controller.GetChestStatus(), TreasureStatus(0, 0, 3));
    EXPECT_EQ(shown(), "0/3");
    EXPECT_EQ(engine::io::Preferences::shared().getString("LastResetTimeStamp"),
              DateTimeText::formatLocaleDefault({2026, 3, 4, 9, 0, 0, 0}));

    // Leaves a count of 1, so that a second reset on the same day would show up as 0.
    controller.AddTaskCompletion();
    clock->set(WallClock::fromUtc({2026, 3, 4, 23, 0, 0, 0}));
    host->runRealSeconds(1.0f);
    EXPECT_EQ(controller.GetChestStatus(), TreasureStatus(1, 0, 3)) << "once a day";
}

TEST_F(TreasureChestTest, the_counters_and_the_reset_time_survive_a_restart) {
    chest().AddTaskCompletion();
    TreasureChestController::Instance()->AddTaskCompletion();
    const auto reset = TreasureChestController::Instance()->lastTimeStampOfReset();
    EXPECT_EQ(reset, now()) << "the first start stores now";
    restart();
    // An hour on, the stored stamp can be told from the current time. It is still the same day, so
    // the two tasks must survive.
    advanceClock(3600);
    TreasureChestController& controller = chest();
    EXPECT_EQ(controller.GetChestStatus(), TreasureStatus(2, 0, 3));
    EXPECT_EQ(controller.lastTimeStampOfReset(), reset);

    restart();
    // Written after the restart and before the menu loads, so the new controller meets the bad
    // text on its first read.
    engine::io::Preferences::shared().setString("LastResetTimeStamp", "soon");
    EXPECT_EQ(chest().lastTimeStampOfReset(), now()) << "an unreadable stamp is replaced by now";
}

TEST_F(TreasureChestTest, one_chest_lives_on_and_shows_only_in_the_main_menu) {
    TreasureChestController& first = chest();
    ASSERT_TRUE(engine->loadScene("0-MainMissions-0"));
    host->runFrames(1);
    // The chest lives on through the scene change and is hidden, not destroyed; its progress panel
    // is switched off too.
    EXPECT_TRUE(view().isHidden());
    EXPECT_FALSE(view().treasureProgressPanel->activeSelf());
    ASSERT_TRUE(engine->loadScene("MainMenu"));
    // Gives the second chest built by the reload time to start and be removed, leaving the first
    // as the instance.
    host->runFrames(2);
    EXPECT_EQ(TreasureChestController::Instance(), &first);
    EXPECT_EQ(engine->findObjectsOfType<TreasureChestController>().size(), 1u)
        << "the reloaded menu's chest goes";
    EXPECT_FALSE(view().isHidden());
    EXPECT_TRUE(view().treasureProgressPanel->activeSelf());
}

TEST_F(TreasureChestTest, a_view_without_its_controller_reports_it) {
    engine::LogCapture log;
    // Nothing in this test has created a controller, so the direct update has none to find and
    // must log that.
    engine->createObject("Lonely").addComponent<TreasureChestView>().UpdateUi({1, 0, 3});
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Chest Controller Not Found"));
}

TEST(TreasureChestMetaData, reads_a_step_table_of_whole_tasks_from_one) {
    std::string error;
    const auto meta = TreasureChestMetaData::parse(R"({"RewardsArray": [3, 5, 8]})", error);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->RewardsArray, (std::vector<std::int32_t>{3, 5, 8}));
    // In order: no enclosing object, no steps, a step of zero tasks, a fractional step, a missing
    // RewardsArray and broken JSON. Each must give null and leave a message.
    for (const char* bad : {"[3]", R"({"RewardsArray": []})", R"({"RewardsArray": [3, 0]})",
                            R"({"RewardsArray": [2.5]})", R"({"Steps": [3]})", "{"}) {
        EXPECT_EQ(TreasureChestMetaData::parse(bad, error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
}  // namespace game::TreasureChest
