/*
 * Works out what a graphic takes from its ancestors: canvas, group alpha and mask area. Each query
 * walks the parents again instead of keeping a result, so changes above count at once. hitTest
 * goes through clipRect, so parts hidden by a mask take no pointers.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::require(gameObject());
}

Canvas* Graphic::canvas() const {
    return getComponentInParent<Canvas>();
}

Color Graphic::drawColor() const {
    Color c = multiply(m_color, m_tint);
    // A colour alpha of 0.8 with a white tint, a fade of 0.5 and a group of 0.5 gives 0.2.
    c.a *= m_fadeAlpha * CanvasGroup::alphaAt(gameObject());
    return c;
}

std::optional<Rect> Graphic::clipRect() const {
    std::optional<Rect> clip;
    // A mask clips what is under it, not itself.
    for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        bool clips = false;
        if (auto* mask = o->getComponent<Mask>(); mask != nullptr && mask->isActiveAndEnabled()) {
            clips = true;
        }
        if (auto* mask = o->getComponent<RectMask2D>(); mask != nullptr && mask->isActiveAndEnabled()) {
            clips = true;
        }
        if (!clips) {
            continue;
        }
        auto* r = o->getComponent<RectTransform>();
        if (r == nullptr) {
            continue;
        }
        Rect area = r->screenRect();
        // The nearest mask sets the area and those further up can only narrow it.
        clip = clip ? clip->intersect(area) : area;
    }
    return clip;
}

bool Graphic::hitTest(glm::vec2 screenPoint) const {
    if (auto clip = clipRect(); clip && !clip->contains(screenPoint)) {
        return false;
    }
    return rectTransform().containsScreenPoint(screenPoint);
}

}  // namespace engine::ui
