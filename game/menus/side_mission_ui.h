#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/menus/side_mission_info_panel.h"
#include "game/menus/side_missions_list_ui.h"

namespace game {

/// The side-missions view: the list of the region's unlocked side missions, the chosen one's panel and
/// its start button. Side missions have no order: any unlocked one can start.
class SideMissionUI : public engine::Component {
public:
    engine::Ref<SideMissionInfoPanel> sideMissionInfoPanel;
    engine::Ref<SideMissionsListUi> sideMissionsListUi;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::ui::Button> closeButton;

    void Init();
    void StartButtonPressed();

protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace game
