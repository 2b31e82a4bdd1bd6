#pragma once

#include <functional>
#include <vector>

#include "engine/tween/tween_node.h"

namespace engine::tween {

/// A timeline of tweens and callbacks that plays as one node. Each entry starts at a time on the
/// timeline; the timeline lasts until its last entry (or interval) ends.
///
/// The entries' start values are read when the playhead first reaches them, so a tween appended after
/// another on the same property continues from where the first one ends. Restart loops rewind every
/// entry; yoyo loops play them backwards. Callbacks run when the playhead passes them going forwards.
class SequenceNode : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    float duration() const override { return m_length; }

    /// Places a tween (which the sequence now drives) at a time on the timeline.
    void insert(TweenNode& node, float at);
    void insertCallback(std::function<void()> callback, float at);
    /// Lengthens the timeline by an empty stretch at its end.
    void appendInterval(float seconds);
    /// Moves every entry later by an empty stretch at the start.
    void prependInterval(float seconds);
    /// Start of the entry added last, where a joined entry goes.
    float lastStart() const { return m_lastStart; }

    /// Every tween the sequence drives, nested sequences' tweens not included.
    std::vector<TweenNode*> children() const;

    void kill(bool runCallbacks) override;

protected:
    void show(float loopTime, int loopIndex, bool backwards) override;
    void rewound() override;

private:
    struct Entry {
        TweenNode* node = nullptr;  ///< nullptr for a callback
        std::function<void()> callback;
        float start = 0.0f;
    };
    void showAt(float position);
    void rewindEntries();

    std::vector<Entry> m_entries;
    float m_length = 0.0f;
    float m_lastStart = 0.0f;
    float m_position = 0.0f;
    // Callbacks at or before this time already ran in the current forward pass.
    float m_callbacksDone = -1.0f;
    int m_shownLoop = -1;
    bool m_shownBackwards = false;
};

}  // namespace engine::tween
