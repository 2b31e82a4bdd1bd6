#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/sdk/country_lookup.h"
#include "game/services/counry_tier.h"
#include "game/services/i_handler.h"

namespace game::QuorvanePackage {

/// The country lookup's reply; only `country` decides the tier.
using GeoData = engine::sdk::GeoLocation;

/// Finds the player's country tier: the tier lists come from the text resource "CountryTiers" (three
/// lists separated by "="), the country from the country lookup, once per run. A component of the
/// service hub's object.
class GeoCountryHandler : public engine::Component, public IHandler {
public:
    /// The resource holding the three tier lists.
    static constexpr const char* kCountryTiersResource = "CountryTiers";

    /// The last usable lookup reply; none until a lookup succeeded.
    static inline std::optional<GeoData> currentGeoData;
    static inline std::string tier1Countries;
    static inline std::string tier2Countries;
    static inline std::string tier3Countries;

    void PreInitialise(ActionComplete actionComplete) override;
    void Initialise(ActionComplete actionComplete) override;

    /// Reads the three tier lists; a resource with fewer than three parts leaves them empty.
    void LoadCountriesFile();
    /// Looks the country up and raises CountryTierResolved when done, whether it worked or not.
    engine::Routine CheckForCountry();
    /// Tier_1 when the tier-1 list names the country, else Tier_2 when the tier-2 list does, else (and
    /// without country data) Tier_3. The lists are matched as text: the country may be part of a line.
    static CounryTier GetCountryTier();
};

}  // namespace game::QuorvanePackage
