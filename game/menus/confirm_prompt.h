#pragma once

#include <functional>
#include <string>

namespace game {

/// The menus' yes-or-no question. The main menu's navigator asks it with its confirm window; the shop
/// screens, which sit below the navigator, ask through here. Without a provider nothing is asked.
class ConfirmPrompt {
public:
    /// The prompt to use right now, or nullptr when there is none.
    using Provider = std::function<ConfirmPrompt*()>;

    virtual ~ConfirmPrompt() = default;

    /// Shows the question; yes runs `yesButtonAction`, no runs `noButtonAction` (or only hides it).
    virtual void showConfirmPopup(const std::string& popupText, std::function<void()> yesButtonAction,
                                  std::function<void()> noButtonAction = {}) = 0;
    virtual void hideConfirmWindow() = 0;

    /// Installs the provider; an empty one removes it.
    static void install(Provider provider);
    /// The current prompt, or nullptr.
    static ConfirmPrompt* current();
};

}  // namespace game
