/*
 * Checks turning the view onto a target in the booted game, both through aimAt itself and through
 * the aim-at script command. The fixture loads a small range scene, steps it at 60 frames a second
 * and collects the runner's JSON lines in a list. Where the view ended up is judged apart from the
 * aiming code, by a physics ray cast from the view camera.
 */
#include "hosts/headless/aim_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/driver.h"
#include "engine/content/file_scene_source.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"
#include "hosts/headless/script_runner.h"
#include "tests/game/gameplay/mission_world.h"
#include "tests/support/temp_folder.h"

namespace hosts {
namespace {

using nlohmann::json;

/// The booted game on the aim range: the player rig at the origin facing +Z, a dummy with a chest
/// and a head 60 m out and to the right, and a big box straight overhead, beyond the view's pitch limit.
struct AimRange : ::testing::Test {
    // Members are destroyed in reverse order, so the runner goes before the driver it was given,
    // the driver before the world's engine, and the folder behind the scene source last.
    test_support::TempFolder content;
    game::testing::GameWorld world;
    std::unique_ptr<engine::automation::Driver> driver;
    std::vector<json> out;
    std::unique_ptr<ScriptRunner> runner;

    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // count on a booted world and a loaded scene.
        ASSERT_TRUE(world.booted);
        // The range's scene file sits with the tests; the templates it places are the game's own.
        const std::filesystem::path assets = content.path();
        // The scene source takes one root folder, so links gather the test scenes and the game's
        // own folders under the temporary one.
        std::filesystem::create_directory_symlink(
            std::filesystem::path(STILLSHOT_TEST_DATA) / "fixtures/scenes", assets / "scenes");
        for (const char* folder : {"templates", "Resources"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(STILLSHOT_ASSETS) / folder,
                                                      assets / folder);
        }
        world.engine.addSceneSource(
            std::make_shared<engine::content::FileSceneSource>(assets, std::vector<std::string>{"AimRange"}));
        ASSERT_TRUE(world.engine.loadScene("AimRange"));
        driver = std::make_unique<engine::automation::Driver>(world.engine, 1.0f / 60.0f);
        driver->runFrames(2);
        runner = std::make_unique<ScriptRunner>(*driver, [this](const json& line) { out.push_back(line); });
        addAimCommands(*runner);
    }

    // Only for names the Dummy really has, since the pointer found is dereferenced at once.
    engine::GameObject& part(const std::string& name) { return *findPart(driver->get("Dummy"), name); }
    game::GunHanddle& holder() {
        return *world.engine.findWithTag("Player")->getComponent<game::GunHanddle>();
    }

    // What the view's centre points at: the first solid thing a ray from the view camera meets.
    engine::GameObject* underCentre() {
        const engine::Transform& camera = holder().FPScamera->transform();
        // Triggers and the Ignore Raycast layer are left out, so neither can hide the target
        // behind it. A ray that meets nothing gives null.
        auto hit = engine::physics::PhysicsWorld::get().raycast(camera.position(), camera.forward(), 10000.0f,
                                                                ~engine::Layers::getMask({"Ignore Raycast"}),
                                                                engine::physics::QueryTriggers::Ignore);
        return hit ? hit->gameObject() : nullptr;
    }
};

TEST_F(AimRange, the_view_turns_onto_a_body_part_from_the_hip_and_through_the_scope) {
    struct Case {
        const char* part;
        int zoom;  // 0: from the hip
    };
    // The scoped case comes last because nothing in the loop leaves the scope again; a hip case
    // after it would be aimed at the zoomed view.
    for (const Case& c : {Case{"dummy:Chest", 0}, Case{"dummy:Head", 0}, Case{"dummy:Head", 10}}) {
        SCOPED_TRACE(std::string(c.part) + " at zoom " + std::to_string(c.zoom));
        if (c.zoom > 0 && !holder().CurrentGun->Zooming) {
            holder().Zoom();
            driver->runGameSeconds(1.5);
            holder().ZoomDirectAssign(c.zoom);
            driver->runGameSeconds(2.0);
        }
        engine::GameObject& target = part(c.part);
        const AimError error = aimAt(*driver, target, 10.0);
        // Worked out from the camera as it stands after the turn, so the scoped case is held to
        // the narrower field of view.
        const float tolerance =
            aimTolerance(holder().FPScamera->fieldOfView,
                         angularRadius(target, holder().FPScamera->transform().position()));
        EXPECT_LE(error.angle, tolerance);
        EXPECT_EQ(underCentre(), &target);
        EXPECT_FALSE(driver->isPressed("/PlayerRig/ScopeCanvas/AimPad")) << "the finger is lifted at the end";
        driver->runFrames(10);
        EXPECT_EQ(underCentre(), &target) << "the turn still to come does not carry the view off";
    }
}

TEST_F(AimRange, the_tolerance_narrows_with_the_field_of_view_and_the_size_of_the_target) {
    // The three figures fit the smaller of a hundredth of the field of view and half the target's
    // angular radius: 50 / 100 = 0.5 is far below 180 / 2 = 90, while 0.2 / 2 = 0.1 is below 0.5.
    EXPECT_FLOAT_EQ(aimTolerance(50.0f, 180.0f), 0.5f);
    EXPECT_FLOAT_EQ(aimTolerance(5.0f, 180.0f), 0.05f);
    EXPECT_FLOAT_EQ(aimTolerance(50.0f, 0.2f), 0.1f) << "a far head is narrower than the hip view's share";
    const float head = angularRadius(part("dummy:Head"), glm::vec3(0.0f));
    EXPECT_LT(head, angularRadius(part("dummy:Chest"), glm::vec3(0.0f)));
    // A radius of 0.11 seen from the origin over about 62.7 m comes to about 0.1006 degrees.
    EXPECT_NEAR(head, glm::degrees(std::atan2(0.11f, glm::length(glm::vec3(18.0f, 2.05f, 60.0f)))), 1e-3f);
}

TEST_F(AimRange, the_command_aims_at_a_part_and_names_what_it_cannot_reach) {
    // The return value tells the outcomes apart: 0 when the aim succeeds, 1 when a command that
    // ran fails, and 2 for an argument that cannot be read.
    EXPECT_EQ(runner->run("aim-at Dummy part dummy:Head timeout 5\n"), 0);
    EXPECT_EQ(underCentre(), &part("dummy:Head"));

    // Emptied before the next run, so that front() is that run's first line and not one left from
    // the run before.
    out.clear();
    EXPECT_EQ(runner->run("aim-at Dummy part dummy:Foot\n"), 1);
    EXPECT_THAT(out.front().dump(),
                ::testing::HasSubstr("\"message\":\"/Dummy has no part named dummy:Foot\""));

    out.clear();
    EXPECT_EQ(runner->run("aim-at Overhead timeout 2\n"), 1);
    const std::string failure = out.front().value("message", "");
    // The angle still missing is left open between the two checks. The 0.500 at the end is what
    // aimTolerance gives for a 50 degree view.
    EXPECT_THAT(failure, ::testing::StartsWith("the view did not come onto /Overhead in 2 seconds: "));
    EXPECT_THAT(failure, ::testing::EndsWith(" degrees off, 0.500 needed"));
    // Giving up has to lift the finger too, or the pad would stay pressed for the commands that
    // follow.
    EXPECT_FALSE(driver->isPressed("/PlayerRig/ScopeCanvas/AimPad"));

    EXPECT_EQ(runner->run("aim-at Dummy timeout soon\n"), 2) << "a timeout is a number of seconds";
}

}  // namespace
}  // namespace hosts
