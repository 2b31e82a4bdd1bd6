/*
 * Edits the point list and works out world positions, widths and colours from the fields on
 * request; nothing is cached, so a changed field shows in the next call.
 */
#include "engine/effects/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine::effects {

void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::setPosition(int index, glm::vec3 position) {
    if (index < 0) {
        return;
    }
    // The points added before the index sit at the origin: index 4 on a list of two gives five
    // points, with 2 and 3 at zero.
    if (index >= positionCount()) {
        setPositionCount(index + 1);
    }
    positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::position(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)]
                                                 : glm::vec3(0.0f);
}

std::vector<glm::vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const glm::vec3& p : positions) {
        out.push_back(transform().transformPoint(p));
    }
    return out;
}

float LineRenderer::widthAt(float fraction) const {
    // Fractions outside the line take the width of the nearer end: 1.5 counts as 1.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    return startWidth + (endWidth - startWidth) * fraction;
}

Color LineRenderer::colorAt(float fraction) const {
    return Color::lerp(startColor, endColor, fraction);
}

}  // namespace engine::effects
