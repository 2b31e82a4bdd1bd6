#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game::QuorvanePackage {

/// The ad-consent dialog: a canvas with the question and the "Yes", "No" and "Learn More" buttons.
/// Either answer is stored as "GDPR_Consent" ("True" or "False") and handed to `actionBtnPressed`,
/// and the dialog hides; "Learn More" opens the privacy-policy page. Buttons named "Yes", "No" and
/// "Learn More" among the dialog's children are wired up when it wakes.
class GDPRCanvasHandler : public engine::Component {
public:
    /// The object name of the dialog on the hub.
    static constexpr const char* kObjectName = "GDPRCanvas";

    /// Runs with the player's answer.
    std::function<void(bool isYes)> actionBtnPressed;

    /// Builds the dialog, hidden, as a child of `parent`.
    static GDPRCanvasHandler& create(engine::GameObject& parent);

    /// Stores the answer, writes the preferences at once, reports the answer and hides the dialog.
    void ButtonPressed(bool isYes);
    /// Opens the privacy-policy page (the "privacyPolicy" link of the settings).
    void LearnMorePressed();

    void show();
    void hide();
    bool isShown() const;

protected:
    void awake() override;
};

}  // namespace game::QuorvanePackage
