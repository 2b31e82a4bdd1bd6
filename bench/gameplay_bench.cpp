// One frame of a shooting range: the player rig on its vantage point, an idle bullet camera, 50
// targets of ten solid body parts each in rows 100 to 300 units out, and eight bullets always in
// flight. A bullet that ends (on a target, the ground or the far wall) is replaced by a new shot in
// the next frame, as a rifle would fire it.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/setup/engine_setup.h"
#include "game/characters/as_bullet_hiter.h"
#include "game/characters/body_collider.h"
#include "game/data/global_data_handler.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/as_action_preset.h"
#include "game/gameplay/as_bullet.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/register_gameplay_components.h"
#include "game/gameplay/register_shot_components.h"
#include "game/progression/global_game_controller.h"

namespace {

// Laid out ten to a row, so 50 makes five rows.
constexpr int kTargets = 50;
constexpr int kBulletsInFlight = 8;
constexpr float kFrame = 1.0f / 60.0f;

/// A range target: takes every hit and stays up.
class RangeTarget : public game::AS_BulletHiter {
public:
    int hits = 0;
    void OnHit(const engine::physics::RaycastHit&, game::AS_Bullet&) override { ++hits; }
};

// Adds one body part under `parent`. The parent is set first, so `at` is an offset from the
// target's root. `father` points back to that root, which carries the RangeTarget.
void box(engine::GameObject& parent, const char* name, glm::vec3 at, glm::vec3 size) {
    engine::GameObject& part = engine::Engine::current().createObject(name);
    part.transform().setParent(&parent.transform(), false);
    part.transform().setLocalPosition(at);
    part.addComponent<engine::physics::BoxCollider>().setSize(size);
    part.addComponent<game::BodyCollider>().father = &parent;
}

// Builds a target whose `position` is at foot level: the shins begin 0.05 above it and the head
// ends at 1.85. Three boxes on the middle line and four on each side make eleven colliders.
void rangeTarget(glm::vec3 position) {
    engine::GameObject& root = engine::Engine::current().createObject("Target");
    root.transform().setPosition(position);
    root.addComponent<RangeTarget>();
    box(root, "Head", {0, 1.7f, 0}, {0.25f, 0.3f, 0.25f});
    box(root, "Chest", {0, 1.3f, 0}, {0.45f, 0.5f, 0.3f});
    box(root, "Hips", {0, 0.95f, 0}, {0.4f, 0.25f, 0.3f});
    // The sign mirrors each limb: the upper arms sit at x -0.32 and 0.32, and negative is named
    // left.
    for (float side : {-1.0f, 1.0f}) {
        box(root, side < 0 ? "LBicep" : "RBicep", {0.32f * side, 1.4f, 0}, {0.12f, 0.3f, 0.12f});
        box(root, side < 0 ? "LForearm" : "RForearm", {0.32f * side, 1.1f, 0}, {0.1f, 0.3f, 0.1f});
        box(root, side < 0 ? "LThigh" : "RThigh", {0.12f * side, 0.65f, 0}, {0.16f, 0.4f, 0.16f});
        box(root, side < 0 ? "LShin" : "RShin", {0.12f * side, 0.25f, 0}, {0.13f, 0.4f, 0.13f});
    }
}

struct Range {
    explicit Range(const std::filesystem::path& dataDir) {
        engine::content::installContent(engine, STILLSHOT_ASSETS);
        // The data paths are set before the GlobalDataHandler that needs them is created.
        game::GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, dataDir));
        engine.createObject("GlobalDataHandler").addComponent<game::GlobalDataHandler>();
        auto& global = engine.createObject("GlobalGameController").addComponent<game::GlobalGameController>();
        // Loading goes on over frames, so the game is stepped here until the data is in, with a
        // limit of 10, before the mission's objects are made.
        host.runUntil([&] { return global.isDataLoadedFromFiles(); }, 10.0f);

        auto& mission = engine.createObject("GameController").addComponent<game::GameController>();
        rig = engine::content::Templates::instantiate("PlayerRig");
        engine::GameObject& action = engine.createObject("ActionCamera");
        action.addComponent<engine::scene::Camera>();
        action.addComponent<game::AS_ActionCamera>().ActionPresets = {
            &action.addComponent<game::AS_ActionPreset>()};
        // The camera component is switched off, so the action camera is present in the scene
        // without being a live view.
        action.getComponent<engine::scene::Camera>()->setEnabled(false);

