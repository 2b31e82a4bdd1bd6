// A crowd of 200 walkers in a small street grid, stepped through the engine and straight through Detour.
// Both sides do the same crowd work each frame: Detour's crowd step, then for every agent the arrival
// check the engine makes (the path left, corner by corner, within 0.05 of the end), and an arrived agent
// has its move target reset and is sent to a new street point at once, so the crowd keeps walking for
// the whole run. The engine also writes each agent's position and facing into its transform and syncs
// speed and acceleration into the crowd: that bookkeeping is what the difference between the two
// measures.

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
// How close to the end of its path an agent has arrived (the engine's rule for a stopping distance of 0).
constexpr float kArrived = 0.05f;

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

// One engine frame with 200 agents walking: the crowd step plus the engine's bookkeeping (parameter
// sync, transform writes, turning, arrival checks), and a new destination for each agent that arrived.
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
    const auto sendOnArrived = [&agents] {
        long arrived = 0;
        for (engine::nav::NavAgent* agent : agents) {
            if (!agent->hasPath()) {
                agent->setDestination(randomStreetPoint());
                ++arrived;
            }
        }
        return arrived;
    };
    for (int i = 0; i < 30; ++i) {
        engine.frame(kStep);
        sendOnArrived();
    }
    long arrivals = 0;
    for (auto _ : state) {
        engine.frame(kStep);
        arrivals += sendOnArrived();
    }
    state.counters["on_mesh"] = static_cast<double>(
        std::count_if(agents.begin(), agents.end(), [](auto* a) { return a->isOnNavMesh(); }));
    state.counters["arrivals_per_frame"] =
        static_cast<double>(arrivals) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_FrameWith200WalkingAgents)->Unit(benchmark::kMillisecond);

// The path an agent has left as the engine measures it: its corners, then the straight line to the
// destination when the corners do not reach it.
float remainingDistance(const dtCrowdAgent& a, const glm::vec3& destination) {
    glm::vec3 from(a.npos[0], a.npos[1], a.npos[2]);
    float total = 0.0f;
    bool reachesEnd = false;
    for (int i = 0; i < a.ncorners; ++i) {
        glm::vec3 corner(a.cornerVerts[i * 3], a.cornerVerts[i * 3 + 1], a.cornerVerts[i * 3 + 2]);
        total += glm::distance(from, corner);
        from = corner;
        reachesEnd = (a.cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    return reachesEnd ? total : total + glm::distance(from, destination);
}

// The same crowd stepped straight through Detour, with the same arrival checks and new destinations.
void BM_RawCrowdStepWith200Agents(benchmark::State& state) {
    engine::Random::seed(7);
    engine::nav::NavMesh mesh;
    std::string error;
    mesh.build(city(), engine::nav::NavBuildSettings{}, error);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(engine::nav::NavigationSystem::kMaxAgents, 2.0f, mesh.detourMesh());
    const dtQueryFilter filter;
    const float extents[3] = {2, 4, 2};
    std::vector<int> indices;
    std::vector<glm::vec3> destinations(kAgents);
    const auto sendTo = [&](int agent, glm::vec3 to) {
        dtPolyRef ref = 0;
        float nearest[3];
        mesh.detourQuery()->findNearestPoly(&to.x, extents, &filter, &ref, nearest);
        destinations[agent] = glm::vec3(nearest[0], nearest[1], nearest[2]);
        crowd->requestMoveTarget(indices[agent], ref, nearest);
    };
    for (int i = 0; i < kAgents; ++i) {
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
        indices.push_back(crowd->addAgent(&from.x, &p));
        sendTo(i, randomStreetPoint());
    }
    const auto stepAndSendOnArrived = [&] {
        crowd->update(kStep, nullptr);
        long arrived = 0;
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* a = crowd->getAgent(indices[i]);
            if (a->targetState == DT_CROWDAGENT_TARGET_VALID &&
                remainingDistance(*a, destinations[i]) <= kArrived) {
                crowd->resetMoveTarget(indices[i]);
                sendTo(i, randomStreetPoint());
                ++arrived;
            }
        }
        return arrived;
    };
    for (int i = 0; i < 30; ++i) {
        stepAndSendOnArrived();
    }
    long arrivals = 0;
    for (auto _ : state) {
        arrivals += stepAndSendOnArrived();
    }
    state.counters["arrivals_per_frame"] =
        static_cast<double>(arrivals) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_RawCrowdStepWith200Agents)->Unit(benchmark::kMillisecond);

}  // namespace
