/*
 * Works out a control's state on demand from its own flags, the canvas groups above it and the
 * event system's selection, then tints the target graphic to match. Only the press is stored here.
 * lateUpdate reapplies the tint, which picks up changes made elsewhere, such as selection moving
 * to another object, while the pointer handlers and setInteractable apply it at once.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

// The press is not copied, so a copy starts unpressed. The copied graphic reference is the
// source's until remapReferences maps it.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      m_interactable(other.m_interactable),
      m_targetGraphic(other.m_targetGraphic),
      m_colors(other.m_colors) {}

void Selectable::setInteractable(bool value) {
    m_interactable = value;
    // Gives up the selection only if this control holds it, so disabling one control leaves
    // another's selection alone.
    if (!value && isSelected()) {
        EventSystem::current().setSelectedGameObject(nullptr);
    }
    applyTint();
}

bool Selectable::isInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = m_targetGraphic.get()) {
        return g;
    }
    return getComponent<Graphic>();
}

SelectionState Selectable::state() const {
    if (!isInteractable()) {
        return SelectionState::Disabled;
    }
    // Must come before the selection test: onPointerDown also selects the control, so the pressed
    // tint would otherwise not show.
    if (m_pressed) {
        return SelectionState::Pressed;
    }
    if (isSelected()) {
        return SelectionState::Selected;
    }
    return SelectionState::Normal;
}

Color Selectable::stateColor() const {
    Color c;
    switch (state()) {
        case SelectionState::Normal:
            c = m_colors.normalColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = m_colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
    }
    float k = m_colors.colorMultiplier;
    return multiply(c, Color{k, k, k, k});
}

bool Selectable::isSelected() const {
    if (!Engine::exists()) {
        return false;
    }
    EventSystem* events = Engine::current().findSystem<EventSystem>();
    return events != nullptr && events->currentSelectedGameObject() == &gameObject();
}

void Selectable::select() {
    EventSystem::current().setSelectedGameObject(&gameObject());
    applyTint();
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (!isInteractable()) {
        return;
    }
    // Set before select(), whose applyTint then already shows the pressed state.
    m_pressed = true;
    select();
}

// Has no interactable check, so a control disabled in mid-press still has its press cleared.
void Selectable::onPointerUp(const PointerEventData&) {
    m_pressed = false;
    applyTint();
}

void Selectable::remapReferences(const CloneMap& map) {
    m_targetGraphic = map.map(m_targetGraphic);
}

void Selectable::lateUpdate() {
    applyTint();
}

void Selectable::onDisable() {
    m_pressed = false;
    if (Graphic* g = targetGraphic()) {
        // Sets the normal tint directly, without the multiplier, since stateColor() gives the
        // disabled tint for an inactive control.
        g->setTint(m_colors.normalColor);
    }
}

void Selectable::applyTint() {
    if (Graphic* g = targetGraphic()) {
        g->setTint(stateColor());
    }
}

}  // namespace engine::ui
