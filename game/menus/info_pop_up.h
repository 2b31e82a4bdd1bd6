#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"

namespace game {

/// The info popup: a heading and a message with one OK button, or with yes and no. Each button runs
/// its remembered action once and closes the popup.
class InfoPopUp : public engine::ui::MenuScreen {
public:
    engine::Ref<engine::ui::Text> headingLbl;
    engine::Ref<engine::ui::Text> messageLbl;
    /// OK, or yes.
    engine::Ref<engine::ui::Button> yesButton;
    engine::Ref<engine::ui::Button> noButton;
    /// The action of OK or yes.
    std::function<void()> func;
    /// The action of no.
    std::function<void()> funcNo;

    std::unique_ptr<engine::Component> clone() const override { return engine::Component::clone(); }

    /// Shows the popup with one OK button.
    void initWithMessage(const std::string& heading, const std::string& message,
                         std::function<void()> funcToCall);
    /// Shows the popup with yes and no.
    void initWithMessage(const std::string& heading, const std::string& message,
                         std::function<void()> funcToCallYes, std::function<void()> funcToCallNo);
    void OkPressed();
    void CancelPressed();

protected:
    void awake() override;

private:
    void setTexts(const std::string& heading, const std::string& message);
    void showNoButton(bool show);
};

}  // namespace game
