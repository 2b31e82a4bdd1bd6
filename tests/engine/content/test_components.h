/*
 * Gives the content tests two components whose fields cover many kinds of value: plain ones, an
 * enum, a color, references, a list of references and an asset name. Waking either one raises the
 * shared counter. testRegistry() has to run before a file that names them is loaded.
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
    // A static local of an inline function is one object for the whole program, so the test files
    // that include this header share one count.
    static int s_count = 0;
    return s_count;
}

class Button : public engine::Component {
public:
    bool interactable = true;
    std::string label = "Play";
    engine::Ref<engine::GameObject> target;
    // Not registered below as a field, unlike the three above it; press() raises it.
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

/// Registers the test components with the process-wide registry once.
inline engine::content::ComponentRegistry& testRegistry() {
    auto& registry = engine::content::ComponentRegistry::instance();
    // Button stands for the whole set, which is registered in one go. This lets each test call the
    // function without registering a name twice.
    if (registry.find("Button") == nullptr) {
        registry.enumeration<Mood>("Mood", {{"Calm", Mood::Calm}, {"Alarmed", Mood::Alarmed}});
        registry.type<Button>("Button")
            .field("interactable", &Button::interactable)
            .field("label", &Button::label)
            .field("target", &Button::target)
            .method("Press", &Button::press);
        registry.type<Spinner>("Spinner")
            .field("speed", &Spinner::speed)
            .field("axis", &Spinner::axis)
            .field("tint", &Spinner::tint)
            .field("mood", &Spinner::mood)
            .field("button", &Spinner::button)
            .field("pivot", &Spinner::pivot)
            .field("stops", &Spinner::stops)
            .field("spawn", &Spinner::spawn);
    }
    return registry;
}

}  // namespace content_test
