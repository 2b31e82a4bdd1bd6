/*
 * Exercises RegistryMissionCharacters first with no kill tracking and then with counts written
 * straight into it. Without tracking the queries answer false, zero or empty, and the fire signals
 * must simply return.
 */
#include "game/gameplay/registry_mission_characters.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/characters/criminal_tracking.h"

namespace game {
namespace {

TEST(RegistryMissionCharacters, answers_from_the_kill_tracking_and_sees_nobody_without_a_registry) {
    engine::Engine engine;
    RegistryMissionCharacters characters;
    // Nothing tracked yet, and asking does not make the tracking.
    EXPECT_FALSE(characters.isDecisiveShot());
    EXPECT_EQ(characters.criminalsAlive(), 0);
    // This has to come before the call to Instance() below, which creates the tracking.
    EXPECT_EQ(CriminalTracking::registered(), nullptr);
    EXPECT_TRUE(characters.getAllCriminals().empty());
    EXPECT_FALSE(characters.firstLiveEnemyPosition().has_value());
    characters.sendFireSignalToAllCriminals({1, 2, 3});
    characters.SendFireSignalToAllCitizens();

    CriminalTracking* tracking = CriminalTracking::Instance();
    tracking->criminalsAlive = 2;
    tracking->zombiesAlive = 1;
    tracking->isDecisiveShot = true;
    EXPECT_TRUE(characters.isDecisiveShot());
    EXPECT_EQ(characters.criminalsAlive(), 2);
    EXPECT_EQ(characters.zombiesAlive(), 1);
    EXPECT_FALSE(characters.OnlyOneEnemyLeft());
    // One criminal and one zombie pass, while 2 criminals and 1 zombie did not: each kind is
    // counted on its own.
    tracking->criminalsAlive = 1;
    EXPECT_TRUE(characters.OnlyOneEnemyLeft());
    EXPECT_FALSE(characters.isLiveCharacter(engine.createObject("lamp post")));
}

}  // namespace
}  // namespace game
