#pragma once

#include <functional>
#include <utility>

#include "engine/tween/property_tween.h"
#include "engine/tween/tween_value.h"

namespace engine::tween {

/// A tween of a value reached through a getter and a setter: from the value it finds when it first
/// plays (or a given start) to an end.
template <class T>
class ValueTween : public PropertyTween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    /// Starts from whatever the getter returns when the tween first plays.
    ValueTween(Getter getter, Setter setter, T end, float duration)
        : PropertyTween(duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_given(end),
          m_end(end) {}
    /// Starts from a fixed value.
    ValueTween(Setter setter, T start, T end, float duration)
        : PropertyTween(duration),
          m_setter(std::move(setter)),
          m_given(end),
          m_start(start),
          m_end(end),
          m_hasStart(true) {}

    bool makeFrom() override {
        if (started()) {
            return false;
        }
        if (!m_from) {
            m_from = true;
            // The end becomes what the property holds now (or the fixed start).
            m_fromEnd = m_getter ? m_getter() : m_start;
        }
        resolveFrom();
        return true;
    }

    bool makeRelative() override {
        if (started()) {
            return false;
        }
        m_relative = true;
        if (m_from) {
            resolveFrom();
        }
        return true;
    }

protected:
    void startup() override {
        if (m_from) {
            return;
        }
        if (!m_hasStart) {
            m_start = m_getter();
            m_hasStart = true;
        }
        m_end = m_relative ? TweenValue<T>::add(m_start, m_given) : m_given;
    }

    void apply(float eased, int increments) override {
        T value = TweenValue<T>::lerp(m_start, m_end, eased);
        if constexpr (TweenValue<T>::kIncremental) {
            if (increments > 0) {
                value = TweenValue<T>::add(
                    value, TweenValue<T>::repeat(TweenValue<T>::difference(m_start, m_end), increments));
            }
        }
        m_setter(value);
    }

private:
    // A from-tween shows its start at once, as it will stand there until it plays.
    void resolveFrom() {
        m_start = m_relative ? TweenValue<T>::add(m_fromEnd, m_given) : m_given;
        m_end = m_fromEnd;
        m_hasStart = true;
        m_setter(m_start);
    }

    Getter m_getter;
    Setter m_setter;
    T m_given;
    T m_start{};
    T m_end{};
    T m_fromEnd{};
    bool m_hasStart = false;
    bool m_from = false;
    bool m_relative = false;
};

}  // namespace engine::tween
