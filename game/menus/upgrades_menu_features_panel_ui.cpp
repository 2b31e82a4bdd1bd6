/*
 * Sets the equipped rifle's stats beside those it would have with one more level on a single part,
 * using one row of cells for both. Enabling the panel writes the current figures and then previews
 * the muzzle. A preview computes upgradedStats, clears the earlier preview from the cells and
 * lights only those the part affects. The current figures change only when initOriginalValues
 * runs, while the differences are worked out from the weapon state at each preview.
 */
#include "game/menus/upgrades_menu_features_panel_ui.h"

#include <cstdlib>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "game/gameplay/gun_visual_upgrader.h"
#include "game/menus/menu_reports.h"
#include "game/menus/stat_formats.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

// These values index cells, texts, deltas and fills alike, so all four must keep this order.
enum Cell { DAMAGE = 0, RANGE = 1, STABILITY = 2, ZOOM = 3, CLIP = 4, RELOAD = 5 };

// Null when nothing is equipped and also when the state has no weapon model, so callers may use
// myWeaponModel after a single null check.
const WeaponState* equippedState() {
    const GlobalGameController* controller = GlobalGameController::Instance();
    const WeaponState* state = controller->equippedWeaponState ? &*controller->equippedWeaponState : nullptr;
    return state != nullptr && state->myWeaponModel ? state : nullptr;
}

void setText(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->setText(value);
    }
}

}  // namespace

void UpgradesMenuFeaturesPanelUI::onEnable() {
    if (const WeaponState* state = equippedState()) {
        setText(nameOfGun.get(), state->myWeaponModel->gunKey);
    }
    initOriginalValues();
    // Opening the panel counts as a preview, so both reports go out each time it is enabled with a
    // rifle equipped.
    ChangeUpgradeValues(Utilities::UpgradeType::Muzzle);
}

void UpgradesMenuFeaturesPanelUI::initOriginalValues() {
    const WeaponState* state = equippedState();
    if (state == nullptr) {
        return;
    }
    const WeaponStats& now = state->currentWeaponStats;
    const std::string texts[6] = {
        StatFormats::plain(now.damage),       StatFormats::plain(now.range) + "m",
        StatFormats::f1(now.stability) + "%", std::to_string(now.zoomValue) + "x",
        std::to_string(now.clipSize),         StatFormats::f2(now.reloadTime) + "s",
    };
    float fills[6];
    StatFormats::fills(now, fills);
    for (std::size_t i = 0; i < cells.size() && i < 6; ++i) {
        UpgradesMenuUICell* cell = cells[i].get();
        if (cell == nullptr) {
            continue;
        }
        setText(cell->original.get(), texts[i]);
        if (engine::ui::Image* bar = cell->originalBar.get()) {
            // A glide left over from an earlier call would go on writing the fill against the new
            // one.
            engine::tween::killTweensOf(*bar);
            engine::tween::fillAmount(*bar, fills[i], tweenDuration);
        }
    }
}

void UpgradesMenuFeaturesPanelUI::ChangeUpgradeValues(Utilities::UpgradeType up) {
    const WeaponState* state = equippedState();
    if (state == nullptr) {
        return;
    }
    // Must be stored before initUpgradedValues runs, which reads upgradedStats instead of taking
    // the stats as an argument.
    upgradedStats = state->getDummyUpgradedStats(up);
    initUpgradedValues(up);
    const std::string part = GunVisualUpgrader::UpgradeName(static_cast<int>(up));
    // The analytics item of the scope is spelt "Scop".
    const std::string item = up == Utilities::UpgradeType::Scope ? "Scop" : part;
    MenuReports::reportEvent("Upgraded", part, state->myWeaponModel->nameOfGun);
    MenuReports::reportUpgradePreview(state->myWeaponModel->nameOfGun, item);
}

void UpgradesMenuFeaturesPanelUI::initUpgradedValues(Utilities::UpgradeType up) {
    const WeaponState* state = equippedState();
    // The previous part's cells are cleared first: going from part 5 to part 4 hides clip size and
    // reload time and leaves only zoom showing.
    for (const auto& ref : cells) {
        if (UpgradesMenuUICell* cell = ref.get()) {
            cell->setUpgradesActive(false);
        }
    }
    if (state == nullptr) {
        return;
    }
    const WeaponStats& now = state->currentWeaponStats;
    const WeaponStats& next = upgradedStats;
    // Each text is next minus current: a clip growing from 5 to 7 gives "2", with no plus sign,
    // and a quicker reload gives a negative difference.
    const std::string deltas[6] = {
        StatFormats::plain(next.damage - now.damage),
        StatFormats::plain(next.range - now.range) + "m",
        StatFormats::f1(next.stability - now.stability) + "%",
        std::to_string(next.zoomValue - now.zoomValue) + "x",
        std::to_string(next.clipSize - now.clipSize),
        StatFormats::f2(next.reloadTime - now.reloadTime) + "s",
    };
    float fills[6];
    // Unlike the texts, the preview bars show the whole next value, not the difference.
    StatFormats::fills(next, fills);
    // The cells each part's next level changes, by part.
    static const std::vector<Cell> kPreviewed[6] = {
        {DAMAGE, RANGE},     {DAMAGE, RELOAD}, {DAMAGE, RANGE, STABILITY},
        {STABILITY, RELOAD}, {ZOOM},           {CLIP, RELOAD},
    };
    const auto part = static_cast<std::size_t>(up);
    // Guards the table lookup; a negative part becomes a huge number in the cast and is turned
    // away here too.
    if (part >= 6) {
        return;
    }
    for (Cell index : kPreviewed[part]) {
        UpgradesMenuUICell* cell = static_cast<std::size_t>(index) < cells.size()
                                       ? cells[static_cast<std::size_t>(index)].get()
                                       : nullptr;
        if (cell == nullptr) {
            continue;
        }
        cell->setUpgradesActive(true);
        setText(cell->upgraded.get(), deltas[index]);
        if (engine::ui::Image* bar = cell->upgradedBar.get()) {
            // Reload time is previewed by three parts, so a quick switch can find the last part's
            // glide still running on this bar.
            engine::tween::killTweensOf(*bar);
            // The scope's bar is set at once; the others glide.
            if (up == Utilities::UpgradeType::Scope) {
                bar->setFillAmount(fills[index]);
            } else {
                engine::tween::fillAmount(*bar, fills[index], tweenDuration);
            }
        }
    }
}

}  // namespace game
