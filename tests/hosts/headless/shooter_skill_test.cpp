/*
 * Checks ShooterSkill by its tendencies more than by fixed numbers: which way the aim error moves
 * when one shot condition or the skill changes, and how averages over many draws compare. Seeds
 * are fixed, so the random draws, and with them the results, repeat at each run.
 */
#include "hosts/headless/shooter_skill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hosts {
namespace {

ShotConditions ordinaryShot() {
    ShotConditions shot;
    shot.distance = 300.0f;
    shot.fieldOfView = 8.0f;
    shot.stability = 45.0f;
    shot.settledSeconds = 0.5;
    return shot;
}

TEST(ShooterSkill, the_error_grows_with_distance_and_shrinks_with_zoom_stability_settling_and_skill) {
    const float ordinary = ShooterSkill::errorSpread(0.5, ordinaryShot());
    // A spread of 0 would leave nothing for the cases with `larger` false to shrink.
    ASSERT_GT(ordinary, 0.0f);
    struct Case {
        const char* change;
        double skill;
        void (*apply)(ShotConditions&);
        bool larger;
    };
    const Case cases[] = {
        {"a farther target", 0.5, [](ShotConditions& s) { s.distance = 900.0f; }, true},
        {"more zoom", 0.5, [](ShotConditions& s) { s.fieldOfView = 3.0f; }, false},
        {"a steadier rifle", 0.5, [](ShotConditions& s) { s.stability = 80.0f; }, false},
        {"a longer hold", 0.5, [](ShotConditions& s) { s.settledSeconds = 3.0; }, false},
        {"no hold at all", 0.5, [](ShotConditions& s) { s.settledSeconds = 0.0; }, true},
        {"a worse shooter", 0.2, [](ShotConditions&) {}, true},
        {"a better shooter", 0.8, [](ShotConditions&) {}, false},
    };
    for (const Case& c : cases) {
        // Each case starts again from the ordinary shot, so only its one change can move the
        // spread.
        ShotConditions shot = ordinaryShot();
        c.apply(shot);
        const float spread = ShooterSkill::errorSpread(c.skill, shot);
        EXPECT_EQ(spread > ordinary, c.larger) << c.change << ": " << spread << " against " << ordinary;
    }
    EXPECT_EQ(ShooterSkill::errorSpread(1.0, ordinaryShot()), 0.0f) << "skill 1 aims precisely";
    ShooterSkill precise(1.0, 7);
    EXPECT_EQ(precise.aimError(ordinaryShot()), glm::vec2(0.0f));
}

TEST(ShooterSkill, a_better_shooter_reacts_and_fires_sooner_and_a_seed_repeats_its_draws) {
    // Averages 200 draws of each kind, as a single draw could go against the trend.
    const auto average = [](double skill, unsigned seed) {
        ShooterSkill shooter(skill, seed);
        double reaction = 0;
        double hold = 0;
        for (int i = 0; i < 200; ++i) {
            reaction += shooter.reactionSeconds();
            hold += shooter.settleSeconds();
        }
        return std::make_pair(reaction / 200, hold / 200);
    };
    const auto [slowReaction, slowHold] = average(0.3, 1);
    const auto [fastReaction, fastHold] = average(0.8, 1);
    EXPECT_GT(slowReaction, fastReaction);
    EXPECT_GT(slowHold, fastHold);

    ShooterSkill a(0.5, 42);
    ShooterSkill b(0.5, 42);
    for (int i = 0; i < 5; ++i) {
        // Two separate shooters with equal skill and seed must match draw by draw, exactly.
        EXPECT_EQ(a.aimError(ordinaryShot()), b.aimError(ordinaryShot()));
    }
    // Drawn errors spread as wide as the typical error says.
    ShooterSkill many(0.5, 3);
    double squares = 0;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 error = many.aimError(ordinaryShot());
        squares += error.x * error.x;
    }
    // The root mean square of x is measured around 0, so a constant offset would count too. For
    // normal draws chance moves it by about 1.6 percent (1 / sqrt(2 * 2000)), well inside the 10
    // allowed.
    EXPECT_NEAR(std::sqrt(squares / 2000), ShooterSkill::errorSpread(0.5, ordinaryShot()),
                0.1 * ShooterSkill::errorSpread(0.5, ordinaryShot()));
}

}  // namespace
}  // namespace hosts
