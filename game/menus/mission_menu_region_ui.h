#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_line.h"
#include "game/data/level_type_enum.h"
#include "game/menus/mission_buttons.h"

namespace game {

class MissionsMenuUI;

/// The chain of one region's main missions: a button per mission (cleared, current, locked) placed in
/// a zigzag along a horizontal scroll view and joined by a line. The chain of player-made missions
/// shows every loaded one ready to play and every broken one locked.
class MissionMenuRegionUi : public engine::Component {
public:
    /// Seconds the view takes to scroll to the current mission.
    static constexpr float kScrollSeconds = 2.0f;

    /// The region this chain shows.
    int regionNumber = 0;
    /// Whether this chain shows the player-made missions instead of a region's.
    bool customMissions = false;
    engine::Ref<MissionButtons> clearedButtonTemplate;
    engine::Ref<MissionButtons> currentButtonTemplate;
    engine::Ref<MissionButtons> lockedButtonTemplate;
    engine::Ref<engine::ui::ScrollRect> missionsButtonScrollView;
    engine::Ref<engine::ui::UiLine> uiLineRenderer;
    std::vector<engine::Ref<MissionButtons>> m_allMissionButtons;
    engine::Ref<MissionsMenuUI> m_missionsMenuUi;

    /// Sets the back reference, then builds the chain of main missions.
    void InitRegionalButtons(int region, MissionsMenuUI& menuUi);
    void SpawnAllMissionButtons(int region, LevelTypeEnum typeOfMissions);
    void SpawnCustomMissionButtons();
    void ArrangeAllMissionButtons();
    void RenderConnectingLine();
    /// Scrolls to the current mission, marks it and selects it.
    void AutoScrollToCell();
    void DisableAllArrowSigns();
    /// The tutorial steps of the first current, locked and cleared buttons; null when there is none.
    TutorialAsset* GetFirstGreenButton() const;
    TutorialAsset* GetFirstGreyButton() const;
    TutorialAsset* GetFirstBlueButton() const;
    bool isBuilt() const { return m_built; }

protected:
    void onEnable() override;

private:
    MissionButtons* spawnButton(const MissionButtons* prefab, std::size_t position, LevelLockState state);
    TutorialAsset* firstButtonIn(LevelLockState state) const;
    bool m_built = false;
};

}  // namespace game
