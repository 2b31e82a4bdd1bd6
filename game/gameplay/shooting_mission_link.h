#pragma once

#include <memory>
#include <string>

#include "game/characters/mission_link.h"

namespace game {

/// The shooting mission as the characters see it: the mission controller's pause flag, ending and
/// head-shot count, the selected mission, the rifle's damage, the in-mission warnings, the bullet
/// camera's struck part and the sound player. Scenes without a mission controller answer as a mission
/// that is never paused and skip the rest.
class ShootingMissionLink : public MissionLink {
public:
    bool isPaused() const override;
    void missionEnded(engine::Component& host, bool success, const std::string& message) override;
    void countHeadShot() override;
    const LevelMeta* currentLevelMeta() const override;
    const LevelMeta* selectedLevel() const override;
    int playerCurrentDmg() const override;
    void showHeadShotMessage(engine::Component& host) override;
    void showYellowMessageForTime(engine::Component& host, const std::string& title, const std::string& text,
                                  float seconds) override;
    void setStruckPart(engine::GameObject* part) override;
    void playScreamingSound() override;
    void playSfxOneShot(const std::shared_ptr<const engine::audio::AudioClip>& clip) override;
};

}  // namespace game
