/*
 * Pushes money, gold, experience, energy, power-ups and the chest's counters past the ends of
 * their ranges and checks where each one stops. One table of cases runs in order: a case changes a
 * figure through the controller or the chest, then reads it back from the saved plist, the
 * preferences or the controller. All cases share one booted controller and one preferences store,
 * so order counts: the chest step case starts from what the chest tasks case stored, and the
 * closing level check needs the experience case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/automation/driver.h"
#include "engine/content/resources.h"
#include "engine/core/scene_source.h"
#include "engine/io/plist_codec.h"
#include "engine/io/preferences.h"
#include "game/progression/treasure_chest_controller.h"
#include "tests/game/progression/progression_world.h"

namespace game {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

/// The controller after boot, and a main menu holding the treasure chest on the fixture steps [3, 5].
class Saturation : public testing::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        engine->addSystem(std::make_unique<engine::content::Resources>(STILLSHOT_TEST_DATA "/fixtures"));
        auto scenes = std::make_shared<engine::CodeSceneSource>();
        scenes->add("MainMenu", [](engine::Scene& scene) {
            scene.createObject("Treasure Chest").addComponent<TreasureChest::TreasureChestController>();
        });
        engine->addSceneSource(scenes);
    }
    // Loads the main menu only when no chest is alive, so the second chest case reuses the chest
    // of the first. Loading this late also means that preferences written before the call are in
    // place when the chest is built.
    TreasureChest::TreasureChestController& chest() {
        if (TreasureChest::TreasureChestController* chest =
                TreasureChest::TreasureChestController::Instance()) {
            return *chest;
        }
        EXPECT_TRUE(engine->loadScene("MainMenu"));
        host->runFrames(1);
        return *TreasureChest::TreasureChestController::Instance();
    }
    // Parses the file afresh on each call, so a case passes only if its change has already reached
    // the disk; no frame is run between the change and this read.
    std::int32_t saved(const char* key) const {
        engine::io::Hashtable table;
        EXPECT_TRUE(engine::io::PlistCodec::parseFile(dataDir() / "GameStateData.plist", table));
        return *table->at(key).get<std::int32_t>();
    }
};

// Amounts near the 32-bit limits: each sum stops at the limit (the sanitizer build aborts on an overflow).
TEST_F(Saturation, currencies_experience_energy_and_counters_stop_at_their_limits) {
    GlobalGameController& controller = bootToDataLoaded();
    // Starting figures are set as a script sets them, through the controller's registered fields.
    engine::automation::Driver driver(*engine, kFrame);
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<std::int64_t()> result;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"money up",
         [&] {
             // setMoney adds its argument to the current figure: kMax - 5 plus 10 would land 5
             // above the limit.
             driver.write("GlobalGameController.currentMoney", kMax - 5);
             controller.setMoney(10);
         },
         [&] { return saved("money"); }, kMax},
        {"money down",
         [&] {
             driver.write("GlobalGameController.currentMoney", kMin + 5);
             controller.setMoney(-10);
         },
         [&] { return saved("money"); }, kMin},
        {"gold up",
         [&] {
             driver.write("GlobalGameController.currentGold", kMax - 1);
             controller.setGold(kMax);
         },
         [&] { return saved("gold"); }, kMax},
        {"gold down",
         [&] {
             // -2 plus kMin would land 2 below the lower limit.
             driver.write("GlobalGameController.currentGold", -2);
             controller.setGold(kMin);
         },
         [&] { return saved("gold"); }, kMin},
        {"experience",
         [&] {
             driver.write("GlobalGameController.currentXp", kMax - 100);
             controller.addToXp(1000);
         },
         [&] { return saved("xp"); }, kMax},
        {"energy up",
         [&] {
             // Energy stops at its own bounds, 0 and kMaxEnergy, yet 9 + kMax would already
             // overflow 32 bits before any clamp to kMaxEnergy.
             controller.forceSetEnergy(9);
             controller.changeEnergy(kMax);
         },
         [&] { return saved("energy"); }, GlobalGameController::kMaxEnergy},
        {"energy down",
         [&] {
             controller.forceSetEnergy(1);
             controller.changeEnergy(kMin);
         },
         [&] { return saved("energy"); }, 0},
        {"power-ups",
         [&] {
             controller.incrementPowerup("slowmo", kMax - 1);
             controller.incrementPowerup("slowmo", 5);
         },
         [&] { return controller.powerUpCount("slowmo"); }, kMax},
        {"chest tasks",
         [&] {
             // Both figures are stored before chest() is called, so the chest starts with them at
             // the limit.
             preferences.setInt("CurrentTasksAmount", kMax);
             preferences.setInt("CurrentRewardsNumber", kMax);
             chest().AddTaskCompletion();
         },
         [&] { return preferences.getInt("CurrentTasksAmount"); }, kMax},
        {"chest step", [&] { chest().TreasureChestTapped(); },
         [&] { return preferences.getInt("CurrentRewardsNumber"); }, 1},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(c.result(), c.expected) << c.name;
    }
    EXPECT_GT(controller.getCurrentLevel(), 1) << "the level is worked out from the capped experience";
}

}  // namespace
}  // namespace game
