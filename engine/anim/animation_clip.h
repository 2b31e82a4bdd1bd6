#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::anim {

/// What a clip does when its time runs past either end.
enum class WrapMode {
    Once,          ///< stops and rewinds to the start when it reaches the end
    Loop,          ///< starts again from the other end
    PingPong,      ///< runs back and forth between the ends
    ClampForever,  ///< holds the last frame and keeps playing
};

/// The wrap mode's name as clip-set files write it ("once", "loop", "pingPong", "clampForever").
std::string_view wrapModeName(WrapMode mode);
/// Parses a wrap mode name; nullopt for an unknown one.
std::optional<WrapMode> parseWrapMode(std::string_view name);

/// One named animation of a model kind. Clips are timing only: a host poses its model from the clip
/// name and the position within the clip.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  ///< seconds at speed 1
    WrapMode wrapMode = WrapMode::Once;
};

}  // namespace engine::anim
