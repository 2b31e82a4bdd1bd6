/*
 * Checks the bot's rifle upgrading on a booted game world: it buys nothing when the requirements
 * are already met, buys towards the figures that are asked for, and stops when a part has no level
 * left. The purchases are then read back through a second weapon state on the same store.
 */
#include "hosts/headless/bot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/gameplay/mission_world.h"

namespace hosts {
namespace {

using game::Utilities;

TEST(Bot, raises_the_rifle_part_by_part_to_what_the_mission_recommends_and_saves_the_levels) {
    game::testing::GameWorld world;
    ASSERT_TRUE(world.booted);
    game::WeaponState& rifle = *world.controller().equippedWeaponState;
    // A copy, because the upgrades below change the live stats and the starting figures are still
    // needed for comparison.
    const game::WeaponStats base = rifle.currentWeaponStats;

    game::LevelRequirements met;
    // Rounded down so that the whole-number requirement cannot exceed the rifle's fractional
    // damage.
    met.reqDamage = static_cast<std::int32_t>(std::floor(base.damage));
    met.reqZoom = base.zoomValue;
    met.reqStability = base.stability;
    EXPECT_EQ(Bot::upgradeRifle(rifle, met), 0) << "a rifle that meets every figure is left alone";

    game::LevelRequirements wanted;
    // Rounded up from the damage one more ammo level would give, so at least that level is needed.
    wanted.reqDamage = static_cast<std::int32_t>(
        std::ceil(rifle.getDummyUpgradedStats(Utilities::UpgradeType::Ammo).damage));
    wanted.reqZoom = 1000;  // more than any scope gives: every zoom level is bought, then it stops
    const int bought = Bot::upgradeRifle(rifle, wanted);
    EXPECT_GT(bought, 1);
    EXPECT_GE(rifle.currentWeaponStats.damage, static_cast<float>(*wanted.reqDamage));
    EXPECT_GT(rifle.currentWeaponStats.zoomValue, base.zoomValue);
    // Previewing another scope level changes nothing once the last one is bought.
    EXPECT_EQ(rifle.getDummyUpgradedStats(Utilities::UpgradeType::Scope).zoomValue,
              rifle.currentWeaponStats.zoomValue)
        << "no scope level is left";
    EXPECT_FLOAT_EQ(rifle.currentWeaponStats.stability, base.stability) << "stability was not asked for";

    game::WeaponState saved(world.store());
    saved.initWeaponStateWithKey(rifle.myWeaponModel->gunKey);
    int levels = 0;
    // The sum over the six parts equals the number bought only because this rifle starts with no
    // upgrades.
    for (auto part :
         {Utilities::UpgradeType::Muzzle, Utilities::UpgradeType::Ammo, Utilities::UpgradeType::Body,
          Utilities::UpgradeType::Grip, Utilities::UpgradeType::Scope, Utilities::UpgradeType::Clip}) {
        EXPECT_EQ(saved.getCurrentUpgradeState(part), rifle.getCurrentUpgradeState(part));
        levels += saved.getCurrentUpgradeState(part);
    }
    EXPECT_EQ(levels, bought) << "every level bought is in the saved state";
}

}  // namespace
}  // namespace hosts
