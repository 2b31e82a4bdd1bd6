#pragma once

#include "engine/tween/tween_node.h"

namespace engine::tween {

/// A tween of one property over a duration: eases its progress and lets the subclass write the value.
class PropertyTween : public TweenNode {
public:
    explicit PropertyTween(float duration) : m_duration(duration > 0.0f ? duration : 0.0f) {}

    float duration() const override { return m_duration; }

protected:
    /// Writes the value at an eased progress (0 = start, 1 = end; back and elastic eases overshoot).
    /// `increments` is the number of loops an incremental tween has already added.
    virtual void apply(float eased, int increments) = 0;

    void show(float loopTime, int loopIndex, bool backwards) override;

private:
    float m_duration;
};

}  // namespace engine::tween
