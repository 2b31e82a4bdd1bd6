/*
 * Tests the registry that lets components be read, written, called and created by name with JSON
 * values. registerTestTypes describes three small components, and the fixture gives its tests a
 * fresh registry and engine each time. setField answers with an empty text on success and
 * otherwise with the reason; getField and call answer with a value or an error. The clone test
 * uses the shared registry instead, and the last test counts how often registration functions run.
 */
#include "engine/content/component_registry.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using engine::Color;
using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::content::AssetRef;
using engine::content::ComponentRegistry;
using nlohmann::json;

namespace {

enum class Mood { Calm, Alarmed, runningScaredToPoint };

class Widget : public Component {
public:
    bool interactable = true;
    std::string label = "Play";
};

// Has a member for each kind of value the round trip covers. Its defaults matter too: after
// refused writes the tests expect count to be 3 and steps to be empty.
class Gauge : public Widget {
public:
    int count = 3;
    float speed = 1.5f;
    Mood mood = Mood::Calm;
    glm::vec2 size{1, 2};
    glm::vec3 offset{0, 0, 0};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Widget> partner;
    AssetRef prefab;
    std::vector<Ref<GameObject>> stops;
    std::vector<int> steps;
    std::uint8_t level = 0;

    // Clamps to the range 0 to 1, so 2 is stored as 1.
    void setFill(float f) { m_fill = f < 0 ? 0 : f > 1 ? 1 : f; }
    float fill() const { return m_fill; }
    void press() { ++pressed; }
    int add(int a, int b) const { return a + b; }
    bool isLabel(std::string_view text) const { return text == label; }
    // Adds times once before the wait and once after it, so pressed shows how far the routine has
    // run.
    engine::Routine pressLater(int times) {
        pressed += times;
        co_await engine::WaitForSeconds{1.0f};
        pressed += times;
    }
    int pressed = 0;

private:
    float m_fill = 0.25f;
};

// Not default-constructible: registered for its fields only.
class Fixed : public Component {
public:
    explicit Fixed(int v) : value(v) {}
    int value;
};

void registerTestTypes(ComponentRegistry& r) {
    r.enumeration<Mood>("Mood", ENGINE_ENUMERATORS(Mood, Calm, Alarmed, runningScaredToPoint));
    r.type<Widget>("Widget").fields(ENGINE_MEMBERS(Widget, interactable, label));
    // base is what gives Gauge the fields interactable and label. fillAmount, doubled and fill go
    // through functions: writing 8 to doubled stores 4 in count, and an odd 7 would store 3 and
    // read back as 6. The name fill serves both a method and a property, which are looked up
    // separately.
    r.type<Gauge>("Gauge")
        .base<Widget>()
        .fields(ENGINE_MEMBERS(Gauge, count, speed, mood, size, offset, turn, tint, target, anchor, partner,
                               prefab, stops, steps, level))
        .field("fillAmount", &Gauge::setFill, &Gauge::fill)
        .field(
            "doubled", [](Gauge& g, int v) { g.count = v / 2; }, [](const Gauge& g) { return g.count * 2; })
        .method("Press", &Gauge::press)
        .method("Add", &Gauge::add)
        .method("Relabel",
                [](Gauge& g, const std::string& text) {
                    g.label = text;
                    return g.label.size();
                })
        .methods(ENGINE_MEMBERS(Gauge, fill, setFill, isLabel))
        .routines(ENGINE_MEMBERS(Gauge, pressLater))
        .properties(ENGINE_PROPERTIES(Gauge, (fill, Fill)));
    r.type<Fixed>("Fixed").field("value", &Fixed::value);
}

class ComponentRegistryTest : public ::testing::Test {
protected:
    ComponentRegistryTest() { registerTestTypes(registry); }
    ComponentRegistry registry;
    Engine engine;
};

}  // namespace

