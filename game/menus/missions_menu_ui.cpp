/*
 * Runs the missions screen: which region is shown, which mission is briefed and whether the start
 * button may launch it. Two selections are kept apart: selectedMetaForUi is the mission being
 * looked at, and the controller's selectedLevel is the one to play; they differ while a cleared or
 * locked mission is viewed. Refresh brings them together again for the current region, and
 * InitMissionInfo passes the viewed mission to the panel and the requirements popup. Chains are
 * built when their region is first needed. Tutorials and unlock notices hang on the same steps, so
 * their order matters.
 */
#include "game/menus/missions_menu_ui.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/data/custom_missions.h"
#include "game/data/global_data_handler.h"
#include "game/data/utilities.h"
#include "game/gameplay/on_screen_messages_handler.h"
#include "game/menus/info_pop_up.h"
#include "game/menus/main_menu_canvas_tutorial_ui.h"
#include "game/menus/main_menu_ui_navigator.h"
#include "game/menus/menu_objects.h"
#include "game/menus/message_box.h"
#include "game/menus/mission_requirements_pop.h"
#include "game/menus/selected_button_manager.h"
#include "game/menus/side_mission_ui.h"
#include "game/progression/global_game_controller.h"
#include "game/progression/unlock_notifying_handler.h"
#include "game/services/ads_handler.h"
#include "game/services/game_factory.h"

