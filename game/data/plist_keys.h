/*
 * Holds the two-letter upgrade codes as constants. WeaponState saves levels under them but reads
 * through the table in Utilities, so the shared codes must match: a barrelUpgrade other than "bu"
 * would be saved but not found.
 */
#pragma once

#include <string_view>

namespace game {

/// Upgrade codes as stored in the saved state's "upgradedWeapons".
struct PlistKeys {
    static constexpr std::string_view quickReload = "qr";
    static constexpr std::string_view nightVision = "nv";
    static constexpr std::string_view thermalUpgrade = "tu";
    static constexpr std::string_view ammoUpgrade = "au";
    static constexpr std::string_view clipUpgrade = "cu";
    static constexpr std::string_view silencerUpgrade = "sp";
    static constexpr std::string_view pistolUpgrade = "pu";
    static constexpr std::string_view stockUpgrade = "su";
    static constexpr std::string_view barrelUpgrade = "bu";
    static constexpr std::string_view scopeUpgrade = "sc";
};

}  // namespace game
