#pragma once

#include <cstdint>

namespace game {

/// The layers the game names in the engine's layer table, beside the engine's own.
class GameLayers {
public:
    /// The characters' vision volumes: the criminals' vision sweep looks for them, and the player's
    /// bullet rays never see this layer, so a vision volume never stops a shot.
    static constexpr int kDummy = 26;
    static constexpr const char* kDummyName = "dummy";
    static constexpr std::uint32_t kDummyMask = 1u << kDummy;

    /// Names the game's layers so scene files and masks can use them. Safe to call more than once.
    static void define();
};

}  // namespace game
