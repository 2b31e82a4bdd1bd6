/*
 * Builds a set of weapon figures from one number and adds two sets figure by figure. Most figures
 * add as floats, while the two whole-number ones use a saturating sum.
 */
#include "game/data/weapon_stats.h"

#include "game/data/saturating.h"

namespace game {

WeaponStats::WeaponStats(std::int32_t value)
    : damage(static_cast<float>(value)),
      zoomValue(value),
      fireRate(static_cast<float>(value)),
      clipSize(value),
      silencerValue(static_cast<float>(value)),
      reloadTime(static_cast<float>(value)),
      stability(static_cast<float>(value)),
      range(static_cast<float>(value)),
      kickPower(static_cast<float>(value)) {}

WeaponStats& WeaponStats::operator+=(const WeaponStats& other) {
    damage += other.damage;
    // Hostile static data can hold whole-number figures near the 32-bit limits; the sum stops there.
    zoomValue = saturatingAdd(zoomValue, other.zoomValue);
    fireRate += other.fireRate;
    // Near the limit the sum sticks: 2147483640 plus 10 gives 2147483647 and does not wrap to a
    // negative clip size.
    clipSize = saturatingAdd(clipSize, other.clipSize);
    silencerValue += other.silencerValue;
    reloadTime += other.reloadTime;
    stability += other.stability;
    range += other.range;
    kickPower += other.kickPower;
    return *this;
}

}  // namespace game
