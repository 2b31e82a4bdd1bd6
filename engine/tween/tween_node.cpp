/*
 * Turns a time on a node's clock into a loop index and a time within that loop, passes both to the
 * subclass's show, then runs the callbacks the move has passed. goTo does this work, and
 * completeNow finishes through it. While callbacks run m_busy is set, so a nested goTo or rewind
 * returns at once and a completion asked for there waits until they have returned.
 */
#include "engine/tween/tween_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::tween {

namespace {

// Number of plays a node makes; zero-length nodes play once, since endless loops of nothing never end.
int playsOf(const TweenNode& node) {
    if (node.duration() <= 0.0f) {
        return 1;
    }
    return node.loops < 0 ? -1 : std::max(1, node.loops);
}

}  // namespace

double TweenNode::fullDuration() const {
    int plays = playsOf(*this);
    if (plays < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(delay) + static_cast<double>(duration()) * plays;
}

void TweenNode::goTo(double time) {
    if (killed || m_busy) {
        return;
    }
    double full = fullDuration();
    double clamped = std::clamp(time, 0.0, full);
    m_elapsed = clamped;
    // Negative times are tested apart from the delay because they clamp to 0, which would start a
    // node that has no delay.
    if (!m_started && (time < 0.0 || clamped < delay)) {
        return;
    }
    m_busy = true;
    if (!m_started) {
        m_started = true;
        startup();
        if (onStart) {
            onStart();
        }
    }
    bool finished = clamped >= full;
    int plays = playsOf(*this);
    float length = duration();
    // With a delay of 1, a duration of 2 and 3 loops, time 4.5 gives local 3.5: loop 1 at 1.5
    // seconds. Time 7 gives whole 3, which is set back to loop 2 at its full 2 seconds.
    double local = std::max(0.0, clamped - delay);
    int loopIndex = 0;
    float loopTime = 0.0f;
    if (length <= 0.0f) {
        loopIndex = plays - 1;
    } else {
        double whole = std::floor(local / length);
        loopIndex =
            static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        loopTime = static_cast<float>(local - whole * length);
        // The end of the last loop shows that loop's end, not the start of one more.
        if (finished || (plays > 0 && loopIndex >= plays)) {
            loopIndex = plays - 1;
            loopTime = length;
        }
    }
    if (!killed) {
        show(loopTime, loopIndex, loopType == LoopType::Yoyo && loopIndex % 2 == 1);
    }
    if (!killed && onUpdate) {
        onUpdate();
    }
    // A long step from loop 0 into loop 3 calls onStepComplete three times. Moving backwards
    // lowers the count below, so those loops report again when replayed. Any callback may kill the
    // node, hence the repeated checks.
    int done = finished ? plays : loopIndex;
    while (!killed && m_completedLoops < done) {
        ++m_completedLoops;
        if (onStepComplete) {
            onStepComplete();
        }
    }
    m_completedLoops = std::min(m_completedLoops, done);
    if (!killed) {
        if (finished && !m_completed) {
            m_completed = true;
            if (onComplete) {
                onComplete();
            }
        } else if (!finished) {
            m_completed = false;
        }
    }
    m_busy = false;
    if (m_completeRequested && !killed) {
        m_completeRequested = false;
        completeNow();
    }
}

void TweenNode::rewind() {
    if (killed || m_busy) {
        return;
    }
    // m_started stays set, so a replay neither reads the start values again nor calls onStart.
    m_elapsed = 0.0;
    m_completed = false;
    m_completedLoops = 0;
    m_completeRequested = false;
    rewound();
}

void TweenNode::rewound() {
    if (m_started) {
        show(0.0f, 0, false);
    }
}

void TweenNode::completeNow() {
    if (killed) {
        return;
    }
    if (m_busy) {
        m_completeRequested = true;
        return;
    }
    // An endless node gets a finite loop count, as its full duration is infinite. With no delay, a
    // duration of 2 and 5 seconds elapsed, loops becomes 3 and the node ends at 6. The division
    // never meets a zero duration, for which playsOf returns 1.
    if (playsOf(*this) < 0) {
        double local = std::max(0.0, m_elapsed - delay);
        loops = static_cast<int>(std::floor(local / duration())) + 1;
    }
    goTo(fullDuration());
}

void TweenNode::kill(bool runCallbacks) {
    if (killed) {
        return;
    }
    // Set before onKill runs, so a kill from inside that callback returns at once.
    killed = true;
    if (runCallbacks && onKill) {
        onKill();
    }
}

}  // namespace engine::tween