TEST_F(ComponentRegistryTest, every_field_kind_round_trips_through_json) {
    GameObject& root = engine.createObject("Root");
    GameObject& child = engine.createObject("Child");
    child.transform().setParent(&root.transform());
    Widget& other = child.addComponent<Widget>();
    Gauge& g = root.addComponent<Gauge>();

    // Written in this order: doubled comes last and replaces the -7 in count with 4. speed has to
    // read back as exactly 0.3, though the nearest float widens to about 0.300000012, so the
    // reader cannot simply widen it. turn is given in degrees and must come back in degrees.
    const std::vector<std::pair<std::string, json>> values = {
        {"interactable", false},
        {"label", "Start"},
        {"count", -7},
        {"speed", 0.3},
        {"mood", "runningScaredToPoint"},
        {"size", {3, 4.5}},
        {"offset", {1, -2, 0.5}},
        {"turn", {0, 90, 0}},
        {"tint", {1, 0.5, 0, 0.25}},
        {"target", "/Root/Child"},
        {"anchor", "/Root/Child"},
        {"partner", "/Root/Child:Widget"},
        {"prefab", "Bullet"},
        {"stops", {"/Root", "/Root/Child"}},
        {"steps", {1, 2, 3}},
        {"level", 200},
        {"fillAmount", 0.75},
        {"doubled", 8},
    };
    for (const auto& [field, value] : values) {
        EXPECT_EQ(registry.setField(g, field, value), "") << field;
        engine::content::JsonResult read = registry.getField(g, field);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.value, value) << field;
    }
    EXPECT_EQ(g.partner.get(), &other);
    EXPECT_EQ(g.anchor.get(), &child.transform());
    EXPECT_EQ(g.stops.at(0).get(), &root);
    // A quaternion holds half the angle, so a turn of 90 degrees about y has sin(45 degrees),
    // about 0.707, as its y.
    EXPECT_NEAR(g.turn.y, std::sin(glm::radians(45.0f)), 1e-5f);
    EXPECT_EQ(g.fill(), 0.75f);
    EXPECT_EQ(g.count, 4);
    EXPECT_EQ(registry.setField(g, "tint", "#FF000080"), "");
    EXPECT_EQ(g.tint, (Color{1, 0, 0, 128 / 255.0f}));
    // null empties a reference, and an empty reference reads back as null.
    EXPECT_EQ(registry.setField(g, "target", nullptr), "");
    EXPECT_FALSE(g.target);
    EXPECT_EQ(registry.getField(g, "target").value, nullptr);
}

TEST_F(ComponentRegistryTest, a_bad_value_is_refused_with_what_was_expected_and_found) {
    GameObject& root = engine.createObject("Root");
    Gauge& g = root.addComponent<Gauge>();
    // This object exists but has no Widget, so the partner case fails for the missing component
    // and not for a missing object.
    engine.createObject("Bare");
    // Matched to expected by position, so a case added here needs its text at the same place
    // there. 3.5 is refused and not cut to 3, and 1e30 is a whole number but outside the range of
    // int. List positions in the errors count from 0.
    const std::vector<std::pair<std::string, json>> cases = {
        {"interactable", "yes"},
        {"label", 5},
        {"count", 3.5},
        {"count", 1e30},
        {"level", 300},
        {"speed", "fast"},
        {"mood", "Sleepy"},
        {"size", {1, 2, 3}},
        {"turn", "north"},
        {"tint", "#12"},
        {"target", "/Nowhere"},
        {"target", "/Root:Widget"},
        {"partner", "/Root:Unknown"},
        {"partner", "/Bare"},
        {"stops", {"/Root", 4}},
        {"steps", {1, "two"}},
        {"missing", 1},
    };
    const std::vector<std::string> expected = {
        R"(Gauge.interactable: expected bool, found "yes")",
        "Gauge.label: expected text, found 5",
        "Gauge.count: expected integer, found 3.5",
        "Gauge.count: expected integer from -2147483648 to 2147483647, found 1e+30",
        "Gauge.level: expected integer from 0 to 255, found 300",
        R"(Gauge.speed: expected number, found "fast")",
        R"(Gauge.mood: expected Mood (Calm, Alarmed, runningScaredToPoint), found "Sleepy")",
        "Gauge.size: expected vec2 [x, y], found [1,2,3]",
        R"(Gauge.turn: expected rotation [x, y, z] in degrees, found "north")",
        R"(Gauge.tint: expected colour [r, g, b, a] or "#RRGGBBAA", found "#12")",
        "Gauge.target: no object at /Nowhere",
        R"(Gauge.target: expected object path, found "/Root:Widget")",
        "Gauge.partner: unknown component type 'Unknown'",
        "Gauge.partner: no Widget on /Bare",
        "Gauge.stops[1]: expected object path, found 4",
        R"(Gauge.steps[1]: expected integer, found "two")",
        "Gauge has no field 'missing'",
    };
    // Stops the test if the lists differ in length, because the loop indexes expected by the size
    // of cases.
    ASSERT_EQ(cases.size(), expected.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(registry.setField(g, cases[i].first, cases[i].second), expected[i]);
    }
    // Refused writes leave every field as it was.
    EXPECT_TRUE(g.interactable);
    EXPECT_EQ(g.count, 3);
    // One refused list began with a valid 1, so an empty steps shows that no part of it was kept.
    EXPECT_TRUE(g.steps.empty());
}

