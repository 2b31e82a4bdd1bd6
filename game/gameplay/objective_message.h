#pragma once

#include <string>

namespace game {

/// Showing a mission's objective to the player. The on-screen messages handler of the service hub
/// implements it with its side message box (the commander speaking, heading "Objective", hiding by
/// itself); without one the objective button only reveals the enemies.
class ObjectiveMessage {
public:
    virtual ~ObjectiveMessage() = default;
    virtual void ShowObjective(const std::string& levelDescription) = 0;
};

}  // namespace game
