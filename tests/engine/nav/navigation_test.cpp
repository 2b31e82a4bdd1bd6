/*
 * Checks agents walking on navigation meshes that the engine cuts from marked objects when a scene
 * loads. Each test registers a scene built in code, loads it, and then queries the mesh or steps
 * the engine at a fixed 30 frames per second while watching positions. Most use a floor divided by
 * a wall that is open at its east end, where a detour shows up as a large x. The last one sends a
 * crowd to a single point and measures how close its members get.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mark.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/mesh_renderer.h"

using engine::Engine;
using engine::GameObject;
using engine::nav::NavAgent;
using engine::nav::NavArea;
using engine::nav::NavigationSystem;

namespace {

// Creates one object that counts for navigation: the renderer supplies the shape, the mark says
// whether it can be walked on or blocks the way.
GameObject& marked(engine::Scene& scene, const char* name, engine::scene::PrimitiveShape shape, glm::vec3 at,
                   glm::vec3 scale, NavArea area) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::scene::MeshRenderer>().shape = shape;
    o.addComponent<engine::nav::NavMark>().area = area;
    return o;
}

// A 40 x 40 floor with a wall across the middle that leaves a gap at one end.
void street(engine::Scene& scene) {
    using engine::scene::PrimitiveShape;
    marked(scene, "ground", PrimitiveShape::Plane, {0, 0, 0}, {4, 1, 4}, NavArea::Walkable);
    // The wall reaches from x = -20 to x = 12, while the floor goes on to 20, so the only way
    // across is at the east end.
    marked(scene, "wall", PrimitiveShape::Box, {-4, 1.5f, 0}, {32, 3, 1}, NavArea::Obstacle);
    GameObject& walker = scene.createObject("walker");
    walker.transform().setPosition({0, 0, -10});
    NavAgent& agent = walker.addComponent<NavAgent>();
    agent.speed = 4.0f;
    // Half a unit: the agent gives up its path this far from the goal, and the tolerances in the
    // tests below build on it.
    agent.stoppingDistance = 0.5f;
}

}  // namespace

TEST(Navigation, an_agent_walks_round_an_obstacle_and_stops_within_its_stopping_distance) {
    Engine engine;
    engine.system<NavigationSystem>();
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("Street", street);
    engine.addSceneSource(source);
    ASSERT_TRUE(engine.loadScene("Street"));
    ASSERT_TRUE(NavigationSystem::instance().mesh().ready());

    GameObject* walker = engine.find("walker");
    NavAgent* agent = walker->getComponent<NavAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    const glm::vec3 goal{0, 0, 10};
    // The straight line crosses the wall; the way round goes past its open end near x = 12.
    std::vector<glm::vec3> path =
        NavigationSystem::instance().mesh().findPath(walker->transform().position(), goal);
    // A straight path would have two points, start and goal; a third means at least one corner on
    // the way.
    ASSERT_GE(path.size(), 3u);
    ASSERT_TRUE(agent->setDestination(goal));

    engine::FixedStepRunner host(engine, 1.0f / 30.0f);
    float widest = 0.0f;
    bool arrived = host.runUntil(
        [&] {
            // The condition also serves as a probe: it samples the position each time it is asked
            // and keeps the largest x seen.
            widest = std::max(widest, walker->transform().position().x);
            return !agent->hasPath();
        },
        30.0f);
    ASSERT_TRUE(arrived);
    glm::vec3 end = walker->transform().position();
    // The wall ends at x = 12; the limit sits slightly below that, yet far from the x = 0 of both
    // start and goal.
    EXPECT_GT(widest, 11.0f);  // it went round the end of the wall
    // Measured on the ground plane only, so the height at which the agent stands doesn't count.
    // The 0.2 is slack on top of the stopping distance.
    EXPECT_LE(glm::distance(glm::vec2(end.x, end.z), glm::vec2(goal.x, goal.z)), 0.5f + 0.2f);
    host.runFrames(30);
    // A second after arrival the agent has to be nearly at rest, not merely without a path.
    EXPECT_LT(glm::length(agent->velocity()), 0.5f);
}

TEST(Navigation, stop_keeps_the_destination_and_resume_walks_on) {
    Engine engine;
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("Street", street);
    engine.addSceneSource(source);
    engine.loadScene("Street");
    GameObject* walker = engine.find("walker");
    NavAgent* agent = walker->getComponent<NavAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    // Twelve units due east along the near side of the wall. At speed 4 that takes about three
    // seconds, so after the 30 frames, one second, the agent is still on its way when it is
    // stopped.
    agent->setDestination({12, 0, -10});
    engine::FixedStepRunner host(engine, 1.0f / 30.0f);
    host.runFrames(30);
    agent->stop();
    host.runFrames(30);  // coasts to a halt within a few frames
    // Taken only after the coasting, so the comparison below measures drift at rest and not the
    // braking.
    glm::vec3 held = walker->transform().position();
    host.runFrames(30);
    EXPECT_LT(glm::distance(held, walker->transform().position()), 0.05f);
    EXPECT_TRUE(agent->isStopped());
    // No destination is given again: reaching x = 12 proves that stop() kept the old one.
    agent->resume();
    host.runUntil([&] { return !agent->hasPath(); }, 20.0f);
    EXPECT_NEAR(walker->transform().position().x, 12.0f, 0.5f + 0.1f);  // its stopping distance
}

TEST(Navigation, warp_puts_the_agent_on_the_mesh_and_an_empty_scene_builds_nothing) {
    Engine engine;
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("Street", street);
    source->add("Menu", [](engine::Scene& s) { s.createObject("menu"); });
    engine.addSceneSource(source);
    engine.loadScene("Street");
    NavAgent* agent = engine.find("walker")->getComponent<NavAgent>();
    // The target hangs 3 units above the floor. The agent must land on the mesh, with y near 0,
    // while x stays where it was asked for.
    EXPECT_TRUE(agent->warp({15, 3, 15}));
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.3f);
    EXPECT_NEAR(agent->transform().position().x, 15.0f, 0.5f);
    // Starts after the first scene has loaded, so it catches only what loading the menu writes. A
    // scene without marks must drop the previous mesh and do so without a message.
    engine::LogCapture log;
    engine.loadScene("Menu");
    EXPECT_FALSE(NavigationSystem::instance().mesh().ready());
    EXPECT_TRUE(log.lines().empty());
}

TEST(Navigation, a_marked_collider_is_the_obstacle_shape) {
    Engine engine;
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("Yard", [](engine::Scene& scene) {
        marked(scene, "ground", engine::scene::PrimitiveShape::Plane, {0, 0, 0}, {4, 1, 4},
               NavArea::Walkable);
        GameObject& wall = scene.createObject("wall");
        // Placed and sized like the wall in street(), so the same limit on x applies to the path.
        wall.transform().setPosition({-4, 1.5f, 0});
        // No renderer: the collider alone gives the shape, 32 units long, leaving the way round at x > 12.
        wall.addComponent<engine::physics::BoxCollider>().setSize({32, 3, 1});
        wall.addComponent<engine::nav::NavMark>().area = NavArea::Obstacle;
    });
    engine.addSceneSource(source);
    engine.loadScene("Yard");
    std::vector<glm::vec3> path = NavigationSystem::instance().mesh().findPath({0, 0, -10}, {0, 0, 10});
    ASSERT_GE(path.size(), 3u);
    float widest = 0.0f;
    // No agent walks here; the corners of the path alone must show the way round.
    for (glm::vec3 p : path) {
        widest = std::max(widest, p.x);
    }
    EXPECT_GT(widest, 11.0f);
}

// Forty walkers from all round a square closing on its middle: a throng, whose knot there is pushed
// apart in full, where the crowd's own parting leaves some standing wholly inside others.
TEST(Navigation, a_throng_closing_on_one_spot_stands_apart_there) {
    constexpr int kWalkers = 40;
    // Stops the build if the limit is ever raised to 40 or more, as the test would then no longer
    // exercise the throng handling.
    static_assert(kWalkers > NavigationSystem::kFineCrowd);
    Engine engine;
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("Square", [](engine::Scene& scene) {
        marked(scene, "ground", engine::scene::PrimitiveShape::Plane, {0, 0, 0}, {4, 1, 4},
               NavArea::Walkable);
        for (int i = 0; i < kWalkers; ++i) {
            // Spreads the walkers evenly over a circle of radius 12: walker 0 stands at (12, 0),
            // walker 10 a quarter turn on at (0, 12). Neighbours start about 1.9 apart, well clear
            // of the limit checked at the end.
            const float angle = 6.2831853f * static_cast<float>(i) / kWalkers;
            scene.createObject("walker").transform().setPosition(
                {12 * std::cos(angle), 0, 12 * std::sin(angle)});
        }
    });
    engine.addSceneSource(source);
    ASSERT_TRUE(engine.loadScene("Square"));
    std::vector<NavAgent*> agents;
    for (const auto& root : engine.activeScene().rootObjects()) {
        if (root->name() == "walker") {
            // The agents are added after the load, when the mesh already exists, and all get the
            // same goal, which they can't all reach.
            agents.push_back(&root->addComponent<NavAgent>());
            agents.back()->setDestination({0, 0, 0});
        }
    }
    engine::FixedStepRunner host(engine, 1.0f / 30.0f);
    // Larger than any distance on the floor, so the first pair measured replaces it.
    float closest = 1e9f;
    // Twenty looks, 15 frames apart, cover ten seconds. The minimum is kept over all of them, so a
    // single bad overlap at any look fails the test, even if it is gone by the end.
    for (int look = 0; look < 20; ++look) {
        host.runFrames(15);
        for (std::size_t a = 0; a < agents.size(); ++a) {
            ASSERT_TRUE(agents[a]->isOnNavMesh());
            // Starting at a + 1 takes each pair once and never compares a walker with itself: 780
            // pairs for 40 walkers.
            for (std::size_t b = a + 1; b < agents.size(); ++b) {
                const glm::vec3 pa = agents[a]->transform().position();
                const glm::vec3 pb = agents[b]->transform().position();
                closest = std::min(closest, glm::distance(glm::vec2(pa.x, pa.z), glm::vec2(pb.x, pb.z)));
            }
        }
    }
    EXPECT_TRUE(NavigationSystem::instance().throng());
    // Some overlap is allowed: at 0.6 two walkers sink 0.2 into each other, but none may stand
    // mostly inside another.
    EXPECT_GT(closest, 0.6f);  // two radii are 0.8
}