TEST_F(ComponentRegistryTest, methods_are_called_by_name_with_json_arguments) {
    GameObject& root = engine.createObject("Root");
    Gauge& g = root.addComponent<Gauge>();
    engine::content::JsonResult pressed = registry.call(g, "Press", json::array());
    EXPECT_TRUE(pressed.ok());
    EXPECT_EQ(pressed.value, nullptr);
    EXPECT_EQ(g.pressed, 1);
    EXPECT_EQ(registry.call(g, "Add", {2, 40}).value, 42);
    EXPECT_EQ(registry.call(g, "Relabel", {"Go"}).value, 2);
    EXPECT_EQ(g.label, "Go");
    EXPECT_EQ(registry.call(g, "isLabel", {"Go"}).value, true);
    EXPECT_EQ(registry.call(g, "isLabel", {"Stop"}).value, false);
    // setFill clamps the 2, so the next call returns 1. That call passes null, which stands for no
    // arguments.
    EXPECT_TRUE(registry.call(g, "setFill", {2}).ok());
    EXPECT_EQ(registry.call(g, "fill", nullptr).value, 1);
    EXPECT_EQ(registry.setField(g, "fill", 0.5), "");
    EXPECT_EQ(registry.getField(g, "fill").value, 0.5);
    // A routine method starts the routine on the component: it runs at once up to its first wait.
    EXPECT_EQ(registry.call(g, "pressLater", {3}).value, nullptr);
    // 1 from Press plus 3 from the part before the wait. The engine is not advanced here, so the
    // second 3 is not added.
    EXPECT_EQ(g.pressed, 4);
    EXPECT_EQ(registry.call(g, "pressLater", {"x"}).error,
              R"(Gauge.pressLater: argument 1: expected integer, found "x")");

    // Argument positions count from 1, unlike list positions. The final check that pressed is
    // still 4 shows that the refused calls to Press and pressLater had no effect.
    EXPECT_EQ(registry.call(g, "Press", {1}).error, "Gauge.Press: takes 0 arguments, given 1");
    EXPECT_EQ(registry.call(g, "Add", {1, "x"}).error,
              R"(Gauge.Add: argument 2: expected integer, found "x")");
    EXPECT_EQ(registry.call(g, "Jump", nullptr).error, "Gauge has no method 'Jump'");
    EXPECT_EQ(g.pressed, 4);
}

