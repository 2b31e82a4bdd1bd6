/*
 * Repeats a recorded run by driving the engine with the recorded steps. Each call of step feeds
 * the events due before the current frame and then runs that frame; runTo repeats this up to a
 * given frame. Two cursors, one into the steps and one into the events, move forward only.
 */
#include "engine/automation/replay_player.h"

#include "engine/automation/input_feed.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace engine::automation {

using Kind = ReplayEvent::Kind;

ReplayPlayer::ReplayPlayer(Engine& engine, const Replay& replay) : m_engine(engine), m_replay(replay) {
    Screen::setSize(replay.screen.x, replay.screen.y);
}

// Adds up the steps before the frame, from the start at each call; a frame past the end gives the
// length of the whole run.
double ReplayPlayer::secondsAt(std::size_t frame) const {
    double seconds = 0.0;
    for (std::size_t i = 0; i < frame && i < m_replay.steps.size(); ++i) {
        seconds += m_replay.steps[i];
    }
    return seconds;
}

void ReplayPlayer::step() {
    if (finished()) {
        return;
    }
    // An event of frame 3 is fed when m_frame is 3, just before steps[3] runs. Events of the same
    // frame keep their recorded order.
    while (m_nextEvent < m_replay.events.size() && m_replay.events[m_nextEvent].frame <= m_frame) {
        feed(m_replay.events[m_nextEvent++]);
    }
    // m_frame has already moved on when the engine runs the frame.
    m_engine.frame(m_replay.steps[m_frame++]);
}

void ReplayPlayer::runTo(std::size_t frame) {
    while (m_frame < frame && !finished()) {
        step();
    }
}

void ReplayPlayer::feed(const ReplayEvent& event) const {
    switch (event.kind) {
        case Kind::PointerDown:
            InputFeed::pointerDown(event.pointerId, event.position);
            break;
        case Kind::PointerMove:
            InputFeed::pointerMove(event.pointerId, event.position);
            break;
        case Kind::PointerUp:
            InputFeed::pointerUp(event.pointerId, event.position);
            break;
        case Kind::PointerCancel:
            InputFeed::pointerCancel(event.pointerId);
            break;
        case Kind::KeyPress:
            InputFeed::keyPress(event.text);
            break;
        case Kind::KeyRelease:
            InputFeed::keyRelease(event.text);
            break;
        case Kind::KeyTap:
            InputFeed::keyTap(event.text);
            break;
        case Kind::Slider:
            // A missing target is logged and the replay goes on, though the run may then differ
            // from the recording.
            if (!InputFeed::setSlider(event.text, event.value)) {
                Log::warning("Replay: no slider at " + event.text);
            }
            break;
        case Kind::Screen:
            // Set directly, not through InputFeed; a recorder notices the new size in its
            // frameStart.
            Screen::setSize(event.size.x, event.size.y);
            break;
        case Kind::Scene:
            InputFeed::loadScene(event.text);
            break;
        case Kind::Action:
            if (!InputFeed::action(event.text, event.argument)) {
                Log::warning("Replay: the host has no action " + event.text);
            }
            break;
    }
}

}  // namespace engine::automation
