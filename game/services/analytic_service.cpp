/*
 * Turns game start, a gun upgrade and a won or lost level into named events with text parameters
 * for one analytics back end. Each reported event first empties the shared customEventParams,
 * fills in its own entries and passes the map to send(), which copies it into a JSON object. The
 * back end's result goes only to the debug log, so a failed event is not retried here.
 */
#include "game/services/analytic_service.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/sdk/analytics_backend.h"
#include "engine/sdk/services.h"

namespace game {

namespace {

// The standard events name their level as "level_name", the way standard-events services do.
engine::sdk::AnalyticsResult send(const std::string& event, const std::map<std::string, std::string>& params,
                                  const std::string* levelName = nullptr) {
    nlohmann::json parameters = nlohmann::json::object();
    if (levelName != nullptr) {
        parameters["level_name"] = *levelName;
    }
    // Copied after level_name, so a parameter with that same key would replace the level's name.
    for (const auto& [name, value] : params) {
        parameters[name] = value;
    }
    return engine::sdk::Services::analytics(AnalyticService::kBackend).logEvent(event, parameters);
}

void logResult(engine::sdk::AnalyticsResult result) {
    engine::Log::debug(fmt::format("Event result {}", engine::sdk::analyticsResultName(result)));
}

}  // namespace

void AnalyticService::Initialize() {
    customEventParams.clear();
    logResult(send("game_start", customEventParams));
}

void AnalyticService::GunUpgradage(const std::string& GunName, const std::string& Item) {
    customEventParams.clear();
    // The label is part of the sent value: Item "Scope" goes out as "UpGrade Item : Scope".
    customEventParams["Item"] = "UpGrade Item : " + Item;
    customEventParams["GunName"] = "Gun Name: " + GunName;
    engine::sdk::AnalyticsResult result = send("level_complete_reached", customEventParams);
    engine::Log::debug(fmt::format("Custom event fired => {}", engine::sdk::analyticsResultName(result)));
}

// A win in scene "Desert" sends level_complete with level_name "Scene Name : Desert". States other
// than Won and Lost leave customEventParams holding the previous event's entries.
void AnalyticService::StandardEventFire(LevelState levelPlayState, const std::string& sceneName) {
    const std::string levelName = "Scene Name : " + sceneName;
    if (levelPlayState == LevelState::Won) {
        customEventParams.clear();
        customEventParams["LevelComplete"] = "Level Complete";
        logResult(send("level_complete", customEventParams, &levelName));
    } else if (levelPlayState == LevelState::Lost) {
        customEventParams.clear();
        customEventParams["LevelFailed"] = "Level Failed";
        logResult(send("level_fail", customEventParams, &levelName));
    }
}

}  // namespace game
