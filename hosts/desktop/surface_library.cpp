/*
 * Turns a material name into the pictures and settings it is drawn with. The fixed recipe table
 * gives the settings and picture names, the engine's resources supply the pictures, and the result
 * is kept by name, failures included. The kept looks belong to one engine at a time, and callers
 * get pointers into them.
 */
#include "hosts/desktop/surface_library.h"

#include <algorithm>

#include "engine/content/resources.h"
#include "engine/core/engine.h"

namespace hosts::desktop {

namespace {

// One row of the fixed table; side and top are picture names below "Materials/", and several
// recipes may share a picture, as "roof" is the top of brick, plaster and glass.
struct Recipe {
    const char* name;
    const char* side;
    const char* top;
    glm::vec2 tile;
    bool acrossOnce;
    bool windows;
    float tint;
};

// Facades are one window per storey and bay; roads one lane pair across, a dash and a gap along.
constexpr Recipe kRecipes[] = {
    {"brick", "brick", "roof", {3.0f, 3.2f}, false, true, 0.25f},
    {"plaster", "plaster", "roof", {3.0f, 3.2f}, false, true, 0.45f},
    {"glass", "glass", "roof", {2.5f, 3.4f}, false, true, 0.3f},
    {"concrete", "concrete", "concrete", {4.0f, 4.0f}, false, false, 0.35f},
    {"roof", "roof", "roof", {4.0f, 4.0f}, false, false, 0.3f},
    {"asphalt", "concrete", "asphalt", {8.0f, 8.0f}, true, false, 0.1f},
    {"pavement", "pavement", "pavement", {2.0f, 2.0f}, false, false, 0.2f},
    {"grass", "grass", "grass", {4.0f, 4.0f}, false, false, 0.3f},
    {"water", "water", "water", {8.0f, 8.0f}, false, false, 0.3f},
    {"metal", "metal", "metal", {2.0f, 2.0f}, false, false, 0.4f},
    {"container", "container", "metal", {2.4f, 2.6f}, false, false, 1.0f},
};

}  // namespace

const std::vector<std::string>& SurfaceLibrary::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const Recipe& r : kRecipes) {
            out.emplace_back(r.name);
        }
        return out;
    }();
    return all;
}

const SurfaceLook* SurfaceLibrary::find(engine::Engine& engine, std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    // Pictures belong to an engine's content: a new engine loads them afresh.
    if (m_engine != &engine) {
        // Destroys the looks handed out so far, so a pointer found for the previous engine must
        // not be used after this.
        m_looks.clear();
        m_engine = &engine;
    }
    if (auto it = m_looks.find(name); it != m_looks.end()) {
        // An empty entry is a remembered failure: it gives nullptr at once instead of trying to
        // load again on each draw.
        return it->second ? &*it->second : nullptr;
    }
    const Recipe* recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                        [&](const Recipe& r) { return name == r.name; });
    std::optional<SurfaceLook> look;
    auto* resources = engine.findSystem<engine::content::Resources>();
    if (recipe != std::end(kRecipes) && resources != nullptr) {
        using engine::content::Texture;
        auto picture = [&](const char* file) {
            return std::static_pointer_cast<const Texture>(
                resources->loadKind(Texture::kKind, std::string("Materials/") + file));
        };
        SurfaceLook loaded;
        loaded.name = recipe->name;
        loaded.side = picture(recipe->side);
        loaded.top = picture(recipe->top);
        loaded.tile = recipe->tile;
        loaded.acrossOnce = recipe->acrossOnce;
        loaded.windows = recipe->windows;
        loaded.tint = recipe->tint;
        // Both pictures are needed; with just one of them the look stays empty and the plain
        // colour is used.
        if (loaded.side != nullptr && loaded.top != nullptr) {
            look = std::move(loaded);
        }
    }
    // Unknown names are stored too. Map entries do not move when others are added, so the returned
    // pointer holds until the looks are cleared.
    auto [it, added] = m_looks.emplace(std::string(name), std::move(look));
    return it->second ? &*it->second : nullptr;
}

}  // namespace hosts::desktop
