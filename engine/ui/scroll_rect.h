#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

/// What happens when content is dragged past its edges.
enum class MovementType {
    Unrestricted,  ///< it stays where it was dragged
    Elastic,       ///< it stretches out and springs back
    Clamped        ///< it stops at the edge
};

/// A view that shows part of a larger content rectangle and moves it by dragging. The normalized
/// position per axis is 0 with the content's left (bottom) edge at the viewport's and 1 with its right
/// (top) edge at the viewport's. After a drag the content coasts (inertia) and springs back inside
/// (elasticity); both run on unscaled time.
class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    ENGINE_CLONEABLE(ScrollRect)

    /// Raised with the normalized position whenever the content moves.
    UiSignal<glm::vec2> onValueChanged;

    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* content);
    /// The visible area; the scroll view's own rectangle when not set.
    RectTransform& viewport() const;
    void setViewport(RectTransform* viewport) { m_viewport = viewport; }

    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool value) { m_horizontal = value; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool value) { m_vertical = value; }
    MovementType movementType() const { return m_movementType; }
    void setMovementType(MovementType type) { m_movementType = type; }
    /// Seconds the content takes (roughly) to spring back inside.
    float elasticity() const { return m_elasticity; }
    void setElasticity(float seconds) { m_elasticity = seconds; }
    bool inertia() const { return m_inertia; }
    void setInertia(bool value) { m_inertia = value; }
    /// Share of the coasting speed kept after one second.
    float decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(float rate) { m_decelerationRate = rate; }

    /// Coasting speed in viewport units per second.
    glm::vec2 velocity() const { return m_velocity; }
    void setVelocity(glm::vec2 velocity) { m_velocity = velocity; }
    bool isDragging() const { return m_dragging; }

    glm::vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() const { return normalizedOnAxis(0); }
    /// Moves the content (and stops its coasting on that axis); nothing when the content fits the view.
    void setHorizontalNormalizedPosition(float value) { setNormalizedOnAxis(0, value); }
    float verticalNormalizedPosition() const { return normalizedOnAxis(1); }
    void setVerticalNormalizedPosition(float value) { setNormalizedOnAxis(1, value); }

    /// The content's area in viewport units.
    Rect contentBounds() const;

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;
    void remapReferences(const CloneMap& map) override;

protected:
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    float normalizedOnAxis(int axis) const;
    void setNormalizedOnAxis(int axis, float value);
    /// How far the content must move (viewport units) to be back inside its limits.
    glm::vec2 outOfBoundsOffset() const;
    /// Moves the content by a vector in viewport units.
    void moveContent(glm::vec2 viewportDelta);
    bool axisEnabled(int axis) const { return axis == 0 ? m_horizontal : m_vertical; }
    void notifyIfMoved();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    glm::vec2 m_velocity{0.0f};
    bool m_dragging = false;
    int m_dragPointer = 0;
    glm::vec2 m_pointerStart{0.0f};
    glm::vec2 m_contentStart{0.0f};
    glm::vec2 m_previousContentMin{0.0f};
    glm::vec2 m_lastNotified{0.0f};
};

}  // namespace engine::ui
