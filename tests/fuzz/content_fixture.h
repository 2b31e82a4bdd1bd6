#pragma once

#include <filesystem>

#include "engine/content/scene_file_loader.h"

namespace fuzz {

/// What the scene and template readers need around them: every engine and game component type
/// registered, an engine for the components that look for one while they are built, and an asset
/// folder in the scratch folder whose templates are the shipped ones, so that placed templates are
/// read too.
class ContentFixture {
public:
    static ContentFixture& instance();

    const engine::content::SceneFileLoader& loader() const { return m_loader; }
    /// The folder scene files go in (the asset folder's "scenes").
    std::filesystem::path scenesFolder() const { return m_assets / "scenes"; }
    const std::filesystem::path& assets() const { return m_assets; }

private:
    ContentFixture();

    std::filesystem::path m_assets;
    engine::content::SceneFileLoader m_loader;
};

}  // namespace fuzz
