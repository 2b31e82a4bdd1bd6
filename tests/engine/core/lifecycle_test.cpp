/*
 * Pins down when components and systems of an Engine get their calls. Most tests attach Recorder
 * components that write lines such as "a.awake" to a journal, drive frames by hand or through a
 * FixedStepRunner, and compare the journal with the expected order. Clearing the journal between
 * steps limits a check to what happened since. The rest cover delayed destruction, copying, scaled
 * time and systems added in mid-frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/time.h"
#include "tests/engine/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using testing::ElementsAre;
using testing_core::Recorder;

namespace {

// Matching is case-sensitive and finds the fragment anywhere in a line. So "update" picks
// "p.update" but not "p.lateUpdate" or "p.fixedUpdate", and "onD" picks both onDisable and
// onDestroy.
std::vector<std::string> only(const std::vector<std::string>& journal, const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& line : journal) {
        if (line.find(fragment) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

TEST(Lifecycle, awake_and_on_enable_come_at_once_start_before_the_first_update) {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject& o = engine.createObject("a");
    o.addComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.onEnable"));
    // One frame as long as the default fixed step yields exactly one fixedUpdate, which falls
    // between start and update.
    engine.frame(0.02f);
    EXPECT_THAT(journal,
                ElementsAre("a.awake", "a.onEnable", "a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"));
}

TEST(Lifecycle, a_scene_wakes_every_object_before_any_starts_in_hierarchy_order) {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("S", [&](engine::Scene& scene) {
        GameObject& parent = scene.createObject("p");
        parent.addComponent<Recorder>(journal, "p");
        GameObject& child = scene.createObject("c");
        child.transform().setParent(&parent.transform());
        child.addComponent<Recorder>(journal, "c");
        scene.createObject("q").addComponent<Recorder>(journal, "q");
    });
    engine.addSceneSource(source);
    ASSERT_TRUE(engine.loadScene("S"));
    EXPECT_THAT(journal,
                ElementsAre("p.awake", "p.onEnable", "c.awake", "c.onEnable", "q.awake", "q.onEnable"));
    journal.clear();
    // A frame of zero length completes no fixed step, so no fixedUpdate is expected, yet update
    // and lateUpdate still run. All updates come before the first lateUpdate.
    engine.frame(0.0f);
    EXPECT_THAT(journal, ElementsAre("p.start", "c.start", "q.start", "p.update", "c.update", "q.update",
                                     "p.lateUpdate", "c.lateUpdate", "q.lateUpdate"));
}

TEST(Lifecycle, inactive_objects_and_disabled_components_get_no_calls) {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject& parent = engine.createObject("p");
    // The parent must be inactive before the child gets its Recorder. The child is then inactive
    // through its parent, and its awake is held back until the parent is activated below.
    parent.setActive(false);
    GameObject& child = engine.createObject("c");
    child.transform().setParent(&parent.transform());
    Recorder& inactive = child.addComponent<Recorder>(journal, "c");
    GameObject& other = engine.createObject("d");
    Recorder& disabled = other.addComponent<Recorder>(journal, "d");
    disabled.setEnabled(false);
    // Drops the lines "d" wrote while it was added and then disabled, so the frame is judged from
    // an empty journal.
    journal.clear();
    engine.frame(0.02f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(inactive.updates, 0);

    // Activation delivers the held-back awake and onEnable at once, without waiting for a frame.
    // Component "d" stays disabled and gets no update in the frame that follows.
    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("c.awake", "c.onEnable"));
    engine.frame(0.0f);
    EXPECT_EQ(inactive.updates, 1);
    EXPECT_EQ(disabled.updates, 0);

    journal.clear();
    parent.setActive(false);
    EXPECT_THAT(journal, ElementsAre("c.onDisable"));
}

TEST(Lifecycle, destroy_is_deferred_to_the_end_of_the_frame_and_reaches_children) {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject& parent = engine.createObject("p");
    parent.addComponent<Recorder>(journal, "p");
    GameObject& child = engine.createObject("c");
    child.transform().setParent(&parent.transform());
    child.addComponent<Recorder>(journal, "c");
    // The plain references dangle once the objects are destroyed; a Ref can still be asked whether
    // its object is alive.
    engine::Ref<GameObject> parentRef(parent);
    engine::Ref<GameObject> childRef(child);

    engine.destroy(parent);
    EXPECT_TRUE(parentRef.alive());
    journal.clear();
    engine.frame(0.0f);
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(childRef.alive());
    // The whole subtree is disabled, parent first, before the first onDestroy is sent.
    EXPECT_THAT(only(journal, "onD"),
                ElementsAre("p.onDisable", "c.onDisable", "p.onDestroy", "c.onDestroy"));
    // Once marked, an object takes no further part in the frame.
    EXPECT_THAT(only(journal, "update"), ElementsAre());
}

TEST(Lifecycle, destroy_after_a_delay_waits_game_time) {
    Engine engine;
    engine::FixedStepRunner host(engine, 0.1f);
    engine::Ref<GameObject> ref(engine.createObject("x"));
    engine.destroy(*ref, 0.5f);
    // Four frames of 0.1 s reach 0.4 s, short of the 0.5 s delay; the fifth reaches it.
    host.runFrames(4);
    EXPECT_TRUE(ref.alive());
    host.runFrames(1);
    EXPECT_FALSE(ref.alive());
}

TEST(Lifecycle, instantiate_copies_components_and_children_and_wakes_the_copy) {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject& original = engine.createObject("gun");
    original.setTag("Player");
    original.addComponent<Recorder>(journal, "r");
    GameObject& barrel = engine.createObject("barrel");
    barrel.transform().setParent(&original.transform());
    barrel.transform().setLocalPosition({0, 0, 2});
    // Removes the original's own wake-up, so the lines checked at the end come from the copy,
    // whose Recorder writes to the same journal under the same name.
    journal.clear();

    GameObject& copy = engine.instantiate(original);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.tag(), "Player");
    ASSERT_NE(copy.getComponent<Recorder>(), nullptr);
    EXPECT_NE(copy.getComponent<Recorder>(), original.getComponent<Recorder>());
    ASSERT_NE(copy.transform().find("barrel"), nullptr);
    EXPECT_FLOAT_EQ(copy.transform().find("barrel")->localPosition().z, 2.0f);
    EXPECT_THAT(journal, ElementsAre("r.awake", "r.onEnable"));
}

TEST(Lifecycle, fixed_steps_follow_scaled_time) {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.createObject("f").addComponent<Recorder>(journal, "f");
    engine::FixedStepRunner host(engine, 0.01f);
    host.runFrames(10);  // 0.1 s at the default 0.02 s step
    EXPECT_EQ(only(journal, "fixedUpdate").size(), 5u);
    journal.clear();
    // With time scale zero the frames go on but game time stands still: ten more updates and no
    // fixed step.
    engine::Time::setTimeScale(0.0f);
    host.runFrames(10);
    EXPECT_TRUE(only(journal, "fixedUpdate").empty());
    EXPECT_EQ(only(journal, ".update").size(), 10u);
}

TEST(Lifecycle, a_system_may_add_another_system_while_the_frame_runs_them) {
    struct Late : engine::EngineSystem {
        int updates = 0;
        void update() override { ++updates; }
    };
    struct Maker : engine::EngineSystem {
        void update() override {
            // Enough new systems to make the engine's list grow and move.
            for (int i = 0; i < 16; ++i) {
                Engine::current().addSystem(std::make_unique<Late>(), -1);
            }
        }
    };
    Engine engine;
    engine.addSystem(std::make_unique<Maker>());
    engine.frame(0.02f);
    // The second frame gives the systems added during the first a full frame to run in. Asking for
    // at least one update leaves open whether a new system already runs in the frame that adds it.
    engine.frame(0.02f);
    EXPECT_GE(engine.findSystem<Late>()->updates, 1);
}

TEST(Lifecycle, a_copy_placed_at_a_pose_wakes_already_standing_there) {
    struct Where : engine::Component {
        ENGINE_CLONEABLE(Where)
        glm::vec3 atAwake{0.0f};
        // Keeps the position seen during awake. A copy woken first and moved afterwards would
        // record the original's place, the origin, instead of (3, 4, 5).
        void awake() override { atAwake = transform().position(); }
    };
    Engine engine;
    GameObject& original = engine.createObject("bullet");
    original.addComponent<Where>();
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    GameObject& copy = engine.instantiate(original, {3, 4, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.getComponent<Where>()->atAwake, glm::vec3(3, 4, 5));
}
