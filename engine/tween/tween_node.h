#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine::tween {

class SequenceNode;

/// Identity of a tween in the manager: a slot and the generation it was given. Generations are unique
/// over the whole run, so a handle from an old manager never finds a tween of a new one.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool operator==(const TweenId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

/// One animation on a timeline: a tween of a value or a sequence of them. The manager owns nodes and
/// callers reach them through Tween handles; a sequence drives the nodes inside it.
///
/// Time model: a node's elapsed time counts from its creation, delay included. Its first play (when the
/// delay is over) reads the start values and calls onStart; then each loop lasts `duration()` seconds.
class TweenNode {
public:
    TweenNode() = default;
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    /// Seconds of one loop.
    virtual float duration() const = 0;
    /// Delay plus every loop; infinite for endless loops.
    double fullDuration() const;

    /// Moves to a time since the node began (delay included, clamped to the full duration), shows the
    /// values of that moment and runs the callbacks the move passes. Times may go backwards inside
    /// sequences.
    void goTo(double time);
    /// Back to the beginning without callbacks; shows the start values when it had played.
    void rewind();
    /// Jumps to the end and completes; an endless node ends at the end of the loop it is in.
    void completeNow();
    /// Marks the node killed and calls onKill (also for the nodes inside a sequence).
    virtual void kill(bool runCallbacks);

    /// Turns the node into one that plays from the given end to the current value; false when the kind
    /// of tween cannot.
    virtual bool makeFrom() { return false; }
    /// Makes the end an offset from the start value; false when the kind of tween cannot.
    virtual bool makeRelative() { return false; }

    /// True when the node has a target and the target is gone.
    bool targetGone() const { return m_hasTarget && !m_target; }
    void setTarget(Ref<Object> target) {
        m_target = target;
        m_hasTarget = static_cast<bool>(target);
    }
    bool hasTarget() const { return m_hasTarget; }
    ObjectId targetId() const { return m_target.id(); }

    TweenId id;
    SequenceNode* parent = nullptr;  ///< the sequence that drives this node, nullptr at the top level
    float delay = 0.0f;
    int loops = 1;  ///< number of plays; -1 plays forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;  ///< runs on real time, unaffected by the time scale
    bool autoKill = true;   ///< removed once complete
    bool paused = false;
    bool killed = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    double elapsed() const { return m_elapsed; }
    bool started() const { return m_started; }
    bool completed() const { return m_completed; }
    int completedLoops() const { return m_completedLoops; }
    bool busy() const { return m_busy; }
    /// Asks a node that is running its own callbacks to complete once they return.
    void requestComplete() { m_completeRequested = true; }

protected:
    /// First play: read start values.
    virtual void startup() {}
    /// Shows the node at a time within loop `loopIndex`, played backwards on yoyo's return loops.
    virtual void show(float loopTime, int loopIndex, bool backwards) = 0;
    /// Called by rewind after the node's own state went back to the start: shows the start values.
    virtual void rewound();

private:
    Ref<Object> m_target;
    bool m_hasTarget = false;
    double m_elapsed = 0.0;
    bool m_started = false;
    bool m_completed = false;
    bool m_busy = false;
    bool m_completeRequested = false;
    int m_completedLoops = 0;
};

}  // namespace engine::tween
