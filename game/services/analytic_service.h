#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "game/services/i_service.h"
#include "game/services/level_state.h"

namespace game {

/// The standard-events analytics: game start, level complete and level fail, and custom events, each
/// with a name and a dictionary of parameters, sent to the "standard" analytics back end.
class AnalyticService : public engine::Component, public IService {
public:
    /// The analytics back end the standard events go to.
    static constexpr const char* kBackend = "standard";

    /// The parameters of the event being reported; cleared before each event.
    std::map<std::string, std::string> customEventParams;

    /// Reports the game-start event.
    void Initialize() override;
    /// Reports the upgrade preview of one part of a rifle as the custom event "level_complete_reached".
    void GunUpgradage(const std::string& GunName, const std::string& Item);
    /// Reports a won or lost level under "Scene Name : " + the scene's name; other states report nothing.
    void StandardEventFire(LevelState levelPlayState, const std::string& sceneName);
};

}  // namespace game
