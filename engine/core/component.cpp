/*
 * Handles a component's side of enabling, routines and copying, passing the work on to the current
 * Engine or to an installed fallback. setEnabled records the flag first and reaches the hooks only
 * when the object is active in the hierarchy. Routines are filed under the component's id, which
 * is how they can all be stopped together. The two fallbacks are shared by the whole process and
 * serve types that do not override clone or remapReferences.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

Component::CloneFallback& cloneFallback() {
    static Component::CloneFallback s_fallback;
    return s_fallback;
}

Component::RemapFallback& remapFallback() {
    static Component::RemapFallback s_fallback;
    return s_fallback;
}

}  // namespace

// Only the enabled flag is copied; the owner and lifecycle flags keep their defaults, so a copy
// gets its own awake, onEnable and start.
Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

Component::~Component() {
    // A component may outlive the engine, and current() aborts when there is none.
    if (Engine::exists()) {
        Engine::current().routines().stopAll(id());
    }
}

Transform& Component::transform() const {
    return m_gameObject->transform();
}

const std::string& Component::name() const {
    return m_gameObject->name();
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (!Engine::exists()) {
        return;
    }
    Engine::current().markOrderDirty();
    if (m_gameObject == nullptr || !m_gameObject->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        Engine::current().activateComponent(*this);
    } else if (m_enableCalled) {
        // Cleared before the hook, so disabling again from inside onDisable cannot call it twice.
        m_enableCalled = false;
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (m_destroying || m_gameObject == nullptr || !m_gameObject->activeInHierarchy()) {
        Log::warning("Routine not started: object '" + (m_gameObject ? m_gameObject->name() : std::string()) +
                     "' is inactive");
        return {};
    }
    return Engine::current().routines().start(id(), std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    Engine::current().routines().stop(handle);
}

void Component::stopAllRoutines() {
    Engine::current().routines().stopAll(id());
}

std::unique_ptr<Component> Component::clone() const {
    if (cloneFallback()) {
        return cloneFallback()(*this);
    }
    return nullptr;
}

void Component::setCloneFallback(CloneFallback fallback) {
    cloneFallback() = std::move(fallback);
}

void Component::remapReferences(const CloneMap& map) {
    if (remapFallback()) {
        remapFallback()(*this, map);
    }
}

void Component::setRemapFallback(RemapFallback fallback) {
    remapFallback() = std::move(fallback);
}

}  // namespace engine
