/*
 * Flattens each event into one colon-separated text and sends it to the design back end. Name,
 * parameter and value all travel in the identifier, with no separate parameters.
 */
#include "game/services/game_analytics_handler.h"

#include <fmt/format.h>

#include "engine/sdk/analytics_backend.h"
#include "engine/sdk/services.h"

namespace game::QuorvanePackage {

namespace {

void send(const std::string& identifier) {
    engine::sdk::Services::analytics(GameAnalyticsHandler::kBackend).logEvent(identifier);
}

}  // namespace

void GameAnalyticsHandler::ReportEvent(const std::string& eventName) {
    send(eventName);
}

// Values take their shortest exact text: 0.5 is "0.5" and 2.0 is "2".
void GameAnalyticsHandler::ReportEvent(const std::string& eventName, const std::string& paramName,
                                       float progress) {
    // Formatted as a float without widening to double, so 0.1f gives "0.1" and not a long tail of
    // digits.
    send(fmt::format("{}:{}:{}", eventName, paramName, progress));
}

void GameAnalyticsHandler::ReportEvent(const std::string& eventName, const std::string& paramName,
                                       const std::string& value) {
    send(fmt::format("{}:{}:{}", eventName, paramName, value));
}

void GameAnalyticsHandler::ReportEvent(const std::string& eventName, const std::string& paramName,
                                       int value) {
    // The event "level" with parameter "stage" and value 3 becomes "level:stage:3".
    send(fmt::format("{}:{}:{}", eventName, paramName, value));
}

}  // namespace game::QuorvanePackage
