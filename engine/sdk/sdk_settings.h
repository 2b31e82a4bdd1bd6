#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

/// How the house ads behave: their ad units, how long they take to load and to watch, and whether
/// they fail, so every path of an ads caller can be played on this machine.
struct AdSettings {
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::vector<std::string> testDeviceIds;
    float initialiseSeconds = 0.5f;          ///< from initialize() to its completion
    float loadSeconds = 2.0f;                ///< from load() to loaded (or failed)
    bool failLoads = false;                  ///< every load fails with "No fill"
    float interstitialSeconds = 5.0f;        ///< time an interstitial stays on screen
    float rewardedSeconds = 15.0f;           ///< time a rewarded ad runs until the reward is earned
    bool rewardedCompletes = true;           ///< false: the player closes every rewarded ad early
    float rewardedCloseAfterSeconds = 3.0f;  ///< when the player closes it early
};

/// The local game services: the one leaderboard, the local player and whether sign-in succeeds.
struct GameServicesSettings {
    std::string leaderboardId;
    std::string playerName = "Player";
    bool signInSucceeds = true;
};

/// Settings of the outside services, read from "settings.json" in the asset folder. Keys (analytics
/// keys, ad unit ids) are kept here and never written to the log.
struct SdkSettings {
    AdSettings ads;
    GameServicesSettings gameServices;
    /// Keys of each analytics back end by back-end name ("apiKey", "gameKey", ...).
    std::map<std::string, std::map<std::string, std::string>> analyticsKeys;
    bool cloudPlatformAvailable = true;
    /// Address of the country lookup's JSON endpoint; empty means there is no lookup.
    std::string countryLookupUrl;
    /// Address probed to tell whether the device is online; empty means offline.
    std::string connectivityCheckUrl;
    /// Web addresses by name ("storePage", "privacyPolicy").
    std::map<std::string, std::string> links;

    /// The link of that name; empty when there is none.
    std::string link(std::string_view name) const;

    /// Reads the settings from JSON text. A malformed text gives the defaults and an error naming the
    /// source; a value of the wrong type is skipped with a warning naming its key.
    static SdkSettings parse(std::string_view text, std::string_view source);
    /// Reads the settings file; a missing or unreadable file gives the defaults with an error.
    static SdkSettings load(const std::filesystem::path& file);
};

}  // namespace engine::sdk
