/*
 * Runs the global game controller inside a headless engine on the shipped content and checks the
 * boot sequence, the player's resources, mission selection, purchases and script access. Most
 * tests boot until the data is loaded, change something through the controller and then compare
 * two views of it: the getters in memory and the plist or preferences that hold the saved copy.
 * The boot tests build their own intro scene and fire package events to steer when the main menu
 * opens. Each test gets a fresh data folder from the shared fixture, so expected start values such
 * as 10 energy and 1000 money come from the shipped data.
 */
#include "game/progression/global_game_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/automation/driver.h"
#include "engine/core/log.h"
#include "engine/core/scene_source.h"
#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "game/data/hashtable_extenstion.h"
#include "game/progression/intro_scene_ui_controller.h"
#include "game/services/qp_events_handler.h"
#include "tests/game/progression/progression_world.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using QuorvanePackage::QpEventsHandler;
using QuorvanePackage::QuorvanePackageEvents;

// Inside namespace game, the name testing means game::testing, which hides the GoogleTest
// namespace of the same name.
class GlobalGameControllerTest : public testing::ProgressionWorld {
protected:
    // Parses the file again on every call, so a check sees what has really been written and not
    // what the controller holds in memory. A failed parse marks the test as failed but does not
    // stop it, because a fatal assertion cannot be used in a function that returns a value.
    engine::io::Hashtable savedState() const {
        engine::io::Hashtable table;
        EXPECT_TRUE(engine::io::PlistCodec::parseFile(dataDir() / "GameStateData.plist", table));
        return table;
    }
    // Only for top-level entries stored as 32-bit integers, since the result of get is
    // dereferenced unchecked. Nested values such as the power-ups must be unpacked from their own
    // table.
    std::int32_t saved(const char* key) const { return *savedState()->at(key).get<std::int32_t>(); }
};

// The intro scene as the game builds it, a main menu, and a count of main-menu entries.
class BootTest : public GlobalGameControllerTest {
protected:
    // The base set-up must come first because it creates the engine that the scenes are added to.
    // The listener is attached before the intro scene loads, so no scene load goes uncounted.
    void SetUp() override {
        GlobalGameControllerTest::SetUp();
        auto scenes = std::make_shared<engine::CodeSceneSource>();
        scenes->add("IntroScene", [](engine::Scene& scene) {
            scene.createObject("GlobalDataHandler").addComponent<GlobalDataHandler>();
            scene.createObject("GlobalGameController").addComponent<GlobalGameController>();
            scene.createObject("Intro").addComponent<IntroSceneUIController>();
        });
        scenes->add("MainMenu", [](engine::Scene& scene) { scene.createObject("Menu"); });
        engine->addSceneSource(scenes);
        // The comparison adds 1 for the main menu and 0 for other scenes, so loading IntroScene
        // leaves the count at 0.
        engine->sceneLoaded.add(
            [this](engine::Scene& scene) { mainMenuEntries += scene.name() == "MainMenu"; });
        ASSERT_TRUE(engine->loadScene("IntroScene"));
    }
    bool dataLoaded() const { return GlobalGameController::Instance()->isDataLoadedFromFiles(); }

    int mainMenuEntries = 0;
};

TEST_F(BootTest, data_first_then_consent_enters_the_main_menu_once) {
    ASSERT_TRUE(host->runUntil([&] { return dataLoaded(); }, 10.0f));
    // The data is ready but no consent has been given. A further second of running shows that
    // loaded data alone does not open the menu.
    host->runRealSeconds(1.0f);
    EXPECT_EQ(engine->activeScene().name(), "IntroScene") << "the consent is still open";

    QpEventsHandler::FireEvent(QuorvanePackageEvents::CountryTierResolved);
    host->runFrames(3);
    EXPECT_EQ(mainMenuEntries, 0) << "only the consent event counts";

    QpEventsHandler::FireEvent(QuorvanePackageEvents::GdprDialogueResolved);
    host->runFrames(3);
    // The same event is fired again after the menu has opened, and the count must stay at 1 rather
    // than load the scene twice.
    QpEventsHandler::FireEvent(QuorvanePackageEvents::GdprDialogueResolved);
    host->runFrames(3);
    EXPECT_EQ(engine->activeScene().name(), "MainMenu");
    EXPECT_EQ(mainMenuEntries, 1);
}

