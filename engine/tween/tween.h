#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_node.h"

namespace engine::tween {

/// A handle to a tween or sequence run by the TweenManager. Cheap to copy and safe to keep: once the
/// tween is killed, completed and removed, or its target destroyed, the handle finds nothing and every
/// call on it does nothing. Setters return the handle, so a tween is set up in one expression:
///
///     tween::localMoveX(transform, 0.0f, 0.5f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
///
/// Settings take effect from the next tween step; `from` and `setRelative` only before the tween first
/// plays. A tween inside a sequence is played by its sequence and ignores play controls of its own.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : m_id(id) {}

    TweenId id() const { return m_id; }
    /// The tween still exists: not killed, not removed after completing, its target not destroyed.
    bool isActive() const;
    /// Active, not paused and not complete.
    bool isPlaying() const;
    /// Reached its end (tweens told not to auto-kill stay, complete, until killed or restarted).
    bool isComplete() const;
    /// Seconds of one loop, or of every loop and the delay.
    float duration(bool includeLoopsAndDelay = false) const;
    /// Seconds played since it began, delay included.
    float elapsed() const;
    int completedLoops() const;

    Tween& setEase(Ease ease);
    /// Seconds to wait before the first play.
    Tween& setDelay(float seconds);
    /// Number of plays, -1 for endless, and what each new loop does.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on real time (true), unaffected by the time scale, or on game time (false, the default).
    Tween& setUpdate(bool unscaled);
    /// The object the tween belongs to: it ends with it and killTweensOf finds it.
    Tween& setTarget(Object& target);
    /// Whether the tween is removed once complete (the default) or stays to be restarted.
    Tween& setAutoKill(bool autoKill);
    /// Plays from the given end to the value the property holds now, showing that end at once.
    Tween& from();
    /// Makes the end an offset from the start value.
    Tween& setRelative(bool relative = true);

    Tween& onStart(std::function<void()> callback);
    /// After every step of the tween, once its value was written.
    Tween& onUpdate(std::function<void()> callback);
    /// At the end of each loop.
    Tween& onStepComplete(std::function<void()> callback);
    Tween& onComplete(std::function<void()> callback);
    /// When the tween is killed, or removed after completing; not when its target is destroyed.
    Tween& onKill(std::function<void()> callback);

    void pause();
    void play();
    void togglePause();
    /// Back to the start values, paused.
    void rewind();
    /// Back to the start values and playing again, its delay included.
    void restart();
    /// Jumps to the end values and completes (an endless tween ends at the end of its current loop).
    void complete();
    /// Ends the tween where it stands, or at its end when `complete` is set.
    void kill(bool complete = false);

    bool operator==(const Tween&) const = default;

protected:
    /// The live node, for top-level controls; nullptr (with a warning for nested tweens) otherwise.
    TweenNode* controllable() const;
    TweenNode* resolve() const;

private:
    TweenId m_id;
};

/// Kills every tween and sequence of a target; with `complete` they jump to their end first.
int killTweensOf(const Object& target, bool complete = false);
/// Whether a live tween has this target.
bool isTweening(const Object& target);

}  // namespace engine::tween
