/*
 * Checks the rules of a driving mission: the countdown, the car's health and its stored
 * percentage, the finish line and what collisions cost. DrivingWorld sets up the mission and its
 * start() brings in the car, so anything that needs the car or a running clock comes after that
 * call. Blows, kills and line crossings are mostly fed in by direct calls, and the result is read
 * from the controller, the store or RecordingScreens, which counts endings and keeps the last one.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/driving/car_city_damage.h"
#include "game/driving/finish_line_script.h"
#include "tests/game/driving/driving_world.h"

using game::testing::DrivingWorld;

TEST(DrivingGameController, the_countdown_is_the_designer_time_less_two_seconds_a_mission_within_100_to_110) {
    struct Case {
        const char* mission;
        float designer;
        float expected;
    };
    // The mission number is the mission's place in its list.
    const Case cases[] = {{"0-MainMissions-4", 100, 100},
                          {"0-MainMissions-4", 104, 100},
                          {"0-MainMissions-4", 120, 110},
                          {"0-SideMissions-1", 108, 106}};
    // Two seconds come off for each mission number before the limits apply. Mission 4 loses 8, so
    // 104 becomes 96 and is raised to 100, and 120 becomes 112 and is lowered to 110. Side mission
    // 1 loses 2, so 108 gives 106, inside the limits.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + " " + std::to_string(c.designer));
        DrivingWorld world(c.mission, 100, c.designer);
        ASSERT_TRUE(world.booted);
        EXPECT_FLOAT_EQ(world.driving().initialTimer, c.expected);
    }
}

TEST(DrivingGameController, the_clock_runs_from_the_start_until_the_mission_finishes) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    world.host.runGameSeconds(2.0f);
    EXPECT_FLOAT_EQ(world.driving().initialTimer, 100.0f) << "no car yet: the clock stands";
    world.start();
    world.host.runGameSeconds(10.0f);
    EXPECT_NEAR(world.driving().initialTimer, 90.0f, 0.1f);
    // Set directly, without any ending being played, so the clock's stop depends on this flag.
    world.mission().isGameFinished = true;
    world.host.runGameSeconds(5.0f);
    EXPECT_NEAR(world.driving().initialTimer, 90.0f, 0.1f);
}

TEST(DrivingGameController, the_car_takes_its_stored_health_and_stores_what_is_left_as_a_whole_percentage) {
    struct Case {
        int stored;
        float damage;
        float startHealth;
        float leftHealth;
        int storedAfter;
    };
    // The pickup's durability is 160: 159.2 is 99.5 %, kept as 99.
    const Case cases[] = {{100, 0.8f, 160, 159.2f, 99},
                          {98, 1.0f, 157, 156, 97},
                          {50, 200.0f, 80, 0, 0},
                          {100, 0.0f, 160, 160, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + "% then " + std::to_string(c.damage));
        DrivingWorld world("0-MainMissions-4", c.stored);
        ASSERT_TRUE(world.booted);
        world.start();
        ASSERT_NE(world.engine.find("pickup"), nullptr);
        EXPECT_FLOAT_EQ(world.driving().totalCarHealth, 160.0f);
        EXPECT_FLOAT_EQ(world.driving().currentCarHealth, c.startHealth);
        world.driving().damageCar(c.damage);
        EXPECT_FLOAT_EQ(world.driving().currentCarHealth, c.leftHealth);
        // Read back with no frame in between, so the store has to be written within damageCar
        // itself.
        EXPECT_EQ(world.store().GetCarHealth("pickup"), c.storedAfter);
    }
}

TEST(DrivingGameController, the_first_blow_after_the_health_has_run_out_ends_the_mission_once) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    world.start();
    world.driving().damageCar(500.0f);
    EXPECT_FLOAT_EQ(world.driving().currentCarHealth, 0.0f);
    // Long enough for a delayed ending to show, so the check below is not merely made too early.
    world.host.runGameSeconds(4.0f);
    EXPECT_FALSE(world.mission().isGameFinished) << "the blow that wrecks the car does not end it";
    // Three blows on a car without health must still give one ending, which the count of endings
    // below confirms.
    for (int i = 0; i < 3; ++i) {
        world.driving().damageCar(1.0f);
    }
    world.host.runGameSeconds(4.0f);
    EXPECT_TRUE(world.mission().isGameFinished);
    EXPECT_EQ(world.screens->endings, 1);
    EXPECT_FALSE(world.screens->won);
    EXPECT_EQ(world.screens->text, "Time's Up!");
    EXPECT_EQ(world.store().GetCarHealth("pickup"), 0);
}

TEST(DrivingGameController, a_car_stored_as_a_wreck_ends_the_mission_at_its_first_blow) {
    // The car starts at 0 health, so its first blow is already one that lands after the health has
    // run out. No wrecking blow comes before it, unlike in the test above.
    DrivingWorld world("0-MainMissions-4", 0);
    ASSERT_TRUE(world.booted);
    world.start();
    EXPECT_FLOAT_EQ(world.driving().currentCarHealth, 0.0f);
    world.driving().damageCar(1.0f);
    world.host.runGameSeconds(4.0f);
    EXPECT_EQ(world.screens->endings, 1);
    EXPECT_EQ(world.screens->text, "Time's Up!");
}

TEST(DrivingGameController, the_clock_running_out_ends_the_mission_with_times_up) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    world.start();
    // 100 seconds use up the clock and 4 more let the ending appear; the timer must then read 0
    // and not -4.
    world.host.runGameSeconds(104.0f);
    EXPECT_TRUE(world.driving()._alreadyShowedMsg);
    EXPECT_FLOAT_EQ(world.driving().initialTimer, 0.0f);
    EXPECT_EQ(world.screens->endings, 1);
    EXPECT_FALSE(world.screens->won);
    EXPECT_EQ(world.screens->text, "Time's Up!");
}

TEST(FinishLineScript, the_car_crossing_wins_with_the_zombies_run_down_and_loses_short_of_them) {
    struct Case {
        const char* mission;
        int kills;
        bool won;
        const char* text;
    };
    // Dead Mile asks for 8; a mission without a zombie count can only be lost at the line.
    const Case cases[] = {{"0-MainMissions-4", 8, true, "Nice Driving!"},
                          {"0-MainMissions-4", 7, false, "Zombies Survived"},
                          {"0-MainMissions-1", 20, false, "Zombies Survived"}};
    // Eight kills just meet the count and seven fall one short, while twenty on a mission without
    // a count still lose, so the number of kills alone does not win.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + " " + std::to_string(c.kills));
        DrivingWorld world(c.mission);
        ASSERT_TRUE(world.booted);
        world.start();
        for (int i = 0; i < c.kills; ++i) {
            // Kills are reported straight to the controller, so no zombie has to be placed and run
            // over.
            world.driving().aZombieWasKilled();
        }
        auto& line = world.engine.createObject("Finish").addComponent<game::FinishLineScript>();
        engine::GameObject* car = world.engine.find("pickup");
        ASSERT_NE(car, nullptr);
        engine::physics::Collider* scenery =
            world.engine.find("Road")->getComponent<engine::physics::Collider>();
        line.onTriggerEnter(*scenery);  // untagged: not the car
        // Every collider of the car tagged "Car" crosses; the first one decides.
        for (const char* part : {"ZombieColliderCentre(Clone)", "ZombieColliderLeft(Clone)"}) {
            // The trigger callback is called by hand, so the car need not drive. Both parts cross
            // before any time passes, and the single ending expected below shows that the second
            // crossing adds nothing.
            line.onTriggerEnter(
                *world.engine.find(std::string("pickup/") + part)->getComponent<engine::physics::Collider>());
        }
        world.host.runGameSeconds(4.0f);
        EXPECT_EQ(world.screens->endings, 1);
        EXPECT_EQ(world.screens->won, c.won);
        EXPECT_EQ(world.screens->text, c.text);
    }
}

TEST(CarCityDamage, an_impact_costs_half_its_speed_rounded_up_above_one_unit_a_second) {
    const std::pair<float, float> cases[] = {
        {0.5f, 0.0f}, {1.0f, 0.0f}, {1.2f, 1.0f}, {9.0f, 5.0f}, {30.0f, 15.0f}};
    // 1.2 / 2 = 0.6 is rounded up to 1 and 9 / 2 = 4.5 to 5, while 30 / 2 is exactly 15. A speed
    // of exactly 1 is not above the limit and costs nothing.
    for (const auto& [speed, damage] : cases) {
        EXPECT_FLOAT_EQ(game::CarCityDamage::damageAtSpeed(speed), damage) << speed;
    }
}

TEST(CarCityDamage, driving_into_a_wall_hurts_the_car_and_into_untagged_scenery_does_not) {
    // Both runs use the same wall, place and speed, so a difference in health can come from
    // nothing but the tag.
    for (const bool tagged : {true, false}) {
        SCOPED_TRACE(tagged ? "wall tagged ZombieHit" : "untagged wall");
        DrivingWorld world;
        ASSERT_TRUE(world.booted);
        engine::GameObject& wall = world.engine.createObject("Wall");
        if (tagged) {
            wall.setTag("ZombieHit");
        }
        // The wall is 1 deep, so its near face is at z = 11.5, straight ahead of a car that starts
        // at z = 0 and is pushed along +z.
        wall.transform().setPosition({0.0f, 1.5f, 12.0f});
        wall.addComponent<engine::physics::BoxCollider>().setSize({20.0f, 3.0f, 1.0f});
        world.start();
        world.host.runFrames(30);  // settle on the springs
        world.engine.find("pickup")->getComponent<engine::physics::Rigidbody>()->setVelocity(
            {0.0f, 0.0f, 10.0f});
        world.host.runGameSeconds(2.0f);
        // Hitting at 10 units a second costs 5, leaving 160 - 5 = 155. Rounding up gives the same
        // 5 for any impact above 8 and up to 10, so a little speed lost on the way does not change
        // the result.
        EXPECT_FLOAT_EQ(world.driving().currentCarHealth, tagged ? 155.0f : 160.0f);
    }
}
