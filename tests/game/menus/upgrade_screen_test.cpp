/*
 * Checks the weapon upgrade screen: the figures each part previews, purchases for money or gold,
 * the camera flight and the requirements panel, with a separate test for a single requirement
 * cell. The fixture boots a ShopWorld on a fresh save, opens the window through the navigator and
 * keeps pointers to its panels. Tests select a part by number and then press a buy button, in that
 * order, since the buy calls take no part and act on the selection. Results are read from the
 * equipped weapon's state, the controller's balances, the scene and the saved file.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/global_data_handler.h"
#include "game/menus/requirements_cell.h"
#include "game/menus/statusmenu_upgrades.h"
#include "game/menus/upgrade_showcase.h"
#include "game/menus/upgrades_menu_buttons_panel_ui.h"
#include "game/menus/upgrades_menu_features_panel_ui.h"
#include "game/menus/upgrades_menu_requirements_panel.h"
#include "game/progression/global_game_controller.h"
#include "tests/game/menus/shop_world.h"

namespace game {
namespace {

// ShopWorld::at drops the leading slash before its lookup; deeper paths are made by appending to
// this one.
constexpr const char* kUpgrades = "/Menu Canvas/Status Menu - Upgrades";

/// The upgrade screen opened from the main menu on a fresh save, with the M24 equipped.
class UpgradeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the window does not open, the assertion ends SetUp and the test body is not run, so
        // the pointers below are never used while null.
        ASSERT_TRUE(world.open("weaponUpgradesButtonPressed"));
        window = &world.component<StatusmenuUpgrades>(kUpgrades);
        buttons = &world.component<UpgradesMenuButtonsPanelUI>(std::string(kUpgrades) + "/Buttons panel");
        features = &world.component<UpgradesMenuFeaturesPanelUI>(std::string(kUpgrades) + "/Stats");
    }
    // Looked up on each call, so it gives whatever state the controller holds as equipped at that
    // moment.
    WeaponState& rifle() { return *world.controller().equippedWeaponState; }
    // Reads the object's own flag only, so an object under a hidden parent can still count as
    // shown. A path that does not exist fails the test in at().
    bool shown(const std::string& path) { return world.at(std::string(kUpgrades) + "/" + path).activeSelf(); }

    // The pointers below lead into objects that this world owns, and are valid only as long as it
    // is.
    testing::ShopWorld world;
    StatusmenuUpgrades* window = nullptr;
    UpgradesMenuButtonsPanelUI* buttons = nullptr;
    UpgradesMenuFeaturesPanelUI* features = nullptr;
};

TEST_F(UpgradeScreenTest, each_part_previews_the_figures_its_next_level_changes) {
    struct Case {
        Utilities::UpgradeType part;
        std::vector<std::string> cells;
    };
    const std::vector<std::string> all = {"Damage", "Range", "Stability", "Zoom", "Clip", "Reload"};
    // One panel serves all the cases in turn, so a preview left over from the part before is
    // caught too: after Muzzle, choosing Ammo must hide Range, keep Damage and show Reload.
    const Case cases[] = {
        {Utilities::UpgradeType::Muzzle, {"Damage", "Range"}},
        {Utilities::UpgradeType::Ammo, {"Damage", "Reload"}},
        {Utilities::UpgradeType::Body, {"Damage", "Range", "Stability"}},
        {Utilities::UpgradeType::Grip, {"Stability", "Reload"}},
        {Utilities::UpgradeType::Scope, {"Zoom"}},
        {Utilities::UpgradeType::Clip, {"Clip", "Reload"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        features->ChangeUpgradeValues(c.part);
        for (const std::string& cell : all) {
            const bool previewed = std::find(c.cells.begin(), c.cells.end(), cell) != c.cells.end();
            EXPECT_EQ(shown("Stats/" + cell + "/Change"), previewed) << cell;
            EXPECT_EQ(shown("Stats/" + cell + "/Bar/Upgraded"), previewed) << cell;
        }
    }
    // The loop ended on Clip, so Grip is chosen again before its texts are read. A shorter reload
    // is a gain, which is why that change is negative.
    features->ChangeUpgradeValues(Utilities::UpgradeType::Grip);
    EXPECT_EQ(world.component<engine::ui::Text>(std::string(kUpgrades) + "/Stats/Stability/Change").text(),
              "2.0%");
    EXPECT_EQ(world.component<engine::ui::Text>(std::string(kUpgrades) + "/Stats/Reload/Change").text(),
              "-0.05s");
}

TEST_F(UpgradeScreenTest, a_level_is_bought_only_when_paid_and_is_saved_to_the_file_at_once) {
    buttons->upgradeButtonClicked(5);  // Clip: 150, 240, then 360 or 3 gold, 510 or 4 gold
    // 100 is below the first price of 150, so neither the level nor the money may change.
    world.setMoney(100);
    buttons->buyButtonPressed();
    EXPECT_EQ(rifle().myUpgradeStatus.clipUpgrade, 0);
    EXPECT_EQ(world.controller().getMoney(), 100);

    // 390 is exactly 150 + 240, so two purchases go through and leave 0; having just the price is
    // enough.
    world.setMoney(390);
    buttons->buyButtonPressed();
    buttons->buyButtonPressed();
    EXPECT_EQ(rifle().myUpgradeStatus.clipUpgrade, 2);
    EXPECT_EQ(world.controller().getMoney(), 0);
    // The working figures must follow the level at once, not only the stored level number.
    EXPECT_EQ(rifle().currentWeaponStats.clipSize, 7);
    // The third level offers gold; a gold purchase leaves the (empty) purse alone.
    EXPECT_TRUE(shown("MixButton"));
    // The third level costs 3 gold, and the fresh save's 10 gold becomes 7.
    buttons->buyGoldPressed();
    EXPECT_EQ(rifle().myUpgradeStatus.clipUpgrade, 3);
    EXPECT_EQ(world.controller().getGold(), 7);
    EXPECT_EQ(world.controller().getMoney(), 0);

    // The test makes no save call of its own, so the levels and gold found on disk must have been
    // written by the purchases.
    const engine::io::Hashtable saved = world.savedFile();
    const auto* upgraded = saved->at("upgradedWeapons").get<engine::io::Hashtable>();
    ASSERT_NE(upgraded, nullptr);
    const auto* m24 = (*upgraded)->at("M24").get<engine::io::Hashtable>();
    ASSERT_NE(m24, nullptr);
    EXPECT_EQ((*m24)->at("cu").toString(), "3");
    EXPECT_EQ((*m24)->at("bu").toString(), "0");
    EXPECT_EQ(saved->at("gold").toString(), "7");

    // A fresh read of the saved levels gives the same rifle.
    WeaponState again(*GlobalDataHandler::Instance());
    again.initWeaponStateWithKey("M24");
    EXPECT_EQ(again.currentWeaponStats, rifle().currentWeaponStats);
}

TEST_F(UpgradeScreenTest, a_level_without_a_gold_price_cannot_be_taken_for_gold) {
    // Part 0 is the barrel, whose first level has no gold price. The press must be refused rather
    // than taken as a price of zero, so the level stays at 0 and the starting 10 gold is
    // untouched.
    buttons->upgradeButtonClicked(0);
    buttons->buyGoldPressed();
    EXPECT_EQ(rifle().myUpgradeStatus.barrelUpgrade, 0);
    EXPECT_EQ(world.controller().getGold(), 10);
}

TEST_F(UpgradeScreenTest, the_camera_flies_to_the_selected_part_and_comes_back_when_the_window_closes) {
    auto& showcase = world.component<UpgradeShowcase>("/UpgradeShowcase");
    engine::Transform& camera = world.at("/Camera Rig/Main Camera").transform();
    // Copied before the camera is sent to another part, to compare with where it ends up after
    // closing.
    const glm::vec3 rest = showcase.standardPosition;
    EXPECT_FALSE(UpgradeShowcase::canRotateWeapon);
    ASSERT_TRUE(showcase.theObj);
    // Opening the window already selects a part, before any click.
    EXPECT_EQ(showcase.theObj->gameObject().name(), "muzzle_brake1");
    EXPECT_EQ(world.at("/StatusWeapons").transform().parent(), nullptr)
        << "the rifles stay while the camera flies";

    // Part 4 is the scope; the target switches at once, while the camera needs time to get there.
    buttons->upgradeButtonClicked(4);
    EXPECT_EQ(showcase.theObj->gameObject().name(), "scope1");
    world.host.runGameSeconds(3.0f);
    // The goal is rebuilt from the showcase's own values: the part's position, an offset along the
    // world axes, and a distance along the part's forward direction. Changing the offsets
    // therefore does not break the test.
    const glm::vec3 goal = showcase.theObj->position() +
                           glm::vec3(showcase.xPos, showcase.yPos, showcase.zPos) +
                           showcase.theObj->forward() * UpgradeShowcase::kForwardDistance;
    EXPECT_LT(glm::length(camera.position() - goal), 0.05f);

    window->hide();
    EXPECT_TRUE(UpgradeShowcase::canRotateWeapon);
    // No frame runs between hide() and this check, so the camera must jump back rather than fly,
    // hence the much tighter tolerance.
    EXPECT_LT(glm::length(camera.position() - rest), 1e-4f);
    EXPECT_EQ(showcase.statusWeapons->parent(), &camera);
    EXPECT_EQ(showcase.currentUpgSelected, UpgradeShowcase::kNoPart);
}

TEST_F(UpgradeScreenTest, the_requirements_panel_shows_only_the_figures_the_mission_asks_for) {
    auto& requirements =
        world.component<UpgradesMenuRequirementsPanel>(std::string(kUpgrades) + "/Requirements");
    world.controller().SetThisLevel("0-MainMissions-3");
    const WeaponStats asked = world.controller().selectedLevel->MyStats();
    requirements.Init();
    EXPECT_EQ(shown("Requirements/Main"), !requirements.AreRequirementsMet());
    // A zero in the mission's figures means it does not ask for that one. The expected values come
    // from the level itself, so changed mission data does not break the test.
    EXPECT_EQ(shown("Requirements/Main/Damage"), asked.damage != 0.0f);
    EXPECT_EQ(shown("Requirements/Main/Clip"), asked.clipSize != 0);

    // The typed empty pointer selects the form that takes a level, not the one that takes a key.
    // With no level there is nothing to meet, so the panel must report success and hide its block.
    world.controller().SetThisLevel(std::shared_ptr<LevelMeta>());
    requirements.Init();
    EXPECT_TRUE(requirements.AreRequirementsMet());
    EXPECT_FALSE(shown("Requirements/Main"));
}

TEST(RequirementsCell, writes_the_figure_in_its_form_and_marks_it_met_or_short) {
    // The world is not booted, since the cell works from the values it is given and the widgets
    // wired up here.
    testing::MenusWorld world;
    engine::GameObject& root = world.child("Cell");
    auto& cell = root.addComponent<RequirementsCell>();
    cell.reqValue = &world.text("Value", &root);
    cell.tick = &world.child("Tick", &root);
    cell.warningSign = &world.child("Warning", &root).addComponent<engine::ui::Image>();
    struct Case {
        float required, current;
        const char* modifier;
        const char* appender;
        bool lowerIsBetter;
        const char* shown;
        bool met;
    };
    // The text shows the required figure, never the current one. 1400 against 1500 falls short,
    // while 200 against 200 is met, so equality is enough. Where lower is better the comparison
    // turns round: against 2.5, a current 2.8 fails and 2.4 passes.
    for (const Case& c :
         {Case{1500, 1400, "N0", "m", false, "1,500m", false}, Case{200, 200, "N0", "", false, "200", true},
          Case{0.85f, 0.9f, "P1", "", false, "85.0 %", true},
          Case{2.5f, 2.8f, "F1", "s", true, "2.5s", false},
          Case{2.5f, 2.4f, "F1", "s", true, "2.5s", true}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(cell.InitValues(c.required, c.current, c.modifier, c.appender, c.lowerIsBetter), c.met);
        EXPECT_EQ(cell.reqValue->text(), c.shown);
        // Tick and warning sign exclude each other, and both agree with the returned value.
        EXPECT_EQ(cell.tick->activeSelf(), c.met);
        EXPECT_EQ(cell.warningSign->gameObject().activeSelf(), !c.met);
    }
}

}  // namespace
}  // namespace game
