#include "game/setup/game_setup.h"

#include "engine/content/component_registry.h"
#include "game/characters/register_characters_components.h"
#include "game/driving/register_driving_components.h"
#include "game/gameplay/register_gameplay_components.h"
#include "game/gameplay/register_screens_components.h"
#include "game/gameplay/register_shot_components.h"
#include "game/menus/register_arsenal_components.h"
#include "game/menus/register_menus_components.h"
#include "game/progression/register_progression_components.h"
#include "game/services/register_services_components.h"

namespace game {

void registerGameComponents(engine::content::ComponentRegistry& registry) {
    // Each subsystem registers its types once; the registry refuses a name given twice, so ask by one
    // type of each subsystem whether it is already in.
    if (registry.find("GameFactory") == nullptr) {
        registerServicesComponents(registry);
    }
    if (registry.find("GlobalGameController") == nullptr) {
        registerProgressionComponents(registry);
    }
    if (registry.find("GlobalNPCHolder") == nullptr) {
        registerCharactersComponents(registry);
    }
    if (registry.find("GameController") == nullptr) {
        registerGameplayComponents(registry);
    }
    if (registry.find("AS_Bullet") == nullptr) {
        registerShotComponents(registry);
    }
    if (registry.find("MessageBox") == nullptr) {
        registerMenusComponents(registry);
    }
    if (registry.find("OtherUiController") == nullptr) {
        registerScreensComponents(registry);
    }
    registerDrivingComponents(registry);
    registerArsenalComponents(registry);
}

}  // namespace game
