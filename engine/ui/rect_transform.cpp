/*
 * Computes where an interface rectangle lies by walking up the chain of parent rectangles.
 * parentFrame supplies the parent's rectangle and matrix, rect and localPosition apply the anchors
 * to it, and localToScreenMatrix adds the object's rotation and scale. Nothing is cached: each
 * query recurses up to a root canvas or the bare screen, so a changed ancestor shows at once and
 * deep chains cost more.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

RectTransform& RectTransform::require(GameObject& object) {
    if (RectTransform* existing = object.getComponent<RectTransform>()) {
        return *existing;
    }
    return object.addComponent<RectTransform>();
}

void RectTransform::stretchToParent() {
    m_anchorMin = glm::vec2(0.0f);
    m_anchorMax = glm::vec2(1.0f);
    m_sizeDelta = glm::vec2(0.0f);
    m_anchoredPosition = glm::vec2(0.0f);
}

float RectTransform::rotationDegrees() const {
    return transform().localEulerAngles().z;
}

void RectTransform::setRotationDegrees(float degrees) {
    // This replaces the whole local rotation, so any tilt about x or y is lost.
    transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

glm::vec2 RectTransform::localScale() const {
    return glm::vec2(transform().localScale());
}

void RectTransform::setLocalScale(glm::vec2 scale) {
    transform().setLocalScale({scale.x, scale.y, transform().localScale().z});
}

RectTransform* RectTransform::parentRect() const {
    // Ancestors without a RectTransform are skipped, and their own transforms do not enter the
    // screen matrix.
    for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (auto* r = o->getComponent<RectTransform>()) {
            return r;
        }
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    return getComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) {
            // The walk goes on after a match, so the last canvas found, the outermost, wins.
            root = c;
        }
    }
    return root;
}

Canvas* RectTransform::rootCanvasHere() const {
    Canvas* c = getComponent<Canvas>();
    return c != nullptr && c->isRootCanvas() ? c : nullptr;
}

RectTransform::Frame RectTransform::parentFrame() const {
    if (RectTransform* parent = parentRect()) {
        return {parent->localToScreenMatrix(), parent->rect()};
    }
    return {glm::mat3(1.0f), screenArea()};
}

Rect RectTransform::rect() const {
    if (Canvas* c = rootCanvasHere()) {
        return c->canvasRect();
    }
    Rect parent = parentFrame().rect;
    glm::vec2 size = (m_anchorMax - m_anchorMin) * parent.size + m_sizeDelta;
    // The origin is the pivot. In an 800 by 600 parent, anchors (0, 0.5) to (1, 0.5) with a size
    // delta of (-20, 100) give 780 by 100, and a centred pivot puts min at (-390, -50).
    return {-size * m_pivot, size};
}

void RectTransform::setSize(glm::vec2 size) {
    Rect parent = parentFrame().rect;
    m_sizeDelta = size - (m_anchorMax - m_anchorMin) * parent.size;
}

glm::vec2 RectTransform::localPosition() const {
    Rect parent = parentFrame().rect;
    // The pivot picks a point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4 of
    // the parent.
    glm::vec2 anchorPoint = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parent.pointAt(anchorPoint) + m_anchoredPosition;
}

void RectTransform::setLocalPosition(glm::vec2 position) {
    // The anchored position is a plain offset in localPosition, so adding the difference lands
    // exactly on the target without touching the anchors.
    m_anchoredPosition += position - localPosition();
}

glm::mat3 RectTransform::localToScreenMatrix() const {
    if (Canvas* c = rootCanvasHere()) {
        return c->screenMatrix();
    }
    glm::mat3 m = parentFrame().toScreen;
    // Each call multiplies on the right, so a point is scaled first, then rotated about the pivot,
    // then moved into the parent's frame.
    m = glm::translate(m, localPosition());
    m = glm::rotate(m, glm::radians(rotationDegrees()));
    return glm::scale(m, localScale());
}

glm::vec2 RectTransform::localToScreen(glm::vec2 local) const {
    return glm::vec2(localToScreenMatrix() * glm::vec3(local, 1.0f));
}

glm::vec2 RectTransform::screenToLocal(glm::vec2 screen) const {
    return glm::vec2(glm::inverse(localToScreenMatrix()) * glm::vec3(screen, 1.0f));
}

glm::vec2 RectTransform::screenVectorToLocal(glm::vec2 screenVector) const {
    // The zero third component leaves out translation, as a movement has no position.
    return glm::vec2(glm::inverse(localToScreenMatrix()) * glm::vec3(screenVector, 0.0f));
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    glm::mat3 m = localToScreenMatrix();
    Rect r = rect();
    auto at = [&](glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); };
    return {at(r.min), at({r.min.x, r.max().y}), at(r.max()), at({r.max().x, r.min.y})};
}

Rect RectTransform::screenRect() const {
    auto corners = screenCorners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (glm::vec2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::fromMinMax(lo, hi);
}

glm::vec2 RectTransform::screenPoint(glm::vec2 normalized) const {
    return localToScreen(rect().pointAt(normalized));
}

bool RectTransform::containsScreenPoint(glm::vec2 screen) const {
    glm::mat3 m = localToScreenMatrix();
    // A rectangle scaled to nothing has no inside to hit.
    if (glm::determinant(m) == 0.0f) {
        return false;
    }
    return rect().contains(glm::vec2(glm::inverse(m) * glm::vec3(screen, 1.0f)));
}

}  // namespace engine::ui
