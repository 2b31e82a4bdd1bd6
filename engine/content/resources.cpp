/*
 * Turns a resource kind and a path into a shared object, keeping what was loaded for later
 * requests. loadResource() finds the Resources system of the current engine and hands over to
 * loadKind(), which checks the path, picks the kind's loader, looks for the file and consults the
 * cache before loading. The loader table is one static map for the whole program, so a registered
 * loader serves every Resources object. A loader reports failure by returning null with the reason
 * in `error`, which loadKind() logs.
 */
#include "engine/content/resources.h"

#include <fstream>
#include <sstream>

#include <stb/stb_image.h>

#include "engine/content/asset_names.h"
#include "engine/content/scene_file_loader.h"
#include "engine/content/template_asset.h"
#include "engine/content/text_asset.h"
#include "engine/content/texture.h"
#include "engine/core/log.h"

namespace engine::content {

namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

bool readFile(const std::filesystem::path& file, std::string& out) {
    // Binary mode hands over the bytes as they are on disk, which compressed picture data needs.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return static_cast<bool>(in) || in.eof();
}

std::shared_ptr<Resource> loadText(const ResourceRequest& request, std::string& error) {
    std::string text;
    if (!readFile(request.file, text)) {
        error = request.label + ": cannot be read";
        return nullptr;
    }
    return std::make_shared<TextAsset>(std::move(text));
}

std::shared_ptr<Resource> loadTexture(const ResourceRequest& request, std::string& error) {
    std::string bytes;
    if (!readFile(request.file, bytes)) {
        error = request.label + ": cannot be read";
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb expand every picture to RGBA, whatever the file holds; `channels` only
    // receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = request.label + ": not a readable picture (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    // Four bytes per pixel, so a 2 by 3 picture copies 24 bytes. The copy must come before
    // stbi_image_free releases the decoder's buffer.
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Resource> loadTemplate(const ResourceRequest& request, std::string& error) {
    SceneFileLoader loader(request.assetsDir, request.registry);
    // The template is built inside a scene of its own, which is handed to the asset together with
    // the root. Moving the unique_ptr does not move the Scene itself.
    auto holder = std::make_unique<Scene>("Resource " + request.path, -1);
    std::vector<std::string> problems;
    GameObject* root = loader.buildTemplateFile(request.file, request.label, *holder, problems);
    if (root == nullptr) {
        // Starts at 1 because the first problem goes back through `error` and is logged by
        // loadKind().
        for (std::size_t i = 1; i < problems.size(); ++i) {
            Log::error(problems[i]);
        }
        error = problems.empty() ? request.label + ": could not be built" : problems.front();
        return nullptr;
    }
    return std::make_shared<TemplateAsset>(std::move(holder), *root);
}

// A function-local static is created on first use, so registerLoader() can run during static
// initialisation. std::less<> lets loadKind() search with a string_view without building a string.
std::map<std::string, LoaderEntry, std::less<>>& loaders() {
    static std::map<std::string, LoaderEntry, std::less<>> s_loaders = {
        {std::string(TextAsset::kKind), {{".txt", ".json", ".csv", ".xml", ".bytes"}, loadText}},
        {std::string(Texture::kKind), {{".png"}, loadTexture}},
        {std::string(TemplateAsset::kKind), {{".json"}, loadTemplate}},
    };
    return s_loaders;
}

}  // namespace

// m_folder reads the member because the parameter has been moved from, so m_assetsDir must be
// declared before it. The registry is kept by address and has to outlive this object.
Resources::Resources(std::filesystem::path assetsDir, const ComponentRegistry& registry)
    : m_assetsDir(std::move(assetsDir)), m_folder(m_assetsDir / "Resources"), m_registry(&registry) {}

void Resources::registerLoader(std::string kind, std::vector<std::string> extensions, Loader loader) {
    // Registering a kind again replaces its endings and loader, but resources already cached are
    // still returned as they are.
    loaders()[std::move(kind)] = LoaderEntry{std::move(extensions), std::move(loader)};
}

Resources* Resources::installed() {
    // exists() is tested first so that current() is only called when there is an engine.
    Resources* resources = Engine::exists() ? Engine::current().findSystem<Resources>() : nullptr;
    if (resources == nullptr) {
        Log::error("Resources are not installed on the engine");
    }
    return resources;
}

std::shared_ptr<Resource> Resources::loadKind(std::string_view kind, std::string_view path) {
    if (!AssetNames::isResourcePath(path)) {
        Log::error(
            "Resource path '" + std::string(path) +
            "' refused: a resource path is names of letters, digits, '-', '_', '.' and spaces joined by "
            "'/'");
        return nullptr;
    }
    auto entry = loaders().find(kind);
    if (entry == loaders().end()) {
        Log::error("Resource '" + std::string(path) + "' not loaded: no loader for resources of kind '" +
                   std::string(kind) + "'");
        return nullptr;
    }
    // A path may name its file ending; otherwise the kind's endings are tried in order.
    std::vector<std::string> candidates;
    // A path that already has one of the endings is tried as written before the others: for
    // endings .txt and .json, "a.json" gives "a.json", "a.json.txt", "a.json.json".
    for (const std::string& extension : entry->second.extensions) {
        if (path.size() > extension.size() && path.ends_with(extension)) {
            candidates.insert(candidates.begin(), std::string(path));
        }
        candidates.push_back(std::string(path) + extension);
    }
    for (const std::string& candidate : candidates) {
        std::filesystem::path file = m_folder / candidate;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            continue;
        }
        // Kept by the file found, so "Dot" and "Dot.png" are one picture.
        std::string key = std::string(kind) + ":" + candidate;
        // The kind is part of the key, so one .json file can be cached both as text and as a
        // template. A hit keeps the resourcePath of the first load, even if this call spelled the
        // path differently.
        if (auto cached = m_cache.find(key); cached != m_cache.end()) {
            return cached->second;
        }
        ResourceRequest request{file, std::string(path), "Resources/" + candidate, m_assetsDir, *m_registry};
        std::string error;
        std::shared_ptr<Resource> loaded = entry->second.loader(request, error);
        // The first file found decides the result: if it fails to load, later endings are not
        // tried. Nothing is cached, so the next call tries again.
        if (!loaded) {
            Log::error("Resource '" + std::string(path) + "' not loaded: " + error);
            return nullptr;
        }
        loaded->m_resourcePath = request.path;
        m_cache.emplace(std::move(key), loaded);
        return loaded;
    }
    Log::error("Resource '" + std::string(path) + "' (" + std::string(kind) + ") not found in Resources");
    return nullptr;
}

namespace detail {

std::shared_ptr<Resource> loadResource(std::string_view kind, std::string_view path) {
    Resources* resources = Resources::installed();
    return resources != nullptr ? resources->loadKind(kind, path) : nullptr;
}

}  // namespace detail

}  // namespace engine::content
