#include "engine/tween/sequence_node.h"

#include <algorithm>
#include <utility>

namespace engine::tween {

void SequenceNode::insert(TweenNode& node, float at) {
    at = std::max(0.0f, at);
    // An endless entry would make the timeline endless; inside a sequence it plays once.
    if (node.loops < 0) {
        node.loops = 1;
    }
    node.parent = this;
    m_entries.push_back({&node, {}, at});
    m_lastStart = at;
    m_length = std::max(m_length, at + static_cast<float>(node.fullDuration()));
}

void SequenceNode::insertCallback(std::function<void()> callback, float at) {
    at = std::max(0.0f, at);
    m_entries.push_back({nullptr, std::move(callback), at});
    m_lastStart = at;
    m_length = std::max(m_length, at);
}

void SequenceNode::appendInterval(float seconds) {
    m_lastStart = m_length;
    m_length += std::max(0.0f, seconds);
}

void SequenceNode::prependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (Entry& entry : m_entries) {
        entry.start += seconds;
    }
    m_lastStart += seconds;
    m_length += seconds;
}

std::vector<TweenNode*> SequenceNode::children() const {
    std::vector<TweenNode*> nodes;
    for (const Entry& entry : m_entries) {
        if (entry.node != nullptr) {
            nodes.push_back(entry.node);
        }
    }
    return nodes;
}

void SequenceNode::kill(bool runCallbacks) {
    if (killed) {
        return;
    }
    TweenNode::kill(runCallbacks);
    for (const Entry& entry : m_entries) {
        if (entry.node != nullptr) {
            entry.node->kill(runCallbacks);
        }
    }
}

void SequenceNode::show(float loopTime, int loopIndex, bool backwards) {
    float position = backwards ? m_length - loopTime : loopTime;
    if (ease != Ease::Linear && m_length > 0.0f) {
        position = evaluateEase(ease, position / m_length) * m_length;
    }
    if (m_shownLoop >= 0 && loopIndex != m_shownLoop) {
        // Finish the loop that was showing before entering the new one, so every entry ends in place.
        showAt(m_shownBackwards ? 0.0f : m_length);
        if (!backwards) {
            if (loopType != LoopType::Yoyo) {
                rewindEntries();
            }
            m_callbacksDone = -1.0f;
        }
    }
    m_shownLoop = loopIndex;
    m_shownBackwards = backwards;
    if (!killed) {
        showAt(position);
    }
}

void SequenceNode::showAt(float position) {
    bool forwards = position >= m_position;
    float low = std::min(position, m_position);
    float high = std::max(position, m_position);
    // Entries are visited in timeline order going forwards and in reverse going backwards, so where two
    // entries touch one property the one nearest the playhead writes last.
    auto visit = [&](Entry& entry) {
        if (entry.node == nullptr) {
            if (forwards && entry.start > m_callbacksDone && entry.start <= position && entry.callback) {
                entry.callback();
            }
            return;
        }
        float end = entry.start + static_cast<float>(entry.node->fullDuration());
        // Entries wholly outside the stretch the playhead swept keep what they last showed.
        if (end < low || entry.start > high || entry.node->killed || entry.node->targetGone()) {
            return;
        }
        entry.node->goTo(static_cast<double>(position) - entry.start);
    };
    if (forwards) {
        for (std::size_t i = 0; i < m_entries.size() && !killed; ++i) {
            visit(m_entries[i]);
        }
        m_callbacksDone = std::max(m_callbacksDone, position);
    } else {
        for (std::size_t i = m_entries.size(); i > 0 && !killed; --i) {
            visit(m_entries[i - 1]);
        }
    }
    m_position = position;
}

void SequenceNode::rewindEntries() {
    // In reverse, so the earliest entry on a shared property leaves its start value showing.
    for (std::size_t i = m_entries.size(); i > 0; --i) {
        if (TweenNode* node = m_entries[i - 1].node; node != nullptr && !node->targetGone()) {
            node->rewind();
        }
    }
    m_position = 0.0f;
}

void SequenceNode::rewound() {
    rewindEntries();
    m_callbacksDone = -1.0f;
    m_shownLoop = -1;
    m_shownBackwards = false;
}

}  // namespace engine::tween
