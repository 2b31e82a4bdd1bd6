/*
 * Chooses a random picture and tip whenever the screen is enabled, and decides whether it stays
 * up. awake() fills the tips that onEnable() draws from, and hideAfter() is the delayed way to
 * switch the object off.
 */
#include "game/menus/loading_screen_ui_handler.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace game {

void LoadingScreenUIHandler::awake() {
    const std::string first = "\"The only easy day was yesterday.\" - Navy SEAL saying";
    // The list holds `first` twice, so with an even pick it comes up for two of eight slots,
    // double the chance of any other tip.
    recLines = {
        "Eliminating criminals with headshots gives bonuses",
        "Remember to stretch every few hours",
        "Don't take no for an answer",
        first,
        "\"Slow is smooth, and smooth is fast.\" - Marksman's proverb",
        "\"Patience is bitter, but its fruit is sweet.\" - Jean-Jacques Rousseau",
        "If a mission is too difficult, consider upgrading your weapon",
        first,
    };
}

void LoadingScreenUIHandler::onEnable() {
    loadingScreenName = engine::Engine::current().activeScene().name();
    // In a scene whose name contains "MainMenu" nothing here hides the screen. Elsewhere it closes
    // after a delay when the car path exists, or at once, before a picture or tip is chosen.
    if (loadingScreenName.find("MainMenu") == std::string::npos) {
        if (engine::Engine::current().find(kCarPathName) != nullptr) {
            startRoutine(hideAfter(delayTimeForCarLoading));
        } else {
            gameObject().setActive(false);
            return;
        }
    }
    const bool day = engine::Random::range(1, 100) <= 50;
    if (engine::GameObject* picture = dayImage.get()) {
        picture->setActive(day);
    }
    if (engine::GameObject* picture = nightImage.get()) {
        picture->setActive(!day);
    }
    if (engine::ui::Text* text = recText.get(); text != nullptr && !recLines.empty()) {
        text->setText(
            recLines[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(recLines.size())))]);
    }
}

engine::Routine LoadingScreenUIHandler::hideAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    gameObject().setActive(false);
}

std::string LoadingScreenUIHandler::currentTip() const {
    const engine::ui::Text* text = recText.get();
    return text != nullptr ? text->text() : std::string();
}

}  // namespace game
