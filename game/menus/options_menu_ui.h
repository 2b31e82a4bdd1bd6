#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "game/menus/options_menu_cell.h"

namespace game {

/// The options popup: five yes/no settings (music, sound effects, notifications, blood, graphics) kept
/// as stored preferences. The chosen answer of each row shows in `selectedColor`.
class OptionsMenuUI : public engine::ui::MenuScreen {
public:
    /// The option keys, in row order.
    static constexpr const char* kKeys[] = {"music", "audio", "notifs", "blood", "graphics"};

    engine::Color selectedColor{0.2f, 0.6f, 0.3f, 1.0f};
    engine::Color deselctedColor{0.25f, 0.27f, 0.3f, 1.0f};
    float colorMutl = 3.8f;
    /// Music, sound, notifications, blood, graphics.
    std::vector<engine::Ref<OptionsMenuCell>> allCells;
    engine::Ref<engine::ui::Button> closeButton;

    std::unique_ptr<engine::Component> clone() const override { return engine::Component::clone(); }

    void musicButtonPressed(int yesorno);
    void audioButtonPressed(int yesorno);
    void notifsButtonPressed(int yesorno);
    void bloodButtonPressed(int yesorno);
    void graphicsButtonPressed(int yesorno);
    /// Paints every row from the stored values.
    void initialiseAllButtonStates();
    static void changeNormalColourOfThisButton(engine::ui::Button& btn, const engine::Color& color);
    /// Shows the popup when hidden, hides it when shown.
    void optionsButtonPressed();

protected:
    void awake() override;
    void onShow() override;

private:
    void store(int row, int yesorno);
};

}  // namespace game
