#pragma once

namespace engine::tween {

/// What a tween does at the end of each loop but the last.
enum class LoopType {
    /// Starts again from the start value.
    Restart,
    /// Plays backwards to the start value, then forwards again.
    Yoyo,
    /// Starts again from where the last loop ended, adding the change once more each loop.
    Incremental,
};

}  // namespace engine::tween
