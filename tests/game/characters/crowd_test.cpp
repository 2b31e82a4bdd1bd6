#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/register_audio_components.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/random.h"
#include "engine/core/scene_source.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation_system.h"
#include "game/characters/citizen.h"
#include "game/characters/global_npc_holder.h"
#include "tests/game/characters/city_streets.h"

namespace {

/// How deep passers-by stand in one another over a walk: for every pair closer than their two radii,
/// the share of that reach they overlap by (1: one stands where the other does).
struct Overlap {
    double deepest = 0.0;
    /// Characters on the mesh, counted at every look.
    long looks = 0;
    bool throng = false;
};

Overlap walkAndMeasure(int count, float seconds) {
    engine::Random::seed(5);
    engine::Engine engine;
    engine::content::installContent(engine, STILLSHOT_ASSETS);
    engine::audio::registerAudioClipLoader();
    engine.system<engine::nav::NavigationSystem>();
    auto source = std::make_shared<engine::CodeSceneSource>();
    std::vector<game::Citizen*> people;
    source->add("City", [&](engine::Scene& scene) {
        city::build(scene);
        people = city::populate(scene, count);
    });
    engine.addSceneSource(source);
    EXPECT_TRUE(engine.loadScene("City"));
    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    host.runFrames(1);
    game::GlobalNPCHolder::Instance()->startLevel();

    std::vector<engine::nav::NavAgent*> agents;
    for (game::Citizen* c : people) {
        agents.push_back(c->gameObject().getComponent<engine::nav::NavAgent>());
    }
    Overlap overlap;
    const int looks = static_cast<int>(seconds * 6.0f);
    for (int look = 0; look < looks; ++look) {
        host.runFrames(10);
        for (std::size_t a = 0; a < agents.size(); ++a) {
            if (!agents[a]->isOnNavMesh()) {
                continue;
            }
            double worst = 0.0;
            const glm::vec3 pa = agents[a]->transform().position();
            for (std::size_t b = 0; b < agents.size(); ++b) {
                if (a == b || !agents[b]->isOnNavMesh()) {
                    continue;
                }
                const glm::vec3 pb = agents[b]->transform().position();
                const double reach = agents[a]->radius + agents[b]->radius;
                const double apart = glm::distance(glm::vec2(pa.x, pa.z), glm::vec2(pb.x, pb.z));
                worst = std::max(worst, (reach - apart) / reach);
            }
            overlap.deepest = std::max(overlap.deepest, worst);
            ++overlap.looks;
        }
    }
    overlap.throng = engine::nav::NavigationSystem::instance().throng();
    return overlap;
}

}  // namespace

// A mission's dozen steer with the finest avoidance; three hundred are a throng, steered more cheaply
// and pushed apart in full where they meet. Neither may stand far into another: where a knot gathers
// at a waypoint, the crowd's own push-apart alone leaves some standing wholly inside others.
TEST(Crowd, passers_by_keep_out_of_one_another_in_a_mission_crowd_and_in_a_throng) {
    for (int count : {12, 300}) {
        SCOPED_TRACE(count);
        const Overlap overlap = walkAndMeasure(count, 20.0f);
        EXPECT_EQ(overlap.throng, count > engine::nav::NavigationSystem::kFineCrowd);
        EXPECT_EQ(overlap.looks, count * 120L);
        EXPECT_LT(overlap.deepest, 0.25);
    }
}
