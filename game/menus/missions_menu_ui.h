#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"
#include "game/data/level_meta.h"
#include "game/menus/mission_info_panel.h"
#include "game/menus/mission_menu_region_ui.h"
#include "game/progression/unlock_notification_observer.h"

namespace game {

class SideMissionUI;

/// The missions screen: the current region's chain of main missions, the info panel of the selected
/// mission with its start button, the way to the region's side missions, and the unlock notices. When
/// player-made missions are installed, their chain follows the regions as one more, named "Custom".
class MissionsMenuUI : public engine::ui::MenuScreen, public IUnlockNotificationObserver {
public:
    /// The chains, one per region, by region number.
    std::vector<engine::Ref<MissionMenuRegionUi>> regionsUi;
    /// The chain of player-made missions; it joins the regions only when any are installed.
    engine::Ref<MissionMenuRegionUi> customRegionUi;
    engine::Ref<MissionInfoPanel> missionInfoPanel;
    engine::Ref<SideMissionUI> sideMissionUi;
    engine::Ref<engine::ui::Button> sideMissionsButton;
    /// Region switching: the buttons either side of the region's name.
    engine::Ref<engine::ui::Button> previousRegionButton;
    engine::Ref<engine::ui::Button> nextRegionButton;
    engine::Ref<engine::ui::Text> regionTitle;
    /// The region names, by region number.
    std::vector<std::string> regionNames;
    /// The mission the info panel shows.
    std::shared_ptr<LevelMeta> selectedMetaForUi;
    /// The region shown; it stays for the whole run.
    static inline int m_regionNumber = 0;

    std::unique_ptr<engine::Component> clone() const override { return engine::Component::clone(); }

    static void ChangeRegionNumber(int newRegion) { m_regionNumber = newRegion; }
    /// Shows the region's chain (building it the first time) and refreshes the screen.
    void showRegion(int region);
    void Refresh();
    void InitMissionInfo(const std::shared_ptr<LevelMeta>& levelMeta);
    void MainMissionsButtonPressed(std::shared_ptr<LevelMeta> lvlMeta);
    void MainMissionsStartButtonPressed();
    /// A player-made mission that could not be loaded: says why, and starts nothing.
    void BrokenMissionPressed(const std::string& key, const std::string& problem);
    /// Whether the region shown is the player-made missions' chain.
    bool showingCustomMissions() const;
    void SideMissionsButtonPressed();
    void SideMissionsClosePressed();
    bool IsPreviousLevelCleared() const;
    void CheckAndDisplayNotifs();
    bool ReceiveUnlockNotification(const UnlockNotification& notification) override;
    /// Starts the menu tutorial due on this screen now, if any.
    void showPendingTutorials();
    /// The chain of the region shown.
    MissionMenuRegionUi* currentRegion() const;

protected:
    void awake() override;
    void onShow() override;
    void onDestroy() override;

private:
    engine::Routine reselectAfter(float seconds);
    void showNotice(const UnlockNotification& notification) const;
    void afterInfoPopup();
    int m_tutorialSubscription = 0;
};

}  // namespace game
