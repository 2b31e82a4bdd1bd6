/*
 * Prepares, once per process, the asset folder, scene loader and component registry that fuzz
 * targets share. The first call of instance() builds the folder and the loader over it, then fills
 * the global registry and creates the engine. Later calls return the same object.
 */
#include "tests/fuzz/content_fixture.h"

#include <memory>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/setup/engine_setup.h"
#include "game/setup/game_setup.h"
#include "tests/fuzz/fuzz_folder.h"

namespace fuzz {

namespace {

std::filesystem::path makeAssets() {
    const std::filesystem::path assets = scratchFolder() / "assets";
    std::filesystem::create_directories(assets / "scenes");
    // Creating a link throws if its name is taken, so this function can run only once per scratch
    // folder.
    std::filesystem::create_directory_symlink(std::filesystem::path(STILLSHOT_ASSETS) / "templates",
                                              assets / "templates");
    std::filesystem::create_directory_symlink(std::filesystem::path(STILLSHOT_ASSETS) / "Resources",
                                              assets / "Resources");
    return assets;
}

}  // namespace

ContentFixture& ContentFixture::instance() {
    static ContentFixture s_fixture;
    return s_fixture;
}

// m_assets is declared before m_loader, so the folder exists when the loader receives it.
ContentFixture::ContentFixture() : m_assets(makeAssets()), m_loader(m_assets) {
    quietLog();
    engine::content::ComponentRegistry& registry = engine::content::ComponentRegistry::instance();
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);
    // Lives for the whole run: built components may look for the current engine.
    static engine::Engine* s_engine = new engine::Engine();
    (void)s_engine;
}

}  // namespace fuzz
