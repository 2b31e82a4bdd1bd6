#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

class AS_BulletHiter;

/// What the bullet, the bullet camera and the spotter ask of the mission's characters: the kill
/// tracking's counts and decisive-shot flag, and the registry's shot fan-out and criminal list. The
/// character registry installs its implementation once; until one is installed (and in missions without
/// characters) the shot sees no characters: no decisive shot, nobody alive, nobody to alert.
class MissionCharacters {
public:
    virtual ~MissionCharacters() = default;

    /// The shot being fired will kill the last enemy.
    virtual bool isDecisiveShot() const = 0;
    /// Criminals alive in the mission.
    virtual int criminalsAlive() const = 0;
    /// Zombie walkers alive in the mission.
    virtual int zombiesAlive() const = 0;
    /// At most one criminal and at most one zombie walker are alive.
    virtual bool OnlyOneEnemyLeft() const = 0;
    /// Where the first living zombie walker is, else the first living criminal; none when none lives.
    virtual std::optional<glm::vec3> firstLiveEnemyPosition() const = 0;
    /// Whether the object carries a character or a zombie with hit points left.
    virtual bool isLiveCharacter(const engine::GameObject& object) const = 0;
    /// The mission's criminals, dead ones included, in the registry's order.
    virtual std::vector<AS_BulletHiter*> getAllCriminals() const = 0;
    /// Every criminal hears the shot that ended at `bulletPosition`.
    virtual void sendFireSignalToAllCriminals(glm::vec3 bulletPosition) = 0;
    /// The citizens hear the shot.
    virtual void SendFireSignalToAllCitizens() = 0;

    /// The installed implementation, or one that sees no characters.
    static MissionCharacters& current();
    /// Installs an implementation for the rest of the run (nullptr goes back to no characters).
    static void install(std::unique_ptr<MissionCharacters> characters);
};

}  // namespace game
