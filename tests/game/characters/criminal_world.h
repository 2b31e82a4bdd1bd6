#pragma once

// The street of street_scene.h with what criminals need around them: the player on a rooftop with its
// scope camera, a mission that records warnings and endings, a combat link that records the player's
// damage, and criminals made from the shipped "Criminal" template.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/register_audio_components.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_source.h"
#include "engine/core/time.h"
#include "engine/io/plist_value.h"
#include "engine/io/preferences.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/setup/engine_setup.h"
#include "game/characters/combat_link.h"
#include "game/characters/criminal.h"
#include "game/characters/enemy_bullet.h"
#include "game/characters/register_characters_components.h"
#include "game/characters/register_criminal_components.h"
#include "game/data/level_meta.h"
#include "tests/game/characters/mission_fake.h"
#include "tests/game/characters/street_scene.h"

namespace criminal_world {

/// The recording mission, also with a selected mission and the yellow warnings it was asked to show.
class CombatMission : public testing_characters::RecordingMission {
public:
    std::shared_ptr<game::LevelMeta> level;
    /// "title / text" of every yellow warning.
    std::vector<std::string> warnings;

    const game::LevelMeta* selectedLevel() const override { return level.get(); }
    void showYellowMessageForTime(engine::Component&, const std::string& title, const std::string& text,
                                  float) override {
        warnings.push_back(title + " / " + text);
    }
    bool warned(const std::string& text) const {
        return std::find(warnings.begin(), warnings.end(), "CAUTION / " + text) != warnings.end();
    }
};

/// A combat link the test controls: the mission's finished flag, the scope camera, and what it was told.
class RecordingFire : public game::CombatLink {
public:
    bool finished = false;
    engine::Transform* camera = nullptr;
    std::vector<std::string> redMessages;
    /// Game time of every red warning.
    std::vector<float> redMessageTimes;
    /// Object name and amount of every hit on the player.
    std::vector<std::pair<std::string, int>> damage;

    bool isGameFinished() const override { return finished; }
    void showRedMessageForTime(engine::Component&, const std::string& title, const std::string& text,
                               float) override {
        redMessages.push_back(title + " / " + text);
        redMessageTimes.push_back(engine::Time::time());
    }
    void damagePlayer(engine::GameObject& player, int amount) override {
        damage.emplace_back(player.name(), amount);
    }
    engine::Transform* scopeCamera() const override { return camera; }
};

/// Installs a fresh link of type T through `installer` and returns it.
template <class T, class Installer>
T& installLink(Installer installer) {
    auto link = std::make_unique<T>();
    T& ref = *link;
    installer(std::move(link));
    return ref;
}

/// Registers the engine's and the characters' components, criminals included.
inline void registerComponents() {
    auto& registry = engine::content::ComponentRegistry::instance();
    engine::registerEngineComponents(registry);
    game::registerCharactersComponents(registry);
    game::registerCriminalComponents(registry);
}

/// A mission record; `tutorial` marks it as a tutorial mission.
inline std::shared_ptr<game::LevelMeta> mission(bool tutorial, int levelNumber = 0) {
    using engine::io::makeHashtable;
    auto level = std::make_shared<game::LevelMeta>();
    level->InitWithDic(makeHashtable({{"levelRequirements", makeHashtable({{"reqEnergy", "1"},
                                                                           {"reqClip", "1"},
                                                                           {"reqZoom", "2"},
                                                                           {"reqRange", "100"},
                                                                           {"reqDamage", "10"}})},
                                      {"levelUnlocks", makeHashtable({})},
                                      {"levelInfo", makeHashtable({{"levelName", "Street"},
                                                                   {"levelType", "MainMissions"},
                                                                   {"isTutorialLevel", tutorial}})},
                                      {"levelRewards", makeHashtable({})},
                                      {"levelSpecs", makeHashtable({{"criminalHp", "10"}})}}),
                       0, levelNumber);
    return level;
}

/// Where the player stands: on a rooftop north-west of the street, its camera 1.6 units up.
constexpr glm::vec3 kPlayerAt{-30.0f, 12.0f, 40.0f};

class CriminalStreet : public testing::Test {
protected:
    void SetUp() override {
        registerComponents();
        engine::content::installContent(m_engine, STILLSHOT_ASSETS);
        engine::audio::registerAudioClipLoader();
        engine::Random::seed(5);
        engine::io::Preferences::shared().setInt("blood", 1);
        engine::io::Preferences::shared().setInt("audio", 1);
        engine::io::Preferences::shared().deleteKey("totalKills");
        mission.level = criminal_world::mission(false);
    }
    void TearDown() override {
        testing_characters::RecordingMission::uninstall();
        game::CombatLink::install(nullptr);
    }

    /// Loads the street with the player, and whatever `extra` adds (citizens under "Characters").
    void load(const std::function<void(engine::Scene&)>& extra = {}) {
        m_engine.system<engine::nav::NavigationSystem>();
        auto source = std::make_shared<engine::CodeSceneSource>();
        source->add("Street", [extra](engine::Scene& scene) {
            street::build(scene);
            engine::GameObject& player = scene.createObject("Player");
            player.setTag("Player");
            player.transform().setPosition(kPlayerAt);
            auto& body = player.addComponent<engine::physics::BoxCollider>();
            body.setSize({1.0f, 2.0f, 1.0f});
            body.setCenter({0.0f, 1.0f, 0.0f});
            engine::GameObject& camera = scene.createObject("FPSCamera");
            camera.transform().setParent(&player.transform(), false);
            camera.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
            if (extra) {
                extra(scene);
            }
        });
        m_engine.addSceneSource(source);
        ASSERT_TRUE(m_engine.loadScene("Street"));
        fire.camera = &m_engine.find("Player/FPSCamera")->transform();
        host.runFrames(1);
    }

    /// A criminal from the shipped template under the registry, standing at `at` and facing +Z; `setUp`
    /// sets its fields before it starts.
    game::Criminal& criminal(glm::vec3 at, const std::function<void(game::Criminal&)>& setUp = {}) {
        engine::GameObject* object =
            engine::content::Templates::instantiate("Criminal", &m_engine.find("Characters")->transform());
        EXPECT_NE(object, nullptr);
        object->transform().setPosition(at);
        // The agent joined the mesh where the copy appeared; it has to be moved along.
        object->getComponent<engine::nav::NavAgent>()->warp(at);
        auto& criminal = *object->getComponent<game::Criminal>();
        criminal.startingDelay = 0.0f;
        // Following nothing, the criminal stands where it was put until something moves it.
        criminal.pathType = game::NPCMovementBehaviour::followNPCPath;
        if (setUp) {
            setUp(criminal);
        }
        holder().allCriminals.emplace_back(&criminal);
        host.runFrames(1);
        return criminal;
    }

    game::GlobalNPCHolder& holder() { return *game::GlobalNPCHolder::Instance(); }
    std::vector<game::EnemyBullet*> bullets() { return m_engine.findObjectsOfType<game::EnemyBullet>(); }
    engine::Transform& camera() { return *fire.camera; }

    CombatMission& mission = installLink<CombatMission>(game::MissionLink::install);
    RecordingFire& fire = installLink<RecordingFire>(game::CombatLink::install);
    engine::Engine m_engine;
    engine::FixedStepRunner host{m_engine, 1.0f / 30.0f};
};

}  // namespace criminal_world
