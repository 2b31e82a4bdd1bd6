/*
 * Works out the hole from the target's current rectangle on each call and takes pointers on the
 * screen area outside it.
 */
#include "engine/ui/cutout_mask.h"

namespace engine::ui {

std::optional<Rect> CutoutMask::holeScreenRect() const {
    RectTransform* target = m_target.get();
    if (target == nullptr) {
        return std::nullopt;
    }
    Rect hole = target->screenRect();
    // A padding of 5 makes a 100 wide target a 110 wide hole.
    return Rect{hole.min - glm::vec2(m_padding), hole.size + glm::vec2(2.0f * m_padding)};
}

bool CutoutMask::hitTest(glm::vec2 screenPoint) const {
    if (!screenArea().contains(screenPoint)) {
        return false;
    }
    std::optional<Rect> hole = holeScreenRect();
    return !hole || !hole->contains(screenPoint);
}

}  // namespace engine::ui
