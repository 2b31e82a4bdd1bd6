#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_colors.h"

namespace engine::ui {

class Canvas;
class RectTransform;

/// Base of everything drawn on a canvas (images, texts, lines, masks). Holds the colour and the state a
/// host needs to draw it, and answers pointer tests for the event system.
class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void setAlpha(float alpha) { m_color.a = alpha; }

    /// Whether pointers stop at this graphic.
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool value) { m_raycastTarget = value; }

    /// Colour a control puts over its graphic for its state (pressed, disabled...); white when none.
    const Color& tint() const { return m_tint; }
    void setTint(const Color& tint) { m_tint = tint; }
    /// Extra alpha a control uses to show or hide a part (a toggle's check mark).
    float fadeAlpha() const { return m_fadeAlpha; }
    void setFadeAlpha(float alpha) { m_fadeAlpha = alpha; }

    /// The object's RectTransform, added when missing.
    RectTransform& rectTransform() const;
    /// The nearest canvas above the graphic.
    Canvas* canvas() const;

    /// What a host draws: colour × tint, with alpha further multiplied by the fade alpha and the canvas
    /// groups above.
    Color drawColor() const;
    /// The screen area masks above the graphic leave visible; nothing when no mask clips it.
    std::optional<Rect> clipRect() const;
    /// Whether a pointer at this screen point hits the graphic (inside its rectangle and its clip area).
    virtual bool hitTest(glm::vec2 screenPoint) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color m_color = Color::white();
    Color m_tint = Color::white();
    float m_fadeAlpha = 1.0f;
    bool m_raycastTarget = true;
};

}  // namespace engine::ui
