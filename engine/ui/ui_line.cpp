/*
 * Carries the line's points, in order, from its own frame to the screen.
 */
#include "engine/ui/ui_line.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

std::vector<glm::vec2> UiLine::screenPoints() const {
    glm::mat3 m = rectTransform().localToScreenMatrix();
    std::vector<glm::vec2> out;
    out.reserve(m_points.size());
    for (glm::vec2 p : m_points) {
        // The 1 makes the matrix's translation apply; the third component is then dropped.
        out.emplace_back(m * glm::vec3(p, 1.0f));
    }
    return out;
}

}  // namespace engine::ui
