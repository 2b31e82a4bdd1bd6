#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {

class Toggle;

/// Keeps at most one of its active toggles on. Toggles join it with Toggle::setGroup.
class ToggleGroup : public Component {
public:
    ENGINE_CLONEABLE(ToggleGroup)

    ToggleGroup() = default;
    /// A copy starts without members: the copied toggles join it themselves.
    ToggleGroup(const ToggleGroup& other) : Component(other), m_allowSwitchOff(other.m_allowSwitchOff) {}

    /// When false, the toggle that is on cannot be switched off except by turning another on.
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void setAllowSwitchOff(bool value) { m_allowSwitchOff = value; }

    /// The active member toggles, in the order they joined.
    std::vector<Toggle*> toggles() const;
    bool anyTogglesOn() const;
    /// The first member that is on, nullptr when none is.
    Toggle* firstActiveToggle() const;
    /// Switches every member off, whatever allowSwitchOff says.
    void setAllTogglesOff(bool notify = true);

private:
    friend class Toggle;

    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    bool anyOtherToggleOn(const Toggle& toggle) const;
    void notifyToggleOn(Toggle& toggle, bool notify);

    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine::ui
