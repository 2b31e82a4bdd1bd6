/*
 * Checks that gameplay components answer to their registered names and that the player rig comes
 * up with its parts in place. The tests stand up a MissionWorld on one mission and compare what
 * the ComponentRegistry returns for a type, field or method name with the live objects themselves.
 * A name that stops matching here also stops working for whatever drives the game by name.
 */
#include "game/gameplay/register_gameplay_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "engine/core/log.h"
#include "engine/scene/highlighter.h"
#include "game/gameplay/player_handler.h"
#include "tests/game/gameplay/mission_world.h"

namespace game {
namespace {

using engine::content::ComponentRegistry;

TEST(GameplayComponents, fields_and_operations_answer_by_name) {
    testing::MissionWorld world("0-MainMissions-3");
    const ComponentRegistry& registry = ComponentRegistry::instance();
    // These strings are the lookup keys themselves, so the spelling counts, GunHanddle included.
    for (const char* type :
         {"GameController", "PlayerHandler", "LightMapHandler", "Gun", "GunValues", "GunHanddle",
          "FPSController", "GunVisualUpgrader", "EasyTouchInputController", "SoundManager"}) {
        EXPECT_NE(registry.find(type), nullptr) << type;
    }

    GameController& mission = world.mission();
    // setField returns an empty text when the write went through. Reading the value back both by
    // name and from the member shows that the registry wrote to this very object.
    EXPECT_EQ(registry.setField(mission, "slowMoTime", 7), "");
    EXPECT_EQ(registry.getField(mission, "slowMoTime").value, 7);
    EXPECT_EQ(mission.slowMoTime, 7);
    // Arguments travel as a JSON array, which is empty for a method that takes none.
    EXPECT_TRUE(registry.call(mission, "pauseGameToggle", nlohmann::json::array()).ok());
    EXPECT_TRUE(mission.isPaused);
    EXPECT_EQ(registry.call(mission, "levelKey", nlohmann::json::array()).value, "0-MainMissions-3");

    Gun& gun = world.gun();
    EXPECT_EQ(registry.getField(gun, "SoundGunFire").value, "InGame Sounds/sfx_sniper shot");
    // A field that refers to a component reads as text: the object's scene path, a colon and the
    // component's type.
    EXPECT_EQ(registry.getField(world.holder(), "CurrentGun").value,
              "/PlayerRig/Player/FPSCamera/Rifles/M24:Gun");
    EXPECT_EQ(engine::automation::Singletons::instance("GameController"), &mission);
}

TEST(GameplayComponents, the_player_rig_builds_cleanly_with_a_rifle_per_weapon) {
    // Has to exist before the world, or the messages logged while the rig is built are missed.
    // Lines below Error level do not fail the test.
    engine::LogCapture log;
    testing::MissionWorld world("0-MainMissions-3");
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    engine::GameObject& player = *world.engine.findWithTag("Player");
    EXPECT_EQ(player.name(), "Player");
    ASSERT_NE(player.transform().find("R_ActionCamStartingPos"), nullptr);
    // The name, the world's accessor and the aim's own reference must all lead to one and the same
    // camera.
    EXPECT_EQ(world.engine.find("FPSCamera"), &world.viewCamera().gameObject());
    EXPECT_EQ(world.aim().FPSCamera.get(), &world.viewCamera());
    auto* outline = world.viewCamera().gameObject().getComponent<engine::scene::OutlineRenderer>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->enabled());
    EXPECT_NE(world.engine.find("ScopeCanvas"), nullptr);
    engine::GameObject* body = player.transform().find("PlayerBody")
                                   ? &player.transform().find("PlayerBody")->gameObject()
                                   : nullptr;
    ASSERT_NE(body, nullptr);
    // The body and the root above it both carry the Player tag, yet findWithTag has to return the
    // root.
    EXPECT_EQ(body->tag(), "Player");
    EXPECT_NE(body->getComponent<PlayerHandler>(), nullptr) << "enemy bullets hurt the trigger's object";

    std::vector<std::string> keys;
    for (const auto& rifle : world.holder().Guns) {
        keys.push_back(rifle->gameObject().getComponent<GunValues>()->gunKey);
        // The key, the object's name and the store's weapon key must be the same text for every
        // rifle.
        EXPECT_EQ(rifle->gameObject().name(), keys.back());
        for (const char* clip : {"Zoom", "Bolt", "Reload", "Shoot", "Idle"}) {
            EXPECT_NE(rifle->animation->clip(clip), nullptr) << keys.back() << " " << clip;
        }
    }
    std::vector<std::string> weapons;
    for (const auto& [key, model] : world.store().allWeapons()) {
        weapons.push_back(key);
    }
    // Sorting takes the order of the two sources out of the comparison. Equal vectors then rule
    // out a missing rifle, an extra one and a duplicate alike.
    std::sort(keys.begin(), keys.end());
    std::sort(weapons.begin(), weapons.end());
    EXPECT_EQ(keys, weapons);
}

TEST(GameplayComponents, the_driver_fires_the_rifle_through_its_holder) {
    testing::MissionWorld world("0-MainMissions-3");
    ASSERT_TRUE(world.runUntilReadyOrReloading());
    world.gun().Bullets = {};
    const ComponentRegistry& registry = ComponentRegistry::instance();
    ASSERT_TRUE(registry.call(world.holder(), "Shoot", nlohmann::json::array()).ok());
    // No frame runs after the call, so the round is spent and the cooldown begun within Shoot
    // itself.
    EXPECT_EQ(world.gun().AmmoIn, 0);
    EXPECT_EQ(world.gun().gunState, Gun::kCoolingDown);
}

}  // namespace
}  // namespace game
