/*
 * Plays the shooting missions of the three regions from their shipped scene files and checks cast,
 * goals, movement and bullet drop. The helpers read the JSON to choose which scenes feed which
 * suite and to count the characters a scene should contain, so the running game is compared with
 * its own data. MissionScene::load() brings up a fresh save and engine with one mission waiting at
 * its start screen; the tests call it first, then press the start button and step the host.
 * CitizenSeekers and RangeDrop are aliases of that fixture, which gives them suites with parameter
 * lists of their own.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/automation/key_input.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/nav/navigation_system.h"
#include "engine/scene/camera.h"
#include "engine/setup/engine_setup.h"
#include "game/characters/body_collider.h"
#include "game/characters/citizen.h"
#include "game/characters/criminal.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/zombie_target.h"
#include "game/characters/zombie_walker.h"
#include "game/data/global_data_handler.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/dev_switch.h"
#include "game/gameplay/fired_bullet.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_tut_01.h"
#include "game/gameplay/other_ui_controller.h"
#include "game/progression/global_game_controller.h"
#include "game/setup/game_setup.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;

json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

/// Whether the scene is a driving mission (those have checks of their own).
bool isDrivingScene(const std::string& scene) {
    const json file = readJson(std::filesystem::path(STILLSHOT_ASSETS) / "scenes" / (scene + ".scene.json"));
    return std::any_of(file["objects"].begin(), file["objects"].end(),
                       [](const json& root) { return root.value("name", "") == "DrivingGameController"; });
}

/// The shooting missions of the build order whose level keys start with `prefix` ("0-" for Old Town).
std::vector<std::string> shootingScenes(const std::string& prefix) {
    std::vector<std::string> names;
    const json build = readJson(std::filesystem::path(STILLSHOT_ASSETS) / "scenes" / "build.json");
    for (const auto& entry : build["scenes"]) {
        const std::string name = entry.get<std::string>();
        // rfind from position 0 can match at the front only, so it tests for a prefix without
        // scanning the name: "1-" accepts 1-MainMissions-9 and rejects 0-MainMissions-4. The scene
        // file is opened only for names that pass.
        if (name.rfind(prefix, 0) == 0 && !isDrivingScene(name)) {
            names.push_back(name);
        }
    }
    return names;
}

/// Every region's shooting missions.
std::vector<std::string> regionScenes() {
    std::vector<std::string> names;
    for (const char* region : {"0-", "1-", "2-"}) {
        const std::vector<std::string> scenes = shootingScenes(region);
        names.insert(names.end(), scenes.begin(), scenes.end());
    }
    return names;
}

struct Cast {
    int criminals = 0;
    int citizens = 0;
    int zombies = 0;
};

/// The components an entry adds to its own object or edits there: a placed character template carries
/// its behaviour as an edit of its character component.
std::vector<json> ownComponents(const json& object) {
    std::vector<json> found;
    for (const auto& component : object.value("components", json::array())) {
        found.push_back(component);
    }
    for (const auto& edit : object.value("edits", json::array())) {
        // An edit without a path, or with an empty one, is aimed at the object itself; one with a
        // path has another target and is left out.
        if (edit.value("path", "").empty()) {
            found.push_back(edit);
        }
    }
    return found;
}

// Walks the object and then its children to any depth, adding to the caller's totals. Component
// entries and edits are read alike by their type, so a character counts whether its scene entry
// adds the component or edits a template's.
void countCast(const json& object, Cast& cast) {
    for (const json& component : ownComponents(object)) {
        const std::string type = component["type"].get<std::string>();
        cast.criminals += type == "Criminal" ? 1 : 0;
        cast.citizens += type == "Citizen" ? 1 : 0;
        cast.zombies += type == "ZombieWalker" ? 1 : 0;
    }
    for (const auto& child : object.value("children", json::array())) {
        countCast(child, cast);
    }
}

// Depth-first search that stops at the first robbing or hostage-taking Criminal. A Criminal entry
// that sets no criminalBehaviour doesn't match by itself, but its children are still searched.
bool seeksACitizen(const json& object) {
    for (const json& component : ownComponents(object)) {
        if (component["type"] == "Criminal") {
            const std::string behaviour = component["fields"].value("criminalBehaviour", "");
            if (behaviour == "robbing" || behaviour == "takingHostage") {
                return true;
            }
        }
    }
    for (const auto& child : object.value("children", json::array())) {
        if (seeksACitizen(child)) {
            return true;
        }
    }
    return false;
}

/// The missions with a robber or a hostage-taker, who walk up to a citizen.
std::vector<std::string> scenesWithCitizenSeekers() {
    std::vector<std::string> names;
    for (const std::string& scene : regionScenes()) {
        const json file =
            readJson(std::filesystem::path(STILLSHOT_ASSETS) / "scenes" / (scene + ".scene.json"));
        if (std::any_of(file["objects"].begin(), file["objects"].end(), seeksACitizen)) {
            names.push_back(scene);
        }
    }
    return names;
}

/// The characters the scene file places under its registry.
Cast castInFile(const std::string& scene) {
    Cast cast;
    const json file = readJson(std::filesystem::path(STILLSHOT_ASSETS) / "scenes" / (scene + ".scene.json"));
    for (const auto& root : file["objects"]) {
        // Characters placed under another root are not counted, as the total is compared with what
        // the registry holds.
        if (root["name"] == "GlobalNPCHolder") {
            countCast(root, cast);
        }
    }
    return cast;
}

// A mission scene loaded from a fresh save with the mission selected, waiting behind its start screen.
class MissionScene : public ::testing::TestWithParam<std::string> {
protected:
    // Called from the test body with the scene's name, not from SetUp(). A failed ASSERT in here
    // returns from load() alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as
    // well.
    void load(const std::string& scene) {
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        game::registerGameComponents(engine::content::ComponentRegistry::instance());
        engine::Log::setConsoleEnabled(false);
        // What follows resets state that is reached through statics and would carry over from the
        // previous test in the same process; the fixed seed then gives runs the same random
        // sequence.
        engine::io::Preferences::shared().deleteAll();
        engine::automation::KeyInput::reset();
        engine::Random::clearScript();
        engine::Random::seed(11);
        game::DevSwitch::setEnabled(false);

        data = std::make_unique<test_support::TempFolder>(scene);
        // The capture starts before the engine exists, so errors logged while loading reach the
        // final check of the log too.
        log = std::make_unique<engine::LogCapture>();
        engine = std::make_unique<engine::Engine>();
        host = std::make_unique<engine::FixedStepRunner>(*engine, 1.0f / 60.0f);
        engine::content::installContent(*engine, STILLSHOT_ASSETS);
        // The paths come before the first Instance() call, and the level is selected after the
        // data has loaded and before the scene is loaded, so the scene starts up with its mission
        // already chosen.
        game::GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data->path()));
        game::GlobalGameController::Instance();
        ASSERT_TRUE(host->runUntil(
            [] { return game::GlobalGameController::Instance()->isDataLoadedFromFiles(); }, 30.0f));
        game::GlobalGameController::Instance()->SetThisLevel(scene);

        engine->loadScene(scene);
        host->runFrames(2);
        ASSERT_EQ(engine->activeScene().name(), scene);
    }

    // Torn down in reverse: the engine goes before what its components write to as they go.
    std::unique_ptr<test_support::TempFolder> data;
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::FixedStepRunner> host;
};

TEST(MissionScenes, every_shooting_mission_of_every_region_is_in_the_build_order) {
    // Ten main and five side missions a region, two of them driving.
    for (const char* region : {"0-", "1-", "2-"}) {
        EXPECT_EQ(shootingScenes(region).size(), 13u) << region;
    }
}

TEST_P(MissionScene, loads_with_its_cast_and_plays_after_the_start_button) {
    const std::string scene = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(scene));

    auto* mission = engine->findObjectOfType<game::GameController>();
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(mission->isPaused) << "a mission waits behind its start screen";
    auto* registry = engine->findObjectOfType<game::GlobalNPCHolder>();
    ASSERT_NE(registry, nullptr);
    const Cast cast = castInFile(scene);
    // A character that is placed in the file but never reaches the registry shows up here as a
    // difference in the count. The casts keep the comparison between signed integers.
    EXPECT_EQ(static_cast<int>(registry->allCriminals.size()), cast.criminals);
    EXPECT_EQ(static_cast<int>(registry->allCitizens.size()), cast.citizens);
    EXPECT_EQ(static_cast<int>(registry->allZombies.size()), cast.zombies);
    // At least one enemy and ten characters in total: 2 criminals with 8 citizens pass, 9 zombies
    // alone do not.
    EXPECT_GE(cast.criminals + cast.zombies, 1);
    EXPECT_GE(cast.criminals + cast.citizens + cast.zombies, 10);
    EXPECT_TRUE(engine::nav::NavigationSystem::instance().mesh().ready());
    EXPECT_TRUE(engine::nav::NavigationSystem::instance().meshFromBake())
        << "its navigation bake is missing or out of date: run python3 tools/gen_mission_scenes.py";

    // Every character knows where it is going; victims of robbers and hostage takers are citizens,
    // and walkers go for the mission's target.
    for (const auto& npc : registry->allCriminals) {
        auto* criminal = dynamic_cast<game::Criminal*>(npc.get());
        ASSERT_NE(criminal, nullptr);
        SCOPED_TRACE(criminal->gameObject().parent()->name());
        engine::GameObject* goal = criminal->currentMovementTarget.get();
        ASSERT_NE(goal, nullptr);
        const auto behaviour = criminal->criminalBehaviour;
        // These two behaviours must have a citizen as their goal; for the others, having a goal at
        // all is enough.
        if (behaviour == game::CriminalDestinationBehaviour::takingHostage ||
            behaviour == game::CriminalDestinationBehaviour::robbing) {
            EXPECT_NE(goal->getComponent<game::Citizen>(), nullptr);
        }
        // The tutorial's criminals drop from any hit, however weak the rifle.
        if (scene == "0-MainMissions-0") {
            EXPECT_EQ(criminal->hitPoints, 1);
        }
    }
    for (const auto& citizen : registry->allCitizens) {
        EXPECT_NE(citizen->currentMovementTarget.get(), nullptr) << citizen->gameObject().name();
    }
    for (const auto& zombie : registry->allZombies) {
        engine::GameObject* goal = zombie->currentMovementTarget.get();
        ASSERT_NE(goal, nullptr) << zombie->gameObject().name();
        EXPECT_NE(goal->getComponent<game::ZombieTarget>(), nullptr);
    }
    // The bullet camera waits, switched off, at the rig's start point, where it turns with the view.
    game::AS_ActionCamera* bulletCamera = game::AS_ActionCamera::instance.get();
    ASSERT_NE(bulletCamera, nullptr);
    EXPECT_NE(bulletCamera->GetPresets(), nullptr);
    EXPECT_NE(bulletCamera->scopeCanvasGroup.get(), nullptr);
    ASSERT_NE(bulletCamera->myCam.get(), nullptr);
    EXPECT_FALSE(bulletCamera->myCam->enabled());
    ASSERT_NE(bulletCamera->r_gunEnd.get(), nullptr);
    EXPECT_EQ(bulletCamera->transform().parent(), bulletCamera->r_gunEnd.get());

    const bool tutorial = scene == "0-MainMissions-0";
    // Compared with the flag, not merely tested, so the tutorial's parts must be there in
    // 0-MainMissions-0 and must be absent from the other missions.
    EXPECT_EQ(engine->findObjectOfType<game::MissionTut_01>(true) != nullptr, tutorial);
    EXPECT_EQ(engine->find("TutorialCollider") != nullptr, tutorial);

    // Positions are taken before the start button is pressed, so the distance below covers the
    // whole of the mission's first 8 seconds.
    std::vector<std::pair<engine::GameObject*, glm::vec3>> starts;
    for (const auto& npc : registry->allCriminals) {
        starts.emplace_back(&npc->gameObject(), npc->transform().position());
    }
    for (const auto& npc : registry->allCitizens) {
        starts.emplace_back(&npc->gameObject(), npc->transform().position());
    }
    for (const auto& npc : registry->allZombies) {
        starts.emplace_back(&npc->gameObject(), npc->transform().position());
    }
    auto* screens = engine->findObjectOfType<game::OtherUiController>(true);
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(screens->startButton.get(), nullptr);
    ASSERT_TRUE(screens->startButton->click());
    EXPECT_FALSE(mission->isPaused);
    host->runGameSeconds(8.0f);

    bool someoneMoved = false;
    for (const auto& [object, start] : starts) {
        // One character more than 1 unit from its start is enough, since some may rightly stay at
        // their posts.
        someoneMoved = someoneMoved || glm::distance(object->transform().position(), start) > 1.0f;
    }
    EXPECT_TRUE(someoneMoved);
    EXPECT_FALSE(mission->isGameFinished);
    for (const engine::LogLine& line : log->lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// Robbers and hostage-takers walk up to their victims and start on them: one that halted short of its
// victim would stand there for the rest of the mission, and the mission could never be lost to it.
using CitizenSeekers = MissionScene;

// Reaching a victim is judged by the criminal's state: once myCriminalState is no longer nothing,
// the walk counts as completed.
TEST_P(CitizenSeekers, reach_the_citizens_they_are_after) {
    const std::string scene = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(scene));
    struct Seeker {
        // A Ref, because the criminal may be gone before the wait ends; name and started are kept
        // beside it so the report still works then.
        engine::Ref<game::Criminal> criminal;
        std::string name;
        bool started = false;
    };
    std::vector<Seeker> seekers;
    for (const auto& npc : engine->findObjectOfType<game::GlobalNPCHolder>()->allCriminals) {
        auto* criminal = dynamic_cast<game::Criminal*>(npc.get());
        // An entry that is not a Criminal falls back to nothing, so it is skipped by the test
        // below without a dereference.
        const auto behaviour =
            criminal != nullptr ? criminal->criminalBehaviour : game::CriminalDestinationBehaviour::nothing;
        if (behaviour == game::CriminalDestinationBehaviour::takingHostage ||
            behaviour == game::CriminalDestinationBehaviour::robbing) {
            seekers.push_back(
                {engine::Ref<game::Criminal>(criminal), criminal->gameObject().parent()->name()});
        }
    }
    // With no seekers, allStarted() would be true at once and the test would pass without checking
    // a thing.
    ASSERT_FALSE(seekers.empty());
    auto* screens = engine->findObjectOfType<game::OtherUiController>(true);
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->startButton->click());

    const auto allStarted = [&] {
        bool all = true;
        // The binding is by reference, so started is stored in the vector and stays set: a
        // criminal that starts and later goes back to nothing or disappears still counts. The loop
        // has no early exit, which lets each seeker's flag be updated on each poll even while
        // another is still walking.
        for (auto& [criminal, name, started] : seekers) {
            started = started || (criminal && criminal->myCriminalState != game::CriminalState::nothing);
            all = all && started;
        }
        return all;
    };
    // The result isn't tested here: on a timeout the loop below names the seekers that are still
    // missing.
    host->runUntil(allStarted, 90.0f);
    for (const Seeker& seeker : seekers) {
        EXPECT_TRUE(seeker.started) << seeker.name << " never started on its victim";
    }
}

// The later regions' sight lines are long enough for the range drop to show. Two bullets leave the
// view camera together for the chest of a gunman standing at his post: one from the fresh save's
// M24, short of the range the mission asks for, one with the range met. The second arrives at the
// chest's height; the first passes more than a body's width under it, or strikes the ground first.
using RangeDrop = MissionScene;

TEST_P(RangeDrop, a_rifle_short_of_the_range_drops_its_bullet_under_a_target_at_the_mission_s_distance) {
    const std::string scene = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(scene));
    game::GlobalGameController& game = *game::GlobalGameController::Instance();
    const float rifleRange = game.equippedWeaponState->currentWeaponStats.range;
    auto* mission = engine->findObjectOfType<game::GameController>();
    ASSERT_NE(mission, nullptr);
    // Guards the premise: if the rifle already met the mission's range, the first bullet would
    // have no reason to drop.
    ASSERT_GT(static_cast<float>(mission->currentLevelMeta->MyStats().range), rifleRange);

    engine::GameObject* target = nullptr;
    for (const auto& npc : engine->findObjectOfType<game::GlobalNPCHolder>()->allCriminals) {
        auto* criminal = dynamic_cast<game::Criminal*>(npc.get());
        if (target == nullptr && criminal != nullptr &&
            criminal->myWeaponType == game::WeaponType::assaultRifle) {
            target = &criminal->gameObject();
        }
    }
    ASSERT_NE(target, nullptr);
    engine::GameObject* chest = nullptr;
    for (game::BodyCollider* part : target->getComponentsInChildren<game::BodyCollider>()) {
        if (part->gameObject().name() == "criminal_citizen:Chest") {
            chest = &part->gameObject();
        }
    }
    ASSERT_NE(chest, nullptr);
    engine::GameObject* camera = engine->find("FPSCamera");
    ASSERT_NE(camera, nullptr);
    auto* screens = engine->findObjectOfType<game::OtherUiController>(true);
    ASSERT_TRUE(screens->startButton->click());
    host->runFrames(1);

    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 aim = chest->transform().position();
    const glm::vec3 direction = glm::normalize(aim - eye);
    // Horizontal distance only, leaving out height, because the drop changes height and must not
    // shift the point at which the two bullets are compared.
    const float distance = glm::length(glm::vec2(aim.x - eye.x, aim.z - eye.z));
    std::string error;
    const engine::GameObject* prototype =
        engine->findSystem<engine::content::Templates>()->prototype("Bullet", error);
    ASSERT_NE(prototype, nullptr) << error;
    // The left-handed variant turns +Z towards the given direction, which has to be of unit
    // length.
    const glm::quat facing = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
    struct Flight {
        engine::Ref<engine::GameObject> bullet;
        std::optional<float> heightThere;  // its height where it crossed the target's distance
        // The last position seen short of the target's distance. It starts at the eye, so a bullet
        // that crosses on the first poll can still be interpolated.
        glm::vec3 last{0.0f};
    };
    std::vector<Flight> flights;
    // The order matters to the checks at the end: flights[0] has the fresh rifle's range,
    // flights[1] has 0 and serves as the bullet with the range met.
    for (const float range : {rifleRange, 0.0f}) {
        engine::GameObject& copy = engine->instantiate(*prototype, eye, facing);
        copy.getComponent<game::FiredBullet>()->setRange(range);
        flights.push_back({engine::Ref<engine::GameObject>(&copy), std::nullopt, eye});
    }
    const auto across = [&](const glm::vec3& p) { return glm::length(glm::vec2(p.x - eye.x, p.z - eye.z)); };
    host->runUntil(
        [&] {
            bool flying = false;
            for (Flight& f : flights) {
                // Settled bullets are skipped: one that is gone keeps its last position, one that
                // crossed keeps its height.
                if (!f.bullet || f.heightThere) {
                    continue;
                }
                const glm::vec3 now = f.bullet->transform().position();
                if (across(now) >= distance) {
                    // The crossing lies between two polls and is interpolated. With a distance of
                    // 100, a last poll at 98 and this one at 103, t is 2 / 5 = 0.4; heights of 10
                    // and 9.5 then give 9.8. The floor of 1e-3 keeps the division away from zero.
                    const float t =
                        (distance - across(f.last)) / std::max(across(now) - across(f.last), 1e-3f);
                    f.heightThere = f.last.y + (now.y - f.last.y) * t;
                } else {
                    f.last = now;
                    flying = true;
                }
            }
            return !flying;
        },
        10.0f);
    // A bullet stopped by the target itself ends right at its distance.
    const float straight = flights[1].heightThere.value_or(flights[1].last.y);
    EXPECT_NEAR(straight, aim.y, 0.5f) << "the bullet with the range met flies straight";
    if (flights[0].heightThere) {
        EXPECT_LT(*flights[0].heightThere, aim.y - 1.0f);
    } else {
        EXPECT_LT(across(flights[0].last), distance) << "a short bullet ends before the target";
    }
}

// These two scenes are named by hand, as the test needs a mission range beyond the rifle's and a
// criminal with an assault rifle.
INSTANTIATE_TEST_SUITE_P(LaterRegions, RangeDrop, ::testing::Values("1-MainMissions-9", "2-MainMissions-6"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Replaces the dashes, which gtest doesn't accept in a test name: 0-MainMissions-0 becomes
// 0_MainMissions_0.
std::string sceneTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (c == '-') {
            c = '_';
        }
    }
    return name;
}

// The scene files are read while gtest registers its tests, before any fixture exists, so choosing
// the parameters can't rely on an engine or on load().
INSTANTIATE_TEST_SUITE_P(Regions, MissionScene, ::testing::ValuesIn(regionScenes()), sceneTestName);
INSTANTIATE_TEST_SUITE_P(Regions, CitizenSeekers, ::testing::ValuesIn(scenesWithCitizenSeekers()),
                         sceneTestName);

}  // namespace
