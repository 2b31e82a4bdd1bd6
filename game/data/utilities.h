#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/data/level_type_enum.h"

namespace engine::audio {
class AudioClip;
}
namespace engine::content {
class Texture;
}

namespace game {

/// General helpers of the game data: upgrade types and their codes, level keys and clock texts.
class Utilities {
public:
    /// The six upgradeable parts of a weapon.
    enum class UpgradeType { Muzzle = 0, Ammo = 1, Body = 2, Grip = 3, Scope = 4, Clip = 5 };

    /// The upgrade code of a part ("bu", "au", "su", "pu", "sc", "cu"); nothing outside the six.
    static std::optional<std::string_view> getUniqueIdForUpgradeType(UpgradeType type);
    /// The part of an upgrade code; any other text gives Muzzle.
    static UpgradeType getTypeOfUpgradeEnum(std::string_view code);
    /// The member name of a part ("Muzzle", ...), or its number outside the six.
    static std::string upgradeTypeName(UpgradeType type);

    /// "{region}-{MainMissions|SideMissions}-{level}".
    static std::string GetLevelKeyForRegionTypeAndMissions(int region, LevelTypeEnum type, int level);

    /// Seconds as clock text in one of the supported formats ("#00:00" gives "02:05" for 125.9);
    /// "error" for any other format.
    static std::string FloatToTime(float seconds, std::string_view format);

    /// A picture packed with the game, by resource path; nullptr when there is none.
    static std::shared_ptr<engine::content::Texture> LoadImageFromResources(std::string_view path);
    /// A sound clip packed with the game, by resource path; nullptr when there is none.
    static std::shared_ptr<engine::audio::AudioClip> LoadSoundFromResources(std::string_view path);
    /// Routine: probes the internet once (the address is a setting) and then calls `done` with true
    /// when the probe came back without an error.
    static engine::Routine checkInternetConnection(std::function<void(bool)> done);
};

}  // namespace game
