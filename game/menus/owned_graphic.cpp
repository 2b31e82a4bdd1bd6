/*
 * Shows an item's state as badge text with an endless pulse for the states that should draw the
 * eye. The state can be set from outside, even before waking; start() applies initialState only
 * when that has not happened. Each change stops the old pulse before another begins, so two never
 * fight over the scale.
 */
#include "game/menus/owned_graphic.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"

namespace game {

std::string_view OwnedGraphic::textFor(WeaponOwnedButtonState state) {
    switch (state) {
        case WeaponOwnedButtonState::Owned:
            return "Owned!";
        case WeaponOwnedButtonState::SpecialOffer:
            return "Special Offer!";
        case WeaponOwnedButtonState::Buy:
            return "Buy Now!";
        case WeaponOwnedButtonState::NotOwned:
            return "Must Get!";
    }
    // Reached by a number cast to the enum without matching a case, such as 7.
    throw std::invalid_argument("not a badge state");
}

void OwnedGraphic::awake() {
    findWrittenText();
}

// Searches until a text is found, then reuses it. The label is skipped because it holds the item's
// key, which key() reads back.
engine::ui::Text* OwnedGraphic::findWrittenText() {
    if (!m_writtenText) {
        for (engine::ui::Text* text : getComponentsInChildren<engine::ui::Text>(true)) {
            if (text != myText.get()) {
                m_writtenText = text;
                break;
            }
        }
    }
    return m_writtenText.get();
}

void OwnedGraphic::start() {
    // A state set before the first frame (the owned check of the list) wins over the scene's offer.
    if (!m_stateSet) {
        SetWeaponOwnedState(initialState);
    }
}

void OwnedGraphic::onDestroy() {
    // The pulse has no end of its own, so it must be stopped along with the badge.
    m_pulse.kill();
}

std::string OwnedGraphic::key() const {
    const engine::ui::Text* label = myText.get();
    return label != nullptr ? label->text() : std::string();
}

void OwnedGraphic::SetWeaponOwnedState(WeaponOwnedButtonState buttonState) {
    // Looked up first, so an invalid state throws before the badge changes.
    const std::string_view text = textFor(buttonState);
    m_state = buttonState;
    m_stateSet = true;
    m_pulse.kill();
    // A list may set the state before the badge has woken.
    engine::ui::Text* written = findWrittenText();
    if (written == nullptr) {
        return;
    }
    written->setText(std::string(text));
    engine::Transform& scaled = written->gameObject().transform();
    // A stopped pulse can leave the scale anywhere between 1 and 1.05.
    scaled.setLocalScale(glm::vec3(1.0f));
    if (buttonState != WeaponOwnedButtonState::Owned) {
        // Grows for 0.2 seconds and shrinks for 0.2, a beat of 0.4, repeated without end.
        m_pulse = engine::tween::scale(scaled, 1.05f, 0.2f)
                      .setLoops(-1, engine::tween::LoopType::Yoyo)
                      .setEase(engine::tween::Ease::InOutSine);
    }
}

}  // namespace game
