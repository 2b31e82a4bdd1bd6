/*
 * Drives a small code-built scene through Driver, which finds objects by path or name and reaches
 * their members through target strings such as OBJECT:Type.member. SetUp registers the component
 * types, adds the scenes, creates the driver and only then loads Menu, so the driver has already
 * recorded that load when a test begins. Exposed singletons and preferences live outside the
 * fixture, so TearDown clears them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/automation/driver.h"
#include "engine/automation/singletons.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"

using engine::GameObject;
using engine::automation::Driver;
using engine::automation::DriverError;
using engine::automation::DriverEvent;
using engine::automation::Singletons;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// One integer, one float, one text, a method with an argument and one with a result, so that
// reads, writes and calls each meet a different conversion.
struct Counter : engine::Component {
    int count = 0;
    float step = 0.5f;
    std::string label = "start";
    void add(int n) { count += n; }
    int doubled() const { return count * 2; }
};

// Adds nothing of its own: it shows that a lookup for Counter also matches a derived type, while
// messages name the type really found.
struct Fancy : Counter {};

// No scene contains one, so it is absent until its instance is asked for.
struct Ledger : engine::PersistentSingleton<Ledger> {
    int gold = 7;
};

// Builds the scene: /Canvas/Panel (inactive) with /Canvas/Panel/Counter, /Other/Counter, /Solo.
struct DriverTest : testing::Test {
    engine::Engine engine;
    std::shared_ptr<engine::CodeSceneSource> source = std::make_shared<engine::CodeSceneSource>();
    engine::content::ComponentRegistry registry;
    // Declared last so that it is destroyed before the engine and the registry it was built with.
    std::unique_ptr<Driver> driver;

    void SetUp() override {
        // The strings given here are the names that target strings must use, not the C++
        // identifiers.
        registry.type<Counter>("Counter")
            .field("count", &Counter::count)
            .field("step", &Counter::step)
            .field("label", &Counter::label)
            .method("add", &Counter::add)
            .method("doubled", &Counter::doubled);
        // Naming the base lets Fancy answer for count, step and label without registering them
        // again.
        registry.type<Fancy>("Fancy").base<Counter>();
        registry.type<Ledger>("Ledger").field("gold", &Ledger::gold);
        source->add("Menu", [](engine::Scene& scene) {
            GameObject& canvas = scene.createObject("Canvas");
            GameObject& panel = scene.createObject("Start Panel");
            panel.transform().setParent(&canvas.transform());
            // Only the panel's own flag is cleared; the counter below it becomes inactive through
            // its parent.
            panel.setActive(false);
            GameObject& counter = scene.createObject("Counter");
            counter.transform().setParent(&panel.transform());
            counter.addComponent<Counter>().count = 3;
            GameObject& other = scene.createObject("Other");
            // A second object with the same name makes the bare name "Counter" ambiguous on
            // purpose.
            GameObject& second = scene.createObject("Counter");
            second.transform().setParent(&other.transform());
            second.addComponent<Fancy>();
            // Without a parent, its local and world positions are the same, so Transform.position
            // reads [1, 2, 3].
            scene.createObject("Solo").transform().setLocalPosition({1, 2, 3});
        });
        source->add("Empty", [](engine::Scene&) {});
        engine.addSceneSource(source);
        // Each frame steps 0.1 seconds, so one game second takes ten frames at normal time scale.
        driver = std::make_unique<Driver>(engine, 0.1f, registry);
        // Must follow the driver's creation, or the event list would lack this first load.
        engine.loadScene("Menu");
    }
    void TearDown() override {
        Singletons::remove("Ledger");
        engine::io::Preferences::shared().deleteAll();
    }
};

// Returns the message of a DriverError. Another exception type passes through and fails the test,
// and an action that does not throw yields a text that matches none of the expected messages.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DriverError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST_F(DriverTest, finds_objects_by_path_with_or_without_the_slash_and_by_unique_name_inactive_ones_too) {
    GameObject& counter = driver->get("/Canvas/Start Panel/Counter");
    EXPECT_FALSE(counter.activeInHierarchy());
    EXPECT_EQ(&driver->get("Canvas/Start Panel/Counter"), &counter);
    EXPECT_EQ(&driver->get("Start Panel"), counter.parent());
    EXPECT_EQ(Driver::pathOf(counter), "/Canvas/Start Panel/Counter");
    // A missing object is null from find but an exception from get, whose wording depends on
    // whether a path or a bare name was given.
    EXPECT_EQ(driver->find("/Canvas/Nothing"), nullptr);
    EXPECT_EQ(errorOf([&] { driver->get("/Canvas/Nothing"); }), "no object at '/Canvas/Nothing'");
    EXPECT_EQ(errorOf([&] { driver->get("Nothing"); }), "no object named 'Nothing'");
    EXPECT_EQ(errorOf([&] { driver->get("Counter"); }),
              "'Counter' names 2 objects (/Canvas/Start Panel/Counter, /Other/Counter): use a path");
}

TEST_F(DriverTest, reads_writes_and_calls_registered_members_by_name) {
    // The quotes are needed because the path contains a space; the colon after them separates the
    // object from Type.member.
    EXPECT_EQ(driver->read("\"/Canvas/Start Panel/Counter\":Counter.count"), 3);
    driver->write("\"/Canvas/Start Panel/Counter\":Counter.step", 0.25);
    driver->write("\"Canvas/Start Panel/Counter\":Counter.label", "go");
    driver->call("\"/Canvas/Start Panel/Counter\":Counter.add(4)");
    const auto* counter = driver->get("/Canvas/Start Panel/Counter").getComponent<Counter>();
    // The scene set 3 and add(4) brings it to 7, which doubled() then reports as 14.
    EXPECT_EQ(counter->count, 7);
    // 0.25 is exact in binary, so narrowing it to float allows a strict comparison.
    EXPECT_EQ(counter->step, 0.25f);
    EXPECT_EQ(counter->label, "go");
    EXPECT_EQ(driver->read("\"/Canvas/Start Panel/Counter\":Counter.doubled()"), 14);
    // A derived type answers for its registered base.
    EXPECT_EQ(driver->read("/Other/Counter:Counter.count"), 0);

    // Each failure has its own message: component absent, type unregistered, member unknown, value
    // of the wrong type, wrong argument count, and a field or method used as the other.
    EXPECT_EQ(errorOf([&] { driver->read("Solo:Counter.count"); }), "/Solo has no Counter");
    EXPECT_EQ(errorOf([&] { driver->read("Solo:Missing.count"); }),
              "no component type named 'Missing' is registered");
    EXPECT_EQ(errorOf([&] { driver->read("/Other/Counter:Counter.nope"); }), "Fancy has no field 'nope'");
    EXPECT_EQ(errorOf([&] { driver->write("/Other/Counter:Counter.count", "many"); }),
              "Fancy.count: expected integer, found \"many\"");
    EXPECT_EQ(errorOf([&] { driver->call("/Other/Counter:Counter.add()"); }),
              "Fancy.add: takes 1 argument, given 0");
    EXPECT_EQ(errorOf([&] { driver->call("/Other/Counter:Counter.count"); }),
              "'/Other/Counter:Counter.count' is no method call: write Type.method(ARGS)");
    EXPECT_EQ(errorOf([&] { driver->write("/Other/Counter:Counter.doubled()", 1); }),
              "/Other/Counter:Counter.doubled() is a method: call it instead");
}

TEST_F(DriverTest, reaches_a_singleton_through_its_exposed_instance_or_as_the_only_one_of_its_type) {
    EXPECT_EQ(errorOf([&] { driver->read("Ledger.gold"); }), "no Ledger in the loaded scenes");
    // Without an object path the type must be on exactly one object. The inactive counter and the
    // derived Fancy both count, which makes two for Counter but one for Fancy.
    EXPECT_EQ(errorOf([&] { driver->read("Counter.count"); }),
              "Counter is on 2 objects (/Canvas/Start Panel/Counter, /Other/Counter): name one as "
              "OBJECTPATH:Counter.member");
    EXPECT_EQ(driver->read("Fancy.count"), 0);

    Singletons::expose<Ledger>("Ledger");
    EXPECT_EQ(driver->read("Ledger.gold"), 7);  // made on first use, as the game's singletons are
    driver->write("Ledger.gold", 9);
    EXPECT_EQ(Ledger::Instance()->gold, 9);
    // Exposing the same name again replaces the getter, and one that returns null gives an error
    // of its own.
    Singletons::expose("Ledger", [] { return nullptr; });
    EXPECT_EQ(errorOf([&] { driver->read("Ledger.gold"); }), "Ledger has no instance right now");
}

TEST_F(DriverTest, reads_and_writes_preferences_of_every_kind_the_store_keeps) {
    // An absent preference reads as null, and writing null below removes the key again.
    EXPECT_EQ(driver->read("pref:music"), nullptr);
    driver->write("pref:music", 1);
    driver->write("pref:volume", 0.5);
    driver->write("pref:\"GDPR_Consent\"", "True");
    driver->write("pref:blood", false);
    EXPECT_EQ(driver->read("pref:music"), 1);
    EXPECT_EQ(driver->read("pref:volume"), 0.5);
    EXPECT_EQ(driver->read("pref:GDPR_Consent"), "True");
    // The boolean was stored as an integer: getting 0 instead of the default 5 shows that the key
    // exists.
    EXPECT_EQ(engine::io::Preferences::shared().getInt("blood", 5), 0);
    driver->write("pref:music", nullptr);
    EXPECT_FALSE(engine::io::Preferences::shared().hasKey("music"));
    EXPECT_EQ(driver->read("scene"), "Menu");
    EXPECT_EQ(errorOf([&] { driver->write("scene", "Empty"); }),
              "scene cannot be set: load the scene instead");
}

TEST_F(DriverTest, offers_every_object_s_flags_and_transform) {
    EXPECT_EQ(driver->read("\"Canvas/Start Panel\":GameObject.activeSelf"), false);
    // Raising the panel's own flag is enough to make the counter below it active in the hierarchy.
    driver->write("\"Canvas/Start Panel\":GameObject.activeSelf", true);
    EXPECT_EQ(driver->read("\"/Canvas/Start Panel/Counter\":GameObject.activeInHierarchy"), true);
    EXPECT_EQ(driver->read("Solo:Transform.position"), json::array({1, 2, 3}));
    driver->write("Solo:Transform.localPosition", json::array({0, 0.5, 0}));
    EXPECT_EQ(driver->get("Solo").transform().localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(errorOf([&] { driver->write("Solo:Transform.position", 3); }),
              "Transform.position: expected [x, y, z], found 3");
    EXPECT_EQ(errorOf([&] { driver->write("Solo:GameObject.name", "x"); }), "GameObject.name cannot be set");
}

TEST_F(DriverTest, describes_an_object_with_its_components_fields_and_children) {
    json d = driver->describe(driver->get("/Other"));
    EXPECT_EQ(d["path"], "/Other");
    EXPECT_EQ(d["children"], json::array({"Counter"}));
    json counter = driver->describe(driver->get("/Other/Counter"));
    ASSERT_EQ(counter["components"].size(), 1u);
    EXPECT_EQ(counter["components"][0]["type"], "Fancy");
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(counter["components"][0]["fields"], (json{{"count", 0}, {"step", 0.5}, {"label", "start"}}));
}

TEST_F(DriverTest, collects_log_lines_and_scene_loads_as_they_happen) {
    std::vector<std::string> seen;
    // Added after SetUp, so this listener hears two events while the driver's own list holds
    // three.
    driver->eventRaised.add([&](const DriverEvent& e) { seen.push_back(e.text); });
    // Silencing the console does not stop the driver from collecting the line.
    engine::Log::setConsoleEnabled(false);
    engine::Log::info("hello");
    engine::Log::setConsoleEnabled(true);
    engine.loadScene("Empty");
    EXPECT_THAT(seen, ElementsAre("hello", "Empty"));
    ASSERT_EQ(driver->events().size(), 3u);  // the first load happened in SetUp
    EXPECT_EQ(driver->events()[0].kind, DriverEvent::Kind::SceneLoaded);
    EXPECT_EQ(driver->events()[2].kind, DriverEvent::Kind::SceneLoaded);
    EXPECT_THAT(driver->logLines(), ElementsAre("hello"));

    engine::Log::setConsoleEnabled(false);
    for (std::size_t i = 0; i < Driver::kKeptEvents; ++i) {
        engine::Log::info("line " + std::to_string(i));
    }
    engine::Log::setConsoleEnabled(true);
    EXPECT_EQ(driver->events().size(), Driver::kKeptEvents);
    EXPECT_EQ(driver->events().back().text, "line 9999");
    EXPECT_EQ(driver->events().front().text, "line 0");  // the three earlier events made room
}

TEST_F(DriverTest, runs_game_and_real_seconds_and_waits_for_conditions) {
    double start = engine::Time::timeAsDouble();
    long frames = engine::Time::frameCount();
    EXPECT_TRUE(driver->runGameSeconds(1.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 1.0, 1e-4);
    // 1.0 / 0.1 = 10 frames.
    EXPECT_EQ(engine::Time::frameCount() - frames, 10);

    engine::Time::setTimeScale(0.5f);
    EXPECT_TRUE(driver->runGameSeconds(1.0));
    // At half scale a frame advances game time by 0.05, so one game second takes 20 frames: 10 +
    // 20 = 30.
    EXPECT_EQ(engine::Time::frameCount() - frames, 30);
    double real = engine::Time::realtimeAsDouble();
    // Real seconds ignore the time scale, so half a second passes here although the game runs at
    // half speed.
    driver->runRealSeconds(0.5);
    EXPECT_NEAR(engine::Time::realtimeAsDouble() - real, 0.5, 1e-4);

    engine::Time::setTimeScale(0.0f);
    real = engine::Time::realtimeAsDouble();
    EXPECT_FALSE(driver->runGameSeconds(1.0));  // a paused game gives up after 100 times the wait
    // The wait of 1 second is abandoned after about 100 real seconds; the tolerance allows two
    // frames of 0.1.
    EXPECT_NEAR(engine::Time::realtimeAsDouble() - real, 100.0, 0.2);
    engine::Time::setTimeScale(1.0f);

    long target = engine::Time::frameCount() + 5;
    EXPECT_TRUE(driver->waitUntil([&] { return engine::Time::frameCount() >= target; }, 1.0));
    // The condition is checked every frame, so the wait ends on the first frame that meets it and
    // does not use up its full second.
    EXPECT_EQ(engine::Time::frameCount(), target);
    // A timeout is reported by the result, not by an exception.
    EXPECT_FALSE(driver->waitUntil([] { return false; }, 0.3));
}
