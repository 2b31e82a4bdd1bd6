/*
 * Builds a clip set from JSON text, checking each entry as it is read. The first problem ends the
 * parse with a message, so a caller gets a complete set or none. The lookup by name also serves
 * the parse itself, for finding duplicates and for checking the default clip.
 */
#include "engine/anim/clip_set.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::anim {

std::optional<ClipSet> ClipSet::parse(std::string_view json, std::string kind, std::string& error) {
    // The false argument turns exceptions off, so malformed text gives a discarded value that the
    // next check catches.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto clips = root.find("clips");
    if (clips == root.end() || !clips->is_array()) {
        error = "\"clips\" must be a list";
        return std::nullopt;
    }
    ClipSet set;
    set.m_kind = std::move(kind);
    for (const auto& entry : *clips) {
        // The order of the tests matters: the entry is const, and operator[] on a const object
        // requires the key to exist.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            error = "every clip needs a name";
            return std::nullopt;
        }
        AnimationClip clip;
        clip.name = entry["name"].get<std::string>();
        // The set holds only the earlier entries here, so a clip cannot match itself.
        if (set.find(clip.name)) {
            error = "clip \"" + clip.name + "\" is listed twice";
            return std::nullopt;
        }
        if (!entry.contains("length") || !entry["length"].is_number() ||
            !std::isfinite(entry["length"].get<double>()) || entry["length"].get<double>() < 0.0) {
            error = "clip \"" + clip.name + "\" needs a length of zero or more seconds";
            return std::nullopt;
        }
        clip.length = entry["length"].get<float>();
        // Without this key the clip keeps WrapMode::Once; a value that is present but not a string
        // is an error, not a fallback.
        if (entry.contains("wrapMode")) {
            const auto& wrap = entry["wrapMode"];
            std::optional<WrapMode> mode =
                wrap.is_string() ? parseWrapMode(wrap.get<std::string>()) : std::nullopt;
            if (!mode) {
                error = "clip \"" + clip.name + "\" has an unknown wrap mode";
                return std::nullopt;
            }
            clip.wrapMode = *mode;
        }
        set.m_clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
    }
    if (root.contains("defaultClip")) {
        if (!root["defaultClip"].is_string()) {
            error = "\"defaultClip\" must be a clip name";
            return std::nullopt;
        }
        set.m_defaultClip = root["defaultClip"].get<std::string>();
        // This has to follow the clip loop, because the name may refer to any entry. An empty name
        // passes and means the set has no default.
        if (!set.m_defaultClip.empty() && !set.find(set.m_defaultClip)) {
            error = "default clip \"" + set.m_defaultClip + "\" is not in the set";
            return std::nullopt;
        }
    }
    return set;
}

std::shared_ptr<const AnimationClip> ClipSet::find(std::string_view name) const {
    for (const auto& clip : m_clips) {
        if (clip->name == name) {
            return clip;
        }
    }
    return nullptr;
}

}  // namespace engine::anim
