/*
 * Plays a tint-and-punch pulse on an image, started by a button press or a direct
 * doTweenForSeconds call.
 */
#include "game/gameplay/powerup_ui_lerper.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"

namespace game {

namespace {

constexpr float kPunchVibrato = 1.0f;
constexpr float kPunchElasticity = 0.01f;
constexpr float kPunchShare = 1.002f;

}  // namespace

void PowerupUILerper::awake() {
    if (!myTweeningImage) {
        myTweeningImage = getComponent<engine::ui::Image>();
    }
    if (engine::ui::Button* b = button.get()) {
        // The handler keeps a Ref and asks it again at each press, so it finds null, not a
        // dangling this, once the lerper is gone.
        const engine::Ref<PowerupUILerper> self(this);
        b->onClick.add([self] {
            if (PowerupUILerper* lerper = self.get()) {
                lerper->doTweenForSeconds(lerper->pulseSeconds);
            }
        });
    }
}

void PowerupUILerper::doTweenForSeconds(float seconds) {
    engine::ui::Image* image = myTweeningImage.get();
    if (image == nullptr) {
        return;
    }
    engine::Transform& place = image->transform();
    // The appended tints follow each other, while insert at 0 puts the punch beside them: for 1
    // second, the tints cover 0 to 0.5 and 0.5 to 1, the punch 0 to 1.
    engine::tween::sequence()
        .append(engine::tween::color(*image, colorToTweenTo, seconds / 2.0f))
        .append(engine::tween::color(*image, engine::Color::white(), seconds / 2.0f))
        .insert(0.0f, engine::tween::punchScale(place, place.localScale() * kPunchShare, seconds,
                                                kPunchVibrato, kPunchElasticity))
        .setTarget(*image);
}

}  // namespace game