namespace game {

namespace {

/// Seconds after showing before the remembered button is selected again.
constexpr float kReselectSeconds = 0.2f;

// Null when no hub is registered, so callers test the result before using it.
UnlockNotifyingHandler* notices() {
    QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::registered();
    return hub != nullptr ? hub->UnlockNotifyingHandler<UnlockNotifyingHandler>() : nullptr;
}

// Walks from the hub to the messages handler to the box; a gap at any step gives null, and notices
// are then not shown.
MessageBox* bottomMessageBox() {
    QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::registered();
    auto* messages = hub != nullptr ? hub->OnScreenMessagesHandler<OnScreenMessagesHandler>() : nullptr;
    return messages != nullptr ? messages->bottomPopupMessage.get() : nullptr;
}

InfoPopUp* infoPopup() {
    MainMenuUINavigator* navigator = MainMenuUINavigator::Instance();
    return navigator != nullptr ? navigator->infoPop.get() : nullptr;
}

bool tutorialsDone() {
    const MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get();
    // A scene without the tutorial object counts as finished, so nothing waits for a tutorial that
    // cannot run.
    return tutorial == nullptr || tutorial->AreTutorialsDone();
}

bool tutorialDone(const engine::Ref<MenuTutorial>& tutorial) {
    return !tutorial || tutorial->IsTutorialDone();
}

/// Player-made missions belong to no region of the game's own.
bool isCustom(const std::shared_ptr<LevelMeta>& meta) {
    // An empty selection gives false, so callers may pass one without testing it.
    return meta && meta->LevelInfo().regionNumber < 0;
}

}  // namespace

void MissionsMenuUI::awake() {
    const CustomMissionSet& custom = CustomMissions::installed();
    if (MissionMenuRegionUi* chain = customRegionUi.get()) {
        // The extra chain joins the regions as soon as one player-made mission is installed, even
        // a broken one, so that its problem can be read there. With none, it is hidden and never
        // becomes a region.
        if (!custom.missions.empty() || !custom.broken.empty()) {
            regionsUi.push_back(customRegionUi);
            // Names are matched to regions by index. With three regions and two names, the list of
            // chains is now 4 long; resizing the names to 3 pads them, and the custom name lands
            // at index 3, beside its chain.
            regionNames.resize(regionsUi.size() - 1);
            regionNames.emplace_back(CustomMissions::kRegionName);
        } else {
            chain->gameObject().setActive(false);
        }
    }
    // Comes after the custom chain was added, so that its index counts as valid. Otherwise a
    // number past the end, such as 3 with three regions, falls back to the first region.
    if (m_regionNumber >= static_cast<int>(regionsUi.size())) {
        ChangeRegionNumber(0);
    }
    const engine::Ref<MissionsMenuUI> self(this);
    // Takes a member function pointer and calls it through the Ref, so a click on a button that
    // outlives the screen does nothing.
    auto wire = [&self](const engine::Ref<engine::ui::Button>& button, void (MissionsMenuUI::*action)()) {
        if (engine::ui::Button* b = button.get()) {
            b->onClick.add([self, action] {
                if (MissionsMenuUI* screen = self.get()) {
                    (screen->*action)();
                }
            });
        }
    };
    if (missionInfoPanel) {
        wire(missionInfoPanel->startButton, &MissionsMenuUI::MainMissionsStartButtonPressed);
    }
    wire(sideMissionsButton, &MissionsMenuUI::SideMissionsButtonPressed);
    if (engine::ui::Button* previous = previousRegionButton.get()) {
        previous->onClick.add([self] {
            if (self) {
                self->showRegion(m_regionNumber - 1);
            }
        });
    }
    if (engine::ui::Button* next = nextRegionButton.get()) {
        next->onClick.add([self] {
            if (self) {
                self->showRegion(m_regionNumber + 1);
            }
        });
    }

    // Only the region on show is built here; showRegion builds another one the first time it is
    // opened.
    if (MissionMenuRegionUi* region = currentRegion()) {
        region->InitRegionalButtons(m_regionNumber, *this);
    }
    if (SideMissionUI* side = sideMissionUi.get()) {
        side->Init();
    }
    // Building the chain sets the controller's level but not this screen's own selection, which is
    // therefore read here.
    selectedMetaForUi = GlobalDataHandler::Instance()->GetHighestUnlockedMissionModelForRegionAndType(
        m_regionNumber, LevelTypeEnum::MainMissions);
    MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get();
    // While the missions tutorial is unfinished the panel is left unfilled; the handler added
    // below fills it once a tutorial ends.
    if (tutorial == nullptr || tutorialDone(tutorial->missionsTutorial)) {
        InitMissionInfo(selectedMetaForUi);
    }
    // The handler is given a plain pointer to this screen, so onDestroy has to take it back.
    if (UnlockNotifyingHandler* handler = notices()) {
        handler->AddDelegate(this, NotificationObserverType::MISSIONS_MENU);
    }
    if (tutorial != nullptr) {
        // One tutorial at a time: when one ends, the next one due on this screen starts.
        m_tutorialSubscription = tutorial->onTutorialFinished.add([self] {
            if (MissionsMenuUI* screen = self.get()) {
                screen->InitMissionInfo(screen->selectedMetaForUi);
                screen->showPendingTutorials();
            }
        });
        // Started after subscribing, so that the end of this tutorial cannot be missed. In the
        // handler above, the mission info comes before the pending tutorials because they read the
        // requirement result it refreshes.
        tutorial->ShowMissionsScreenTutorial();
    }
}

// Undoes the two registrations made in awake. Both services are looked up again and tested, as
// either may be gone by now.
void MissionsMenuUI::onDestroy() {
    if (UnlockNotifyingHandler* handler = notices()) {
        handler->RemoveDelegate(this);
    }
    if (MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get()) {
        tutorial->onTutorialFinished.remove(m_tutorialSubscription);
    }
}

// Null for a number outside the list and for an empty slot, so callers have one test to make for
// both.
MissionMenuRegionUi* MissionsMenuUI::currentRegion() const {
    if (m_regionNumber < 0 || m_regionNumber >= static_cast<int>(regionsUi.size())) {
        return nullptr;
    }
    return regionsUi[static_cast<std::size_t>(m_regionNumber)].get();
}

void MissionsMenuUI::showRegion(int region) {
    if (region < 0 || region >= static_cast<int>(regionsUi.size())) {
        return;
    }
    // The number has to change first: currentRegion, Refresh and the texts all read it.
    ChangeRegionNumber(region);
    for (std::size_t i = 0; i < regionsUi.size(); ++i) {
        if (MissionMenuRegionUi* chain = regionsUi[i].get()) {
            chain->gameObject().setActive(static_cast<int>(i) == region);
        }
    }
    MissionMenuRegionUi* chain = currentRegion();
    // A chain is built on its first visit and reused afterwards. On later visits its onEnable does
    // the scrolling and marking.
    if (chain != nullptr && !chain->isBuilt()) {
        chain->InitRegionalButtons(region, *this);
    }
    if (SideMissionUI* side = sideMissionUi.get()) {
        side->Init();
    }
    // Comes last, because building or enabling a chain sets the controller's level itself, and
    // Refresh then settles that level and the screen's own selection together.
    Refresh();
}

void MissionsMenuUI::onShow() {
    // Chains are switched by index, so that just the current region's row is active before Refresh
    // and the tutorials look at the screen.
    for (std::size_t i = 0; i < regionsUi.size(); ++i) {
        if (MissionMenuRegionUi* chain = regionsUi[i].get()) {
            chain->gameObject().setActive(static_cast<int>(i) == m_regionNumber);
        }
    }
    Refresh();
    if (auto* hub = QuorvanePackage::GameFactory::registered()) {
        // Shown only if an interstitial is already available; the screen does not wait for one.
        if (QuorvanePackage::AdsHandler* ads = hub->AdsHandler();
            ads != nullptr && ads->IsInterstitialAvailable()) {
            ads->ShowInterstitial();
        }
    }
    startRoutine(reselectAfter(kReselectSeconds));
    CheckAndDisplayNotifs();
}

engine::Routine MissionsMenuUI::reselectAfter(float seconds) {
    // The manager is looked up after the wait rather than before it, since it may have changed or
    // gone in the meantime.
    co_await engine::WaitForSeconds{seconds};
    if (SelectedButtonManager* selection = SelectedButtonManager::Instance()) {
        selection->ManualUpdate();
    }
}

bool MissionsMenuUI::showingCustomMissions() const {
    const MissionMenuRegionUi* chain = currentRegion();
    return chain != nullptr && chain->customMissions;
}

// Works out the selection first, because the info panel, the side missions button and the
// tutorials below all depend on it. Safe to call again at any time: it derives everything from the
// region number and the saved progress, apart from a picked player-made mission.
void MissionsMenuUI::Refresh() {
    GlobalDataHandler& data = *GlobalDataHandler::Instance();
    GlobalGameController* controller = GlobalGameController::Instance();
    if (showingCustomMissions()) {
        // The player-made mission picked stays picked; otherwise the first one is.
        const std::vector<CustomMission>& missions = CustomMissions::installed().missions;
        selectedMetaForUi = isCustom(controller->selectedLevel) ? controller->selectedLevel
                            : missions.empty()                  ? nullptr
                                                                : missions.front().meta;
    } else {
        selectedMetaForUi =
            data.GetHighestUnlockedMissionModelForRegionAndType(m_regionNumber, LevelTypeEnum::MainMissions);
    }
    // The selection may be null here, when the region has no open mission or no player-made
    // mission could be loaded.
    controller->SetThisLevel(selectedMetaForUi);
    MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get();
    if (tutorial == nullptr || tutorialDone(tutorial->missionsTutorial)) {
        InitMissionInfo(selectedMetaForUi);
    }
    // A Custom region of broken missions only has nothing to brief.
    if (MissionInfoPanel* panel = missionInfoPanel.get();
        panel != nullptr && !selectedMetaForUi && showingCustomMissions()) {
        panel->ShowNoMission();
    }
    // A side mission has to be unlocked, not just present, for the button to appear. This is
    // settled before showPendingTutorials, which points at the button only while it is active.
    const bool anySide = !showingCustomMissions() &&
                         !data.GetAllLevelsForRegionAndMissionTypeAndState(
                                  m_regionNumber, LevelTypeEnum::SideMissions, LevelLockState::Unlocked)
                              .empty();
    if (engine::ui::Button* button = sideMissionsButton.get()) {
        button->gameObject().setActive(anySide);
    }
    showPendingTutorials();
    if (engine::ui::Text* title = regionTitle.get()) {
        const std::size_t at = static_cast<std::size_t>(m_regionNumber);
        // Regions without a name of their own get a number counted from 1, so index 1 reads
        // "REGION 2".
        title->setText(at < regionNames.size() ? regionNames[at]
                                               : fmt::format("REGION {}", m_regionNumber + 1));
    }
    if (engine::ui::Button* previous = previousRegionButton.get()) {
        // The arrows stop at both ends: with three regions, index 0 disables the previous button,
        // and index 2 the next one, as 2 + 1 is not below 3.
        previous->setInteractable(m_regionNumber > 0);
    }
    if (engine::ui::Button* next = nextRegionButton.get()) {
        next->setInteractable(m_regionNumber + 1 < static_cast<int>(regionsUi.size()));
    }
}

// Asks for each tutorial whose conditions hold now. It is run from Refresh and again whenever a
// tutorial ends, so a later one gets its turn without the screen being reopened.
void MissionsMenuUI::showPendingTutorials() {
    MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get();
    // A tutorial can end while another window is open, and this screen should then not start one
    // of its own.
    if (tutorial == nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    GlobalDataHandler& data = *GlobalDataHandler::Instance();
    if (sideMissionsButton && sideMissionsButton->gameObject().activeSelf()) {
        tutorial->ShowSideMissionsButtonTutorial();
    }
    if (!tutorialDone(tutorial->missionsTutorial)) {
        return;
    }
    // After the walk-through: the rows that set the contract against the rifle, then what they say.
    tutorial->ShowWeaponPanelsTutorial();
    const MissionRecommendationsUI* recommendations =
        missionInfoPanel ? missionInfoPanel->missionRecommendationsUi.get() : nullptr;
    // A locked mission cannot be started, so its requirements are not commented on.
    if (recommendations == nullptr || !selectedMetaForUi ||
        data.IsLevelStatusEqualTo(selectedMetaForUi->LevelInfo().completeKey, LevelLockState::Locked)) {
        return;
    }
    // This is the result of the panel's last update, so InitMissionInfo has to run for the
    // selected mission before this method.
    if (recommendations->areRequirementsMet()) {
        tutorial->ShowReqCompleteTutorial();
    } else if (tutorialDone(tutorial->sideMissionsTutorial)) {
        tutorial->ShowInfoPanelTutorial();
    }
}

// Feeds the popup and the panel from the same mission, so that both show the same figures. The
// popup is only filled here, not opened. A null mission leaves both as they were, which is why
// Refresh turns to ShowNoMission for an empty custom region.
void MissionsMenuUI::InitMissionInfo(const std::shared_ptr<LevelMeta>& levelMeta) {
    if (!levelMeta) {
        return;
    }
    GlobalGameController* controller = GlobalGameController::Instance();
    if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance(); navigator != nullptr) {
        if (auto* requirements = navigator->missionReqPop
                                     ? navigator->missionReqPop->getComponent<MissionRequirementsPop>()
                                     : nullptr;
            requirements != nullptr && controller->equippedWeaponState) {
            requirements->initYourCells(*levelMeta, *controller->equippedWeaponState);
        }
    }
    if (MissionInfoPanel* panel = missionInfoPanel.get()) {
        panel->UpdateInfo(*levelMeta);
    }
}

void MissionsMenuUI::MainMissionsButtonPressed(std::shared_ptr<LevelMeta> lvlMeta) {
    if (MissionMenuRegionUi* chain = currentRegion()) {
        // Only clears the arrows. The pressed button lights its own after this method returns.
        chain->DisableAllArrowSigns();
    }
    if (SelectedButtonManager* selection = SelectedButtonManager::Instance()) {
        selection->OnClickedButton();
    }
    // The viewed mission changes whatever its state, so the panel can describe cleared and locked
    // missions too.
    selectedMetaForUi = std::move(lvlMeta);
    if (isCustom(selectedMetaForUi) ||
        (selectedMetaForUi && GlobalDataHandler::Instance()->IsLevelStatusEqualTo(
                                  selectedMetaForUi->LevelInfo().completeKey, LevelLockState::Unlocked))) {
        // A cleared or locked mission can be looked at but never becomes the one to play.
        GlobalGameController::Instance()->SetThisLevel(selectedMetaForUi);
    }
    InitMissionInfo(selectedMetaForUi);
}

// Tells whether the selected mission may follow from the one before it in the same region and of
// the same type. Level 0 has none before it and passes; level 4 needs the key of level 3 to be
// cleared. No selection gives false.
bool MissionsMenuUI::IsPreviousLevelCleared() const {
    if (!selectedMetaForUi) {
        return false;
    }
    const LevelInfo info = selectedMetaForUi->LevelInfo();
    if (info.levelNumber == 0) {
        return true;
    }
    return GlobalDataHandler::Instance()->IsLevelStatusEqualTo(
        Utilities::GetLevelKeyForRegionTypeAndMissions(info.regionNumber, info.levelType,
                                                       info.levelNumber - 1),
        LevelLockState::Cleared);
}

// Given to the popups as their callback. Refresh drops the cleared or locked mission that was
// being viewed, and the scroll then brings the view and the arrow back to the open one.
void MissionsMenuUI::afterInfoPopup() {
    Refresh();
    if (MissionMenuRegionUi* chain = currentRegion()) {
        chain->AutoScrollToCell();
    }
}

// Sorts the selected mission into cases, and the order counts: player-made, cleared, ready to
// start, then blocked. Each of the first three returns, so the blocked messages are reached only
// when nothing else applied.
void MissionsMenuUI::MainMissionsStartButtonPressed() {
    if (!selectedMetaForUi) {
        return;
    }
    GlobalDataHandler& data = *GlobalDataHandler::Instance();
    const LevelInfo info = selectedMetaForUi->LevelInfo();
    const engine::Ref<MissionsMenuUI> self(this);
    // Holds a Ref because the popup may call it later, when this screen could already be gone.
    auto ok = [self] {
        if (self) {
            self->afterInfoPopup();
        }
    };
    InfoPopUp* popup = infoPopup();
    // A player-made mission keeps no progress: it is always ready, under the energy and rifle rules.
    if (isCustom(selectedMetaForUi)) {
        if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
            navigator->startButtonPressed();
        }
        return;
    }
    // Has to precede the start test: a cleared mission is not locked and its predecessor is
    // normally cleared too, so it would pass as ready and start again.
    if (data.IsLevelStatusEqualTo(info.completeKey, LevelLockState::Cleared)) {
        if (popup != nullptr) {
            popup->initWithMessage(
                fmt::format("Mission <b>{:02}</b> Cleared", info.levelNumber + 1),
                fmt::format("The Selected Mission \n'<b>{}</b>'\n Is Already Cleared", info.levelName), ok);
        }
        return;
    }
    // A locked mission never starts, even the first of a region no mission has opened yet.
    const bool locked = data.IsLevelStatusEqualTo(info.completeKey, LevelLockState::Locked);
    // Both conditions are needed, as the first level of a region passes the predecessor test even
    // while it is locked.
    if (!locked && IsPreviousLevelCleared()) {
        if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
            navigator->startButtonPressed();
        }
        return;
    }
    // Viewing a locked mission did not change the controller's level, so this is still the open
    // mission. With level 2 open and level 4 selected, the message asks for mission 03.
    const std::shared_ptr<LevelMeta> current = GlobalGameController::Instance()->selectedLevel;
    if (popup != nullptr && current) {
        const LevelInfo open = current->LevelInfo();
        popup->initWithMessage(
            fmt::format("Clear Mission <b>{:02}</b> First", open.levelNumber + 1),
            fmt::format(
                "You need to clear previous mission \n'<b>{}</b>'\n before taking on further assignments.",
                open.levelName),
            ok);
    } else if (popup != nullptr) {
        popup->initWithMessage("Region Locked", "Clear the missions of the regions before this one first.",
                               ok);
    }
}

