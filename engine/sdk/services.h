#pragma once

#include <memory>
#include <string>

#include "engine/io/paths.h"
#include "engine/sdk/sdk_settings.h"

namespace engine::sdk {

class AdsService;
class AnalyticsBackend;
class Browser;
class CloudPlatform;
class ConnectivityCheck;
class CountryLookup;
class GameServices;
class NotificationService;
class ShareSheet;

/// The outside services of this run, made from the settings with their files in the data folder:
/// house ads, JSON-lines analytics, local game services and notifications, the share sheet and
/// browser, the country lookup and the connectivity check. The host configures them at start-up;
/// used before that they are made from the defaults and the per-user data folder. Everything here
/// runs on the main thread; ServicesSystem moves their timers on once per frame.
class Services {
public:
    /// Makes every service afresh from the settings, keeping their files in the paths' data folder.
    static void configure(io::Paths paths, SdkSettings settings);
    static bool isConfigured();
    /// Drops every service (tests start afresh with it).
    static void shutdown();

    static const SdkSettings& settings();
    static const io::Paths& paths();

    static AdsService& ads();
    /// The analytics back end of that name, made on first use.
    static AnalyticsBackend& analytics(const std::string& backend);
    static CloudPlatform& cloudPlatform();
    static GameServices& gameServices();
    static NotificationService& notifications();
    static ShareSheet& shareSheet();
    static Browser& browser();
    static CountryLookup& countryLookup();
    static ConnectivityCheck& connectivity();

    /// Replaces the ads service (another SDK, or a test's).
    static void installAds(std::unique_ptr<AdsService> ads);

    /// Moves the services' timers on by real seconds (ad loads and shows, due notifications).
    static void update(float realSeconds);
};

}  // namespace engine::sdk
