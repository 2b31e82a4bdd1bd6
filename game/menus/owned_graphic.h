#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace game {

/// What the badge on a shop button says about its item.
enum class WeaponOwnedButtonState { Owned = 0, SpecialOffer = 1, Buy = 2, NotOwned = 3 };

/// The badge on a weapon or car button: "Owned!" steady, any other text pulsing to draw the eye.
class OwnedGraphic : public engine::Component {
public:
    ENGINE_CLONEABLE(OwnedGraphic)

    /// The button's label: the item's key.
    engine::Ref<engine::ui::Text> myText;
    /// The badge text; the first text among the badge's children when not set.
    engine::Ref<engine::ui::Text> m_writtenText;
    /// What the badge says before the item is known to be owned (the shop's offer for it).
    WeaponOwnedButtonState initialState = WeaponOwnedButtonState::Buy;

    /// The badge text of a state; throws std::invalid_argument outside the four states.
    static std::string_view textFor(WeaponOwnedButtonState state);
    /// Writes the state's text and pulses it unless it is Owned. Throws std::invalid_argument outside
    /// the four states.
    void SetWeaponOwnedState(WeaponOwnedButtonState buttonState);
    /// The state last set.
    WeaponOwnedButtonState state() const { return m_state; }
    /// The key the button stands for (its label's text).
    std::string key() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::ui::Text* findWrittenText();

    engine::tween::Tween m_pulse;
    WeaponOwnedButtonState m_state = WeaponOwnedButtonState::Buy;
    bool m_stateSet = false;
};

}  // namespace game
