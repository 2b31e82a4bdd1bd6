#include "hosts/headless/shooter_skill.h"

#include <algorithm>
#include <cmath>

namespace hosts {

namespace {

// A shooter's error is a share of what the scope shows: a steady hand lands within a few
// hundredths of the view. The share is made for skill 0.
constexpr float kViewShare = 0.03f;
// Metres over which the error doubles: a far target makes the hand and the eye less sure.
constexpr float kDoublingDistance = 500.0f;
// The aim settles towards a floor it never goes below, faster with a steady rifle.
constexpr float kSettledFloor = 0.35f;
constexpr double kSettleSeconds = 0.9;
// Reaction and holding times of skill 1 and of skill 0.
constexpr double kFastReaction = 0.15;
constexpr double kSlowReaction = 0.6;
constexpr double kShortHold = 0.2;
constexpr double kLongHold = 0.9;

}  // namespace

ShooterSkill::ShooterSkill(double skill, unsigned seed)
    : m_skill(std::clamp(skill, 0.0, 1.0)), m_random(seed) {}

double ShooterSkill::reactionSeconds() {
    std::uniform_real_distribution<double> jitter(0.8, 1.25);
    return (kFastReaction + (kSlowReaction - kFastReaction) * (1.0 - m_skill)) * jitter(m_random);
}

double ShooterSkill::settleSeconds() {
    std::uniform_real_distribution<double> jitter(0.7, 1.4);
    return (kShortHold + (kLongHold - kShortHold) * (1.0 - m_skill)) * jitter(m_random);
}

float ShooterSkill::errorSpread(double skill, const ShotConditions& shot) {
    const float unskilled = static_cast<float>(1.0 - std::clamp(skill, 0.0, 1.0));
    // Stability 50 is an ordinary rifle; a steadier one halves the wobble at 100.
    const float steadiness = std::sqrt(50.0f / std::clamp(shot.stability, 10.0f, 100.0f));
    const float settling =
        kSettledFloor + (1.0f - kSettledFloor) * static_cast<float>(std::exp(
                                                     -std::max(shot.settledSeconds, 0.0) / kSettleSeconds));
    return unskilled * kViewShare * std::max(shot.fieldOfView, 0.0f) *
           (1.0f + std::max(shot.distance, 0.0f) / kDoublingDistance) * steadiness * settling;
}

glm::vec2 ShooterSkill::aimError(const ShotConditions& shot) {
    const float spread = errorSpread(m_skill, shot);
    if (spread <= 0.0f) {
        return glm::vec2(0.0f);
    }
    std::normal_distribution<float> error(0.0f, spread);
    return {error(m_random), error(m_random)};
}

}  // namespace hosts
