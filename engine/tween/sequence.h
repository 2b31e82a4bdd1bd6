#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine::tween {

class SequenceNode;

/// A handle to a sequence: tweens and callbacks laid on one timeline that plays, loops and is killed as
/// one tween. Entries are added before the sequence first plays; a tween given to a sequence leaves the
/// top level and is played by the sequence only. Sequences may hold sequences.
///
///     Sequence pulse = sequence();
///     pulse.append(tint).append(untint).insert(0.0f, punch);
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}

    /// Adds a tween at the end of the timeline.
    Sequence& append(const Tween& tween);
    /// Adds a tween at the start of the entry added last, so the two play together.
    Sequence& join(const Tween& tween);
    /// Adds a tween at a time on the timeline.
    Sequence& insert(float atSeconds, const Tween& tween);
    /// Moves everything later and adds a tween at the start.
    Sequence& prepend(const Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& joinCallback(std::function<void()> callback);
    Sequence& insertCallback(float atSeconds, std::function<void()> callback);

private:
    SequenceNode* editable() const;
    /// The node of a tween that may join this sequence, with a warning when it may not.
    TweenNode* joinable(const Tween& tween) const;
};

/// Makes an empty sequence, playing from the next tween step.
Sequence sequence();

}  // namespace engine::tween