        engine::GameObject& ground = engine.createObject("Ground");
        // With a height of 1, a centre at -10.5 puts the top at -10, where the targets stand. The
        // length of 2200 around z 1000 reaches from -100 to 2100, past the far wall.
        ground.transform().setPosition({0, -10.5f, 1000});
        ground.addComponent<engine::physics::BoxCollider>().setSize({400, 1, 2200});
        engine::GameObject& far = engine.createObject("Far Wall");
        far.transform().setPosition({0, 0, 2000});
        far.addComponent<engine::physics::BoxCollider>().setSize({400, 200, 1});
        for (int i = 0; i < kTargets; ++i) {
            // The remainder picks the column and the quotient the row: target 37 stands at x -45 +
            // 70 = 25 and z 100 + 150 = 250.
            rangeTarget({-45.0f + 10.0f * static_cast<float>(i % 10), -10.0f,
                         100.0f + 50.0f * static_cast<float>(i / 10)});
        }
        // The new objects get two frames before the mission is unpaused and the camera's position
        // is read.
        host.runFrames(2);
        mission.isPaused = false;
        engine::GameObject* view = engine.find("FPSCamera");
        // Read once, so every shot leaves from the same point; without an FPSCamera it is 1.7
        // above the origin.
        muzzle = view != nullptr ? view->transform().position() : glm::vec3(0, 1.7f, 0);
        std::string error;
        // This stays null when the template cannot be built, which the benchmark checks before it
        // fires.
        bullet = engine.findSystem<engine::content::Templates>()->prototype("Bullet", error);
    }

    /// Fires a new bullet into the range for every one that has ended: at a body height over a random
    /// point among the rows, so some strike targets and the rest fly on to the ground or the far wall.
    void keepBulletsInFlight() {
        std::uniform_real_distribution<float> across(-50.0f, 50.0f);
        std::uniform_real_distribution<float> deep(100.0f, 300.0f);
        // The ground is at -10, so the aim point lies 0 to 2 above it, about the height of a
        // target.
        std::uniform_real_distribution<float> height(-10.0f, -8.0f);
        for (engine::Ref<game::AS_Bullet>& slot : bullets) {
            // An empty slot counts as ended, so the first call fills all eight.
            if (slot && !slot->ended()) {
                continue;
            }
            glm::vec3 aim(across(random), height(random), deep(random));
            // The left-handed form makes +z the forward direction, the way the rows lie. The
            // direction has to be normalized first.
            glm::quat facing = glm::quatLookAtLH(glm::normalize(aim - muzzle), glm::vec3(0, 1, 0));
            slot = engine.instantiate(*bullet, muzzle, facing).getComponent<game::AS_Bullet>();
            slot->setDamage(100);
            ++shots;
        }
    }

    engine::Engine engine;
    // Declared after the engine it refers to, so it is built later and destroyed earlier.
    engine::FixedStepRunner host{engine, kFrame};
    engine::GameObject* rig = nullptr;
    const engine::GameObject* bullet = nullptr;
    glm::vec3 muzzle{0.0f};
    std::array<engine::Ref<game::AS_Bullet>, kBulletsInFlight> bullets;
    // The fixed seed gives each new Range the same sequence of aim points.
    std::mt19937 random{5};
    long shots = 0;
};

// Google Benchmark may call this several times while it settles the iteration count, so each call
// clears the data folder and builds a new Range.
void BM_ShootingRangeFrame(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    // The component types are registered before Range builds the player rig and the bullet from
    // templates.
    engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
    game::registerGameplayComponents(engine::content::ComponentRegistry::instance());
    game::registerShotComponents(engine::content::ComponentRegistry::instance());
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "stillshot-bench-gameplay";
    std::filesystem::remove_all(dataDir);
    {
        Range range(dataDir);
        if (range.rig == nullptr || range.bullet == nullptr) {
            state.SkipWithError("the player rig or the bullet template did not build");
            return;
        }
        range.keepBulletsInFlight();
        // Half a second of flight, untimed and without refilling, moves the bullets away from the
        // muzzle before measuring starts.
        range.host.runFrames(30);
        // Taken after the warm-up, so the first eight shots are left out of the rate.
        const long before = range.shots;
        long frames = 0;
        for (auto _ : state) {
            // Refilling is inside the timed loop: the cost of creating bullets is part of the
            // frame.
            range.keepBulletsInFlight();
            range.host.runFrames(1);
            ++frames;
        }
        state.counters["targets"] = kTargets;
        state.counters["bullets"] = kBulletsInFlight;
        // Shows how much refilling the timing holds: 120 new shots over 600 frames would give 0.2.
        state.counters["shots_per_frame"] =
            frames > 0 ? static_cast<double>(range.shots - before) / static_cast<double>(frames) : 0.0;
    }
    // The block above has closed by now, so the engine that used this folder is gone.
    std::filesystem::remove_all(dataDir);
}

}  // namespace

BENCHMARK(BM_ShootingRangeFrame)->Unit(benchmark::kMicrosecond);
