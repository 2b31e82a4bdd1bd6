#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

/// Where the device is, as a country lookup service tells it from the device's address.
struct GeoLocation {
    std::string city;
    std::string country;
    std::string countryCode;
    std::string isp;
    double lat = 0.0;
    double lon = 0.0;
    std::string org;
    std::string query;
    std::string region;
    std::string regionName;
    std::string status;
    std::string timezone;
    std::string zip;
};

/// Looks up the device's country over the web.
class CountryLookup {
public:
    using Done = std::function<void(const std::optional<GeoLocation>& location)>;

    virtual ~CountryLookup() = default;

    /// Starts a lookup; `done` runs on the main thread with the location, or nothing when the lookup
    /// failed or its reply could not be used.
    virtual void lookup(Done done) = 0;
};

}  // namespace engine::sdk
