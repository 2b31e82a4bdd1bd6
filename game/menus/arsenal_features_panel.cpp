/*
 * Fills the stat rows for one weapon key. A temporary WeaponState is loaded from the key and gives
 * two sets of stats, the current and the fully upgraded ones; each set is turned into texts and
 * bar fills, and row i of the panel takes entry i of both. No stats are kept between calls, so the
 * same call serves a new selection and the refresh after a purchase.
 */
#include "game/menus/arsenal_features_panel.h"

#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "game/data/global_data_handler.h"
#include "game/data/weapon_state.h"
#include "game/menus/stat_formats.h"

namespace game {

namespace {

// Opens the colour tag in front of the slash, so the slash and the upgraded figure share the
// colour; each text below has to close the tag itself.
constexpr const char* kMaxColour = "<color=##ECAF48> /";

// Stops a tween still running on the bar first; otherwise two quick selections would leave two
// tweens writing the same fill.
void tweenFill(engine::ui::Image* bar, float to) {
    if (bar != nullptr) {
        engine::tween::killTweensOf(*bar);
        engine::tween::fillAmount(*bar, to, ArsenalFeaturesPanel::kBarSeconds);
    }
}

}  // namespace

void ArsenalFeaturesPanel::initCells(const std::string& key) {
    WeaponState state(*GlobalDataHandler::Instance());
    state.initWeaponStateWithKey(key);
    // Without a model the panel keeps the name, texts and bars it already shows.
    if (!state.myWeaponModel) {
        return;
    }
    if (engine::ui::Text* name = gunName.get()) {
        name->setText(state.myWeaponModel->gunKey);
    }
    const WeaponStats& now = state.currentWeaponStats;
    const WeaponStats max = state.getMaxUpgradedStats();
    // The order must match arsenalCells and the order in which StatFormats::fills writes its six
    // values.
    const std::string texts[6] = {
        StatFormats::plain(now.damage) + kMaxColour + StatFormats::plain(max.damage) + "</color>",
        StatFormats::plain(now.range) + "m" + kMaxColour + StatFormats::plain(max.range) + "m</color>",
        StatFormats::f1WhenFractional(now.stability) + "%" + kMaxColour + StatFormats::f1(max.stability) +
            "%</color>",
        std::to_string(now.zoomValue) + "x" + kMaxColour + std::to_string(max.zoomValue) + "x</color>",
        std::to_string(now.clipSize) + kMaxColour + std::to_string(max.clipSize) + "</color>",
        StatFormats::f2(now.reloadTime) + "s" + kMaxColour + StatFormats::f2(max.reloadTime) + "s</color>",
    };
    float nowFills[6];
    float maxFills[6];
    StatFormats::fills(now, nowFills);
    StatFormats::fills(max, maxFills);
    // Bounded on both sides: a shorter list fills only its first rows, and cells past the sixth
    // stay untouched.
    for (std::size_t i = 0; i < arsenalCells.size() && i < 6; ++i) {
        ArsenalCell* cell = arsenalCells[i].get();
        if (cell == nullptr) {
            continue;
        }
        if (engine::ui::Text* text = cell->text.get()) {
            text->setText(texts[i]);
        }
        tweenFill(cell->progressBar.get(), nowFills[i]);
        tweenFill(cell->incProgressBar.get(), maxFills[i]);
    }
}

}  // namespace game
