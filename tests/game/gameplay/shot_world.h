/*
 * Sets up a headless engine in which tests fire bullets at simple characters and follow them with
 * a bullet camera. Shots report back by two routes: the journal of the TestTarget they hit, and
 * the signals recorded by the TestCharacters that SetUp installs as the mission's characters. Body
 * parts lead back to their character through BodyCollider::father, and a criminal's death lowers
 * the count that TestCharacters hands out. The time settings, the last part hit and the installed
 * characters are static state that outlives a test, so SetUp and TearDown put it back.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/camera.h"
#include "engine/scene/target_indicator.h"
#include "engine/setup/engine_setup.h"
#include "game/characters/as_bullet_hiter.h"
#include "game/characters/body_collider.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/as_action_preset.h"
#include "game/gameplay/as_bullet.h"
#include "game/gameplay/mission_characters.h"
#include "game/gameplay/register_shot_components.h"

namespace game::testing {

/// A character of the tests: a root object carrying this component, with solid body parts that point
/// back at it. It writes every hit into its journal and dies when its hit points run out.
class TestTarget : public AS_BulletHiter {
public:
    // Equal to the default damage of ShotWorld::fire, so one hit with Damage 100 kills a fresh
    // target. Hits of 40 take three: 60, 20, -20.
    int hitPoints = 100;
    /// "part damage" for every hit, in order.
    std::vector<std::string> journal;
    // Called by the hit that takes the hit points from above zero to zero or below. It may be left
    // empty.
    std::function<void()> died;

    void OnHit(const engine::physics::RaycastHit& hit, AS_Bullet& bullet) override {
        // The name is that of the part struck, not of the character, so a hit of 100 on the chest
        // reads "Chest 100".
        journal.push_back(hit.gameObject()->name() + " " + std::to_string(bullet.Damage));
        // One static slot shared by all targets, so a later hit on any of them overwrites it.
        AS_ActionPreset::goHit = hit.gameObject();
        // Read before the subtraction, so a further hit on a dead target is not a second death.
        // With 30 left, a hit of 40 gives -10 and calls died; the next one starts at -10 and does
        // not.
        bool wasAlive = hitPoints > 0;
        hitPoints -= bullet.Damage;
        if (wasAlive && hitPoints <= 0 && died) {
            died();
        }
    }
};

/// The mission's characters as a test lays them out, with what the shots told them.
class TestCharacters : public MissionCharacters {
public:
    // Returned just as the test sets it; it is not worked out from the counts below.
    bool decisive = false;
    // Kept by hand, apart from criminalList: adding to the list does not change this number.
    int criminals = 0;
    int zombies = 0;
    std::optional<glm::vec3> enemy;
    // A dead criminal stays in the list, since dying lowers only the count.
    std::vector<engine::Ref<AS_BulletHiter>> criminalList;
    std::vector<glm::vec3> criminalSignals;
    int citizenSignals = 0;

    bool isDecisiveShot() const override { return decisive; }
    int criminalsAlive() const override { return criminals; }
    int zombiesAlive() const override { return zombies; }
    // True while neither count is above one, so it also holds with nobody left. Two criminals and
    // no zombies give false.
    bool OnlyOneEnemyLeft() const override { return criminals <= 1 && zombies <= 1; }
    std::optional<glm::vec3> firstLiveEnemyPosition() const override { return enemy; }
    bool isLiveCharacter(const engine::GameObject& object) const override {
        const auto* part = object.getComponent<BodyCollider>();
        // Accepts a body part or a character's root. A part is followed to its father, and an
        // object without a BodyCollider is taken as the root itself. An empty father, or one
        // without a TestTarget, is not a live character.
        const engine::GameObject* father = part != nullptr ? part->father.get() : &object;
        const auto* target = father != nullptr ? father->getComponent<TestTarget>() : nullptr;
        return target != nullptr && target->hitPoints > 0;
    }
    std::vector<AS_BulletHiter*> getAllCriminals() const override {
        std::vector<AS_BulletHiter*> out;
        for (const auto& criminal : criminalList) {
            out.push_back(criminal.get());
        }
        return out;
    }
    void sendFireSignalToAllCriminals(glm::vec3 bulletPosition) override {
        criminalSignals.push_back(bulletPosition);
    }
    void SendFireSignalToAllCitizens() override { ++citizenSignals; }
};

/// The pieces of a mission scene the bullet camera works with.
struct CameraRig {
    // The rig owns none of these. They belong to the engine and must not be used once it is gone.
    engine::GameObject* scopeCanvas = nullptr;
    engine::GameObject* ingameGui = nullptr;
    engine::scene::Camera* fpsCamera = nullptr;
    AS_ActionCamera* camera = nullptr;
    AS_ActionPreset* preset = nullptr;
    // The bullet camera's own Camera, found on the same object, as opposed to the player's
    // fpsCamera. The camera pointer must be set first.
    engine::scene::Camera& own() const { return *camera->getComponent<engine::scene::Camera>(); }
};

/// A headless mission on the shipped content at 60 frames a second, with test characters installed.
class ShotWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr glm::vec3 kEye{0.0f, 10.0f, 0.0f};

    void SetUp() override {
        engine::Log::setConsoleEnabled(false);
        resetTime();
        engine::scene::TargetIndicator::setAllVisible(true);
        AS_ActionPreset::goHit.reset();
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        registerShotComponents(engine::content::ComponentRegistry::instance());
        auto installed = std::make_unique<TestCharacters>();
        // Taken before the move below, which leaves the unique pointer empty. Ownership passes to
        // MissionCharacters, and the tests only borrow the object.
        characters = installed.get();
        MissionCharacters::install(std::move(installed));
        engine = std::make_unique<engine::Engine>();
        engine::content::installContent(*engine, STILLSHOT_ASSETS);
        host = std::make_unique<engine::FixedStepRunner>(*engine, kFrame);
    }
    void TearDown() override {
        // The runner was built on the engine, so it goes first. The characters are removed after
        // the engine, so they are still installed while its objects are torn down.
        host.reset();
        engine.reset();
        MissionCharacters::install(nullptr);
        resetTime();
        engine::Log::setConsoleEnabled(true);
    }
    // Runs at both ends of a test, because a time scale or step changed during a shot would
    // otherwise carry over into the next one.
    static void resetTime() {
        engine::Time::setTimeScale(1.0f);
        // A fixed step of 0.02 s does not match the 1/60 s frame: five steps span six frames, or
        // 0.1 s.
        engine::Time::setFixedDeltaTime(0.02f);
        AS_ActionCamera::initialFixedTimeStep = 1.0f;
    }

    /// A bullet from the shipped template, placed at the muzzle facing its way before it wakes, as the
    /// rifle fires it.
    AS_Bullet& fire(glm::vec3 from, glm::vec3 direction, int damage = 100) {
        std::string error;
        const engine::GameObject* prototype =
            engine->findSystem<engine::content::Templates>()->prototype("Bullet", error);
        EXPECT_NE(prototype, nullptr) << error;
        // The direction must not be zero, which cannot be normalised, nor point straight up or
        // down, which leaves no sideways axis to build the rotation from.
        glm::quat facing = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
        engine::GameObject& copy = engine->instantiate(*prototype, from, facing);
        AS_Bullet& bullet = *copy.getComponent<AS_Bullet>();
        // Set before any frame runs, so the bullet carries this damage for its whole flight.
        bullet.setDamage(damage);
        return bullet;
    }

    /// A character at `position` with one solid body part, "Chest", tagged `tag`.
    TestTarget& target(const std::string& name, glm::vec3 position, const std::string& tag = "Criminals") {
        engine::GameObject& root = engine->createObject(name);
        root.transform().setPosition(position);
        TestTarget& character = root.addComponent<TestTarget>();
        engine::GameObject& chest = engine->createObject("Chest");
        chest.transform().setParent(&root.transform(), false);
        // The tag goes on the part that has the collider; the root is left without one.
        chest.setTag(tag);
        chest.addComponent<engine::physics::BoxCollider>().setSize(glm::vec3(1.0f, 2.0f, 1.0f));
        // This link lets isLiveCharacter get from a part that was hit to the TestTarget on the
        // root.
        chest.addComponent<BodyCollider>().father = &root;
        return character;
    }

    /// A criminal that counts itself among the living and leaves the count when it dies.
    TestTarget& criminal(const std::string& name, glm::vec3 position,
                         const std::string& partTag = "Criminals") {
        TestTarget& character = target(name, position, partTag);
        characters->criminals += 1;
        characters->criminalList.emplace_back(&character);
        TestCharacters* counts = characters;
        // Replacing died on a criminal also drops this countdown, so a test that needs its own
        // callback has to lower the count itself. The captured object outlives the targets, as
        // TearDown removes it after the engine.
        character.died = [counts] { counts->criminals -= 1; };
        return character;
    }

    engine::GameObject& wall(glm::vec3 position, const std::string& tag = "Untagged") {
        engine::GameObject& object = engine->createObject("Wall");
        object.setTag(tag);
        object.transform().setPosition(position);
        // Thin along z and never turned, so it stands square across shots that travel along z.
        object.addComponent<engine::physics::BoxCollider>().setSize(glm::vec3(40.0f, 40.0f, 1.0f));
        return object;
    }

    /// The scope canvas, the in-game interface, the player with the camera's start point and the view
    /// camera, and a disabled bullet camera with a preset of kind P first.
    template <class P = AS_ActionPreset>
    CameraRig cameraRig() {
        CameraRig rig;
        rig.scopeCanvas = &engine->createObject("ScopeCanvas");
        engine::GameObject& ui = engine->createObject("UI InGame");
        rig.ingameGui = &engine->createObject("Ingame GUI");
        rig.ingameGui->transform().setParent(&ui.transform(), false);
        engine::GameObject& player = engine->createObject("Player");
        player.setTag("Player");
        engine::GameObject& start = engine->createObject("R_ActionCamStartingPos");
        start.transform().setParent(&player.transform(), false);
        // The player is left where it was created, and this point and the view camera below share
        // one position, so the bullet camera starts from the player's eye.
        start.transform().setPosition(kEye);
        engine::GameObject& view = engine->createObject("FPSCamera");
        view.setTag("MainCamera");
        view.transform().setParent(&player.transform(), false);
        view.transform().setPosition(kEye);
        rig.fpsCamera = &view.addComponent<engine::scene::Camera>();
        view.addComponent<engine::audio::AudioListener>();

        engine::GameObject& holder = engine->createObject("ActionCamera");
        auto& own = holder.addComponent<engine::scene::Camera>();
        auto& listener = holder.addComponent<engine::audio::AudioListener>();
        rig.camera = &holder.addComponent<AS_ActionCamera>();
        // P has to derive from AS_ActionPreset, since the rig and the preset list hold it through
        // that type.
        rig.preset = &holder.addComponent<P>();
        rig.camera->ActionPresets = {rig.preset};
        // Only the Camera and the listener are switched off. The AS_ActionCamera component stays
        // enabled, and the player's view camera and listener are the active pair at the start.
        own.setEnabled(false);
        listener.setEnabled(false);
        return rig;
    }

    TestCharacters* characters = nullptr;
    // Declared before the runner, so that even without TearDown the runner, which refers to it, is
    // destroyed first.
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::FixedStepRunner> host;
};

}  // namespace game::testing
