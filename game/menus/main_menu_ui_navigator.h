#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menus/confirm_prompt.h"
#include "game/menus/info_pop_up.h"
#include "game/progression/treasure_status.h"

namespace game {

class VehicleShowcaseUIRotator;
class WeaponsHowCaseUIRotator;

/// The main menu's navigator: which window is current, the one-step history behind the top bar's back
/// button, the camera and the showcase behind each window, the popups the menu opens, the confirm
/// window, and the start of a mission from the missions screen. Windows are scene objects compared by
/// their names. One per main-menu scene.
class MainMenuUINavigator : public engine::ExpiringSingleton<MainMenuUINavigator>, public ConfirmPrompt {
public:
    static constexpr const char* kMainMenu = "Main Menu";
    static constexpr const char* kStatusMenu = "Status Menu";
    static constexpr const char* kStatusUpgrades = "Status Menu - Upgrades";
    static constexpr const char* kArsenalMenu = "Status Menu - Arsenal";
    static constexpr const char* kMissionsMenu = "Missions Menu";
    static constexpr const char* kSideMissionsMenu = "SideMissionsMenu";
    static constexpr const char* kVehiclesMenu = "Vehicles Menu";
    static constexpr const char* kVehiclesMenuGarage = "Vehicles Menu - Garage";
    static constexpr const char* kVehiclesMenuRepair = "Vehicles Menu - Repair";
    /// The field of view of the windows that show a rifle or a car up close.
    static constexpr float kShowcaseFov = 30.0f;
    /// The gold a ready treasure chest pays, per reward step reached (step 0 pays 1).
    static constexpr int kChestGoldPerStep = 1;

    // Windows ------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> statusMenu;
    engine::Ref<engine::GameObject> statusUpgrades;
    engine::Ref<engine::GameObject> arsenalMenu;
    engine::Ref<engine::GameObject> missionsMenu;
    engine::Ref<engine::GameObject> sideMissionsMenu;
    engine::Ref<engine::GameObject> vehiclesMenu;
    engine::Ref<engine::GameObject> vehiclesMenuGarage;
    engine::Ref<engine::GameObject> vehiclesMenuRepair;
    engine::Ref<engine::GameObject> missionLoadingScreen;

    // The confirm popup ----------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> confirmWindow;
    engine::Ref<engine::ui::Button> yesButton;
    engine::Ref<engine::ui::Button> noButton;
    engine::Ref<engine::ui::Text> confirmWindowText;

    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::GameObject> rain;
    engine::Ref<engine::GameObject> cameraBloom;

    // Popups ----------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> optionsPop;
    engine::Ref<engine::GameObject> missionReqPop;
    engine::Ref<engine::GameObject> energyPop;
    engine::Ref<engine::GameObject> lvlupPop;
    engine::Ref<InfoPopUp> infoPop;
    /// The daily-reward window (its claim panel shows while a reward is offered).
    engine::Ref<engine::GameObject> dailyRewardPop;

    // History ---------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> pPreviousActiveWindow;
    engine::Ref<engine::GameObject> previousActiveWindow;
    engine::Ref<engine::GameObject> currentActiveWindow;

    // Showcase --------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> statusLight;
    /// One rifle model per weapon key, each named by its key.
    engine::Ref<engine::GameObject> statusWeapons;
    engine::Ref<engine::GameObject> statusBackground;
    /// One vehicle model per car key, named by the key in any letter case.
    engine::Ref<engine::GameObject> statusVehicles;

    /// The top bar's back button and its dividers.
    engine::Ref<engine::GameObject> topbarGC;
    engine::Ref<engine::GameObject> topBarDivider1;
    engine::Ref<engine::GameObject> topbarDivider2;

