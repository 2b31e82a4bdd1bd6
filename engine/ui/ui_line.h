#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"

namespace engine::ui {

/// A line through points on the interface, drawn in the graphic's colour. The points are in the line's
/// own rectangle frame (relative to its pivot), so they move with it. It does not catch pointers unless
/// made a raycast target.
class UiLine : public Graphic {
public:
    ENGINE_CLONEABLE(UiLine)

    UiLine() { setRaycastTarget(false); }

    const std::vector<glm::vec2>& points() const { return m_points; }
    void setPoints(std::vector<glm::vec2> points) { m_points = std::move(points); }
    /// Thickness in the line's units.
    float width() const { return m_width; }
    void setWidth(float width) { m_width = width; }

    /// The points on screen, in pixels.
    std::vector<glm::vec2> screenPoints() const;

private:
    std::vector<glm::vec2> m_points;
    float m_width = 2.0f;
};

}  // namespace engine::ui
