/*
 * Sends events to the cloud back end as a name plus JSON parameters, with all overloads going
 * through one local send.
 */
#include "game/services/cloud_analytics_reporter.h"

#include <nlohmann/json.hpp>

#include "engine/sdk/analytics_backend.h"
#include "engine/sdk/services.h"

namespace game::QuorvanePackage {

namespace {

void send(const std::string& eventName, const nlohmann::json& parameters) {
    engine::sdk::Services::analytics(CloudAnalyticsReporter::kBackend).logEvent(eventName, parameters);
}

}  // namespace

void CloudAnalyticsReporter::ReportEvent(const std::string& eventName) {
    // A null JSON value, not an empty object, stands for an event without parameters.
    send(eventName, nullptr);
}

void CloudAnalyticsReporter::ReportEvent(const std::string& eventName, const std::string& paramName,
                                         float progress) {
    // The nested braces build an object with one member, so "progress" and 0.5 become {"progress":
    // 0.5}. The JSON library stores the float as a double.
    send(eventName, {{paramName, progress}});
}

void CloudAnalyticsReporter::ReportEvent(const std::string& eventName, const std::string& paramName,
                                         const std::string& value) {
    send(eventName, {{paramName, value}});
}

void CloudAnalyticsReporter::ReportEvent(const std::string& eventName, const std::string& paramName,
                                         int value) {
    // Stays a JSON integer: 3 is sent as 3, not as "3".
    send(eventName, {{paramName, value}});
}

}  // namespace game::QuorvanePackage
