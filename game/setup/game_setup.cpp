/*
 * Gathers the registration functions of the game's subsystems behind one call, so a caller needs
 * only the registry and none of the subsystem headers.
 */
#include "game/setup/game_setup.h"

#include "engine/content/component_registry.h"
#include "game/characters/register_characters_components.h"
#include "game/driving/register_driving_components.h"
#include "game/gameplay/register_gameplay_components.h"
#include "game/gameplay/register_screens_components.h"
#include "game/gameplay/register_shot_components.h"
#include "game/menus/register_arsenal_components.h"
#include "game/menus/register_main_menu_components.h"
#include "game/menus/register_menus_components.h"
#include "game/progression/register_progression_components.h"
#include "game/services/register_services_components.h"

namespace game {

// The same registry goes to each function in turn. A new subsystem needs its header above and a
// call here, otherwise its components are not registered by this function.
void registerGameComponents(engine::content::ComponentRegistry& registry) {
    registerServicesComponents(registry);
    registerProgressionComponents(registry);
    registerCharactersComponents(registry);
    registerGameplayComponents(registry);
    registerShotComponents(registry);
    registerMenusComponents(registry);
    registerScreensComponents(registry);
    registerDrivingComponents(registry);
    registerArsenalComponents(registry);
    registerMainMenuComponents(registry);
}

}  // namespace game
