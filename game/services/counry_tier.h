#pragma once

namespace game::QuorvanePackage {

/// Ad-market tier of the player's country; it sets how often interstitials may appear.
enum class CounryTier { Tier_1 = 0, Tier_2 = 1, Tier_3 = 2 };

}  // namespace game::QuorvanePackage
