/*
 * Times one simulation step for 200 agents walking between city blocks, once through the engine
 * and once through Detour's crowd alone. Both benchmarks build the same geometry, use the same
 * seed and draw a start and then a destination for each agent, so the two crowds are comparable.
 * The gap between their times is what the engine adds around the crowd step.
 */
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation_system.h"

namespace {

constexpr int kAgents = 200;
constexpr float kStep = 1.0f / 60.0f;

// A 100 x 100 square of streets: a floor and a grid of 16 blocks.
engine::nav::NavGeometry city() {
    engine::nav::NavGeometry g;
    g.addQuad({0, 0, 0}, {100, 100}, glm::quat(1, 0, 0, 0), true);
    for (int x = -3; x <= 3; x += 2) {
        for (int z = -3; z <= 3; z += 2) {
            // x and z step through -3, -1, 1 and 3, so block centres fall at -36, -12, 12 and 36.
            // Blocks 14 wide leave streets 10 wide between them, and a centre at height 4 stands
            // the 8-high box on the floor.
            g.addBox({x * 12.0f, 4, z * 12.0f}, {14, 8, 14}, glm::quat(1, 0, 0, 0), false);
        }
    }
    return g;
}

glm::vec3 randomStreetPoint() {
    // Streets run between the blocks at multiples of 12 plus 6.
    float across = static_cast<float>(engine::Random::range(-4, 4)) * 12.0f + 6.0f;
    float along = engine::Random::range(-45.0f, 45.0f);
    return engine::Random::value() < 0.5f ? glm::vec3(across, 0, along) : glm::vec3(along, 0, across);
}

// One engine frame with 200 agents walking: the crowd step plus our bookkeeping (parameter sync,
// transform writes, turning, arrival checks).
void BM_FrameWith200WalkingAgents(benchmark::State& state) {
    engine::Engine engine;
    engine::Random::seed(7);
    auto& nav = engine.system<engine::nav::NavigationSystem>();
    nav.build(city());
    std::vector<engine::nav::NavAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject& o = engine.createObject("walker");
        o.transform().setPosition(randomStreetPoint());
        agents.push_back(&o.addComponent<engine::nav::NavAgent>());
        agents.back()->setDestination(randomStreetPoint());
    }
    // Half a second of untimed frames gets the agents under way first.
    for (int i = 0; i < 30; ++i) {
        engine.frame(kStep);
    }
    for (auto _ : state) {
        engine.frame(kStep);
    }
    // Agents off the mesh would make the frame look cheaper, so their number is reported beside
    // the time.
    state.counters["on_mesh"] = static_cast<double>(
        std::count_if(agents.begin(), agents.end(), [](auto* a) { return a->isOnNavMesh(); }));
}
BENCHMARK(BM_FrameWith200WalkingAgents)->Unit(benchmark::kMillisecond);

// The same crowd stepped straight through Detour, to compare with.
void BM_RawCrowdStepWith200Agents(benchmark::State& state) {
    engine::Random::seed(7);
    engine::nav::NavMesh mesh;
    std::string error;
    mesh.build(city(), engine::nav::NavBuildSettings{}, error);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(engine::nav::NavigationSystem::kMaxAgents, 2.0f, mesh.detourMesh());
    dtQueryFilter filter;
    const float extents[3] = {2, 4, 2};
    for (int i = 0; i < kAgents; ++i) {
        // A random point may lie off the mesh, so the agent starts at the nearest point on it.
        glm::vec3 from = *mesh.nearestPoint(randomStreetPoint());
        dtCrowdAgentParams p{};
        p.radius = 0.4f;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = 4.8f;
        p.pathOptimizationRange = 12.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 3;
        int idx = crowd->addAgent(&from.x, &p);
        glm::vec3 to = randomStreetPoint();
        dtPolyRef ref = 0;
        float nearest[3];
        // A move target needs both a polygon and a point on it; the search reaches 2 units
        // sideways and 4 up or down.
        mesh.detourQuery()->findNearestPoly(&to.x, extents, &filter, &ref, nearest);
        crowd->requestMoveTarget(idx, ref, nearest);
    }
    for (int i = 0; i < 30; ++i) {
        crowd->update(kStep, nullptr);
    }
    for (auto _ : state) {
        crowd->update(kStep, nullptr);
    }
    // The crowd works on the mesh's data, so it is freed while the mesh still exists.
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_RawCrowdStepWith200Agents)->Unit(benchmark::kMillisecond);

}  // namespace
