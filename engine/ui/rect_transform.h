#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

/// The rectangle of an interface element, placed inside its parent's rectangle.
///
/// The anchors (0..1 of the parent rectangle, per corner) give a reference area; the rectangle's size is
/// that area's size plus `sizeDelta`, and its pivot sits at the pivot's point of the area plus
/// `anchoredPosition`. Rotation (degrees about the screen axis) and scale are the object's Transform local
/// rotation and scale, applied about the pivot. The chain of parent rectangles ends at a root Canvas,
/// whose rectangle is the screen in canvas units; an element outside any canvas is placed on the screen
/// in pixels. Positions are in the parent's units; screen points in pixels, origin lower-left, y up.
class RectTransform : public Component {
public:
    ENGINE_CLONEABLE(RectTransform)

    /// The object's RectTransform, added when it has none.
    static RectTransform& require(GameObject& object);

    glm::vec2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(glm::vec2 v) { m_anchorMin = v; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(glm::vec2 v) { m_anchorMax = v; }
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    glm::vec2 pivot() const { return m_pivot; }
    void setPivot(glm::vec2 v) { m_pivot = v; }
    glm::vec2 anchoredPosition() const { return m_anchoredPosition; }
    void setAnchoredPosition(glm::vec2 v) { m_anchoredPosition = v; }
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(glm::vec2 v) { m_sizeDelta = v; }
    /// Fills the parent: anchors 0..1, no size delta, no offset.
    void stretchToParent();

    /// Rotation about the screen axis in degrees (counter-clockwise), kept in the Transform.
    float rotationDegrees() const;
    void setRotationDegrees(float degrees);
    /// Scale in x and y, kept in the Transform.
    glm::vec2 localScale() const;
    void setLocalScale(glm::vec2 scale);

    /// The nearest ancestor RectTransform, nullptr at the top of the chain.
    RectTransform* parentRect() const;
    /// The nearest Canvas on this object or above it.
    Canvas* canvas() const;
    /// The outermost Canvas above (or on) this object.
    Canvas* rootCanvas() const;

    /// This rectangle in its own units, relative to its pivot.
    Rect rect() const;
    /// Sets the size delta so the rectangle gets this size with the current anchors.
    void setSize(glm::vec2 size);
    /// The pivot's position in the parent rectangle's frame (relative to the parent's pivot).
    glm::vec2 localPosition() const;
    /// Moves the pivot to a position in the parent's frame by changing the anchored position.
    void setLocalPosition(glm::vec2 position);

    /// From this rectangle's frame (origin at the pivot) to screen pixels.
    glm::mat3 localToScreenMatrix() const;
    glm::vec2 localToScreen(glm::vec2 local) const;
    glm::vec2 screenToLocal(glm::vec2 screen) const;
    /// A screen vector (a pointer movement) in this rectangle's units.
    glm::vec2 screenVectorToLocal(glm::vec2 screenVector) const;
    /// Corners on screen: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> screenCorners() const;
    /// The screen area the corners cover (their bounds when rotated).
    Rect screenRect() const;
    /// A point of this rectangle given in 0..1 coordinates, on screen.
    glm::vec2 screenPoint(glm::vec2 normalized) const;
    /// Whether a screen point lies inside this (possibly rotated) rectangle.
    bool containsScreenPoint(glm::vec2 screen) const;

private:
    struct Frame {
        glm::mat3 toScreen;
        Rect rect;
    };
    Frame parentFrame() const;
    Canvas* rootCanvasHere() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f};
};

}  // namespace engine::ui
