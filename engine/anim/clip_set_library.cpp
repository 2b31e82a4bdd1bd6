/*
 * Loads clip sets by kind and keeps them in one process-wide cache. A request tries the cache,
 * then checks the name, settles the folder, and reads and parses the file. Only a successful parse
 * is stored, so a failed kind is read and logged again at the next request.
 */
#include "engine/anim/clip_set_library.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::anim {

namespace {

struct LibraryState {
    std::filesystem::path folder;
    // std::less<> lets find take a string_view without building a std::string key.
    std::map<std::string, std::shared_ptr<const ClipSet>, std::less<>> sets;
};

LibraryState& state() {
    static LibraryState s;
    return s;
}

// Two dots are refused anywhere in the name, so "a..b" fails too.
bool isPlainName(std::string_view kind) {
    return !kind.empty() && kind.find('/') == std::string_view::npos &&
           kind.find('\\') == std::string_view::npos && kind.find("..") == std::string_view::npos;
}

}  // namespace

void ClipSetLibrary::setFolder(std::filesystem::path folder) {
    state().folder = std::move(folder);
    // Cached sets are keyed by kind alone, so those from the previous folder would otherwise still
    // be returned. Players that share a set keep it alive.
    state().sets.clear();
}

const std::filesystem::path& ClipSetLibrary::folder() {
    return state().folder;
}

std::shared_ptr<const ClipSet> ClipSetLibrary::get(std::string_view kind) {
    auto& s = state();
    if (auto it = s.sets.find(kind); it != s.sets.end()) {
        return it->second;
    }
    if (!isPlainName(kind)) {
        Log::error("Clip set \"" + std::string(kind) + "\" is not a plain name");
        return nullptr;
    }
    std::filesystem::path folder = s.folder;
    // The fallback is worked out on each cache miss and not stored, so folder() stays empty. A
    // resources folder of "assets/resources" gives "assets/clipsets".
    if (folder.empty() && Engine::exists()) {
        if (auto* resources = Engine::current().findSystem<content::Resources>()) {
            folder = resources->folder().parent_path() / "clipsets";
        }
    }
    std::filesystem::path file = folder / (std::string(kind) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Clip set \"" + std::string(kind) + "\" not found in " + folder.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<ClipSet> set = ClipSet::parse(text.str(), std::string(kind), error);
    if (!set) {
        Log::error("Clip set \"" + std::string(kind) + "\" could not be read: " + error);
        return nullptr;
    }
    auto shared = std::make_shared<const ClipSet>(std::move(*set));
    s.sets.emplace(std::string(kind), shared);
    return shared;
}

void ClipSetLibrary::clear() {
    state().sets.clear();
}

}  // namespace engine::anim
