/*
 * Tracks member toggles and enforces the one-on rule by calling back into Toggle::set. The loops
 * that switch toggles run over the list returned by toggles(), so listeners that make a toggle
 * join or leave do not disturb the iteration.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine::ui {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : m_toggles) {
        if (Toggle* toggle = t.get()) {
            out.push_back(toggle);
        }
    }
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    return firstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::firstActiveToggle() const {
    for (Toggle* t : toggles()) {
        if (t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool allow = m_allowSwitchOff;
    // Lifted for the loop, because set would otherwise refuse to switch off the last toggle that
    // is on.
    m_allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        t->set(false, notify);
    }
    m_allowSwitchOff = allow;
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end()) {
        m_toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    // Empty references are pruned here as well.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

bool ToggleGroup::anyOtherToggleOn(const Toggle& toggle) const {
    for (Toggle* t : toggles()) {
        if (t != &toggle && t->isOn()) {
            return true;
        }
    }
    return false;
}

// Expects the toggle to be registered and already on, or the last other one could refuse to go
// off.
void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : toggles()) {
        if (t != &toggle) {
            t->set(false, notify);
        }
    }
}

}  // namespace engine::ui
