/*
 * Checks how the bot gets a rifle that meets a mission's figures: by buying upgrades for the
 * equipped one, or by handing over another that can be upgraded far enough. Each test boots its
 * own world and takes its damage figures from the rifle's stats, so they follow the weapon data.
 * Figures left unset in the requirements ask for nothing.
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
    const game::WeaponStats base = rifle.currentWeaponStats;

    game::LevelRequirements met;
    // The required damage is a whole number, so it is rounded down to stay within reach: a damage
    // of 40.7 would ask for 40, which the rifle already meets.
    met.reqDamage = static_cast<std::int32_t>(std::floor(base.damage));
    met.reqZoom = base.zoomValue;
    met.reqStability = base.stability;
    EXPECT_EQ(Bot::upgradeRifle(rifle, met), 0) << "a rifle that meets every figure is left alone";

    game::LevelRequirements wanted;
    // Rounded up, so that the demand is never below the damage an Ammo upgrade would give: 43.2
    // would ask for 44.
    wanted.reqDamage = static_cast<std::int32_t>(
        std::ceil(rifle.getDummyUpgradedStats(Utilities::UpgradeType::Ammo).damage));
    wanted.reqZoom = 1000;  // more than any scope gives: every zoom level is bought, then it stops
    const int bought = Bot::upgradeRifle(rifle, wanted);
    EXPECT_GT(bought, 1);
    EXPECT_GE(rifle.currentWeaponStats.damage, static_cast<float>(*wanted.reqDamage));
    EXPECT_GT(rifle.currentWeaponStats.zoomValue, base.zoomValue);
    // At the last scope level the preview has nothing to add. Equal figures therefore show that
    // the levels ran out, not that the buying stopped early.
    EXPECT_EQ(rifle.getDummyUpgradedStats(Utilities::UpgradeType::Scope).zoomValue,
              rifle.currentWeaponStats.zoomValue)
        << "no scope level is left";
    EXPECT_FLOAT_EQ(rifle.currentWeaponStats.stability, base.stability) << "stability was not asked for";

    // A second state, filled from the store by the same key, shows what was saved and not just
    // what the first one holds in memory.
    game::WeaponState saved(world.store());
    saved.initWeaponStateWithKey(rifle.myWeaponModel->gunKey);
    int levels = 0;
    for (auto part :
         {Utilities::UpgradeType::Muzzle, Utilities::UpgradeType::Ammo, Utilities::UpgradeType::Body,
          Utilities::UpgradeType::Grip, Utilities::UpgradeType::Scope, Utilities::UpgradeType::Clip}) {
        EXPECT_EQ(saved.getCurrentUpgradeState(part), rifle.getCurrentUpgradeState(part));
        levels += saved.getCurrentUpgradeState(part);
    }
    // The sum matches the number bought only because the rifle starts without upgrades.
    EXPECT_EQ(levels, bought) << "every level bought is in the saved state";
}

TEST(Bot, hands_over_the_weakest_rifle_that_upgrades_can_bring_up_to_the_mission_and_equips_it) {
    game::testing::GameWorld world;
    ASSERT_TRUE(world.booted);
    game::GlobalGameController& controller = world.controller();
    const game::WeaponStats start = controller.equippedWeaponState->currentWeaponStats;

    game::LevelRequirements easy;
    easy.reqDamage = static_cast<std::int32_t>(start.damage);
    easy.reqReloadTime = 0.0f;  // a zero reload figure asks for nothing
    EXPECT_EQ(Bot::chooseRifle(controller, world.store(), easy), "");
    EXPECT_EQ(controller.getEquipedWeaponKey(), "M24");

    // The starting rifle tops out below this; of the rifles that get there, the one with the least
    // damage of its own is the one a player would have bought.
    game::LevelRequirements hard;
    // Cutting off the fraction and adding one lands just above the starting rifle's best: 87.6
    // gives 88, and an even 87 gives 88 as well.
    hard.reqDamage =
        static_cast<std::int32_t>(controller.equippedWeaponState->getMaxUpgradedStats().damage) + 1;
    const std::string handed = Bot::chooseRifle(controller, world.store(), hard);
    ASSERT_FALSE(handed.empty());
    EXPECT_EQ(controller.getEquipedWeaponKey(), handed);
    EXPECT_TRUE(controller.isWeaponOwned(handed));
    const float handedDamage = world.store().getWeaponModelForKey(handed)->modelWeaponStats.damage;
    // Any rifle with less damage of its own than the one handed over must miss the demand even
    // when fully upgraded; otherwise it would have been the right choice.
    for (const auto& [key, model] : world.store().allWeapons()) {
        game::WeaponState probe(world.store());
        probe.initWeaponStateWithKey(key);
        if (model->modelWeaponStats.damage < handedDamage) {
            EXPECT_LT(probe.getMaxUpgradedStats().damage, static_cast<float>(*hard.reqDamage)) << key;
        }
    }

    game::LevelRequirements impossible;
    impossible.reqZoom = 1000;
    EXPECT_EQ(Bot::chooseRifle(controller, world.store(), impossible), "");
    EXPECT_EQ(controller.getEquipedWeaponKey(), handed) << "no rifle gets there: the equipped one stays";
}

}  // namespace
}  // namespace hosts