void MissionsMenuUI::BrokenMissionPressed(const std::string& key, const std::string& problem) {
    if (InfoPopUp* popup = infoPopup()) {
        // No callback is passed, as a broken mission never became the selection and there is
        // nothing to restore.
        popup->initWithMessage("Mission Broken",
                               fmt::format("'<b>{}</b>' cannot be played:\n{}", key, problem), {});
    }
}

void MissionsMenuUI::SideMissionsButtonPressed() {
    MainMenuUINavigator* navigator = MainMenuUINavigator::Instance();
    // The side missions window is optional; if the navigator has none, the press does nothing.
    if (navigator != nullptr && navigator->sideMissionsMenu) {
        navigator->updateWindows(navigator->sideMissionsMenu.get());
    }
}

void MissionsMenuUI::SideMissionsClosePressed() {
    MainMenuUINavigator* navigator = MainMenuUINavigator::Instance();
    // Back is pressed only while the side missions window is the current one; otherwise it would
    // close some other window.
    if (navigator != nullptr && navigator->currentWindowName() == MainMenuUINavigator::kSideMissionsMenu) {
        navigator->topBarBackButtonPressed();
    }
}

void MissionsMenuUI::CheckAndDisplayNotifs() {
    // Notices are not even fetched while a tutorial is due, so the message box does not cover it.
    // The next onShow tries again.
    if (!tutorialsDone()) {
        return;
    }
    if (UnlockNotifyingHandler* handler = notices()) {
        for (const UnlockNotification& notice : handler->GetOutstandingNotificationsForDeliveryTargetType(
                 NotificationObserverType::MISSIONS_MENU)) {
            showNotice(notice);
        }
    }
}

