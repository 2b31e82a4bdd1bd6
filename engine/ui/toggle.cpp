/*
 * Holds an on/off state, shows it through a graphic's fade and settles changes with an optional
 * group. Clicks and setters meet in set, which may be refused by the group; enabling and disabling
 * register and unregister the toggle there.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::set(bool on, bool notify) {
    if (on == m_isOn) {
        return;
    }
    ToggleGroup* g = m_group.get();
    // Group rules count only while both the group and this toggle are active and enabled.
    bool inGroup = g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (inGroup && !on && !g->allowSwitchOff() && !g->anyOtherToggleOn(*this)) {
        return;
    }
    // Must precede notifyToggleOn: the others are switched off through set, and their refusal
    // check has to find this toggle already on.
    m_isOn = on;
    if (inGroup && on) {
        g->notifyToggleOn(*this, notify);
    }
    showGraphic();
    if (notify) {
        onValueChanged.emit(m_isOn);
    }
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.get()) {
        old->unregisterToggle(*this);
    }
    m_group = group;
    if (group != nullptr && isActiveAndEnabled()) {
        group->registerToggle(*this);
        if (m_isOn) {
            group->notifyToggleOn(*this, true);
        }
    }
}

void Toggle::setGraphic(Graphic* graphic) {
    m_graphic = graphic;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = m_graphic.get()) {
        g->setFadeAlpha(m_isOn ? 1.0f : 0.0f);
    }
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractable()) {
        setIsOn(!m_isOn);
    }
}

void Toggle::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    m_group = map.map(m_group);
    m_graphic = map.map(m_graphic);
}

void Toggle::onEnable() {
    if (ToggleGroup* g = m_group.get()) {
        g->registerToggle(*this);
    }
    showGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = m_group.get()) {
        g->unregisterToggle(*this);
    }
}

}  // namespace engine::ui
