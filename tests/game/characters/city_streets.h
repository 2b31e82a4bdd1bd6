#pragma once

// The city block every shooting mission is set in, at the missions' own measures: a 200 x 200 ground
// with two streets each way, the blocks and props people walk round, the four looping paths along the
// streets and round the square, and the ways out of the map. A crowd of any size walks the loops, spread
// along them from the start. Shared by the crowd benchmarks and the crowd tests.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mark.h"
#include "engine/scene/mesh_renderer.h"
#include "game/characters/citizen.h"
#include "game/characters/path_master.h"
#include "tests/game/characters/street_scene.h"

namespace city {

struct Block {
    glm::vec3 at;
    glm::vec3 size;
};

// Buildings and props (centre on the ground, full size).
inline const std::array<Block, 15> kObstacles = {{
    {{0, 11, -70}, {20, 22, 16}},
    {{-70, 7, -45}, {26, 14, 30}},
    {{-70, 4.5f, -85}, {24, 9, 20}},
    {{70, 9, -45}, {26, 18, 28}},
    {{72, 5.5f, -85}, {22, 11, 20}},
    {{-70, 6, 10}, {26, 12, 30}},
    {{70, 8, 15}, {24, 16, 34}},
    {{-70, 7.5f, 78}, {26, 15, 30}},
    {{0, 10, 80}, {36, 20, 26}},
    {{70, 6.5f, 78}, {26, 13, 30}},
    {{-20, 0.75f, -5.5f}, {4.4f, 1.5f, 2}},
    {{22, 0.75f, -14.5f}, {4.4f, 1.5f, 2}},
    {{39.5f, 0.75f, 20}, {2, 1.5f, 4.4f}},
    {{-12, 1.3f, 30}, {3, 2.6f, 3}},
    {{0, 0.5f, 17}, {5, 1, 5}},
}};

// The looping paths (x, z): round the square, along the first street, along the two cross streets.
inline const std::array<std::array<glm::vec2, 4>, 4> kLoops = {{
    {{{-20, 6}, {20, 6}, {20, 30}, {-20, 30}}},
    {{{-80, -10}, {-10, -10}, {60, -10}, {90, -10}}},
    {{{35, -50}, {35, -10}, {35, 45}, {35, 85}}},
    {{{-35, 85}, {-35, 45}, {-35, -10}, {-35, -50}}},
}};

inline engine::GameObject& box(engine::Scene& scene, const std::string& name, glm::vec3 at, glm::vec3 size,
                               engine::nav::NavArea area) {
    engine::GameObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(size);
    o.addComponent<engine::scene::MeshRenderer>().shape = engine::scene::PrimitiveShape::Box;
    o.addComponent<engine::nav::NavMark>().area = area;
    return o;
}

/// Ground, blocks, props, the PathMaster with its loops and scare points, and the registry "Characters".
inline void build(engine::Scene& scene) {
    box(scene, "Ground", {0, -0.5f, 0}, {200, 1, 200}, engine::nav::NavArea::Walkable);
    for (std::size_t i = 0; i < kObstacles.size(); ++i) {
        box(scene, "Block " + std::to_string(i), kObstacles[i].at, kObstacles[i].size,
            engine::nav::NavArea::Obstacle);
    }
    engine::GameObject& paths = scene.createObject("Paths");
    auto& master = paths.addComponent<game::PathMaster>();
    for (std::size_t i = 0; i < kLoops.size(); ++i) {
        engine::GameObject& loop = scene.createObject("Loop " + std::to_string(i));
        for (std::size_t j = 0; j < kLoops[i].size(); ++j) {
            street::waypoint(scene, &loop, "Point " + std::to_string(j), {kLoops[i][j].x, 0, kLoops[i][j].y});
        }
        master.loopPaths.emplace_back(&loop);
    }
    const std::array<glm::vec2, 4> scares = {{{-96, 45}, {96, 45}, {-96, -10}, {96, -10}}};
    for (std::size_t i = 0; i < scares.size(); ++i) {
        master.scarePoints.emplace_back(
            &street::waypoint(scene, nullptr, "Scare " + std::to_string(i), {scares[i].x, 0, scares[i].y}));
    }
    scene.createObject("Characters").addComponent<game::GlobalNPCHolder>();
}

/// Where the i-th of `count` passers-by starts: on loop i % 4, spread evenly along its way out (every
/// leg but the one back to its start, which walks the same street the other way) and across the
/// street's width, so no two start in one place.
inline glm::vec3 startOf(int i, int count) {
    const auto& loop = kLoops[static_cast<std::size_t>(i % 4)];
    const int onLoop = (count + 3 - i % 4) / 4;
    const float share = (static_cast<float>(i / 4) + 0.5f) / static_cast<float>(std::max(onLoop, 1));
    float length = 0.0f;
    for (std::size_t j = 0; j + 1 < loop.size(); ++j) {
        length += glm::distance(loop[j], loop[j + 1]);
    }
    float along = share * length;
    for (std::size_t j = 0; j + 1 < loop.size(); ++j) {
        const float leg = glm::distance(loop[j], loop[j + 1]);
        if (along <= leg || j + 2 == loop.size()) {
            const glm::vec2 ahead = glm::normalize(loop[j + 1] - loop[j]);
            const glm::vec2 side(-ahead.y, ahead.x);
            const float across = static_cast<float>((i / 4) % 5 - 2) * 1.6f;
            const glm::vec2 at = loop[j] + ahead * std::min(along, leg) + side * across;
            return {at.x, 0.0f, at.y};
        }
        along -= leg;
    }
    return {loop[0].x, 0.0f, loop[0].y};
}

/// `count` citizens walking the loops, each one's own (i % 4), some stopping now and then.
inline std::vector<game::Citizen*> populate(engine::Scene& scene, int count) {
    std::vector<game::Citizen*> people;
    for (int i = 0; i < count; ++i) {
        game::Citizen& c =
            street::character<game::Citizen>(scene, "Passer-by " + std::to_string(i), startOf(i, count));
        c.pathType = game::NPCMovementBehaviour::loopingPath;
        c.fixedPathNumber = i % 4;
        c.doesStopRandomly = i % 3 == 0;
        c.startingDelay = 0.5f + static_cast<float>(i % 4) * 0.25f;
        people.push_back(&c);
    }
    return people;
}

}  // namespace city
