/*
 * Moves a loading bar after the data store's progress: each update compares the stored value with
 * the last one shown and starts a fill tween only when they differ.
 */
#include "game/progression/intro_scene_ui_controller.h"

#include "engine/core/engine.h"
#include "engine/tween/value_tweens.h"
#include "game/data/global_data_handler.h"

namespace game {

void IntroSceneUIController::loadScene() {
    engine::Engine::current().loadSceneAsync(kNextScene);
}

void IntroSceneUIController::SetProgressValue(float value) {
    const float from = previousProgressValue;
    // Recorded before the image check, so that without an image update does not call again for the
    // same value each frame.
    previousProgressValue = value;
    engine::ui::Image* image = myFillImage.get();
    if (image == nullptr) {
        return;
    }
    // Two live tweens would both write the fill, so the old one is stopped first.
    engine::tween::killTweensOf(*image);
    engine::Ref<engine::ui::Image> target(image);
    engine::tween::fromTo<float>(
        [target](float fill) {
            // The image may be gone before the tween ends, so each step looks it up again.
            if (engine::ui::Image* bar = target.get()) {
                bar->setFillAmount(fill);
            }
        },
        from, value, kFillSeconds)
        .setTarget(*image);
}

void IntroSceneUIController::update() {
    // The bar only reads the store's progress: the intro screen never creates the store itself.
    const GlobalDataHandler* store = GlobalDataHandler::registered();
    if (store == nullptr || store->loadingBarValue == previousProgressValue) {
        return;
    }
    SetProgressValue(store->loadingBarValue);
}

}  // namespace game
