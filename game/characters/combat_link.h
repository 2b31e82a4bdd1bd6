#pragma once

#include <memory>
#include <string>

#include "game/characters/installed_link.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// What the criminals' weapons and the enemy bullets ask of the shooting mission: whether the mission
/// has finished, the red warning, the player's health and the scope camera. The mission side installs
/// its implementation once; until then the mission never finishes, the warning and the damage are
/// skipped, and the scope camera is the object named "FPSCamera" (else the main camera).
class CombatLink : public InstalledLink<CombatLink> {
public:
    virtual ~CombatLink() = default;

    /// The mission controller's `isGameFinished`.
    virtual bool isGameFinished() const = 0;
    /// Starts the in-mission red message on `host` for `seconds`.
    virtual void showRedMessageForTime(engine::Component& host, const std::string& title,
                                       const std::string& text, float seconds) = 0;
    /// An enemy bullet struck `player`, the object of a collider tagged "Player":
    /// `PlayerHandler.Damage(amount)`.
    virtual void damagePlayer(engine::GameObject& player, int amount) = 0;
    /// The scope controls' view camera, nullptr when there is none.
    virtual engine::Transform* scopeCamera() const = 0;

private:
    friend class InstalledLink<CombatLink>;
    /// The link with nothing installed.
    static CombatLink& none();
};

}  // namespace game
