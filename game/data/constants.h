/*
 * Gives fixed names and numbers one definition each, and declares one function that draws a random
 * kill message. The values are static constexpr members, so they are used without an object and,
 * being implicitly inline since C++17, need no definition in a source file. The texts are views of
 * string literals, which live for the whole run; code that needs a std::string has to build one,
 * as ZombieWalker does with the kill message.
 */
#pragma once

#include <array>
#include <string_view>

#include "game/data/plist_keys.h"

namespace game {

/// Game-wide constant values: stat keys, upgrade codes, the full scales of the arsenal and garage
/// bars, power-up names and the option preference keys.
struct Constants {
    static constexpr std::string_view damageString = "damage";
    static constexpr std::string_view rangeString = "range";
    static constexpr std::string_view stabilityString = "stability";
    static constexpr std::string_view zoomString = "zoom";
    static constexpr std::string_view clipString = "clip";
    static constexpr std::string_view reloadString = "reload";

    // These only pass on the PlistKeys values, so a code is changed there and not here.
    static constexpr std::string_view quickReload = PlistKeys::quickReload;
    static constexpr std::string_view nightVision = PlistKeys::nightVision;
    static constexpr std::string_view thermalUpgrade = PlistKeys::thermalUpgrade;
    static constexpr std::string_view ammoUpgrade = PlistKeys::ammoUpgrade;
    static constexpr std::string_view clipUpgrade = PlistKeys::clipUpgrade;
    static constexpr std::string_view silencerUpgrade = PlistKeys::silencerUpgrade;
    static constexpr std::string_view pistolUpgrade = PlistKeys::pistolUpgrade;
    static constexpr std::string_view stockUpgrade = PlistKeys::stockUpgrade;
    static constexpr std::string_view barrelUpgrade = PlistKeys::barrelUpgrade;
    static constexpr std::string_view scopeUpgrade = PlistKeys::scopeUpgrade;

    static constexpr float maxDamageValue = 850.0f;
    static constexpr float maxStabilityValue = 100.0f;
    static constexpr float maxZoomValue = 25.0f;
    static constexpr float maxClipSizeValue = 20.0f;
    static constexpr float maxRangeValue = 3000.0f;
    static constexpr float maxReloadValue = 1.5f;
    // The car scales are ints, like the figures in CarModel, so a ratio needs a conversion to
    // float first: 200 / 400 in ints is 0.
    static constexpr int maxSpeedValue = 400;
    static constexpr int maxAcceleration = 11;
    static constexpr int maxSteeringValue = 60;
    static constexpr int maxDurabilityValue = 250;

    static constexpr std::string_view spotterString = "spotter";
    static constexpr std::string_view stableString = "stable";
    static constexpr std::string_view slowmoString = "slowmo";

    static constexpr std::string_view music = "music";
    // ZombieNPC::onFrame reads this setting through its own literal "audio", so the two texts must
    // stay equal.
    static constexpr std::string_view audio = "audio";
    static constexpr std::string_view notification = "notifs";
    static constexpr std::string_view blood = "blood";
    static constexpr std::string_view graphics = "graphics";

    /// What the mission shows when a criminal or zombie is killed.
    static constexpr std::array<std::string_view, 4> successStrings = {"Great Shooting", "Well Done",
                                                                       "You Saved Us", "Hallelujah"};
    /// One of the success texts, each with equal chance (drawn from the engine's Random).
    static std::string_view getRandomSuccessString();
};

}  // namespace game
