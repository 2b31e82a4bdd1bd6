#pragma once

#include "game/gameplay/mission_characters.h"

namespace game {

/// The shot's view of the mission's characters, answered by the character registry (GlobalNPCHolder)
/// and the kill tracking (CriminalTracking) of the scene. Missions without a registry see no
/// characters.
class RegistryMissionCharacters : public MissionCharacters {
public:
    bool isDecisiveShot() const override;
    int criminalsAlive() const override;
    int zombiesAlive() const override;
    bool OnlyOneEnemyLeft() const override;
    std::optional<glm::vec3> firstLiveEnemyPosition() const override;
    bool isLiveCharacter(const engine::GameObject& object) const override;
    std::vector<AS_BulletHiter*> getAllCriminals() const override;
    void sendFireSignalToAllCriminals(glm::vec3 bulletPosition) override;
    void SendFireSignalToAllCitizens() override;
};

}  // namespace game
