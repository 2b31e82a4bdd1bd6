#pragma once

namespace game {

/// The player's actions the in-mission tutorial follows. The tutorial of a tutorial mission implements
/// it; the rifle and the scope controls report to it only in tutorial missions.
class MissionTutorialEvents {
public:
    virtual ~MissionTutorialEvents() = default;
    virtual void ZoomButtonPressed() = 0;
    virtual void ButtonShootPressed() = 0;
    virtual void ZoomSliderDragged() = 0;
};

}  // namespace game
