/*
 * Opens the stored preferences, seeds the random generator, with 0 when no seed was given, and
 * registers the engine's component types and then the game's in the one shared registry.
 */
#include "app/headless_run.h"

#include "engine/content/component_registry.h"
#include "engine/core/random.h"
#include "engine/io/preferences.h"
#include "engine/setup/engine_setup.h"
#include "game/setup/game_setup.h"

void prepareHeadlessRun(const CommonOptions& options, const engine::io::Paths& paths) {
    engine::io::Preferences::shared().open(paths.dataDir());
    engine::Random::seed(options.seed.value_or(0));
    engine::content::ComponentRegistry& registry = engine::content::ComponentRegistry::instance();
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);
}
