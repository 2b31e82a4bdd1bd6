#pragma once

#include <functional>
#include <utility>

#include "engine/tween/property_tween.h"

namespace engine::tween {

/// Offset factor of a punch at progress t: swings out to +1, back past the start by `elasticity`, and
/// on, each swing smaller, settling at exactly 0 when t reaches 1. `swings` counts the half waves.
float punchOffset(float t, int swings, float elasticity);

/// Shakes a value away from where it stands and back: the value swings out by `punch`, overshoots back
/// past its start by a share of that (`elasticity`, 0 to 1) and settles on its start.
template <class T>
class PunchTween : public PropertyTween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    /// `vibrato` is the number of swings per second (at least one swing in all).
    PunchTween(Getter getter, Setter setter, T punch, float duration, float vibrato, float elasticity)
        : PropertyTween(duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_punch(punch),
          m_swings(swingsFor(duration, vibrato)),
          m_elasticity(elasticity) {
        ease = Ease::Linear;
    }

protected:
    void startup() override { m_start = m_getter(); }

    void apply(float eased, int) override {
        m_setter(eased >= 1.0f ? m_start : m_start + m_punch * punchOffset(eased, m_swings, m_elasticity));
    }

private:
    static int swingsFor(float duration, float vibrato) {
        int swings = static_cast<int>(duration * vibrato + 0.5f);
        return swings < 1 ? 1 : swings;
    }

    Getter m_getter;
    Setter m_setter;
    T m_punch;
    T m_start{};
    int m_swings;
    float m_elasticity;
};

}  // namespace engine::tween
