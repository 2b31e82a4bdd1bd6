#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle_group.h"
#include "game/data/level_meta.h"
#include "game/menus/side_mission_cell_ui.h"
#include "game/menus/side_mission_info_panel.h"

namespace game {

/// The list of the region's unlocked side missions; at most one is chosen at a time.
class SideMissionsListUi : public engine::Component {
public:
    engine::Ref<SideMissionCellUi> cellTemplate;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    engine::Ref<SideMissionInfoPanel> sideMissionInfoPanel;
    engine::Ref<engine::GameObject> firstSideMission;
    std::shared_ptr<LevelMeta> selectedMeta;

    /// Builds a cell per unlocked side mission of the current region (again after a region change).
    void Init();
    void SideMissionBtnPressed(bool isOn, std::shared_ptr<LevelMeta> meta);
    engine::GameObject* GetFirstUnlockedSideMission() const { return firstSideMission.get(); }
    const std::vector<engine::Ref<SideMissionCellUi>>& cells() const { return m_cells; }

protected:
    void onEnable() override;

private:
    std::vector<engine::Ref<SideMissionCellUi>> m_cells;
};

}  // namespace game
