/*
 * Turns a press on a weapon button into a selection that the whole arsenal follows. The button's
 * label is the weapon key and its sibling index is the carousel position; ScrollButtonPressed
 * finds both, ChangeSelectedGun drops a repeated key, and selectGun passes the key to the stats
 * panel, the action area, the badges, the frames and the carousel. currentSelectedCellKey is the
 * shared state: Arsenalmenu reads it to know which rifle to buy or equip. After a purchase
 * Arsenalmenu comes back through changeSelectedGun, which refreshes without moving the carousel.
 */
#include "game/menus/arsenal_scroll_panel.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/data/global_data_handler.h"
#include "game/data/weapon_state.h"
#include "game/gameplay/gun_visual_upgrader.h"
#include "game/menus/arsenal_features_panel.h"
#include "game/menus/arsenalmenu.h"
#include "game/menus/show_case_weapon_handler.h"
#include "game/menus/weapons_how_case_ui_rotator.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

// Returns on the first pass of the loop, so only the first Text found counts; a button without one
// gives an empty string.
std::string labelOf(const engine::ui::Button& button) {
    for (const engine::ui::Text* text : button.getComponentsInChildren<engine::ui::Text>(true)) {
        return text->text();
    }
    return "";
}

}  // namespace

void ArsenalScrollPanel::awake() {
    for (ShowCaseWeaponHandler* model :
         engine::Engine::current().findObjectsOfType<ShowCaseWeaponHandler>(true)) {
        // Showcases of another type are left out of the list.
        if (model->theType == ThisType::WEAPON) {
            weapons.emplace_back(model);
        }
    }
    // The click handlers hold Refs and test them, so a click does nothing once the panel or the
    // button is gone. The label is read at the click and not here, so a label set later still
    // selects the right rifle.
    const engine::Ref<ArsenalScrollPanel> self(this);
    for (const auto& weaponButton : weaponButtons) {
        if (engine::ui::Button* button = weaponButton.get()) {
            const engine::Ref<engine::ui::Button> pressed(button);
            button->onClick.add([self, pressed] {
                if (self && pressed) {
                    self->ScrollButtonPressed(labelOf(*pressed));
                }
            });
        }
    }
}

void ArsenalScrollPanel::onEnable() {
    // The arsenal always opens on the first rifle, refreshed whole: the stats, the action area and the
    // carousel are rebuilt even though that rifle is the selected one from the start.
    selectGun(kFirstWeapon, 0);
}

// The first button whose label equals the text wins. The carousel is told of that button even if
// its rifle is already selected, since the check for a repeated key comes later, in
// ChangeSelectedGun.
void ArsenalScrollPanel::ScrollButtonPressed(const std::string& text) {
    // Stays -1 when no label matches, and the selection is then left as it is.
    int number = -1;
    for (std::size_t i = 0; i < weaponButtons.size(); ++i) {
        engine::ui::Button* button = weaponButtons[i].get();
        if (button != nullptr && labelOf(*button) == text) {
            // The button's place among its siblings is its rifle's place in the carousel.
            number = button->transform().siblingIndex();
            if (WeaponsHowCaseUIRotator* carousel = weaponShowCase.get()) {
                carousel->currentB = button;
            }
            break;
        }
    }
    if (number >= 0) {
        ChangeSelectedGun(text, number);
    }
}

void ArsenalScrollPanel::ChangeSelectedGun(const std::string& key, int buttonNumber) {
    if (key == currentSelectedCellKey) {
        return;
    }
    selectGun(key, buttonNumber);
}

// The key is stored before anything else is told, so Arsenalmenu::selectedKey already answers with
// the new rifle during the refresh.
void ArsenalScrollPanel::selectGun(const std::string& key, int buttonNumber) {
    currentSelectedCellKey = key;
    if (ArsenalFeaturesPanel* panel = myFeaturesPanel.get()) {
        panel->initCells(key);
    }
    if (Arsenalmenu* menu = myArsenalMenu.get()) {
        menu->weaponSelectionChanged(key);
    }
    refreshBadges(false);
    // Frame i belongs to carousel position i: with buttonNumber 2 only the third frame is on, and
    // the others are switched off in the same pass.
    for (std::size_t i = 0; i < selectedBoxes.size(); ++i) {
        if (engine::GameObject* box = selectedBoxes[i].get()) {
            box->setActive(static_cast<int>(i) == buttonNumber);
        }
    }
    WeaponsHowCaseUIRotator* carousel = weaponShowCase.get();
    if (carousel == nullptr) {
        return;
    }
    // The carousel gets the new index before activeWArsenal is read; read earlier, it could still
    // point at the model of the previous rifle.
    carousel->gunIndexChanged(buttonNumber);
    carousel->GetSetArsenalLastWeaponName();
    // The upgrader sits on the parent of the shown transform. If any link of this chain is
    // missing, the selection still stands and only the upgrade pieces are not refreshed.
    engine::Transform* shown = carousel->activeWArsenal.get();
    engine::Transform* model = shown != nullptr ? shown->parent() : nullptr;
    GunVisualUpgrader* upgrader =
        model != nullptr ? model->gameObject().getComponent<GunVisualUpgrader>() : nullptr;
    if (upgrader != nullptr) {
        WeaponState state(*GlobalDataHandler::Instance());
        state.initWeaponStateWithKey(key);
        upgrader->updateGunWithUpgrades(state.myUpgradeStatus);
    }
}

// Differs from ChangeSelectedGun by more than its first letter: it has no check for a repeated
// key, because after a purchase the key is the same but the ownership has changed. Frames and
// carousel are left alone.
void ArsenalScrollPanel::changeSelectedGun(const std::string& key) {
    currentSelectedCellKey = key;
    if (ArsenalFeaturesPanel* panel = myFeaturesPanel.get()) {
        panel->initCells(key);
    }
    if (Arsenalmenu* menu = myArsenalMenu.get()) {
        menu->weaponSelectionChanged(key);
    }
    refreshBadges(true);
}

// Only touches badges of owned rifles; the others are neither changed nor hidden. With false, a
// badge gets its owned state but stays shown or hidden as it was.
void ArsenalScrollPanel::refreshBadges(bool showOwnedBadges) {
    const GlobalGameController* controller = GlobalGameController::Instance();
    for (const auto& owned : ownedButtons) {
        OwnedGraphic* badge = owned.get();
        if (badge == nullptr || !controller->isWeaponOwned(badge->key())) {
            continue;
        }
        badge->SetWeaponOwnedState(WeaponOwnedButtonState::Owned);
        if (showOwnedBadges) {
            badge->gameObject().setActive(true);
        }
    }
}

}  // namespace game
