#pragma once

#include <string>

#include "engine/core/routine.h"

namespace game {

/// The short warnings of a mission that the player, the rifle and the characters raise. The warnings
/// handler of a mission scene implements it; without one these warnings are skipped. The routines are
/// started by the caller, on its own object.
class MissionMessages {
public:
    virtual ~MissionMessages() = default;
    /// Covers the screen with blood (the player died); it stays.
    virtual void showBloodEffect() = 0;
    virtual engine::Routine showReloadMessage() = 0;
    virtual engine::Routine showHeadShotMessage() = 0;
    virtual engine::Routine showYellowMessageForTime(std::string heading, std::string content,
                                                     float time) = 0;
};

}  // namespace game
