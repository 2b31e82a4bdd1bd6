#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/screen.h"

namespace engine::ui {

/// An axis-aligned rectangle: its lower-left corner and its size (y grows upward).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    static Rect fromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    /// Inclusive on every edge, so a point on a shared border hits both neighbours' tests.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max().x && p.y <= max().y;
    }
    /// The overlap of two rectangles; an empty rectangle (zero size) when they do not meet.
    Rect intersect(const Rect& other) const {
        glm::vec2 lo = glm::max(min, other.min);
        glm::vec2 hi = glm::min(max(), other.max());
        return fromMinMax(lo, glm::max(lo, hi));
    }
    /// A point given in 0..1 coordinates of the rectangle.
    glm::vec2 pointAt(glm::vec2 normalized) const { return min + size * normalized; }

    bool operator==(const Rect&) const = default;
};

/// The whole screen in pixels.
inline Rect screenArea() {
    return {glm::vec2(0.0f),
            glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
}

}  // namespace engine::ui
