/*
 * Fills one row of the side-missions list and passes its toggle's changes on to the owner's
 * callback, together with the row's mission. InitCell adds a listener each time it runs, so it is
 * meant for a freshly made cell.
 */
#include "game/menus/side_mission_cell_ui.h"

#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "game/gameplay/tutorial_asset.h"

namespace game {

namespace {

constexpr float kFadeSeconds = 0.1f;

}  // namespace

void SideMissionCellUi::InitCell(std::shared_ptr<LevelMeta> meta, int cellNumber,
                                 std::function<void(bool, std::shared_ptr<LevelMeta>)> toggleAction) {
    m_lvlMeta = std::move(meta);
    m_togglePressed = std::move(toggleAction);
    if (engine::ui::Text* title = titleText.get(); title != nullptr && m_lvlMeta) {
        title->setText(m_lvlMeta->LevelInfo().levelName);
    }
    // Numbers start at 0 in the list, so the second, fourth and later even rows get the fainter
    // background.
    if (engine::ui::Image* background = bgImage.get(); background != nullptr && cellNumber % 2 == 1) {
        engine::tween::fade(*background, kOddAlpha, kFadeSeconds);
    }
    if (engine::ui::Toggle* toggle = toggleButton.get()) {
        // The listener holds a Ref and tests it before use, so it does not rely on a raw pointer
        // to the cell.
        const engine::Ref<SideMissionCellUi> self(this);
        toggle->onValueChanged.add([self](bool isOn) {
            if (self) {
                self->ToggleButtonPressed(isOn);
            }
        });
    }
}

void SideMissionCellUi::ToggleButtonPressed(bool isOn) {
    // Switching off is reported too; the receiver decides whether to ignore it. This runs before
    // the tutorial event, so the choice is already passed on when the step reacts.
    if (m_togglePressed) {
        m_togglePressed(isOn, m_lvlMeta);
    }
    // While the menu tutorial shows this cell, choosing it is the step's event.
    if (auto* step = gameObject().getComponentInChildren<TutorialAsset>(true);
        isOn && step != nullptr && step->m_stepFinished) {
        step->ExecuteEvent();
    }
}

}  // namespace game
