/*
 * Keeps one process-wide set of outside services and hands out references to them. Configuring
 * replaces the whole set and shutting down empties it, so references taken earlier must not be
 * used afterwards. The accessors share one lookup, which configures an empty set from the asset
 * folder's settings file. Analytics back ends are not built with the rest but when their name is
 * first asked for.
 */
#include "engine/sdk/services.h"

#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/sdk/browser.h"
#include "engine/sdk/house_ads.h"
#include "engine/sdk/http_connectivity_check.h"
#include "engine/sdk/http_country_lookup.h"
#include "engine/sdk/json_lines_analytics.h"
#include "engine/sdk/local_cloud_platform.h"
#include "engine/sdk/local_game_services.h"
#include "engine/sdk/local_notifications.h"
#include "engine/sdk/local_share_sheet.h"

namespace engine::sdk {

namespace {

// Owns the services with the settings and paths they are made from. Members are destroyed in
// reverse order, so the services go before the settings and paths.
struct Registry {
    io::Paths paths{"assets"};
    SdkSettings settings;
    std::unique_ptr<AdsService> ads;
    std::map<std::string, std::unique_ptr<AnalyticsBackend>> analytics;
    std::unique_ptr<CloudPlatform> cloudPlatform;
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<ShareSheet> shareSheet;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<CountryLookup> countryLookup;
    std::unique_ptr<ConnectivityCheck> connectivity;
};

std::optional<Registry>& registry() {
    static std::optional<Registry> s_registry;
    return s_registry;
}

Registry& current() {
    if (!registry()) {
        Log::warning("The outside services were used before they were configured; they use their defaults");
        io::Paths paths("assets");
        // The paths are copied, not moved: the order in which arguments are evaluated is not
        // fixed, and the second one still reads them.
        Services::configure(paths, SdkSettings::load(paths.asset("settings.json")));
    }
    return *registry();
}

}  // namespace

void Services::configure(io::Paths paths, SdkSettings settings) {
    paths.ensureDataDir();
    // Any earlier set is destroyed here, before the new services are made.
    Registry& r = registry().emplace();
    r.paths = std::move(paths);
    r.settings = std::move(settings);
    // The services are built from the stored settings and paths, as the parameters have been moved
    // from.
    r.ads = std::make_unique<HouseAds>(r.settings.ads);
    r.cloudPlatform = std::make_unique<LocalCloudPlatform>(r.settings.cloudPlatformAvailable);
    r.gameServices = std::make_unique<LocalGameServices>(r.settings.gameServices, r.paths.dataDir());
    r.notifications = std::make_unique<LocalNotifications>(r.paths.dataDir());
    r.shareSheet = std::make_unique<LocalShareSheet>();
    r.browser = std::make_unique<Browser>();
    r.countryLookup = std::make_unique<HttpCountryLookup>(r.settings.countryLookupUrl);
    r.connectivity = std::make_unique<HttpConnectivityCheck>(r.settings.connectivityCheckUrl);
}

bool Services::isConfigured() {
    return registry().has_value();
}

void Services::shutdown() {
    registry().reset();
}

const SdkSettings& Services::settings() {
    return current().settings;
}

const io::Paths& Services::paths() {
    return current().paths;
}

AdsService& Services::ads() {
    return *current().ads;
}

AnalyticsBackend& Services::analytics(const std::string& backend) {
    Registry& r = current();
    // A new name gets an empty slot, filled just below; later calls with that name return the same
    // back end.
    std::unique_ptr<AnalyticsBackend>& slot = r.analytics[backend];
    if (!slot) {
        slot = std::make_unique<JsonLinesAnalytics>(
            backend, r.paths.dataDir() / JsonLinesAnalytics::fileNameFor(backend));
    }
    return *slot;
}

CloudPlatform& Services::cloudPlatform() {
    return *current().cloudPlatform;
}

GameServices& Services::gameServices() {
    return *current().gameServices;
}

NotificationService& Services::notifications() {
    return *current().notifications;
}

ShareSheet& Services::shareSheet() {
    return *current().shareSheet;
}

Browser& Services::browser() {
    return *current().browser;
}

CountryLookup& Services::countryLookup() {
    return *current().countryLookup;
}

ConnectivityCheck& Services::connectivity() {
    return *current().connectivity;
}

void Services::installAds(std::unique_ptr<AdsService> ads) {
    // A null service is ignored, so the accessor still has an object to return.
    if (ads) {
        current().ads = std::move(ads);
    }
}

void Services::update(float realSeconds) {
    // Unlike the accessors, an update before configuration does nothing and builds no services.
    if (!registry()) {
        return;
    }
    registry()->ads->update(realSeconds);
    registry()->notifications->update();
}

}  // namespace engine::sdk
