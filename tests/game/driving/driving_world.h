#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/physics/box_collider.h"
#include "game/driving/driving_game_controller.h"
#include "game/gameplay/mission_screens.h"
#include "game/setup/game_setup.h"
#include "tests/game/gameplay/mission_world.h"

namespace game::testing {

/// Records how the mission controller ended the mission.
class RecordingScreens : public engine::Component, public MissionScreens {
public:
    ENGINE_CLONEABLE(RecordingScreens)
    void ShowMissionSuccessPopup() override {}
    void ShowMissionFailPopup() override {}
    void ShowSharePopup() override {}
    void ShowRateUsPopup() override {}
    void InitEndScreen(bool isWin, const std::string& missionText, int, int, int,
                       const std::string&) override {
        ++endings;
        won = isWin;
        text = missionText;
    }
    void HideIngameUI() override {}

    int endings = 0;
    bool won = false;
    std::string text;
};

/// A driving mission on top of the booted game: the selected mission with the equipped car's stored
/// health, a road, the mission controller, screens that record the ending and the driving rules with a
/// start point. `start()` presses the start: the car appears there.
class DrivingWorld : public GameWorld {
public:
    explicit DrivingWorld(const std::string& levelKey = "0-MainMissions-4", int storedHealth = 100,
                          float designerTimer = 100.0f) {
        registerGameComponents(engine::content::ComponentRegistry::instance());
        controller().SetThisLevel(levelKey);
        store().SaveCarHealth(controller().equippedCarKey, storedHealth);
        engine::GameObject& road = engine.createObject("Road");
        road.transform().setPosition({0.0f, -0.5f, 0.0f});
        road.addComponent<engine::physics::BoxCollider>().setSize({400.0f, 1.0f, 400.0f});
        engine.createObject("Mission").addComponent<GameController>();
        screens = &engine.createObject("Screens").addComponent<RecordingScreens>();
        engine::GameObject& startPoint = engine.createObject("Start");
        startPoint.transform().setPosition({0.0f, 0.9f, 0.0f});
        engine::GameObject& holder = engine.createObject("Driving");
        holder.setActive(false);
        DrivingGameController& rules = holder.addComponent<DrivingGameController>();
        rules.carStartPoint = &startPoint.transform();
        rules.initialTimer = designerTimer;
        holder.setActive(true);
        host.runFrames(2);
    }

    DrivingGameController& driving() { return *DrivingGameController::Instance(); }
    GameController& mission() { return *GameController::Instance(); }

    void start() {
        mission().isPaused = false;
        driving().Init();
        host.runFrames(1);
    }

    RecordingScreens* screens = nullptr;
};

}  // namespace game::testing
