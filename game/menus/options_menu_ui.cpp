/*
 * Turns yes/no presses into stored preferences and paints the rows from them. A press writes 1 or
 * 0 under the row's key, then all rows are repainted from storage, so no second copy of the
 * answers is kept here. The row number ties allCells to kKeys, so both must stay in the same
 * order.
 */
#include "game/menus/options_menu_ui.h"

#include <iterator>

#include "engine/io/preferences.h"

namespace game {

namespace {

// Multiplies red, green and blue but not alpha: a green of 0.6 becomes 0.84.
constexpr float kSelectedBrightness = 1.4f;

}  // namespace

void OptionsMenuUI::awake() {
    const engine::Ref<OptionsMenuUI> self(this);
    // Stops at the shorter list: three cells wire rows 0 to 2, and a sixth cell has no key and is
    // passed over.
    for (std::size_t row = 0; row < allCells.size() && row < std::size(kKeys); ++row) {
        OptionsMenuCell* cell = allCells[row].get();
        if (cell == nullptr) {
            continue;
        }
        for (int answer : {1, 0}) {
            engine::ui::Button* button = (answer == 1 ? cell->yesButton : cell->noButton).get();
            if (button == nullptr) {
                continue;
            }
            // Row and answer are captured by value, since the loop variables are gone by the time
            // of a click.
            button->onClick.add([self, row, answer] {
                if (self) {
                    self->store(static_cast<int>(row), answer);
                }
            });
        }
    }
    if (engine::ui::Button* close = closeButton.get()) {
        close->onClick.add([self] {
            if (self) {
                self->hide();
            }
        });
    }
    initialiseAllButtonStates();
}

void OptionsMenuUI::onShow() {
    initialiseAllButtonStates();
}

// The row indexes kKeys directly, so it must be 0 to 4.
void OptionsMenuUI::store(int row, int yesorno) {
    engine::io::Preferences::shared().setInt(kKeys[row], yesorno);
    initialiseAllButtonStates();
}

// This method and the four after it pass fixed positions in kKeys; reordering the keys means
// changing these numbers too.
void OptionsMenuUI::musicButtonPressed(int yesorno) {
    store(0, yesorno);
}

void OptionsMenuUI::audioButtonPressed(int yesorno) {
    store(1, yesorno);
}

void OptionsMenuUI::notifsButtonPressed(int yesorno) {
    store(2, yesorno);
}

void OptionsMenuUI::bloodButtonPressed(int yesorno) {
    store(3, yesorno);
}

void OptionsMenuUI::graphicsButtonPressed(int yesorno) {
    store(4, yesorno);
}

void OptionsMenuUI::initialiseAllButtonStates() {
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    for (std::size_t row = 0; row < allCells.size() && row < std::size(kKeys); ++row) {
        OptionsMenuCell* cell = allCells[row].get();
        if (cell == nullptr) {
            continue;
        }
        // A key with no stored value reads as 1, so an untouched option shows yes.
        const bool on = preferences.getInt(kKeys[row], 1) != 0;
        if (engine::ui::Button* yes = cell->yesButton.get()) {
            changeNormalColourOfThisButton(*yes, on ? selectedColor : deselctedColor);
        }
        if (engine::ui::Button* no = cell->noButton.get()) {
            changeNormalColourOfThisButton(*no, on ? deselctedColor : selectedColor);
        }
    }
}

void OptionsMenuUI::changeNormalColourOfThisButton(engine::ui::Button& btn, const engine::Color& color) {
    // The answer's colour shows in every state; the selected button (the keyboard's, or the last one
    // pressed) is drawn brighter, as every menu button is.
    engine::ui::ColorBlock block = btn.colors();
    // The block began as the button's current colours, so the entries not set here keep their
    // values.
    block.normalColor = color;
    block.pressedColor = {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
    block.selectedColor = {color.r * kSelectedBrightness, color.g * kSelectedBrightness,
                           color.b * kSelectedBrightness, color.a};
    btn.setColors(block);
}

void OptionsMenuUI::optionsButtonPressed() {
    toggle();
}

}  // namespace game
