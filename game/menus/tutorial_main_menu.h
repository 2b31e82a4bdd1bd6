#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace game {

/// The main menu's gate to the tutorial mission: until the tutorial mission is finished, the play button
/// sends the player into it, and a marker points at the play button.
class TutorialMainMenu : public engine::ExpiringSingleton<TutorialMainMenu> {
public:
    /// The stored key the tutorial mission's key is written under when it is finished.
    static constexpr const char* kTutorialCompletedKey = "TutorialCompleted";
    /// The tutorial mission.
    static constexpr const char* kTutorialMission = "0-MainMissions-0";

    engine::Ref<engine::GameObject> tutorialCanvas;
    engine::Ref<engine::GameObject> letsPlayCanvas;
    /// The marker pointing at the play button.
    engine::Ref<engine::GameObject> m1;
    /// The options popup, two more popups and the mission loading screen: the marker hides while any shows.
    engine::Ref<engine::GameObject> g1;
    engine::Ref<engine::GameObject> g2;
    engine::Ref<engine::GameObject> g3;
    engine::Ref<engine::GameObject> g4;

    /// The tutorial mission has been finished.
    bool tutMissionsDone() const;
    /// Hides the top bar, shows the mission loading screen and loads the tutorial mission.
    void LoadRequiredTutorialLevel();
    void DeletePreviousMessage(engine::GameObject* goToDeactivate);
    void NextMessage(engine::GameObject* goToActivate);
    void StopMissionMessages();

protected:
    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace game
