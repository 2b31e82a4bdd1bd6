/*
 * Supplies an enum and two component types for content tests, along with the function that
 * describes them to a ComponentRegistry. Both components add to one shared counter when they wake.
 * testRegistry() is the way in: it includes addTestTypes in the process-wide registry and returns
 * that registry.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/component_registry.h"
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace content_test {

enum class Mood { Calm, Alarmed };

/// Counts wake-ups so tests can tell whether anything of a built scene or template woke.
inline int& awakeCount() {
    // A static local of an inline function is one object across all translation units, so the
    // count runs on from test to test until a caller resets it through the returned reference.
    static int s_count = 0;
    return s_count;
}

class Button : public engine::Component {
public:
    bool interactable = true;
    std::string label = "Play";
    engine::Ref<engine::GameObject> target;
    // Not among the fields registered in addTestTypes, while press() is registered as "Press", so
    // a call made through that name shows up here.
    int presses = 0;
    void press() { ++presses; }

protected:
    void awake() override { ++awakeCount(); }
};

class Spinner : public engine::Component {
public:
    float speed = 90.0f;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    engine::Color tint;
    Mood mood = Mood::Calm;
    engine::Ref<Button> button;
    engine::Ref<engine::Transform> pivot;
    std::vector<engine::Ref<engine::GameObject>> stops;
    engine::content::AssetRef spawn;

protected:
    void awake() override { ++awakeCount(); }
};

inline void addTestTypes(engine::content::ComponentRegistry& registry) {
    registry.enumeration<Mood>("Mood", ENGINE_ENUMERATORS(Mood, Calm, Alarmed));
    registry.type<Button>("Button")
        .fields(ENGINE_MEMBERS(Button, interactable, label, target))
        .method("Press", &Button::press);
    registry.type<Spinner>("Spinner").fields(
        ENGINE_MEMBERS(Spinner, speed, axis, tint, mood, button, pivot, stops, spawn));
}

/// Registers the test components with the process-wide registry once.
inline engine::content::ComponentRegistry& testRegistry() {
    auto& registry = engine::content::ComponentRegistry::instance();
    registry.include(&addTestTypes);
    return registry;
}

}  // namespace content_test