// The reverse order of the test above: here the consent has to be remembered until the data
// arrives, because the event is not fired a second time.
TEST_F(BootTest, consent_first_then_data_enters_the_main_menu_once) {
    host->runFrames(2);
    QpEventsHandler::FireEvent(QuorvanePackageEvents::GdprDialogueResolved);
    host->runFrames(3);
    EXPECT_EQ(mainMenuEntries, 0) << "the data is still loading";
    EXPECT_TRUE(GlobalGameController::Instance()->isGameFactoryInited());

    ASSERT_TRUE(host->runUntil([&] { return mainMenuEntries > 0; }, 10.0f));
    // Extra frames after the first entry give a repeated load the chance to show up in the count.
    host->runFrames(10);
    EXPECT_EQ(mainMenuEntries, 1);
    EXPECT_TRUE(dataLoaded());
}

TEST_F(BootTest, data_loading_reads_the_saved_state_and_selects_the_first_main_mission) {
    // The capture is opened at Debug level because the line looked for below is logged at that
    // level, and before loading starts so that it is not missed.
    LogCapture log(engine::LogLevel::Debug);
    ASSERT_TRUE(host->runUntil([&] { return dataLoaded(); }, 10.0f));
    GlobalGameController& controller = *GlobalGameController::Instance();
    EXPECT_TRUE(log.has(LogLevel::Debug, "1988:data loaded from files"));
    EXPECT_EQ(controller.getCurrentEnergy(), 10);
    EXPECT_EQ(controller.getMoney(), 1000);
    EXPECT_EQ(controller.getGold(), 10);
    EXPECT_EQ(controller.getCurrentLevel(), 1);
    // A level key joins region index, mission type and mission number, so this is mission 0 of the
    // main missions in region 0.
    EXPECT_EQ(controller.selectedLevelKey(), "0-MainMissions-0");
    ASSERT_TRUE(controller.equippedWeaponState.has_value());
    ASSERT_NE(controller.equippedWeaponState->myWeaponModel, nullptr);
    EXPECT_EQ(controller.equippedWeaponState->myWeaponModel->gunKey, "M24");
    ASSERT_NE(controller.equippedCarModel, nullptr);
    EXPECT_EQ(controller.getEquipedCarKey(), "pickup");
    EXPECT_TRUE(GlobalEnergyHandler::Instance()->ready());
    EXPECT_TRUE(controller.isActiveDailyReward);
    for (const char* key : {"music", "audio", "notifs", "blood", "graphics"}) {
        // The fallback of -1 tells an option that was never written apart from one stored as 0.
        EXPECT_EQ(engine::io::Preferences::shared().getInt(key, -1), 1) << key;
    }
}

TEST_F(GlobalGameControllerTest, default_options_are_written_only_where_missing) {
    // Stored before the boot, so the defaults find music present and leave its 0 alone, while the
    // missing blood option receives 1.
    engine::io::Preferences::shared().setInt("music", 0);
    bootToDataLoaded();
    EXPECT_EQ(engine::io::Preferences::shared().getInt("music", -1), 0);
    EXPECT_EQ(engine::io::Preferences::shared().getInt("blood", -1), 1);
}

// The two cases sit on either side of the limit: 1400 MB still gives low quality and 1401 MB gives
// high.
TEST_F(GlobalGameControllerTest, picks_the_quality_from_the_system_memory) {
    struct Case {
        int megabytes;
        bool high;
        const char* line;
    };
    for (const Case& c : {Case{1400, false, "Low quality set."}, Case{1401, true, "High quality set."}}) {
        // The lambda refers to c, so this source may only be called while the loop runs. The next
        // pass replaces it and TearDown clears it.
        DeviceMemory::setSource([&c] { return DeviceMemory{c.megabytes, 256}; });
        LogCapture log;
        engine->createObject("GlobalGameController").addComponent<GlobalGameController>();
        host->runFrames(1);
        EXPECT_EQ(GlobalGameController::highQualitySettings, c.high) << c.megabytes;
        EXPECT_TRUE(log.has(LogLevel::Info, "RAM " + std::to_string(c.megabytes) + " MB"));
        EXPECT_TRUE(log.has(LogLevel::Info, "Graphics memory: 256 MB"));
        EXPECT_TRUE(log.has(LogLevel::Info, c.line));
        // Discards the controller of this pass, so the next one starts in an engine of its own
        // with the new memory size.
        restartEngine();
    }
}