bool MissionsMenuUI::ReceiveUnlockNotification(const UnlockNotification& notification) {
    if (!tutorialsDone()) {
        return true;
    }
    // A notice for a screen that is not visible is refused here instead of being shown over
    // another window.
    if (!gameObject().activeInHierarchy()) {
        return false;
    }
    showNotice(notification);
    return true;
}

// Handles new side missions and new weapons; other types show nothing, and neither does a missing
// message box.
void MissionsMenuUI::showNotice(const UnlockNotification& notification) const {
    MessageBox* box = bottomMessageBox();
    if (box == nullptr) {
        return;
    }
    if (notification.unlockedItemType == UnlockType::MISSION_TYPE) {
        box->ShowMessage(
            MessageType::COMMANDER, "Good Going!",
            "You Just Unlocked A New Side Mission.\n\nKeep Improving Your Skills And New Missions "
            "Will Unlock",
            notification.payLoad, "support", {}, false);
    } else if (notification.unlockedItemType == UnlockType::WEAPON) {
        // For a weapon the payload is its key. An unknown key ends here, because the message needs
        // the weapon's name and damage.
        const auto weapon = GlobalDataHandler::Instance()->getWeaponModelForKey(notification.payLoad);
        if (!weapon) {
            return;
        }
        box->ShowMessage(
            MessageType::WEAPONS_EXPERT, "Yahoo!",
            "You Just Unlocked A New Weapon.\n\n" +
                fmt::format("This is the <b>{}</b>. \n It Does <b>{}</b> Damage In One Hit! \n That's "
                            "Insane! \n Go To The <b>Arsenal Menu</b> To Equip It.",
                            weapon->nameOfGun, weapon->modelWeaponStats.damage),
            weapon->nameOfGun, weapon->gunKey, {}, false);
    }
}

}  // namespace game