TEST_F(ComponentRegistryTest, derived_types_inherit_base_fields_and_are_created_by_name) {
    const auto* gauge = registry.find("Gauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->isA(*registry.find("Widget")));
    EXPECT_FALSE(registry.find("Widget")->isA(*gauge));
    ASSERT_GE(gauge->fields().size(), 2u);
    // Base fields are listed ahead of the type's own.
    EXPECT_EQ(gauge->fields()[0]->name, "interactable");
    EXPECT_NE(gauge->findField("label"), nullptr);

    std::unique_ptr<Component> made = registry.create("Gauge");
    ASSERT_NE(made, nullptr);
    // made is held as a plain Component, so the type has to be found from the object itself and
    // not from the pointer.
    EXPECT_EQ(registry.typeOf(*made), gauge);
    // Fixed is registered but cannot be made without an argument, and gives the same null as an
    // unknown name.
    EXPECT_EQ(registry.create("Fixed"), nullptr);
    EXPECT_EQ(registry.create("Nothing"), nullptr);
}

TEST_F(ComponentRegistryTest, a_taken_name_is_refused_with_a_logged_error) {
    engine::LogCapture log;
    // The refused call must still return something that field can be called on, since
    // registrations are chained.
    registry.type<Fixed>("Widget").field("value", &Fixed::value);
    EXPECT_TRUE(log.has(engine::LogLevel::Error,
                        "Component type 'Widget' not registered: the name is taken by another type"));
    EXPECT_EQ(registry.find("Widget")->typeId(), std::type_index(typeid(Widget)));
}

TEST(ComponentRegistryClone, instantiate_copies_a_registered_component_and_repoints_its_references) {
    ComponentRegistry& registry = ComponentRegistry::instance();
    // instantiate is given no registry, so the types go into the shared one. They stay there for
    // later tests in the same process, and include keeps a repeat from registering them twice.
    registry.include(&registerTestTypes);
    Engine engine;
    // Not under root, so it is not copied: a reference to it must stay as it is, while references
    // to child must move to the copied child.
    GameObject& outside = engine.createObject("Outside");
    GameObject& root = engine.createObject("Root");
    GameObject& child = engine.createObject("Child");
    child.transform().setParent(&root.transform());
    Widget& childWidget = child.addComponent<Widget>();
    Gauge& g = root.addComponent<Gauge>();
    g.count = 9;
    g.setFill(0.5f);
    g.label = "Copied";
    g.target = Ref<GameObject>(child);
    g.partner = Ref<Widget>(childWidget);
    g.stops = {Ref<GameObject>(outside), Ref<GameObject>(child)};
    g.setEnabled(false);

    GameObject& copy = engine.instantiate(root);
    Gauge* c = copy.getComponent<Gauge>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, &g);
    EXPECT_EQ(c->count, 9);
    EXPECT_EQ(c->fill(), 0.5f);
    EXPECT_EQ(c->label, "Copied");
    EXPECT_FALSE(c->enabled());
    GameObject* copiedChild = &copy.transform().child(0).gameObject();
    ASSERT_NE(copiedChild, &child);
    EXPECT_EQ(c->target.get(), copiedChild);
    EXPECT_EQ(c->partner.get(), copiedChild->getComponent<Widget>());
    EXPECT_EQ(c->stops.at(0).get(), &outside);
    EXPECT_EQ(c->stops.at(1).get(), copiedChild);
}

namespace {

int s_lowerRuns = 0;
int s_upperRuns = 0;

void registerUpper(ComponentRegistry& r);

void registerLower(ComponentRegistry& r) {
    ++s_lowerRuns;
    // include has to note a function as run before calling it, or these two would call each other
    // without end.
    r.include(&registerUpper);
    r.type<Widget>("Widget");
}

void registerUpper(ComponentRegistry& r) {
    ++s_upperRuns;
    r.include(&registerLower);
    // When registerLower is asked for first, as in the second registry below, this line runs
    // before Widget is registered, so base must accept a type that is not there yet.
    r.type<Gauge>("Gauge").base<Widget>();
}

}  // namespace

TEST(ComponentRegistryInclude, runs_each_registration_once_per_registry_even_when_they_ask_for_each_other) {
    s_lowerRuns = s_upperRuns = 0;
    ComponentRegistry first;
    first.include(&registerUpper);
    first.include(&registerLower);
    first.include(&registerUpper);
    EXPECT_EQ(s_lowerRuns, 1);
    EXPECT_EQ(s_upperRuns, 1);
    EXPECT_EQ(first.typeCount(), 2u);
    EXPECT_TRUE(first.find("Gauge")->isA(*first.find("Widget")));

    ComponentRegistry second;
    second.include(&registerLower);
    // What has run is remembered per registry, so a new one runs both functions again and the
    // counts go from 1 to 2.
    EXPECT_EQ(s_lowerRuns, 2);
    EXPECT_EQ(s_upperRuns, 2);
}
