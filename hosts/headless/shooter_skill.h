#pragma once

#include <random>

#include <glm/glm.hpp>

namespace hosts {

/// What a shot at one target looks like to the shooter: how far, through how much zoom, with how
/// steady a rifle, and how long the aim has been settling.
struct ShotConditions {
    float distance = 0.0f;     ///< metres to the part aimed at
    float fieldOfView = 0.0f;  ///< degrees, the scope's view (the higher the zoom, the lower)
    float stability = 0.0f;    ///< the rifle's stability figure, 0 to 100
    double settledSeconds = 0.0;
};

/// A human-like shooter of a given skill, 0 (hopeless) to 1 (the precise bot): it reacts to a new
/// target after a while, lets the aim settle before it fires, and fires with an error that grows
/// with distance and shrinks with zoom, stability and settling. Its draws come from a generator of
/// its own, so the game's random numbers run as they would for any player.
class ShooterSkill {
public:
    ShooterSkill(double skill, unsigned seed);

    double skill() const { return m_skill; }

    /// Seconds between a target showing and the aim starting for it.
    double reactionSeconds();

    /// Seconds the shooter holds on a target before firing.
    double settleSeconds();

    /// The typical error, in degrees, of an aim under the conditions: zero at skill 1.
    static float errorSpread(double skill, const ShotConditions& shot);

    /// One drawn aim error in degrees (to the right, upwards) under the conditions.
    glm::vec2 aimError(const ShotConditions& shot);

private:
    double m_skill;
    std::mt19937 m_random;
};

}  // namespace hosts
