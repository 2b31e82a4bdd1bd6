/*
 * Starts an endless back-and-forth tween of the anchored height, provided the object has a
 * RectTransform; otherwise it does nothing.
 */
#include "game/driving/object_movment.h"

#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

void ObjectMovment::start() {
    if (auto* rect = getComponent<engine::ui::RectTransform>()) {
        engine::tween::anchorPosY(*rect, 5.0f, 1.0f).setLoops(-1, engine::tween::LoopType::Yoyo);
    }
}

}  // namespace game
