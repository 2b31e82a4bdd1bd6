/*
 * Sets and adds weapon figures field by field. Both functions spell out all nine fields, so a new
 * figure must be added to each by hand; if left out of the sum, its upgrade changes would be
 * silently lost.
 */
#include "game/data/weapon_stats.h"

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
    zoomValue += other.zoomValue;
    fireRate += other.fireRate;
    clipSize += other.clipSize;
    silencerValue += other.silencerValue;
    reloadTime += other.reloadTime;
    stability += other.stability;
    range += other.range;
    kickPower += other.kickPower;
    return *this;
}

}  // namespace game
