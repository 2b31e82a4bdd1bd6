/*
 * Drives the main menu: which window is open, what stands around it, which popup is on top and how
 * a mission starts. Most button handlers pass a window to updateWindows(), which keeps a short
 * history for the back button, and then call CorrectMenuBackButton() to bring the showcase,
 * carousels and top bar into line with it. That order matters, because the second call reads the
 * current window by name. Each frame the yaw of the displayed rifle and car is recorded, so the
 * next view of them can start at the same angle.
 */
#include "game/menus/main_menu_ui_navigator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/automation/key_input.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/preferences.h"
#include "engine/scene/camera.h"
#include "engine/sdk/browser.h"
#include "engine/sdk/services.h"
#include "game/data/global_data_handler.h"
#include "game/gameplay/gun_visual_upgrader.h"
#include "game/gameplay/sound_manager.h"
#include "game/menus/energy_consumed_ui.h"
#include "game/menus/info_pop_up.h"
#include "game/menus/main_menu_canvas_tutorial_ui.h"
#include "game/menus/menu_objects.h"
#include "game/menus/mission_info_panel.h"
#include "game/menus/mission_recommendations_ui.h"
#include "game/menus/mission_requirements_pop.h"
#include "game/menus/missions_menu_ui.h"
#include "game/menus/new_level_window.h"
#include "game/menus/options_menu_ui.h"
#include "game/menus/selected_button_manager.h"
#include "game/menus/side_mission_info_panel.h"
#include "game/menus/side_mission_ui.h"
#include "game/menus/tutorial_main_menu.h"
#include "game/menus/upgrade_showcase.h"
#include "game/menus/vehicle_showcase_ui_rotator.h"
#include "game/menus/weapons_how_case_ui_rotator.h"
#include "game/progression/daily_reward_user_interface.h"
#include "game/progression/global_game_controller.h"
#include "game/progression/treasure_chest_controller.h"
#include "game/services/ad_rewards.h"
#include "game/services/ads_handler.h"
#include "game/services/game_factory.h"

