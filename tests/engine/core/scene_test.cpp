/*
 * Checks how the engine loads, refuses and tears down scenes, using scenes built by code instead
 * of files. The fixture registers three builders, each making one root object named after its
 * scene, and notes the name of each scene reported as loaded. The tests then start a load and read
 * the outcome through the active scene, object lookups, weak handles and the captured log. Loads
 * asked for directly take effect before the call returns, while an asynchronous one needs further
 * frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/engine/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Scene;
using testing::ElementsAre;

namespace {

struct Scenes : testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    std::shared_ptr<engine::CodeSceneSource> source = std::make_shared<engine::CodeSceneSource>();
    std::vector<std::string> loaded;

    void SetUp() override {
        for (const char* name : {"IntroScene", "MainMenu", "Mission"}) {
            // The builder runs later, at load time, so it captures the name by value; for
            // "Mission" it makes "Mission root".
            source->add(name, [name](Scene& scene) { scene.createObject(std::string(name) + " root"); });
        }
        engine.addSceneSource(source);
        // The position in this list is the build index: IntroScene 0, MainMenu 1, Mission 2.
        engine.setBuildOrder({"IntroScene", "MainMenu", "Mission"});
        engine.sceneLoaded.add([this](Scene& s) { loaded.push_back(s.name()); });
    }
};

}  // namespace

TEST_F(Scenes, load_by_name_and_by_build_index_replace_the_active_scene) {
    ASSERT_TRUE(engine.loadScene("MainMenu"));
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    ASSERT_TRUE(engine.loadScene(0));
    EXPECT_EQ(engine.activeScene().name(), "IntroScene");
    EXPECT_NE(engine.find("IntroScene root"), nullptr);
    EXPECT_EQ(engine.find("MainMenu root"), nullptr);
    // One entry per load, in load order, shows the signal carries the scene being entered, not the
    // one being left.
    EXPECT_THAT(loaded, ElementsAre("MainMenu", "IntroScene"));
}

TEST_F(Scenes, objects_marked_to_survive_outlive_a_load_and_others_are_destroyed) {
    engine.loadScene("IntroScene");
    GameObject& keeper = engine.createObject("keeper");
    keeper.addComponent<testing_core::Recorder>(journal, "keeper");
    GameObject& child = engine.createObject("child");
    child.transform().setParent(&keeper.transform());
    engine.dontDestroyOnLoad(child);  // the whole root survives
    GameObject& goner = engine.createObject("goner");
    goner.addComponent<testing_core::Recorder>(journal, "goner");
    // The load frees goner, so its plain reference must not be used afterwards; a Ref can still be
    // tested and turns false.
    engine::Ref<GameObject> keeperRef(keeper);
    engine::Ref<GameObject> gonerRef(goner);

    engine.loadScene("MainMenu");
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(gonerRef);
    // Surviving means moving: the object leaves the loaded scene for the persistent one, yet
    // lookup by path still reaches it and its child.
    EXPECT_EQ(keeperRef->scene(), &engine.persistentScene());
    EXPECT_NE(engine.find("keeper/child"), nullptr);
    EXPECT_NE(engine.findObjectOfType<testing_core::Recorder>(), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "goner.onDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper.onDestroy"), 0);
}

TEST_F(Scenes, a_load_requested_during_a_frame_happens_at_its_end_and_async_on_a_later_frame) {
    struct Loader : engine::Component {
        std::shared_ptr<engine::AsyncOperation> op;
        void update() override {
            // Without this guard each frame would request another load and replace the operation
            // being watched.
            if (!op) {
                op = Engine::current().loadSceneAsync("Mission");
            }
        }
    };
    engine.loadScene("IntroScene");
    Loader& loader = engine.createObject("loader").addComponent<Loader>();
    engine::Ref<Loader> ref(loader);
    // Frames are what count here, not seconds, so a zero step is enough. This one runs update(),
    // which only files the request; the next one carries it out.
    engine.frame(0.0f);
    ASSERT_TRUE(loader.op);
    EXPECT_FALSE(loader.op->isDone);
    EXPECT_EQ(engine.activeScene().name(), "IntroScene");
    // The load destroys the loader together with its op member, so a second shared pointer is
    // needed to read isDone afterwards.
    auto op = loader.op;
    engine.frame(0.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene().name(), "Mission");
    EXPECT_FALSE(ref);
}

TEST_F(Scenes, unknown_and_out_of_range_scenes_are_refused_and_the_current_scene_stays) {
    engine.loadScene("MainMenu");
    engine::LogCapture log;
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    // Three scenes are in the build order, so valid indices run from 0 to 2.
    EXPECT_FALSE(engine.loadScene(7));
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    EXPECT_TRUE(log.has(engine::LogLevel::Error,
                        "Scene 'Nowhere' is unknown: no scene file or builder has that name"));
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Scene with build index 7 is not in the build order"));
}

TEST_F(Scenes, a_scene_whose_build_fails_is_not_entered) {
    // Adds an object before reporting failure, so the test can tell whether a partly built scene
    // leaks into the running one.
    struct FailingSource : engine::SceneSource {
        bool has(const std::string& name) const override { return name == "Bad"; }
        bool build(const std::string&, Scene& scene, std::string& error) override {
            scene.createObject("half built");
            error = "bad field";
            return false;
        }
    };
    engine.addSceneSource(std::make_shared<FailingSource>());
    engine.loadScene("MainMenu");
    engine::LogCapture log;
    EXPECT_FALSE(engine.loadScene("Bad"));
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    EXPECT_EQ(engine.find("half built"), nullptr);
    EXPECT_NE(engine.find("MainMenu root"), nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Scene 'Bad' failed to load: bad field"));
}

TEST_F(Scenes, find_by_type_tag_and_name_sees_inactive_objects_only_when_asked) {
    engine.loadScene("Mission");
    GameObject& hidden = engine.createObject("hidden");
    hidden.setTag("Enemy");
    hidden.addComponent<testing_core::Recorder>(journal, "h");
    hidden.setActive(false);
    EXPECT_EQ(engine.find("hidden"), nullptr);
    EXPECT_EQ(engine.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(engine.findObjectOfType<testing_core::Recorder>(), nullptr);
    // Passing true widens the search to inactive objects; the same call without it has just
    // returned null.
    EXPECT_NE(engine.findObjectOfType<testing_core::Recorder>(true), nullptr);
    hidden.setActive(true);
    EXPECT_EQ(engine.findWithTag("Enemy"), &hidden);
    EXPECT_EQ(engine.findGameObjectsWithTag("Enemy").size(), 1u);
}
