/*
 * Moves a menu element from a hidden starting pose to its remembered place, size or opacity. awake
 * records the scene's pose, and every later step is worked out from that record, so showing the
 * element again and again does not make it drift. hiddenPose sets the starting pose for the chosen
 * transition at once, and enable then adds the tween that leads out of it. Without a RectTransform
 * nothing is remembered and both steps do nothing.
 */
#include "game/menus/ui_animator_master.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

/// The screen's size in the element's canvas units.
glm::vec2 screenSize(const engine::ui::RectTransform& rect) {
    // Without a root canvas the size falls back to screen pixels.
    if (const engine::ui::Canvas* canvas = rect.rootCanvas()) {
        return canvas->canvasSize();
    }
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace

void UIAnimatorMaster::awake() {
    if (auto* rect = gameObject().getComponent<engine::ui::RectTransform>()) {
        initialPosition = rect->anchoredPosition();
        initialScale = rect->localScale();
        m_remembered = true;
    }
}

void UIAnimatorMaster::onEnable() {
    enable();
}

void UIAnimatorMaster::hiddenPose() {
    auto* rect = gameObject().getComponent<engine::ui::RectTransform>();
    if (rect == nullptr || !m_remembered) {
        return;
    }
    // Must come before the pose is set, or a tween still running from an earlier show would go on
    // overwriting it.
    engine::tween::killTweensOf(*rect);
    const glm::vec2 screen = screenSize(*rect);
    rect->setAnchoredPosition(initialPosition);
    // Place and scale are both reset first, so each case below changes only what its transition
    // needs.
    rect->setLocalScale(initialScale * scaleFactor);
    switch (myTransitionType) {
        case TransitionType::pop:
            // Pop starts at a tenth of the scene's scale, whatever scaleFactor is, and grows to
            // the scaled size in enable.
            rect->setLocalScale(initialScale * 0.1f);
            break;
        case TransitionType::slideLeftIn:
            // The names give the direction of travel, so the start lies on the opposite side: on a
            // canvas 1000 units wide the element starts 300 units to the right and moves left.
            rect->setAnchoredPosition(initialPosition + glm::vec2(0.3f * screen.x, 0.0f));
            break;
        case TransitionType::slideRightIn:
            rect->setAnchoredPosition(initialPosition - glm::vec2(0.3f * screen.x, 0.0f));
            break;
        case TransitionType::slideUpIn:
            rect->setAnchoredPosition(initialPosition - glm::vec2(0.0f, 0.3f * screen.y));
            break;
        case TransitionType::slideDownIn:
            rect->setAnchoredPosition(initialPosition + glm::vec2(0.0f, 0.3f * screen.y));
            break;
        case TransitionType::fadeIn:
            // A CanvasGroup takes precedence over an Image; enable picks in the same order, so the
            // alpha cleared here is the one faded back to 1.
            if (auto* group = gameObject().getComponent<engine::ui::CanvasGroup>()) {
                group->setAlpha(0.0f);
            } else if (auto* image = gameObject().getComponent<engine::ui::Image>()) {
                engine::Color c = image->color();
                c.a = 0.0f;
                image->setColor(c);
            }
            break;
    }
}

void UIAnimatorMaster::disable() {
    hiddenPose();
}

void UIAnimatorMaster::enable() {
    hiddenPose();
    auto* rect = gameObject().getComponent<engine::ui::RectTransform>();
    if (rect == nullptr || !m_remembered) {
        return;
    }
    switch (myTransitionType) {
        case TransitionType::pop:
            // The tween runs on the transform, but its target is set to the rect so that
            // killTweensOf in hiddenPose finds it. The fades below do the same.
            engine::tween::scale(rect->transform(), glm::vec3(initialScale * scaleFactor, 1.0f), timeDuration)
                .setEase(engine::tween::Ease::OutBack)
                .setTarget(*rect);
            break;
        case TransitionType::fadeIn:
            if (auto* group = gameObject().getComponent<engine::ui::CanvasGroup>()) {
                engine::tween::fade(*group, 1.0f, timeDuration).setTarget(*rect);
            } else if (auto* image = gameObject().getComponent<engine::ui::Image>()) {
                engine::tween::fade(*image, 1.0f, timeDuration).setTarget(*rect);
            }
            break;
        // Covers the four slides, which differ only in where hiddenPose put the element; all of
        // them end at initialPosition.
        default:
            engine::tween::anchorPos(*rect, initialPosition, timeDuration)
                .setEase(engine::tween::Ease::OutCubic)
                .setTarget(*rect);
            break;
    }
}

}  // namespace game
