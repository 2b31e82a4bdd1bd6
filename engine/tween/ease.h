#pragma once

namespace engine::tween {

/// How a tween's progress is shaped over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of a progress t in [0, 1] (t is clamped). Every ease maps 0 to 0 and 1 to 1; back
/// and elastic eases overshoot in between.
float evaluateEase(Ease ease, float t);

}  // namespace engine::tween
