#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::sdk {

/// What an analytics back end answered to one event.
enum class AnalyticsResult { Ok, WriteFailed };

/// "Ok" or "WriteFailed", as the game writes results to its log.
std::string_view analyticsResultName(AnalyticsResult result);

/// One analytics back end: takes events by name with a set of named parameters.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;

    /// The back end's name ("cloud", "design", ...).
    virtual const std::string& name() const = 0;
    /// Records an event; `parameters` is a JSON object of texts and numbers (or null for none).
    virtual AnalyticsResult logEvent(std::string_view event, const nlohmann::json& parameters = nullptr) = 0;
};

}  // namespace engine::sdk
