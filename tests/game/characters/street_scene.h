#pragma once

// A street for character tests and benchmarks: a 60 x 60 walkable ground, a PathMaster with looping
// paths, single-path ends, idle points and scare points (every waypoint a trigger box), and a
// registry object the characters are placed under.

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mark.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/mesh_renderer.h"
#include "game/characters/citizen.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/path_master.h"
#include "game/characters/target.h"

namespace street {

inline engine::GameObject& waypoint(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                                    glm::vec3 at, float angle = 1.0f) {
    engine::GameObject& point = scene.createObject(name);
    if (parent != nullptr) {
        point.transform().setParent(&parent->transform(), false);
    }
    point.transform().setPosition(at);
    auto& box = point.addComponent<engine::physics::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({1.5f, 3.0f, 1.5f});
    box.setCenter({0, 1.5f, 0});
    point.addComponent<game::Target>().angle = angle;
    return point;
}

/// Ground, paths and the registry "Characters". Loop paths: "LoopA" (two corners of the west side)
/// and "LoopB" (four corners of a square); single ends "EndA", "EndB"; idle points "IdleA" (facing
/// 90 degrees), "IdleB"; scare points "ScareNorth", "ScareSouth".
inline void build(engine::Scene& scene) {
    engine::GameObject& ground = scene.createObject("ground");
    ground.transform().setLocalScale({6, 1, 6});
    ground.addComponent<engine::scene::MeshRenderer>().shape = engine::scene::PrimitiveShape::Plane;
    ground.addComponent<engine::nav::NavMark>();

    engine::GameObject& paths = scene.createObject("Paths");
    auto& master = paths.addComponent<game::PathMaster>();
    engine::GameObject& loopA = scene.createObject("LoopA");
    waypoint(scene, &loopA, "A0", {-20, 0, -10});
    waypoint(scene, &loopA, "A1", {-20, 0, 10});
    engine::GameObject& loopB = scene.createObject("LoopB");
    waypoint(scene, &loopB, "B0", {-10, 0, -10});
    waypoint(scene, &loopB, "B1", {10, 0, -10});
    waypoint(scene, &loopB, "B2", {10, 0, 10});
    waypoint(scene, &loopB, "B3", {-10, 0, 10});
    master.loopPaths = {&loopA, &loopB};
    master.singlePathTargets = {&waypoint(scene, nullptr, "EndA", {15, 0, 0}),
                                &waypoint(scene, nullptr, "EndB", {-15, 0, 0})};
    master.idlePoints = {&waypoint(scene, nullptr, "IdleA", {5, 0, 20}, 90.0f),
                         &waypoint(scene, nullptr, "IdleB", {-5, 0, 20})};
    master.scarePoints = {&waypoint(scene, nullptr, "ScareNorth", {0, 0, 28}),
                          &waypoint(scene, nullptr, "ScareSouth", {0, 0, -28})};

    scene.createObject("Characters").addComponent<game::GlobalNPCHolder>();
}

/// A character object under the registry, inactive until the scene is entered or `activate` is set:
/// the agent, the criminal_citizen clips and the trigger it arrives at waypoints with.
template <class T>
T& character(engine::Scene& scene, const std::string& name, glm::vec3 at) {
    engine::GameObject& registry = *scene.find("Characters");
    engine::GameObject& object = scene.createObject(name);
    object.transform().setParent(&registry.transform(), false);
    object.transform().setPosition(at);
    auto& agent = object.addComponent<engine::nav::NavAgent>();
    agent.speed = 4.0f;
    object.addComponent<engine::anim::Animation>().setClipSet("criminal_citizen");
    auto& trigger = object.addComponent<engine::physics::SphereCollider>();
    trigger.setIsTrigger(true);
    trigger.setRadius(0.4f);
    trigger.setCenter({0, 1, 0});
    T& npc = object.addComponent<T>();
    npc.startingDelay = 0.0f;
    return npc;
}

}  // namespace street
