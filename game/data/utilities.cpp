/*
 * Turns upgrade parts, level identifiers and seconds into text, and upgrade codes back into parts.
 * Two constant tables drive most of this: one ties each part to its code and name and is searched
 * from either side, the other lists the accepted clock formats. The loaders hand over to the
 * resource system, and the connectivity check is a coroutine that waits for a shared answer.
 * Nothing is remembered between calls.
 */
#include "game/data/utilities.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/resources.h"
#include "engine/content/texture.h"
#include "engine/sdk/connectivity_check.h"
#include "engine/sdk/services.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/data/level_type_enum_extension.h"

namespace game {

namespace {

struct UpgradeCode {
    Utilities::UpgradeType type;
    std::string_view code;
    std::string_view name;
};

// The codes are also the start of upgrade names such as "bu3" and the keys by which WeaponState
// reads saved levels, so changing one here breaks both lookups.
constexpr std::array<UpgradeCode, 6> kUpgradeCodes = {{
    {Utilities::UpgradeType::Muzzle, "bu", "Muzzle"},
    {Utilities::UpgradeType::Ammo, "au", "Ammo"},
    {Utilities::UpgradeType::Body, "su", "Body"},
    {Utilities::UpgradeType::Grip, "pu", "Grip"},
    {Utilities::UpgradeType::Scope, "sc", "Scope"},
    {Utilities::UpgradeType::Clip, "cu", "Clip"},
}};

// A number with at least `digits` digits, zero-padded after the sign (".NET" custom formats "0", "00",
// "000"; a leading "#" adds nothing to them).
std::string padded(std::int64_t value, int digits) {
    // The sign is left out of the digit count and put back at the end: -5 with two digits gives
    // "-05".
    std::string text = std::to_string(std::llabs(value));
    if (static_cast<int>(text.size()) < digits) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    return value < 0 ? "-" + text : text;
}

struct TimeFormat {
    std::string_view format;
    bool withMinutes;    ///< minutes first, then seconds; else seconds first
    int leadingDigits;   ///< minimum digits of the first figure
    int fractionDigits;  ///< 0: no fraction part
    char fractionSeparator;
};

// Formats are matched by their exact text, so "#0:00" is accepted while "0:00" has no row and ends
// in "error".
constexpr std::array<TimeFormat, 13> kTimeFormats = {{
    {"0:00.00", true, 1, 2, '.'},
    {"0:00.0", true, 1, 1, '.'},
    {"0:00.000", true, 1, 3, '.'},
    {"#0:00.00", true, 1, 2, '.'},
    {"#0:00.0", true, 1, 1, '.'},
    {"#0:00.000", true, 1, 3, '.'},
    {"#0:00", true, 1, 0, '.'},
    {"#00:00", true, 2, 0, '.'},
    // The seconds-first formats separate the fraction with a colon, as the game always has.
    {"00.00", false, 2, 2, ':'},
    {"00.000", false, 2, 3, ':'},
    {"00.0", false, 2, 1, ':'},
    {"#0.0", false, 1, 1, ':'},
    {"#00.000", false, 2, 3, ':'},
}};

}  // namespace

std::optional<std::string_view> Utilities::getUniqueIdForUpgradeType(UpgradeType type) {
    for (const UpgradeCode& entry : kUpgradeCodes) {
        if (entry.type == type) {
            return entry.code;
        }
    }
    return std::nullopt;
}

Utilities::UpgradeType Utilities::getTypeOfUpgradeEnum(std::string_view code) {
    for (const UpgradeCode& entry : kUpgradeCodes) {
        if (entry.code == code) {
            return entry.type;
        }
    }
    return UpgradeType::Muzzle;
}

std::string Utilities::upgradeTypeName(UpgradeType type) {
    for (const UpgradeCode& entry : kUpgradeCodes) {
        if (entry.type == type) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(type));
}

// Region 2, SideMissions and level 5 give "2-SideMissions-5".
std::string Utilities::GetLevelKeyForRegionTypeAndMissions(int region, LevelTypeEnum type, int level) {
    return std::to_string(region) + "-" + std::string(LevelTypeEnumExtension::GetStringFromEnum(type)) + "-" +
           std::to_string(level);
}

std::string Utilities::FloatToTime(float seconds, std::string_view format) {
    for (const TimeFormat& entry : kTimeFormats) {
        if (entry.format != format) {
            continue;
        }
        // Single-precision arithmetic throughout, so fractions round the way the clocks always showed them.
        const auto minutes = static_cast<std::int64_t>(std::floor(seconds / 60.0f));
        // Minutes are not split into hours: 3725 seconds are 62 minutes and 5 seconds. The
        // seconds-first formats drop the minutes, so 65.25 in "00.00" gives "05:25".
        const auto wholeSeconds = static_cast<std::int64_t>(std::floor(seconds)) % 60;
        std::int64_t fraction = 0;
        if (entry.fractionDigits > 0) {
            const float scale = std::pow(10.0f, static_cast<float>(entry.fractionDigits));
            // Cuts off further digits instead of rounding. For 83.5 with two digits, 8350 modulo
            // 100 leaves 50, and "0:00.00" gives "1:23.50".
            fraction = static_cast<std::int64_t>(std::floor(std::fmod(seconds * scale, scale)));
        }
        if (entry.withMinutes) {
            std::string text = padded(minutes, entry.leadingDigits) + ":" + padded(wholeSeconds, 2);
            if (entry.fractionDigits > 0) {
                text += entry.fractionSeparator + padded(fraction, entry.fractionDigits);
            }
            return text;
        }
        // Needs no test for a missing fraction, because every seconds-first row of the table has
        // at least one fraction digit.
        return padded(wholeSeconds, entry.leadingDigits) + entry.fractionSeparator +
               padded(fraction, entry.fractionDigits);
    }
    return "error";
}

std::shared_ptr<engine::content::Texture> Utilities::LoadImageFromResources(std::string_view path) {
    return engine::content::Resources::load<engine::content::Texture>(path);
}

std::shared_ptr<engine::audio::AudioClip> Utilities::LoadSoundFromResources(std::string_view path) {
    return engine::content::Resources::load<engine::audio::AudioClip>(path);
}

engine::Routine Utilities::checkInternetConnection(std::function<void(bool)> done) {
    // The callback and the routine share ownership of the answer, so the callback can still write
    // to it if the routine has gone. The empty optional means "no answer yet", which a plain bool
    // could not tell from "not connected".
    auto answer = std::make_shared<std::optional<bool>>();
    engine::sdk::Services::connectivity().probe([answer](bool connected) { *answer = connected; });
    auto answered = [answer] { return answer->has_value(); };
    co_await engine::WaitUntil{answered};
    // An empty callback is accepted; the probe is still made and awaited.
    if (done) {
        done(**answer);
    }
}

}  // namespace game
