/*
 * Implements the tween handle, which stores only an id and looks its node up again on every call.
 * Settings and callbacks go through `resolve`, so they also work on a tween placed in a sequence.
 * Play controls go through `controllable`, which turns such nested tweens away. Either lookup may
 * give nullptr, and then a setter just returns the handle, a control does nothing and a query
 * gives false or zero.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

// Uses `find` because a handle may be asked after the engine is gone. A node whose target was
// destroyed can still be stored until the manager's next update, so that is checked here too.
TweenNode* Tween::resolve() const {
    TweenManager* manager = TweenManager::find();
    TweenNode* node = manager != nullptr ? manager->node(m_id) : nullptr;
    return node != nullptr && !node->targetGone() ? node : nullptr;
}

// The sequence sets its entries' playheads, so a pause or rewind of a single entry would work
// against it.
TweenNode* Tween::controllable() const {
    TweenNode* node = resolve();
    if (node != nullptr && node->parent != nullptr) {
        Log::warning("A tween inside a sequence is controlled through its sequence");
        return nullptr;
    }
    return node;
}

bool Tween::isActive() const {
    return resolve() != nullptr;
}

// Stays true while the delay is still running, as only the pause flag and the end are looked at.
bool Tween::isPlaying() const {
    TweenNode* node = resolve();
    return node != nullptr && !node->paused && !node->completed();
}

// With auto-kill on, the node is killed right after it completes and no longer resolves, so this
// soon turns false again. Poll it only on tweens that have auto-kill off.
bool Tween::isComplete() const {
    TweenNode* node = resolve();
    return node != nullptr && node->completed();
}

float Tween::duration(bool includeLoopsAndDelay) const {
    TweenNode* node = resolve();
    if (node == nullptr) {
        return 0.0f;
    }
    return includeLoopsAndDelay ? static_cast<float>(node->fullDuration()) : node->duration();
}

float Tween::elapsed() const {
    TweenNode* node = resolve();
    return node != nullptr ? static_cast<float>(node->elapsed()) : 0.0f;
}

int Tween::completedLoops() const {
    TweenNode* node = resolve();
    return node != nullptr ? node->completedLoops() : 0;
}

Tween& Tween::setEase(Ease ease) {
    if (TweenNode* node = resolve()) {
        node->ease = ease;
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (TweenNode* node = resolve()) {
        // Negative delays become 0, and so does NaN, because it fails the comparison.
        node->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (TweenNode* node = resolve()) {
        // Any negative count means endless and 0 means one play: -5 is stored as -1, 0 as 1, and 3
        // stays 3.
        node->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        node->loopType = type;
    }
    return *this;
}

Tween& Tween::setUpdate(bool unscaled) {
    if (TweenNode* node = resolve()) {
        node->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::setTarget(Object& target) {
    if (TweenNode* node = resolve()) {
        node->setTarget(Ref<Object>(&target));
    }
    return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
    if (TweenNode* node = resolve()) {
        node->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::from() {
    if (TweenNode* node = resolve(); node != nullptr && !node->makeFrom()) {
        Log::warning("This tween cannot play from its end value now");
    }
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    // Passing false changes nothing; it does not undo an earlier call with true.
    if (!relative) {
        return *this;
    }
    if (TweenNode* node = resolve(); node != nullptr && !node->makeRelative()) {
        Log::warning("This tween cannot be made relative now");
    }
    return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
    if (TweenNode* node = resolve()) {
        node->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (TweenNode* node = resolve()) {
        node->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> callback) {
    if (TweenNode* node = resolve()) {
        node->onStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (TweenNode* node = resolve()) {
        node->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::onKill(std::function<void()> callback) {
    if (TweenNode* node = resolve()) {
        node->onKill = std::move(callback);
    }
    return *this;
}

void Tween::pause() {
    if (TweenNode* node = controllable()) {
        node->paused = true;
    }
}

void Tween::play() {
    if (TweenNode* node = controllable()) {
        node->paused = false;
    }
}

void Tween::togglePause() {
    if (TweenNode* node = controllable()) {
        node->paused = !node->paused;
    }
}

// Differs from restart only in the pause flag, which is set whatever it was before.
void Tween::rewind() {
    if (TweenNode* node = controllable()) {
        node->rewind();
        node->paused = true;
    }
}

void Tween::restart() {
    if (TweenNode* node = controllable()) {
        node->rewind();
        node->paused = false;
    }
}

void Tween::complete() {
    if (TweenNode* node = controllable()) {
        // `instance` can be used here because the node was just found through a living manager.
        TweenManager::instance().complete(*node);
    }
}

void Tween::kill(bool complete) {
    if (TweenNode* node = controllable()) {
        TweenManager::instance().kill(*node, complete);
    }
}

// Without a manager there are no tweens, so this returns 0 and does not demand an engine.
int killTweensOf(const Object& target, bool complete) {
    TweenManager* manager = TweenManager::find();
    return manager != nullptr ? manager->killTweensOf(target, complete) : 0;
}

bool isTweening(const Object& target) {
    TweenManager* manager = TweenManager::find();
    return manager != nullptr && manager->isTweening(target);
}

}  // namespace engine::tween
