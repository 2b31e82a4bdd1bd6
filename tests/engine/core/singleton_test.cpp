/*
 * Covers two kinds of singleton component: one that outlives scene loads and is made on demand,
 * and one that belongs to its scene. Scenes A and B each build their own controller, so loading
 * one after the other shows whether Instance() keeps the old object or finds the new one.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/singleton.h"

using engine::Engine;
using engine::GameObject;

namespace {

class Store : public engine::PersistentSingleton<Store> {
public:
    // Counts runs of the awake() hook, which tells an accepted instance from a rejected duplicate.
    int awakened = 0;

protected:
    void awake() override { ++awakened; }
};

class Controller : public engine::ExpiringSingleton<Controller> {};

struct Singletons : testing::Test {
    Engine engine;
    std::shared_ptr<engine::CodeSceneSource> source = std::make_shared<engine::CodeSceneSource>();
    void SetUp() override {
        source->add("A", [](engine::Scene& s) { s.createObject("controller").addComponent<Controller>(); });
        source->add("B", [](engine::Scene& s) { s.createObject("controller").addComponent<Controller>(); });
        engine.addSceneSource(source);
    }
};

}  // namespace

TEST_F(Singletons, persistent_first_instance_wins_survives_loads_and_duplicates_destroy_their_object) {
    engine.loadScene("A");
    Store& first = engine.createObject("store").addComponent<Store>();
    GameObject& duplicateHolder = engine.createObject("store 2");
    engine::Ref<GameObject> duplicate(duplicateHolder);
    Store& second = duplicateHolder.addComponent<Store>();
    EXPECT_EQ(Store::Instance(), &first);
    // The duplicate's hook never ran, so set-up code in awake() takes effect for the winning
    // instance only. Its object goes away by the end of the next frame, after which second must
    // not be used.
    EXPECT_EQ(second.awakened, 0);
    engine.frame(0.0f);
    EXPECT_FALSE(duplicate);
    engine.loadScene("B");
    EXPECT_EQ(Store::Instance(), &first);
    EXPECT_EQ(first.gameObject().scene(), &engine.persistentScene());
}

TEST_F(Singletons, persistent_instance_is_made_on_a_hidden_object_when_none_exists) {
    Store* made = Store::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->gameObject().hidden());
    EXPECT_EQ(made->gameObject().name(), "Store");
    // The hook has already run when Instance() returns, so the caller gets a store that is set up.
    EXPECT_EQ(made->awakened, 1);
    EXPECT_EQ(Store::Instance(), made);
}

TEST_F(Singletons, expiring_instance_belongs_to_its_scene_and_is_found_again_after_a_load) {
    // Unlike Store, this kind is not made on demand: with no controller in a scene the answer is
    // null, and callers must allow for that.
    EXPECT_EQ(Controller::Instance(), nullptr);
    engine.loadScene("A");
    Controller* inA = Controller::Instance();
    ASSERT_NE(inA, nullptr);
    engine::Ref<Controller> refA(inA);
    engine.loadScene("B");
    EXPECT_FALSE(refA);
    Controller* inB = Controller::Instance();
    ASSERT_NE(inB, nullptr);
    EXPECT_EQ(inB->gameObject().scene(), &engine.activeScene());
    GameObject& extra = engine.createObject("extra");
    extra.addComponent<Controller>();
    // A later controller in the same scene does not take over from the one already found.
    EXPECT_EQ(Controller::Instance(), inB);
    engine.frame(0.0f);
    EXPECT_TRUE(engine::Ref<GameObject>(extra));  // duplicates are kept
}