namespace game {

namespace {

using engine::GameObject;
using menu_objects::isShown;
using menu_objects::setShown;

constexpr const char* kLevelShownKey = "lvl";
constexpr const char* kIntroScene = "IntroScene";
constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kBackKey = "Escape";

// Gives null when no hub is registered, so each caller tests the result before it asks for an ad.
QuorvanePackage::AdsHandler* ads() {
    QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::registered();
    return hub != nullptr ? hub->AdsHandler() : nullptr;
}

std::string lowered(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII letters.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <class T>
T* componentOf(const engine::Ref<GameObject>& object) {
    return object ? object->getComponent<T>() : nullptr;
}

/// Keeps an object's angles and sets its local yaw.
void setYaw(engine::Transform& transform, float yaw) {
    glm::vec3 angles = transform.localEulerAngles();
    angles.y = yaw;
    transform.setLocalEulerAngles(angles);
}

// Ties a script name to the handler it runs. A null `run` marks the entry that runOperation()
// sends to upgradesWithoutPanel() instead.
struct Operation {
    std::string_view name;
    void (MainMenuUINavigator::*run)();
};

void upgradesWithoutPanel(MainMenuUINavigator& navigator) {
    navigator.weaponUpgradesButtonPressed();
}

const std::array<Operation, 15>& operations() {
    // The array size must follow the list. An extra entry would not compile, but a missing one
    // would leave a blank entry at the end whose empty name matches an empty request.
    static const std::array<Operation, 15> table{{
        {"playButtonPressed", &MainMenuUINavigator::playButtonPressed},
        {"missionsButtonPressed", &MainMenuUINavigator::missionsButtonPressed},
        {"weaponButtonPressed", &MainMenuUINavigator::weaponButtonPressed},
        {"weaponUpgradesButtonPressed", nullptr},
        {"arsenalButtonPressed", &MainMenuUINavigator::arsenalButtonPressed},
        {"vehiclesButtonPressed", &MainMenuUINavigator::vehiclesButtonPressed},
        {"garageButtonPressed", &MainMenuUINavigator::garageButtonPressed},
        {"repairButtonPressed", &MainMenuUINavigator::repairButtonPressed},
        {"optionsButtonPressed", &MainMenuUINavigator::optionsButtonPressed},
        {"FreeMoneyPressed", &MainMenuUINavigator::FreeMoneyPressed},
        {"earnGoldButtonPressed", &MainMenuUINavigator::earnGoldButtonPressed},
        {"MoreGamesButtonPressed", &MainMenuUINavigator::MoreGamesButtonPressed},
        {"quitButtonPressed", &MainMenuUINavigator::quitButtonPressed},
        {"topBarBackButtonPressed", &MainMenuUINavigator::topBarBackButtonPressed},
        {"startButtonPressed", &MainMenuUINavigator::startButtonPressed},
    }};
    return table;
}

}  // namespace

// Scene start ---------------------------------------------------------------------------------------

void MainMenuUINavigator::awake() {
    // The shop screens ask their questions through the navigator of the menu that is loaded.
    ConfirmPrompt::install([]() -> ConfirmPrompt* { return MainMenuUINavigator::Instance(); });
    if (!mainCamObj) {
        mainCamObj = engine::Engine::current().findWithTag("MainCamera");
    }
    if (auto* camera = componentOf<engine::scene::Camera>(mainCamObj)) {
        // Read before any window changes the camera, so cameraForWindow() can return to the
        // scene's own field of view after a close-up.
        defaultFov = camera->fieldOfView;
    }
    const engine::Ref<MainMenuUINavigator> self(this);
    if (engine::ui::Button* no = noButton.get()) {
        // A first handler for the no button. showConfirmPopup() clears it and puts in one that
        // runs the question's own action and also hides the window.
        no->onClick.add([self] {
            if (self) {
                self->noButtonAct();
            }
        });
    }
}

void MainMenuUINavigator::start() {
    engine::Engine& engine = engine::Engine::current();
    if (!wpRotator) {
        wpRotator = engine.findObjectOfType<WeaponsHowCaseUIRotator>(true);
    }
    if (!vhRotator) {
        vhRotator = engine.findObjectOfType<VehicleShowcaseUIRotator>(true);
    }
    // Whatever the scene left switched on is hidden first. Only then does updateWindows() open the
    // title menu, which becomes the first entry of the window history.
    for (const engine::Ref<GameObject>* window :
         {&statusMenu, &statusUpgrades, &arsenalMenu, &missionsMenu, &sideMissionsMenu, &vehiclesMenu,
          &vehiclesMenuGarage, &vehiclesMenuRepair, &missionLoadingScreen}) {
        setShown(*window, false);
    }
    updateWindows(mainMenu.get());
    GlobalGameController* controller = GlobalGameController::Instance();
    // A one-time request to come back to the missions window. The flag is cleared before use so
    // that the next load starts on the title menu. As the title menu is already open by now, it
    // becomes the previous window and the back button has somewhere to go.
    if (controller->openToMainMenu) {
        controller->openToMainMenu = false;
        missionsButtonPressed();
    }
    checkAndShowOrSetLevelUp();
    if (isCurrent(kMainMenu)) {
        TopBarBackStatus(false);
        setShown(rain, true);
        setShown(cameraBloom, true);
        showInterstitial();
    } else {
        const auto* tutorial = MainMenuCanvasTutorialUI::instance.get();
        // While menu tutorials are still to be done the missions window offers no way back; any
        // other window opened here does.
        TopBarBackStatus(!(isCurrent(kMissionsMenu) && tutorial != nullptr && !tutorial->AreTutorialsDone()));
    }

    const engine::Ref<MainMenuUINavigator> self(this);
    if (auto* chest = TreasureChest::TreasureChestController::Instance()) {
        // The returned subscription is kept because onDestroy() needs it to remove exactly this
        // handler.
        m_chestSubscription =
            chest->onCrownChestTapped.add([self](const TreasureChest::TreasureStatus& status) {
                if (self) {
                    self->chestTapped(status);
                }
            });
    }
    if (MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get()) {
        // The missions screen's back button appears as soon as the last menu tutorial is done.
        m_tutorialSubscription = tutorial->onTutorialFinished.add([self] {
            if (self && self->isCurrent(kMissionsMenu)) {
                self->CorrectMenuBackButton();
            }
        });
    }
    // This signal belongs to the class, not to one window object, so it can outlast this menu.
    // Without the removal in onDestroy(), every reload of the menu would add another handler, and
    // one claim would play the sound and count the task several times.
    m_rewardSubscription = DailyRewardUserInterface::onRewardClaimed.add([](const RewardMetaAttribute&) {
        SoundManager* sounds = SoundManager::Instance();
        sounds->PlaySfxRaw(sounds->moneySound);
        if (auto* chest = TreasureChest::TreasureChestController::Instance()) {
            chest->AddTaskCompletion();
        }
    });
}

void MainMenuUINavigator::onDestroy() {
    // The sources are looked up again instead of being kept from start(), since the chest or the
    // tutorial overlay may already be gone when the menu is destroyed.
    if (auto* chest = TreasureChest::TreasureChestController::Instance()) {
        chest->onCrownChestTapped.remove(m_chestSubscription);
    }
    DailyRewardUserInterface::onRewardClaimed.remove(m_rewardSubscription);
    if (MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get()) {
        tutorial->onTutorialFinished.remove(m_tutorialSubscription);
    }
}

void MainMenuUINavigator::update() {
    // Runs before the back key is handled, so the angle of the model on display is saved before a
    // window change copies it to another model.
    rememberShowcaseYaw();
    if (engine::automation::KeyInput::getKeyDown(kBackKey)) {
        backKeyPressed();
    }
    // The chest belongs to the title menu; every other window and every popup hides it.
    if (auto* chest = TreasureChest::TreasureChestController::Instance()) {
        chest->ShowHideView(isCurrent(kMainMenu) && topPopup() == nullptr);
    }
}

// Windows -------------------------------------------------------------------------------------------

GameObject* MainMenuUINavigator::windowNamed(std::string_view name) const {
    // The mission loading screen is not in this list, so it cannot be found by name. If two
    // windows share a name, the earlier one is returned.
    for (const engine::Ref<GameObject>* window :
         {&mainMenu, &statusMenu, &statusUpgrades, &arsenalMenu, &missionsMenu, &sideMissionsMenu,
          &vehiclesMenu, &vehiclesMenuGarage, &vehiclesMenuRepair}) {
        if (*window && (*window)->name() == name) {
            return window->get();
        }
    }
    return nullptr;
}

bool MainMenuUINavigator::hasWindow(std::string_view name) const {
    return windowNamed(name) != nullptr;
}

bool MainMenuUINavigator::isCurrent(std::string_view name) const {
    // Windows are told apart by their object's name, so renaming one in the scene without changing
    // its constant breaks every test that uses it.
    return currentActiveWindow && currentActiveWindow->name() == name;
}

std::string MainMenuUINavigator::currentWindowName() const {
    return currentActiveWindow ? currentActiveWindow->name() : std::string();
}

void MainMenuUINavigator::setWindowShown(GameObject* window, bool shown) {
    setShown(window, shown);
}

// Moves to another window and keeps up to two earlier ones. Going from A to B to C leaves B as
// previous and A as the one before it. Going back to B makes A the previous window and empties the
// older slot. A null window changes nothing, not even `clickedBack`.
void MainMenuUINavigator::updateWindows(GameObject* next) {
    if (next == nullptr) {
        return;
    }
    if (!clickedBack) {
        if (GameObject* previous = previousActiveWindow.get()) {
            pPreviousActiveWindow = previous;
            setWindowShown(previous, false);
        }
        if (GameObject* current = currentActiveWindow.get()) {
            previousActiveWindow = current;
            setWindowShown(current, false);
        }
        // Shown only after the other two are hidden. In a move from A to B and on to A again, A is
        // also the previous window and has just been switched off; the reverse order would leave
        // it invisible.
        setWindowShown(next, true);
        currentActiveWindow = next;
    } else {
        // On the way back the window being left has already been hidden by
        // topBarBackButtonPressed(), so only the history moves here.
        if (previousActiveWindow) {
            currentActiveWindow = next;
        }
        if (GameObject* older = pPreviousActiveWindow.get()) {
            previousActiveWindow = older;
            setWindowShown(older, false);
        }
        pPreviousActiveWindow = nullptr;
        setWindowShown(currentActiveWindow.get(), true);
    }
    const std::string name = currentWindowName();
    // The camera is changed only in the intro and main menu scenes; in any other scene it keeps
    // its own settings.
    if (!IsInGame()) {
        cameraForWindow(name);
    }
    const auto* tutorial = MainMenuCanvasTutorialUI::instance.get();
    const bool tutorialsPending = tutorial != nullptr && !tutorial->AreTutorialsDone();
    TopBarBackStatus(name != kMainMenu && !(name == kMissionsMenu && tutorialsPending));
    clickedBack = false;
}

void MainMenuUINavigator::cameraForWindow(const std::string& name) {
    auto* camera = componentOf<engine::scene::Camera>(mainCamObj);
    engine::Component* idle = mainCamPanoramic.get();
    // The garage is not among the close-ups, so it keeps the default field of view although it
    // shows a car.
    const bool closeUp = name == kVehiclesMenu || name == kStatusMenu || name == kStatusUpgrades ||
                         name == kArsenalMenu || name == kVehiclesMenuRepair;
    if (camera != nullptr) {
        camera->fieldOfView = closeUp ? kShowcaseFov : defaultFov;
    }
    if (idle != nullptr) {
        // Among the named windows this leaves the panoramic motion running only for the title menu
        // and the garage.
        idle->setEnabled(!closeUp && name != kMissionsMenu && name != kSideMissionsMenu);
    }
}

void MainMenuUINavigator::TopBarBackStatus(bool state) {
    setShown(topbarGC, state);
    setShown(topBarDivider1, state);
    setShown(topbarDivider2, state);
}

bool MainMenuUINavigator::IsInGame() {
    // Every scene other than the intro and the main menu counts as in game, so a new menu scene
    // would have to be added here.
    const std::string& scene = engine::Engine::current().activeScene().name();
    return scene != kIntroScene && scene != kMainMenuScene;
}

void MainMenuUINavigator::topBarBackButtonPressed() {
    // The title menu is the root: there is nothing behind it, and the back key asks about quitting
    // there instead.
    if (isCurrent(kMainMenu) || !currentActiveWindow) {
        return;
    }
    clickedBack = true;
    setWindowShown(currentActiveWindow.get(), false);
    // Both calls must come before updateWindows(). They test the current window's name, and at
    // this point it is still the window being left.
    ShowEquippedWeapon(false);
    ShowEquippedVehicle(false);
    if (previousActiveWindow) {
        // Two windows ignore the history. The status window always leads to the title menu, and
        // the missions window leads to the status window, or to the title menu if the scene has no
        // status window.
        if (isCurrent(kStatusMenu)) {
            updateWindows(mainMenu.get());
        } else if (isCurrent(kMissionsMenu)) {
            showInterstitial();
            updateWindows(statusMenu ? statusMenu.get() : mainMenu.get());
        } else {
            updateWindows(previousActiveWindow.get());
        }
    } else {
        // Without a previous window the step back is undone: the flag is reset, so that the next
        // forward move is not taken for a return, and the window hidden above is shown again.
        clickedBack = false;
        setWindowShown(currentActiveWindow.get(), true);
    }
    CorrectMenuBackButton();
}

void MainMenuUINavigator::CorrectMenuBackButton() {
    const bool title = isCurrent(kMainMenu);
    setShown(rain, title);
    setShown(cameraBloom, title);
    // For the title menu the bar stays as updateWindows() left it, which is hidden.
    if (!title) {
        TopBarBackStatus(true);
    }
    // The arsenal and the garage show their carousels alone: neither the equipped rifle nor the car
    // stands in front of them.
    if (isCurrent(kArsenalMenu) || isCurrent(kVehiclesMenuGarage)) {
        ShowEquippedWeapon(false);
        ShowEquippedVehicle(false);
    } else {
        // The order decides what is seen. The car call comes second and hides the rifle, so for a
        // moment the car is on display; the status window's block below calls for the rifle again
        // and swaps them back.
        ShowEquippedWeapon(true);
        ShowEquippedVehicle(true);
    }
    if (isCurrent(kArsenalMenu)) {
        // The two flags tell rememberShowcaseYaw() which rifle to read. They change only when the
        // arsenal or the status window opens, so in other windows the last choice stays in force.
        statusActive = false;
        arsenalActive = true;
        if (WeaponsHowCaseUIRotator* rotator = wpRotator.get()) {
            rotator->GetSetArsenalLastWeaponName();
            activeWArsenal = rotator->activeWArsenal;
        }
        if (engine::Transform* rifle = activeWArsenal.get()) {
            // Turns the arsenal rifle to the last recorded yaw. If the player left the status
            // rifle at 140 degrees, this one also starts at 140.
            SetWeaponRot(*rifle);
        }
    }
    if (isCurrent(kVehiclesMenuGarage)) {
        vehicleMenuActive = false;
        garageActive = true;
        if (VehicleShowcaseUIRotator* rotator = vhRotator.get()) {
            // The car is looked up by name under the carousel and may not be there, which is why
            // the pointer is tested before it is turned.
            activeVGarage = rotator->transform().find(rotator->GetSetGarageLastVehicleName());
        }
        if (engine::Transform* car = activeVGarage.get()) {
            SetVehicleRot(*car);
        }
    }
    if (isCurrent(kStatusMenu)) {
        ShowEquippedWeapon(true);
        // From here the yaw is read from the equipped rifle again. It is set from the recorded
        // value below, so the angle reached in the arsenal carries over.
        alreadySetted = false;
        statusActive = true;
        arsenalActive = false;
        if (engine::Transform* rifle = activeWStatus.get()) {
            SetWeaponRot(*rifle);
        }
    }
    if (isCurrent(kVehiclesMenu)) {
        ShowEquippedVehicle(true);
        if (engine::Transform* car = activeVehicle.get()) {
            SetVehicleRot(*car);
        }
        vehicleMenuActive = true;
        garageActive = false;
    }
    // The upgrade and repair windows count as showcase windows too, so the parts they stand on are
    // not switched off below.
    const bool showcaseWindow = isCurrent(kStatusMenu) || isCurrent(kArsenalMenu) ||
                                isCurrent(kStatusUpgrades) || isCurrent(kVehiclesMenu) ||
                                isCurrent(kVehiclesMenuGarage) || isCurrent(kVehiclesMenuRepair);
    if (!showcaseWindow) {
        // The showcase stands where the other windows draw their own content.
        for (const engine::Ref<GameObject>* part :
             {&statusLight, &statusBackground, &statusWeapons, &statusVehicles}) {
            setShown(*part, false);
        }
    }
    const auto* tutorial = MainMenuCanvasTutorialUI::instance.get();
    // Takes back the TopBarBackStatus(true) made near the top, so it must stay after it. When the
    // last tutorial ends, the handler from start() runs this method again and the bar remains.
    if (isCurrent(kMissionsMenu) && tutorial != nullptr && !tutorial->AreTutorialsDone()) {
        TopBarBackStatus(false);
    }
    showCarousels();
    if (UpgradeShowcase* showcase = UpgradeShowcase::Instance()) {
        // The showcase camera is set up only for the upgrade window. All other windows reset it,
        // so no route out of that window can leave its camera settings behind.
        if (isCurrent(kStatusUpgrades)) {
            showcase->EnteringThisMenu();
        } else {
            showcase->ResetCameraSettings();
        }
    }
}

void MainMenuUINavigator::showCarousels() {
    const auto stage = [](engine::Component* carousel) -> GameObject* {
        if (carousel == nullptr) {
            return nullptr;
        }
        // A carousel is switched through its parent, so everything placed beside it goes with it.
        // One without a parent is switched by itself.
        engine::Transform* holder = carousel->transform().parent();
        return holder != nullptr ? &holder->gameObject() : &carousel->gameObject();
    };
    if (GameObject* arsenal = stage(wpRotator.get())) {
        arsenal->setActive(isCurrent(kArsenalMenu));
    }
    if (GameObject* garage = stage(vhRotator.get())) {
        garage->setActive(isCurrent(kVehiclesMenuGarage));
    }
}

// Showcase ------------------------------------------------------------------------------------------

void MainMenuUINavigator::ShowEquippedWeapon(bool activate) {
    // Outside these four windows the stage is left alone and only the choice of equipped models is
    // refreshed.
    if (isCurrent(kStatusMenu) || isCurrent(kArsenalMenu) || isCurrent(kVehiclesMenu) ||
        isCurrent(kVehiclesMenuGarage)) {
        setShown(rain, false);
        setShown(cameraBloom, false);
        if (activate) {
            setShown(statusVehicles, false);
        }
        // The light and the background are shared with the car, so whichever of the two methods is
        // called last decides whether they are on.
        setShown(statusLight, activate);
        setShown(statusBackground, activate);
        setShown(statusWeapons, activate);
    }
    DeactivateUnused();
}

void MainMenuUINavigator::ShowEquippedVehicle(bool activate) {
    if (isCurrent(kStatusMenu) || isCurrent(kArsenalMenu) || isCurrent(kVehiclesMenu) ||
        isCurrent(kVehiclesMenuGarage)) {
        // Showing the car hides the rifles, but hiding the car does not bring the rifles back; the
        // caller has to ask for them.
        if (activate) {
            setShown(statusWeapons, false);
        }
        setShown(statusBackground, activate);
        setShown(statusLight, activate);
        setShown(statusVehicles, activate);
    }
    DeactivateUnused();
}

void MainMenuUINavigator::DeactivateUnused() {
    const GlobalGameController* controller = GlobalGameController::registered();
    if (controller == nullptr) {
        return;
    }
    if (GameObject* rifles = statusWeapons.get()) {
        for (const auto& child : rifles->children()) {
            // The child's name must equal the equipped key exactly. If none matches, all rifles
            // are hidden and `activeWStatus` keeps its earlier value.
            const bool equipped = child->name() == controller->equippedWeaponKey;
            child->setActive(equipped);
            if (!equipped) {
                continue;
            }
            if (auto* upgrader = child->getComponentInChildren<GunVisualUpgrader>(true);
                upgrader != nullptr && controller->equippedWeaponState) {
                // The upgrades are applied again on each pass, so a part bought in another window
                // shows as soon as the rifle is back on display.
                upgrader->updateGunWithUpgrades(controller->equippedWeaponState->myUpgradeStatus);
            }
            engine::Transform* part = child->transform().find("player_weapon");
            // The inner part is the one turned and read for its yaw; a rifle without such a part
            // is turned as a whole.
            activeWStatus = part != nullptr ? part : &child->transform();
        }
    }
    if (GameObject* cars = statusVehicles.get()) {
        for (const auto& child : cars->children()) {
            // Only the object's name is lowered, so the key itself must be lower case: a child
            // named "Sedan" matches the key "sedan" but not "Sedan".
            const bool equipped = lowered(child->name()) == controller->equippedCarKey;
            child->setActive(equipped);
            if (equipped) {
                activeVehicle = &child->transform();
            }
        }
    }
}

void MainMenuUINavigator::rememberShowcaseYaw() {
    if (statusActive && activeWStatus) {
        globalYRotWeapon = activeWStatus->localEulerAngles().y;
    } else if (arsenalActive && wpRotator && wpRotator->activeWArsenal) {
        // The carousel can change its rifle while the arsenal is open, so its current one is taken
        // again each frame before the angle is read.
        activeWArsenal = wpRotator->activeWArsenal;
        globalYRotWeapon = activeWArsenal->localEulerAngles().y;
    }
    if (vehicleMenuActive && activeVehicle) {
        globalYrotVehicle = activeVehicle->localEulerAngles().y;
    } else if (garageActive && activeVGarage) {
        globalYrotVehicle = activeVGarage->localEulerAngles().y;
    }
}

void MainMenuUINavigator::SetWeaponRot(engine::Transform& objToRotate) const {
    setYaw(objToRotate, globalYRotWeapon);
}

void MainMenuUINavigator::SetVehicleRot(engine::Transform& objToRotate) const {
    setYaw(objToRotate, globalYrotVehicle);
}

void MainMenuUINavigator::checkAndShowOrSetLevelUp() {
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    const int level = GlobalGameController::Instance()->getCurrentLevel();
    // On the first run the level is only stored, so a player is not congratulated on a level that
    // was there from the start.
    if (!preferences.hasKey(kLevelShownKey)) {
        preferences.setInt(kLevelShownKey, level);
        return;
    }
    // With 3 stored and a current level of 5 the popup appears once and 5 is stored, so a jump
    // over several levels gives a single popup.
    if (preferences.getInt(kLevelShownKey, 1) < level) {
        setShown(lvlupPop, true);
        preferences.setInt(kLevelShownKey, level);
    }
}

// Buttons -------------------------------------------------------------------------------------------

void MainMenuUINavigator::playButtonPressed() {
    TutorialMainMenu* gate = TutorialMainMenu::Instance();
    if (gate != nullptr) {
        setShown(gate->m1, false);
    }
    const auto* tutorial = MainMenuCanvasTutorialUI::instance.get();
    // The checks run from most to least urgent: an unfinished tutorial level is loaded directly,
    // pending menu tutorials lead to the missions window, and only then does play open the status
    // window. A scene without a status window falls back to the missions.
    if (gate != nullptr && !gate->tutMissionsDone()) {
        gate->LoadRequiredTutorialLevel();
    } else if (tutorial != nullptr && !tutorial->AreTutorialsDone()) {
        missionsButtonPressed();
    } else if (statusMenu) {
        weaponButtonPressed();
    } else {
        missionsButtonPressed();
    }
}

void MainMenuUINavigator::missionsButtonPressed() {
    showInterstitial();
    updateWindows(missionsMenu.get());
    CorrectMenuBackButton();
    if (SelectedButtonManager* selection = SelectedButtonManager::Instance()) {
        selection->ManualUpdate();
    }
}

void MainMenuUINavigator::weaponButtonPressed() {
    updateWindows(statusMenu.get());
    CorrectMenuBackButton();
}

void MainMenuUINavigator::weaponUpgradesButtonPressed() {
    weaponUpgradesButtonPressed(false);
}

void MainMenuUINavigator::weaponUpgradesButtonPressed(bool) {
    if (!statusUpgrades) {
        return;
    }
    showInterstitial();
    // The stage is switched on by hand because ShowEquippedWeapon() does not touch it for the
    // upgrade window.
    setShown(statusLight, true);
    setShown(statusBackground, true);
    setShown(statusWeapons, true);
    updateWindows(statusUpgrades.get());
    CorrectMenuBackButton();
}

void MainMenuUINavigator::arsenalButtonPressed() {
    // Tested before the ad, so a scene without an arsenal does not show one for a button that
    // opens nothing.
    if (!arsenalMenu) {
        return;
    }
    showInterstitial();
    updateWindows(arsenalMenu.get());
    CorrectMenuBackButton();
}

void MainMenuUINavigator::vehiclesButtonPressed() {
    updateWindows(vehiclesMenu.get());
    CorrectMenuBackButton();
}

void MainMenuUINavigator::garageButtonPressed() {
    if (!vehiclesMenuGarage) {
        return;
    }
    updateWindows(vehiclesMenuGarage.get());
    CorrectMenuBackButton();
}

void MainMenuUINavigator::repairButtonPressed() {
    if (!vehiclesMenuRepair) {
        return;
    }
    updateWindows(vehiclesMenuRepair.get());
    CorrectMenuBackButton();
}

void MainMenuUINavigator::optionsButtonPressed() {
    if (auto* options = componentOf<OptionsMenuUI>(optionsPop)) {
        options->optionsButtonPressed();
    }
}

void MainMenuUINavigator::showRewardedFor(int money, int gold) {
    QuorvanePackage::AdsHandler* handler = ads();
    InfoPopUp* popup = infoPop.get();
    if (handler == nullptr || !handler->IsRewardedVideoAvailable()) {
        if (popup != nullptr) {
            popup->initWithMessage("SORRY", "No Ads Available", {});
        }
        return;
    }
    // The callback captures only the two amounts and fetches the controller when it runs, so the
    // reward does not depend on this menu still being loaded.
    handler->ShowRewardedVideo([money, gold](bool earned) {
        if (!earned) {
            return;
        }
        GlobalGameController* controller = GlobalGameController::Instance();
        // A zero amount means that currency is not part of this reward, and its setter is not
        // called.
        if (money != 0) {
            controller->setMoney(money);
        }
        if (gold != 0) {
            controller->setGold(gold);
        }
    });
}

void MainMenuUINavigator::FreeMoneyPressed() {
    showRewardedFor(100, 0);
}

void MainMenuUINavigator::earnGoldButtonPressed() {
    showRewardedFor(0, 1);
}

void MainMenuUINavigator::MoreGamesButtonPressed() {
    const std::string page = engine::sdk::Services::settings().link("publisherPage");
    if (!page.empty()) {
        engine::sdk::Services::browser().open(page);
    }
}

void MainMenuUINavigator::quitButtonPressed() {
    showConfirmPopup("LEAVE THE GAME?", [] { engine::Engine::current().requestQuit(); });
}

void MainMenuUINavigator::showConfirmPopup(const std::string& popupText,
                                           std::function<void()> yesButtonAction,
                                           std::function<void()> noButtonAction) {
    setShown(confirmWindow, true);
    const engine::Ref<MainMenuUINavigator> self(this);
    if (engine::ui::Button* yes = yesButton.get()) {
        // Earlier handlers are removed first; otherwise the yes of this question would also carry
        // out the action of the one before.
        yes->onClick.clear();
        yes->onClick.add([self, action = std::move(yesButtonAction)] {
            if (self) {
                // The window closes before the action runs, so an action that opens it again for a
                // further question is not undone.
                self->hideConfirmWindow();
            }
            if (action) {
                action();
            }
        });
    }
    if (engine::ui::Button* no = noButton.get()) {
        no->onClick.clear();
        no->onClick.add([self, action = std::move(noButtonAction)] {
            // The action comes first here, the reverse of the yes button, and the window closes
            // after it. An empty action simply closes the window.
            if (action) {
                action();
            }
            if (self) {
                self->hideConfirmWindow();
            }
        });
    }
    menu_objects::setText(confirmWindowText, popupText);
}

void MainMenuUINavigator::hideConfirmWindow() {
    setShown(confirmWindow, false);
}

void MainMenuUINavigator::noButtonAct() {
    hideConfirmWindow();
}

void MainMenuUINavigator::showInterstitial() const {
    if (QuorvanePackage::AdsHandler* handler = ads();
        handler != nullptr && handler->IsInterstitialAvailable()) {
        handler->ShowInterstitial();
    }
}

// Starting a mission ------------------------------------------------------------------------------

void MainMenuUINavigator::startButtonPressed() {
    showInterstitial();
    GlobalGameController* controller = GlobalGameController::Instance();
    if (!controller->isLevelStartable()) {
        setShown(energyPop, true);
        return;
    }
    const LevelTypeEnum type = controller->selectedLevel->LevelInfo().levelType;
    const MissionRecommendationsUI* panel = nullptr;
    if (MissionsMenuUI* missions = componentOf<MissionsMenuUI>(missionsMenu)) {
        // A player-made mission is shown in the main missions' panel whatever its type.
        const bool custom = controller->selectedLevel->LevelInfo().regionNumber < 0;
        if ((type == LevelTypeEnum::MainMissions || custom) && missions->missionInfoPanel) {
            panel = missions->missionInfoPanel->missionRecommendationsUi.get();
        } else if (type == LevelTypeEnum::SideMissions && missions->sideMissionUi &&
                   missions->sideMissionUi->sideMissionInfoPanel) {
            panel = missions->sideMissionUi->sideMissionInfoPanel->recommendationsUi.get();
        }
    }
    // With no panel there is nothing to check the requirements against, so the mission does not
    // start.
    if (panel == nullptr) {
        return;
    }
    if (panel->areRequirementsMet()) {
        launchSelectedMission(false);
        return;
    }
    QuorvanePackage::AdsHandler* handler = ads();
    const auto* tutorial = MainMenuCanvasTutorialUI::instance.get();
    auto* requirements = componentOf<MissionRequirementsPop>(missionReqPop);
    // Used only within this call, so it can hold a plain pointer. The popup's callbacks run later
    // and use checked references instead.
    auto openRequirements = [requirements, controller] {
        if (requirements != nullptr && controller->equippedWeaponState) {
            requirements->initYourCells(*controller->selectedLevel, *controller->equippedWeaponState);
            requirements->show();
        }
    };
    InfoPopUp* popup = infoPop.get();
    // The one-time pass needs all of these: a rewarded ad ready, a popup to ask with, a level that
    // is not a tutorial, and the challenging-mission tutorial finished. If one is missing, the
    // requirements window opens directly.
    if (handler != nullptr && popup != nullptr && handler->IsRewardedVideoAvailable() &&
        !controller->selectedLevel->LevelInfo().isTutorialLevel && tutorial != nullptr &&
        tutorial->challengingMissionInfoPanelTutorial &&
        tutorial->challengingMissionInfoPanelTutorial->IsTutorialDone()) {
        const engine::Ref<MainMenuUINavigator> self(this);
        const engine::Ref<MissionRequirementsPop> pop(requirements);
        popup->initWithMessage(
            "1 Time Pass",
            "We Recommend you upgrade,but i can let you continue this one time but you have to watch an Ad",
            [self, handler] {
                handler->ShowRewardedVideo([self](bool earned) {
                    // The mission starts only if the ad was watched to its reward and the menu
                    // still exists by then.
                    if (earned && self) {
                        self->launchSelectedMission(false);
                    }
                });
            },
            [pop, controller] {
                if (MissionRequirementsPop* requirementsPop = pop.get();
                    requirementsPop != nullptr && controller->equippedWeaponState) {
                    requirementsPop->initYourCells(*controller->selectedLevel,
                                                   *controller->equippedWeaponState);
                    requirementsPop->show();
                }
            });
        return;
    }
    openRequirements();
}

void MainMenuUINavigator::startButtonPressedFromRecPop() {
    // Starts the mission without looking at the requirements again, and with the start sound that
    // the normal start button leaves out.
    launchSelectedMission(true);
}

void MainMenuUINavigator::launchSelectedMission(bool playStartSound) {
    GlobalGameController* controller = GlobalGameController::Instance();
    if (!controller->selectedLevel) {
        return;
    }
    // The cost is passed as a negative change: a mission that needs 5 energy gives -5, and one
    // without an energy requirement gives 0.
    controller->changeEnergy(-controller->selectedLevel->Requirements().reqEnergy.value_or(0));
    if (playStartSound) {
        SoundManager* sounds = SoundManager::Instance();
        sounds->PlaySfx(sounds->afterStartMenu);
    }
    setShown(topBar, false);
    // The loading screen goes up as an ordinary window before the level is loaded. While it is
    // shown, backKeyPressed() ignores the key, so the start cannot be backed out of.
    updateWindows(missionLoadingScreen.get());
    controller->LoadCurrentlySelectedLevel();
}

// The treasure chest --------------------------------------------------------------------------------

void MainMenuUINavigator::chestTapped(const TreasureChest::TreasureStatus& status) {
    // Each step pays one gold bar more than the one before.
    const int gold = kChestGoldPerStep * (status.CurrentRewardNumber + 1);
    GlobalGameController::Instance()->setGold(gold);
    SoundManager* sounds = SoundManager::Instance();
    sounds->PlaySfxRaw(sounds->moneySound);
    if (InfoPopUp* popup = infoPop.get()) {
        popup->initWithMessage(
            "TREASURE!", fmt::format("The chest held {} Gold {}.", gold, gold == 1 ? "Bar" : "Bars"), {});
    }
}

// Keys and scripts ------------------------------------------------------------------------------------

bool MainMenuUINavigator::hasOperation(std::string_view operation) {
    const auto& table = operations();
    return std::any_of(table.begin(), table.end(), [&](const Operation& o) { return o.name == operation; });
}

bool MainMenuUINavigator::runOperation(std::string_view operation) {
    for (const Operation& o : operations()) {
        if (o.name != operation) {
            continue;
        }
        if (o.run == nullptr) {
            upgradesWithoutPanel(*this);
        } else {
            (this->*o.run)();
        }
        // True means that the name was known, not that the button had an effect: a handler may
        // still return early.
        return true;
    }
    return false;
}

GameObject* MainMenuUINavigator::topPopup() const {
    // The message popup is tested first because it can be opened over the others, so it must also
    // be the first to close.
    if (infoPop && infoPop->gameObject().activeInHierarchy()) {
        return &infoPop->gameObject();
    }
    // The order is the closing order. With the confirm window and the options both open, the first
    // back key answers the question and the second closes the options.
    for (const engine::Ref<GameObject>* popup :
         {&confirmWindow, &missionReqPop, &energyPop, &lvlupPop, &optionsPop, &dailyRewardPop}) {
        if (!isShown(*popup)) {
            continue;
        }
        // Compares the address of the member itself, so the extra test applies to this one entry
        // only.
        if (popup == &dailyRewardPop) {
            // The daily-reward window counts only while it offers or has just paid a reward.
            auto* rewards = (*popup)->getComponentInChildren<DailyRewardUserInterface>(true);
            if (rewards == nullptr || !rewards->isOffering()) {
                continue;
            }
        }
        return popup->get();
    }
    return nullptr;
}

std::string MainMenuUINavigator::topPopupName() const {
    GameObject* popup = topPopup();
    return popup != nullptr ? popup->name() : std::string();
}

void MainMenuUINavigator::closePopup(GameObject& popup) {
    if (auto* info = popup.getComponent<InfoPopUp>()) {
        // A popup with one button answers OK; with two, no.
        if (info->noButton && info->noButton->gameObject().activeSelf()) {
            info->CancelPressed();
        } else {
            info->OkPressed();
        }
    } else if (&popup == confirmWindow.get()) {
        if (engine::ui::Button* no = noButton.get()) {
            // A real click is sent so that the no action given to showConfirmPopup() runs too;
            // hiding the window alone would skip it.
            no->click();
        } else {
            hideConfirmWindow();
        }
    } else if (auto* requirements = popup.getComponent<MissionRequirementsPop>()) {
        requirements->cancelButtonPressed();
    } else if (auto* energy = popup.getComponent<EnergyConsumedUI>()) {
        energy->backButtonPressed();
    } else if (auto* levelUp = popup.getComponent<NewLevelWindow>()) {
        levelUp->okButtonPressed();
    } else if (auto* options = popup.getComponent<OptionsMenuUI>()) {
        options->hide();
    } else if (auto* rewards = popup.getComponentInChildren<DailyRewardUserInterface>(true)) {
        rewards->leave();
    }
}

void MainMenuUINavigator::backKeyPressed() {
    if (isShown(missionLoadingScreen)) {
        return;
    }
    // A popup takes the key before any window does. On the title menu this makes the key a toggle:
    // the first press asks about quitting, the next one answers no.
    if (GameObject* popup = topPopup()) {
        closePopup(*popup);
        return;
    }
    if (isCurrent(kMainMenu)) {
        quitButtonPressed();
        return;
    }
    // The key does what the back button does, and nothing while the button is hidden.
    if (topbarGC && !topbarGC->activeSelf()) {
        return;
    }
    // Side missions are closed by the missions menu itself. If that component is absent, the
    // normal step back below is used.
    if (isCurrent(kSideMissionsMenu)) {
        if (auto* missions = componentOf<MissionsMenuUI>(missionsMenu)) {
            missions->SideMissionsClosePressed();
            return;
        }
    }
    topBarBackButtonPressed();
}

}  // namespace game
