#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine::anim {

/// The clips one model kind carries, in the order the model lists them, with its default clip.
/// Read from a clip-set file:
///   { "defaultClip": "idle1",
///     "clips": [ { "name": "idle1", "length": 2.4, "wrapMode": "loop" }, ... ] }
class ClipSet {
public:
    /// Parses a clip-set file's text. On failure returns nullopt and says why in `error`.
    static std::optional<ClipSet> parse(std::string_view json, std::string kind, std::string& error);

    const std::string& kind() const { return m_kind; }
    const std::string& defaultClip() const { return m_defaultClip; }
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return m_clips; }
    /// The clip of that name, or nullptr.
    std::shared_ptr<const AnimationClip> find(std::string_view name) const;

private:
    std::string m_kind;
    std::string m_defaultClip;
    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
};

}  // namespace engine::anim
