#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::effects {

/// A line through a list of points that a host draws, its width and colour running from the start
/// values at the first point to the end values at the last. Drawn while the component is enabled.
class LineRenderer : public Component {
public:
    ENGINE_CLONEABLE(LineRenderer)

    /// The points, in world space or, when useWorldSpace is false, in the object's local space.
    std::vector<glm::vec3> positions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    /// Name of a look the host may know; the colours are used otherwise.
    std::string material;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows (with points at the origin) or shrinks the list.
    void setPositionCount(int count);
    /// Sets one point; an index past the end grows the list to reach it.
    void setPosition(int index, glm::vec3 position);
    glm::vec3 position(int index) const;
    /// The points in world space.
    std::vector<glm::vec3> worldPositions() const;
    /// Width and colour at a fraction of the way along the line (0 first point, 1 last).
    float widthAt(float fraction) const;
    Color colorAt(float fraction) const;
};

}  // namespace engine::effects
