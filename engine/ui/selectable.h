#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_colors.h"

namespace engine::ui {

/// The tints of a control in each of its states, times `colorMultiplier`.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    bool operator==(const ColorBlock&) const = default;
};

/// The look a control currently has.
enum class SelectionState { Normal, Pressed, Selected, Disabled };

/// Base of the controls a player operates (buttons, toggles, sliders): the interactable flag, the
/// state tints it puts on its target graphic, and selection in the event system.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    /// The control's own flag; see isInteractable for the whole rule.
    bool interactable() const { return m_interactable; }
    void setInteractable(bool value);
    /// Interactable, active and enabled, with no canvas group above it forbidding interaction.
    bool isInteractable() const;

    /// The graphic the state tints go on; the graphic on the control's own object when not set.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }
    const ColorBlock& colors() const { return m_colors; }
    void setColors(const ColorBlock& colors) { m_colors = colors; }
    /// Changes only the normal tint.
    void setNormalColor(const Color& color) { m_colors.normalColor = color; }

    SelectionState state() const;
    /// The tint of the current state.
    Color stateColor() const;
    bool isPressed() const { return m_pressed; }
    /// Whether the event system has this control's object selected.
    bool isSelected() const;
    /// Makes this control the selected object.
    void select();

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void remapReferences(const CloneMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void lateUpdate() override;
    void onDisable() override;
    /// Puts the current state's tint on the target graphic.
    void applyTint();

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    ColorBlock m_colors;
    bool m_pressed = false;
};

}  // namespace engine::ui
