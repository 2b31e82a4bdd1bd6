/*
 * Checks that a weapon model shows exactly one part of each kind, the one at the bought upgrade
 * level. Levels are saved to the store first, then a model with four parts per kind is switched on
 * and the active flags are read back. A later upgrade swaps the part and slides it into place over
 * real time.
 */
#include "game/gameplay/gun_visual_upgrader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/gameplay/mission_world.h"

namespace game {
namespace {

using UpgradeType = Utilities::UpgradeType;

// Turns a part list into its active flags in the same order, so the position of the true value is
// the level shown.
std::vector<bool> shown(const std::vector<engine::Ref<engine::GameObject>>& parts) {
    std::vector<bool> out;
    for (const auto& part : parts) {
        out.push_back(part->activeSelf());
    }
    return out;
}

TEST(GunVisualUpgrader, shows_the_parts_of_the_bought_levels) {
    testing::GameWorld world;
    ASSERT_TRUE(world.booted);
    world.store().SaveWeaponUpgradeState("M24", "sc", "2");
    world.store().SaveWeaponUpgradeState("M24", "bu", "1");

    engine::GameObject& model = world.engine.createObject("M24");
    // Kept inactive until all lists are filled, so that switching it on applies the saved levels
    // to complete lists.
    model.setActive(false);
    auto& upgrader = model.addComponent<GunVisualUpgrader>();
    auto parts = [&](const std::string& kind) {
        std::vector<engine::Ref<engine::GameObject>> list;
        for (int level = 0; level < 4; ++level) {
            engine::GameObject& part = world.engine.createObject(kind + std::to_string(level));
            part.transform().setParent(&model.transform());
            list.emplace_back(&part);
        }
        return list;
    };
    upgrader.scopeUpgrades = parts("scope");
    upgrader.muzzleUpgrades = parts("muzzle");
    upgrader.magazineUpgrades = parts("magazine");
    model.setActive(true);

    EXPECT_EQ(shown(upgrader.scopeUpgrades), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(shown(upgrader.muzzleUpgrades), (std::vector<bool>{false, true, false, false}));
    // No level was saved for this kind, so part 0 is shown.
    EXPECT_EQ(shown(upgrader.magazineUpgrades), (std::vector<bool>{true, false, false, false}));

    // A new clip level slides its part in from below.
    WeaponUpgradeStatus status = upgrader.myWeaponState->myUpgradeStatus;
    // Changes a copy of the status; the call below receives the new level through its argument.
    status.clipUpgrade = 3;
    const glm::vec3 home = upgrader.magazineUpgrades[3]->transform().position();
    upgrader.updateGunWithUpgrade(UpgradeType::Clip, status);
    EXPECT_EQ(shown(upgrader.magazineUpgrades), (std::vector<bool>{false, false, false, true}));
    // The part jumps 10 units below its place in the call itself and is back home within 0.6 real
    // seconds.
    EXPECT_FLOAT_EQ(upgrader.magazineUpgrades[3]->transform().position().y, home.y - 10.0f);
    world.host.runRealSeconds(0.6f);
    EXPECT_NEAR(upgrader.magazineUpgrades[3]->transform().position().y, home.y, 1e-4f);
}

TEST(GunVisualUpgrader, names_the_six_parts_and_warns_of_any_other) {
    const char* names[] = {"Muzzle", "Ammo", "Body", "Grip", "Scope", "Clip"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GunVisualUpgrader::UpgradeName(i), names[i]);
    }
    engine::LogCapture log;
    // Six is the first index past the valid 0 to 5; it yields a placeholder name and a warning
    // instead of failing.
    EXPECT_EQ(GunVisualUpgrader::UpgradeName(6), "NOT_IMPLEMENTED;");
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "Button clicked not recognized"));
}

}  // namespace
}  // namespace game
