/*
 * Single gateway through which simulated input reaches the game: each call first hands a
 * ReplayEvent to the current recorder, if there is one, and then passes the input on to the event
 * system, the key input, the slider or the engine. Recording comes first so that inputs raised
 * while this one is handled are recorded after it. Named actions live in one shared table and are
 * recorded by name and argument when they run.
 */
#include "engine/automation/input_feed.h"

#include "engine/automation/input_recorder.h"
#include "engine/automation/key_input.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"

namespace engine::automation {

namespace {

using Kind = ReplayEvent::Kind;

// Without a recorder the event is dropped, and the input itself still goes ahead.
void record(ReplayEvent event) {
    if (InputRecorder* recorder = InputFeed::recorder()) {
        recorder->add(std::move(event));
    }
}

// The default position serves PointerCancel, which has none of its own.
void recordPointer(Kind kind, int pointerId, glm::vec2 position = glm::vec2(0.0f)) {
    ReplayEvent event;
    event.kind = kind;
    event.pointerId = pointerId;
    event.position = position;
    record(std::move(event));
}

void recordText(Kind kind, std::string_view text) {
    ReplayEvent event;
    event.kind = kind;
    event.text = text;
    record(std::move(event));
}

// Gives "Canvas/Start Button", without a leading slash, as the text that identifies a slider in a
// recording.
std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* parent = object.transform().parent(); parent != nullptr;
         parent = parent->parent()) {
        path = parent->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace

std::map<std::string, InputFeed::Action, std::less<>>& InputFeed::actions() {
    // Built on first use, so actions can be added during static initialisation. The transparent
    // std::less<> lets find take a string_view without making a string.
    static std::map<std::string, Action, std::less<>> s_actions;
    return s_actions;
}

void InputFeed::pointerDown(int pointerId, glm::vec2 position) {
    recordPointer(Kind::PointerDown, pointerId, position);
    ui::EventSystem::current().pointerDown(pointerId, position);
}

void InputFeed::pointerMove(int pointerId, glm::vec2 position) {
    recordPointer(Kind::PointerMove, pointerId, position);
    ui::EventSystem::current().pointerMove(pointerId, position);
}

void InputFeed::pointerUp(int pointerId, glm::vec2 position) {
    recordPointer(Kind::PointerUp, pointerId, position);
    ui::EventSystem::current().pointerUp(pointerId, position);
}

void InputFeed::pointerCancel(int pointerId) {
    recordPointer(Kind::PointerCancel, pointerId);
    ui::EventSystem::current().pointerCancel(pointerId);
}

void InputFeed::keyPress(std::string_view key) {
    recordText(Kind::KeyPress, key);
    KeyInput::press(key);
}

void InputFeed::keyRelease(std::string_view key) {
    recordText(Kind::KeyRelease, key);
    KeyInput::release(key);
}

void InputFeed::keyTap(std::string_view key) {
    recordText(Kind::KeyTap, key);
    KeyInput::tap(key);
}

// An object without a slider returns before anything is recorded. The value is recorded as
// requested, before the slider gets to adjust it.
void InputFeed::setSlider(GameObject& object, float value) {
    auto* slider = object.getComponent<ui::Slider>();
    if (slider == nullptr) {
        return;
    }
    ReplayEvent event;
    event.kind = Kind::Slider;
    event.text = pathOf(object);
    event.value = value;
    record(std::move(event));
    slider->setValue(value);
}

bool InputFeed::setSlider(std::string_view path, float value) {
    GameObject* object = Engine::current().find(path);
    // Checked here as well, because the other overload returns nothing and could not report a
    // missing slider.
    if (object == nullptr || object->getComponent<ui::Slider>() == nullptr) {
        return false;
    }
    setSlider(*object, value);
    return true;
}

bool InputFeed::loadScene(std::string_view name) {
    // Recorded before the outcome is known, so a load that returns false is in the recording too.
    recordText(Kind::Scene, name);
    return Engine::current().loadScene(std::string(name));
}

void InputFeed::addAction(std::string name, Action action) {
    // Adding a name again replaces its earlier action.
    actions().insert_or_assign(std::move(name), std::move(action));
}

void InputFeed::clearActions() {
    actions().clear();
}

void InputFeed::recordAction(std::string_view name, std::string_view argument) {
    ReplayEvent event;
    event.kind = Kind::Action;
    event.text = name;
    event.argument = argument;
    record(std::move(event));
}

bool InputFeed::action(std::string_view name, std::string_view argument) {
    // An unknown name returns false and leaves no trace in the recording.
    auto it = actions().find(name);
    if (it == actions().end()) {
        return false;
    }
    recordAction(name, argument);
    // A copy: the action may name others or clear the list.
    Action run = it->second;
    run(argument);
    return true;
}

}  // namespace engine::automation
