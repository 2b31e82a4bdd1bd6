#pragma once

#include <string>

namespace game {

/// What the mission controller asks of the in-mission screens at the end of a mission. The screens'
/// controller of a mission scene implements it; the mission controller finds it in the scene and skips
/// these steps when the scene has none.
class MissionScreens {
public:
    virtual ~MissionScreens() = default;
    virtual void ShowMissionSuccessPopup() = 0;
    virtual void ShowMissionFailPopup() = 0;
    virtual void ShowSharePopup() = 0;
    virtual void ShowRateUsPopup() = 0;
    /// Fills the success end screen (`won`) or the fail end screen with the mission's figures.
    virtual void InitEndScreen(bool won, const std::string& missionText, int objective, int headshot,
                               int multiKill, const std::string& goldReward) = 0;
    /// Hides the in-game interface (buttons and readouts around the scope).
    virtual void HideIngameUI() = 0;
};

}  // namespace game
