#include "game/services/geo_country_handler.h"

#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/core/log.h"
#include "engine/sdk/services.h"
#include "game/services/qp_events_handler.h"

namespace game::QuorvanePackage {

namespace {

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) {
            return parts;
        }
        from = at + 1;
    }
}

}  // namespace

void GeoCountryHandler::PreInitialise(ActionComplete) {
    LoadCountriesFile();
}

void GeoCountryHandler::Initialise(ActionComplete) {
    startRoutine(CheckForCountry());
}

void GeoCountryHandler::LoadCountriesFile() {
    tier1Countries.clear();
    tier2Countries.clear();
    tier3Countries.clear();
    std::shared_ptr<engine::content::TextAsset> resource =
        engine::content::Resources::load<engine::content::TextAsset>(kCountryTiersResource);
    if (!resource) {
        return;
    }
    std::vector<std::string> parts = splitAt(resource->text(), '=');
    if (parts.size() < 3) {
        engine::Log::error(
            fmt::format("The country tiers \"{}\" need three lists separated by \"=\"; found {}",
                        kCountryTiersResource, parts.size()));
        return;
    }
    tier1Countries = parts[0];
    tier2Countries = parts[1];
    tier3Countries = parts[2];
}

engine::Routine GeoCountryHandler::CheckForCountry() {
    // The answer outlives this routine if the hub goes away first.
    auto answer = std::make_shared<std::optional<std::optional<GeoData>>>();
    engine::sdk::Services::countryLookup().lookup(
        [answer](const std::optional<GeoData>& location) { *answer = location; });
    // The wait captures a plain pointer: this compiler destroys a co_await's temporaries twice, which
    // only an owning capture would notice. `answer` itself lives in the routine's frame.
    const auto* answered = answer.get();
    co_await engine::WaitUntil{[answered] { return answered->has_value(); }};
    if (answer->value()) {
        currentGeoData = answer->value();
    }
    QpEventsHandler::FireEvent(QuorvanePackageEvents::CountryTierResolved);
}

CounryTier GeoCountryHandler::GetCountryTier() {
    // An empty name would be found in any list; the lookup never stores one, but a caller may.
    if (!currentGeoData || currentGeoData->country.empty()) {
        return CounryTier::Tier_3;
    }
    const std::string& country = currentGeoData->country;
    if (tier1Countries.find(country) != std::string::npos) {
        return CounryTier::Tier_1;
    }
    if (tier2Countries.find(country) != std::string::npos) {
        return CounryTier::Tier_2;
    }
    return CounryTier::Tier_3;
}

}  // namespace game::QuorvanePackage
