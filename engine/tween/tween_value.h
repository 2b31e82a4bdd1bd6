#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/color.h"

namespace engine::tween {

/// How a tween blends, offsets and repeats values of one type. Numbers and GLM vectors use their
/// arithmetic; integers round; rotations take the shortest arc and cannot repeat incrementally.
template <class T>
struct TweenValue {
    static constexpr bool kIncremental = true;
    static T lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T add(const T& a, const T& b) { return a + b; }
    static T difference(const T& from, const T& to) { return to - from; }
    static T repeat(const T& change, int times) { return change * static_cast<float>(times); }
};

template <>
struct TweenValue<int> {
    static constexpr bool kIncremental = true;
    static int lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
    static int add(int a, int b) { return a + b; }
    static int difference(int from, int to) { return to - from; }
    static int repeat(int change, int times) { return change * times; }
};

template <>
struct TweenValue<glm::quat> {
    static constexpr bool kIncremental = false;
    static glm::quat lerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
    /// A relative rotation turns on from the start, about the start's own axes.
    static glm::quat add(const glm::quat& a, const glm::quat& b) { return a * b; }
};

template <>
struct TweenValue<Color> {
    static constexpr bool kIncremental = true;
    /// Unclamped, so eases that overshoot carry the colour past its end and back.
    static Color lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color difference(const Color& from, const Color& to) {
        return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
    }
    static Color repeat(const Color& change, int times) {
        auto n = static_cast<float>(times);
        return {change.r * n, change.g * n, change.b * n, change.a * n};
    }
};

}  // namespace engine::tween
