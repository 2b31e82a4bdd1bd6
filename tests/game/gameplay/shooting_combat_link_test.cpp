/*
 * Checks that ShootingCombatLink takes the mission's finished flag and the player's health from
 * the live scene. With no mission or camera in the engine it answers false and null.
 */
#include "game/gameplay/shooting_combat_link.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/player_handler.h"

namespace game {
namespace {

TEST(ShootingCombatLink, reads_the_mission_finish_and_hurts_the_player_found_in_the_scene) {
    engine::Engine engine;
    ShootingCombatLink link;
    EXPECT_FALSE(link.isGameFinished());
    EXPECT_EQ(link.scopeCamera(), nullptr);

    engine::GameObject& rig = engine.createObject("Player rig");
    PlayerHandler& health = rig.addComponent<PlayerHandler>();
    engine::GameObject& volume = engine.createObject("Player");
    // The object handed to damagePlayer has no PlayerHandler of its own; the health sits on its
    // parent.
    volume.transform().setParent(&rig.transform());
    const float before = health.HP;
    link.damagePlayer(volume, 5);
    EXPECT_LT(health.HP, before);

    GameController& mission = engine.createObject("mission").addComponent<GameController>();
    mission.isGameFinished = true;
    EXPECT_TRUE(link.isGameFinished());
}

}  // namespace
}  // namespace game