    /// The current window change is a back step.
    bool clickedBack = false;
    engine::Ref<engine::GameObject> mainCamObj;
    /// The camera's idle turn, on or off by window.
    engine::Ref<engine::Component> mainCamPanoramic;
    float defaultFov = 60.0f;
    float globalYRotWeapon = 0.0f;
    float globalYrotVehicle = 0.0f;
    bool statusActive = false;
    bool arsenalActive = false;
    bool garageActive = false;
    bool vehicleMenuActive = false;
    bool alreadySetted = false;
    bool referenceASet = false;
    int currentIndex = 99;
    std::string sceneToLoad = "1-Standard-6";
    engine::Ref<engine::Transform> activeWArsenal;
    engine::Ref<engine::Transform> activeWStatus;
    engine::Ref<engine::Transform> activeVGarage;
    engine::Ref<engine::Transform> activeVehicle;
    /// The arsenal's and the garage's carousels; each is shown only behind its own window.
    engine::Ref<WeaponsHowCaseUIRotator> wpRotator;
    engine::Ref<VehicleShowcaseUIRotator> vhRotator;

    // Navigation ------------------------------------------------------------------------------------------
    /// Makes `next` the current window, forward or (after the back button) back.
    void updateWindows(engine::GameObject* next);
    void topBarBackButtonPressed();
    /// Sets the scene behind the new current window.
    void CorrectMenuBackButton();
    void TopBarBackStatus(bool state);
    /// The loaded scene is neither the intro nor the main menu.
    static bool IsInGame();
    void ShowEquippedWeapon(bool activate);
    void ShowEquippedVehicle(bool activate);
    /// Keeps only the equipped rifle and car of the showcase visible.
    void DeactivateUnused();
    void SetWeaponRot(engine::Transform& objToRotate) const;
    void SetVehicleRot(engine::Transform& objToRotate) const;
    /// Shows the level-up window when the player rose a level since it was last shown.
    void checkAndShowOrSetLevelUp();

    // Buttons ---------------------------------------------------------------------------------------------
    void playButtonPressed();
    void missionsButtonPressed();
    void weaponButtonPressed();
    void weaponUpgradesButtonPressed();
    void weaponUpgradesButtonPressed(bool showReqPanel);
    void arsenalButtonPressed();
    void vehiclesButtonPressed();
    void garageButtonPressed();
    void repairButtonPressed();
    void optionsButtonPressed();
    void FreeMoneyPressed();
    void earnGoldButtonPressed();
    void MoreGamesButtonPressed();
    /// Asks whether to leave the game; yes closes it.
    void quitButtonPressed();
    void dailyRewardButtonPressed() {}
    void showMiniRewardPop(int) {}

    void showConfirmPopup(const std::string& popupText, std::function<void()> yesButtonAction,
                          std::function<void()> noButtonAction = {}) override;
    void hideConfirmWindow() override;
    void noButtonAct();

    // Starting a mission ------------------------------------------------------------------------------
    /// The missions screen's start: energy, then the recommended figures, then the mission.
    void startButtonPressed();
    /// The requirements popup's start: the mission starts whatever the rifle's figures.
    void startButtonPressedFromRecPop();

    // For buttons, keys and scripts ----------------------------------------------------------------------
    /// Runs the button operation of this name; false for a name the navigator has no operation for.
    bool runOperation(std::string_view operation);
    static bool hasOperation(std::string_view operation);
    /// The back key: closes the top-most popup, else steps back, else (on the title menu) asks to quit.
    void backKeyPressed();
    /// The name of the current window; empty before the first one.
    std::string currentWindowName() const;
    /// The name of the top-most popup showing; empty when none is.
    std::string topPopupName() const;
    /// Whether a window of this name exists in the scene.
    bool hasWindow(std::string_view name) const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    engine::GameObject* windowNamed(std::string_view name) const;
    bool isCurrent(std::string_view name) const;
    void setWindowShown(engine::GameObject* window, bool shown);
    void cameraForWindow(const std::string& name);
    void showInterstitial() const;
    /// The popups in the order the back key closes them, the top-most first.
    engine::GameObject* topPopup() const;
    void closePopup(engine::GameObject& popup);
    void launchSelectedMission(bool playStartSound);
    void chestTapped(const TreasureChest::TreasureStatus& status);
    void rememberShowcaseYaw();
    /// Shows the arsenal's carousel only on the arsenal and the garage's only on the garage, and takes
    /// the turning part of the model each one faces.
    void showCarousels();
    void showRewardedFor(int money, int gold);

    int m_chestSubscription = 0;
    int m_rewardSubscription = 0;
    int m_tutorialSubscription = 0;
};

}  // namespace game