// The kB figure is divided by 1024: 2048000 kB gives 2000 MB and 1433600 kB gives 1400 MB. The
// line may stand anywhere in the text, a missing one yields 0, and a longer name that merely ends
// in MemTotal must not match.
TEST(DeviceMemory, reads_the_total_from_meminfo) {
    EXPECT_EQ(DeviceMemory::parseMemTotal("MemTotal:        2048000 kB\nMemFree:  1024 kB\n"), 2000);
    EXPECT_EQ(DeviceMemory::parseMemTotal("MemFree:  1024 kB\nMemTotal: 1433600 kB\n"), 1400);
    EXPECT_EQ(DeviceMemory::parseMemTotal("MemFree:  1024 kB\n"), 0);
    EXPECT_EQ(DeviceMemory::parseMemTotal("SwapMemTotal: 4096 kB\n"), 0);
    EXPECT_GT(DeviceMemory::readMachine().systemMemorySize, 0) << "this machine's /proc/meminfo";
}

TEST_F(GlobalGameControllerTest, clamps_energy_to_zero_and_ten_and_saves_it) {
    GlobalGameController& controller = bootToDataLoaded();
    struct Case {
        std::int32_t start;
        std::int32_t delta;
        std::int32_t expected;
    };
    // The sums are 13, -1, 0 and 2147483647, which clamp to 10, 0, 0 and 10. The last case starts
    // from 0 so that the sum is exactly the largest 32-bit value and still fits.
    for (const Case& c : {Case{8, 5, 10}, Case{2, -3, 0}, Case{5, -5, 0}, Case{0, 2147483647, 10}}) {
        controller.forceSetEnergy(c.start);
        controller.changeEnergy(c.delta);
        EXPECT_EQ(controller.getCurrentEnergy(), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(saved("energy"), c.expected);
    }
    // Setting the value directly obeys the same limits as changing it. At 0 energy a cost of 0 is
    // still covered, so the comparison includes equality.
    controller.forceSetEnergy(25);
    EXPECT_EQ(controller.getCurrentEnergy(), 10);
    controller.forceSetEnergy(-4);
    EXPECT_EQ(controller.getCurrentEnergy(), 0);
    EXPECT_FALSE(controller.isEnoughEnergy(1));
    EXPECT_TRUE(controller.isEnoughEnergy(0));
}

TEST_F(GlobalGameControllerTest, currencies_add_signed_amounts_and_save_them) {
    GlobalGameController& controller = bootToDataLoaded();
    // Despite their names, both setters add to the balance: 1000 - 400 = 600 money and 10 + 5 = 15
    // gold.
    controller.setMoney(-400);
    controller.setGold(5);
    EXPECT_EQ(controller.getMoney(), 600);
    EXPECT_EQ(saved("money"), 600);
    EXPECT_EQ(saved("gold"), 15);
    EXPECT_TRUE(controller.isEnoughMoneyFor(600));
    EXPECT_FALSE(controller.isEnoughMoneyFor(601));
    EXPECT_TRUE(controller.isEnoughGold(15));
    EXPECT_FALSE(controller.isEnoughGold(16));
}

TEST_F(GlobalGameControllerTest, player_level_follows_the_total_experience) {
    GlobalGameController& controller = bootToDataLoaded();
    struct Case {
        std::int32_t xp;
        std::int32_t level;
        float progress;
    };
    // Level 1 ends at 320 points, and the next levels span 620, 920 and 1220. The upper bound
    // belongs to the lower level, so 940 is level 2 with progress (940 - 320) / 620 = 1, and 941
    // is level 3 with progress 1 / 920.
    const Case cases[] = {{0, 1, 0.0f},
                          {320, 1, 1.0f},
                          {321, 2, 1.0f / 620.0f},
                          {940, 2, 1.0f},
                          {941, 3, 1.0f / 920.0f},
                          {1860, 3, 1.0f},
                          {1861, 4, 1.0f / 1220.0f}};
    for (const Case& c : cases) {
        // Experience can only be added, so the difference to the current total is passed to land
        // exactly on the case's value.
        controller.addToXp(c.xp - controller.getCurrentXp());
        EXPECT_EQ(controller.getCurrentLevel(), c.level) << c.xp;
        EXPECT_FLOAT_EQ(controller.getLevelProgress(), c.progress) << c.xp;
    }
    EXPECT_EQ(saved("xp"), 1861);
}

TEST_F(GlobalGameControllerTest, power_ups_are_spent_down_to_zero) {
    GlobalGameController& controller = bootToDataLoaded();
    EXPECT_EQ(controller.spotterPowerUp, 3);
    // One is left, so the first use succeeds and the second must be refused without going below
    // zero. An unknown name is refused as well.
    controller.spotterPowerUp = 1;
    EXPECT_TRUE(controller.usePowerUp("spotter"));
    EXPECT_EQ(controller.spotterPowerUp, 0);
    EXPECT_FALSE(controller.usePowerUp("spotter"));
    EXPECT_FALSE(controller.usePowerUp("shield"));
    EXPECT_EQ(
        *(*savedState()->at("powerups").get<engine::io::Hashtable>())->at("spotter").get<std::int32_t>(), 0);

    // In memory the count goes from 3 to 5, and the data store reports the same 5, while the file
    // keeps 3. Spending a power-up, by contrast, has reached the file by the time it is checked
    // above.
    controller.incrementPowerup("slowmo", 2);
    controller.incrementPowerup("shield", 2);
    EXPECT_EQ(controller.slowmoPowerUp, 5);
    EXPECT_EQ(data().GetPowerupValue("slowmo"), 5);
    EXPECT_EQ(*(*savedState()->at("powerups").get<engine::io::Hashtable>())->at("slowmo").get<std::int32_t>(),
              3)
        << "an increment waits for the next write";
}

TEST_F(GlobalGameControllerTest, a_mission_is_startable_only_with_its_energy_requirement_covered) {
    GlobalGameController& controller = bootToDataLoaded();
    // Taken from the mission selected at boot, so the test follows the shipped content. It must be
    // above zero, or one less would be clamped and prove nothing.
    const std::int32_t required = *controller.selectedLevel->Requirements().reqEnergy;
    ASSERT_GT(required, 0);
    controller.forceSetEnergy(required - 1);
    EXPECT_FALSE(controller.isLevelStartable());
    controller.forceSetEnergy(required);
    EXPECT_TRUE(controller.isLevelStartable());
    EXPECT_EQ(controller.getCurrentEnergy(), required) << "checking spends nothing";

    // The same mission without an energy requirement can never be started.
    engine::io::Hashtable document = GameDataStore::readStaticDocument(
        engine::io::readText(std::filesystem::path(STILLSHOT_ASSETS) / "StaticData.plist").value());
    // Walks down from Levels to allLevels, then to region 0, its MainMissions and the first
    // mission record.
    const auto regions =
        *(*document->at("Levels").get<engine::io::Hashtable>())->at("allLevels").get<engine::io::ArrayList>();
    const auto mission =
        *(*(*regions)[0].get<engine::io::Hashtable>())->at("MainMissions").get<engine::io::ArrayList>();
    // The record shares its table with the document, which was read afresh from the file. Erasing
    // the requirement therefore leaves the game's loaded missions alone.
    const engine::io::Hashtable record = *(*mission)[0].get<engine::io::Hashtable>();
    (*record->at("levelRequirements").get<engine::io::Hashtable>())->erase("reqEnergy");
    auto free = std::make_shared<LevelMeta>();
    free->InitWithDic(record, 0, 0);
    controller.SetThisLevel(free);
    EXPECT_FALSE(controller.isLevelStartable());

    // A key that matches no mission clears the selection, and with nothing selected the start
    // check must answer false instead of reading requirements.
    controller.SetThisLevel(std::string_view("9-MainMissions-9"));
    EXPECT_EQ(controller.selectedLevel, nullptr);
    EXPECT_FALSE(controller.isLevelStartable());
}

TEST_F(GlobalGameControllerTest, buying_owned_items_changes_nothing_and_equipping_stores_the_key) {
    GlobalGameController& controller = bootToDataLoaded();
    // Each call parses a new tree, so the comparison below works on contents. M24 and pickup are
    // the starting equipment and already owned.
    const auto before = savedState()->at("isBought");
    controller.buyWeapon("M24");
    controller.buyCar("pickup");
    EXPECT_EQ(savedState()->at("isBought"), before);

    controller.buyWeapon("AWP");
    EXPECT_TRUE(controller.isWeaponOwned("AWP"));
    // The unknown key is stored as given even though no model is found for it, so a saved car key
    // does not guarantee a model.
    controller.equipThisCar("no-such-car");
    EXPECT_EQ(controller.equippedCarModel, nullptr);
    EXPECT_EQ(*savedState()->at("equippedCar").get<std::string>(), "no-such-car");
}

TEST_F(GlobalGameControllerTest, sharing_cycles_through_zero_to_three) {
    GlobalGameController& controller = bootToDataLoaded();
    EXPECT_EQ(controller.getSharing(), 0);
    // Each call moves on by one and wraps after 3, so five calls from 0 give 1, 2, 3, 0, 1.
    const std::int32_t expected[] = {1, 2, 3, 0, 1};
    for (std::int32_t value : expected) {
        controller.setSharing();
        EXPECT_EQ(engine::io::Preferences::shared().getInt("Sharing", -1), value);
    }
}

TEST_F(GlobalGameControllerTest, a_change_before_the_data_is_loaded_never_overwrites_the_save) {
    // The controller is created without a data store and no frame is run, so nothing has been
    // loaded when the money changes. Writing at that point would replace the player's save with
    // incomplete state.
    GlobalGameController& controller = engine->createObject("C").addComponent<GlobalGameController>();
    const auto before = engine::io::readText(dataDir() / "GameStateData.plist");
    LogCapture log;
    controller.setMoney(-1000);
    EXPECT_TRUE(log.has(LogLevel::Warning, "The saved game is not loaded yet; the change is not saved"));
    EXPECT_EQ(engine::io::readText(dataDir() / "GameStateData.plist"), before);
}

TEST_F(GlobalGameControllerTest, scripts_reach_the_controller_and_the_energy_handler_by_name) {
    bootToDataLoaded();
    engine::automation::Driver driver(*engine, kFrame);
    // Starting from 10 energy, the call leaves 3.
    driver.call("GlobalGameController.changeEnergy(-7)");
    EXPECT_EQ(driver.read("GlobalGameController.currentEnergy"), 3);
    // A script write to this property also reaches the file, as the saved value below shows, so it
    // does more than set a variable in memory.
    driver.write("GlobalGameController.currentEnergy", 6);
    EXPECT_EQ(driver.read("GlobalGameController.getCurrentEnergy()"), 6);
    EXPECT_EQ(saved("energy"), 6);
    EXPECT_EQ(driver.read("GlobalGameController.getMoney()"), 1000);
    EXPECT_EQ(driver.read("GlobalGameController.selectedLevel()"), "0-MainMissions-0");
    // The remaining time depends on the clock, so only the type of the result is checked.
    EXPECT_TRUE(driver.read("GlobalEnergyHandler.timeLeftForEnergyGiving()").is_number());
    driver.write("GlobalEnergyHandler.energyBarFillRate", 30);
    EXPECT_FLOAT_EQ(GlobalEnergyHandler::Instance()->energyBarFillRate, 30.0f);
}

}  // namespace
}  // namespace game
