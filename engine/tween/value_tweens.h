#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/tween/number_tween.h"
#include "engine/tween/punch_tween.h"
#include "engine/tween/sequence.h"
#include "engine/tween/text_tween.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine::tween {

/// Tweens any value through a getter and a setter, from what the getter returns when the tween first
/// plays to `end`. T is float, int, glm::vec2/3/4, glm::quat or Color.
template <class T, class Getter, class Setter>
Tween to(Getter getter, Setter setter, T end, float duration) {
    auto& node = TweenManager::instance().create<ValueTween<T>>(
        typename ValueTween<T>::Getter(std::move(getter)), typename ValueTween<T>::Setter(std::move(setter)),
        end, duration);
    return Tween(node.id);
}

/// Tweens a value from a given start to an end, handing each step's value to the setter.
template <class T, class Setter>
Tween fromTo(Setter setter, T start, T end, float duration) {
    auto& node = TweenManager::instance().create<ValueTween<T>>(
        typename ValueTween<T>::Setter(std::move(setter)), start, end, duration);
    return Tween(node.id);
}

/// Shakes a value out by `punch` and back to where it stood (see PunchTween).
template <class T, class Getter, class Setter>
Tween punch(Getter getter, Setter setter, T punch, float duration, float vibrato = 10.0f,
            float elasticity = 1.0f) {
    auto& node = TweenManager::instance().create<PunchTween<T>>(
        typename PunchTween<T>::Getter(std::move(getter)), typename PunchTween<T>::Setter(std::move(setter)),
        punch, duration, vibrato, elasticity);
    return Tween(node.id);
}

/// Changes a text from one string to another over a duration, revealing the new one from the left.
Tween text(TextTween::Setter setter, const std::string& from, const std::string& to, float duration,
           ScrambleMode scramble = ScrambleMode::None, bool richText = true);
/// Types a text in, character by character, over a duration.
Tween typeText(TextTween::Setter setter, const std::string& text, float duration, bool richText = true);
/// Counts a number up (or down) over a duration; see NumberTween.
Tween countNumber(NumberTween::Setter setter, long long from, long long to, float duration,
                  NumberTween::Formatter format = {}, bool scramble = false);
/// Calls back after a delay in game seconds (or real seconds after setUpdate(true)).
Tween delayedCall(float seconds, std::function<void()> callback);

}  // namespace engine::tween
