/*
 * Stores for each key name the frame it goes down and the frame it comes up, and answers queries
 * by comparing these with the current frame count. Nothing has to age the keys at a frame's end:
 * press, release and tap write frame numbers into one shared table, which the queries only read.
 */
#include "engine/automation/key_input.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine::automation {

namespace {

constexpr long kNever = std::numeric_limits<long>::max();

}  // namespace

std::map<std::string, KeyInput::KeyState, std::less<>> KeyInput::s_keys;

// Input between frames belongs to the coming frame: with the count at 10 this gives 11, but during
// frame 10 it gives 10.
long KeyInput::inputFrame() {
    bool inFrame = Engine::exists() && Engine::current().inFrame();
    return inFrame ? Time::frameCount() : Time::frameCount() + 1;
}

const KeyInput::KeyState* KeyInput::find(std::string_view key) {
    auto it = s_keys.find(key);
    return it == s_keys.end() ? nullptr : &it->second;
}

void KeyInput::press(std::string_view key) {
    long frame = inputFrame();
    auto it = s_keys.find(key);
    // A key already held stays down from its first press.
    if (it != s_keys.end() && it->second.upFrame == kNever) {
        return;
    }
    s_keys.insert_or_assign(std::string(key), KeyState{frame, kNever});
}

void KeyInput::release(std::string_view key) {
    auto it = s_keys.find(key);
    if (it == s_keys.end() || it->second.upFrame != kNever) {
        return;
    }
    // Keeps down and up at least one frame apart: a press and a release both stamped 11 give
    // upFrame 12, so getKey still holds in frame 11.
    it->second.upFrame = std::max(inputFrame(), it->second.downFrame + 1);
}

void KeyInput::tap(std::string_view key) {
    long frame = inputFrame();
    // Overwrites a held key as well, which then comes up at frame + 1 without a release.
    s_keys.insert_or_assign(std::string(key), KeyState{frame, frame + 1});
}

bool KeyInput::getKey(std::string_view key) {
    const KeyState* state = find(key);
    long now = Time::frameCount();
    return state != nullptr && state->downFrame <= now && now < state->upFrame;
}

bool KeyInput::getKeyDown(std::string_view key) {
    const KeyState* state = find(key);
    return state != nullptr && state->downFrame == Time::frameCount();
}

bool KeyInput::getKeyUp(std::string_view key) {
    const KeyState* state = find(key);
    return state != nullptr && state->upFrame == Time::frameCount();
}

void KeyInput::reset() {
    s_keys.clear();
}

}  // namespace engine::automation
