/*
 * Keeps the one slot through which gameplay reaches the mission's characters, with a fallback that
 * answers while the slot is empty, so callers of current() need no null check.
 */
#include "game/gameplay/mission_characters.h"

#include "engine/core/game_object.h"

namespace game {

namespace {

class NoCharacters : public MissionCharacters {
public:
    bool isDecisiveShot() const override { return false; }
    int criminalsAlive() const override { return 0; }
    int zombiesAlive() const override { return 0; }
    // True fits the zero counts above: at most one of each kind is alive.
    bool OnlyOneEnemyLeft() const override { return true; }
    std::optional<glm::vec3> firstLiveEnemyPosition() const override { return std::nullopt; }
    bool isLiveCharacter(const engine::GameObject&) const override { return false; }
    std::vector<AS_BulletHiter*> getAllCriminals() const override { return {}; }
    void sendFireSignalToAllCriminals(glm::vec3) override {}
    void SendFireSignalToAllCitizens() override {}
};

std::unique_ptr<MissionCharacters>& installed() {
    static std::unique_ptr<MissionCharacters> s_installed;
    return s_installed;
}

}  // namespace

MissionCharacters& MissionCharacters::current() {
    static NoCharacters s_none;
    MissionCharacters* characters = installed().get();
    return characters != nullptr ? *characters : s_none;
}

// The previous implementation is destroyed here, so a reference kept from current() must not be
// used after another install.
void MissionCharacters::install(std::unique_ptr<MissionCharacters> characters) {
    installed() = std::move(characters);
}

}  // namespace game
