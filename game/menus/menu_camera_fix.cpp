/*
 * Turns the menu camera to kFront once, half a second after start whatever the window, then on
 * each update while the title or status menu is current; other windows leave its rotation alone.
 */
#include "game/menus/menu_camera_fix.h"

#include "game/menus/main_menu_ui_navigator.h"

namespace game {

namespace {

constexpr float kFirstTurnSeconds = 0.5f;

}  // namespace

void MenuCameraFix::start() {
    if (!cameraGO) {
        cameraGO = &gameObject();
    }
    startingPos = cameraGO->transform().localEulerAngles();
    startRoutine(faceFrontLater());
}

engine::Routine MenuCameraFix::faceFrontLater() {
    co_await engine::WaitForSeconds{kFirstTurnSeconds};
    // The reference is resolved again after the wait, since the camera may be gone by then.
    if (engine::GameObject* camera = cameraGO.get()) {
        camera->transform().setLocalEulerAngles(kFront);
    }
}

void MenuCameraFix::update() {
    const MainMenuUINavigator* navigator = MainMenuUINavigator::Instance();
    engine::GameObject* camera = cameraGO.get();
    if (navigator == nullptr || camera == nullptr) {
        return;
    }
    const std::string window = navigator->currentWindowName();
    if (window == MainMenuUINavigator::kMainMenu || window == MainMenuUINavigator::kStatusMenu) {
        camera->transform().setLocalEulerAngles(kFront);
    }
}

}  // namespace game
