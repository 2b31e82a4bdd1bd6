#include "engine/automation/input_recorder.h"

#include "engine/automation/input_feed.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace engine::automation {

InputRecorder::InputRecorder(Replay replay)
    : m_replay(std::move(replay)), m_screen(Screen::width(), Screen::height()) {
    m_replay.screen = m_screen;
    InputFeed::setRecorder(this);
}

InputRecorder::~InputRecorder() {
    if (InputFeed::recorder() == this) {
        InputFeed::setRecorder(nullptr);
    }
}

void InputRecorder::frameStart() {
    // The host sets the screen's size between frames, after the frame's input; it is replayed there.
    const glm::ivec2 screen(Screen::width(), Screen::height());
    if (screen != m_screen) {
        ReplayEvent event;
        event.kind = ReplayEvent::Kind::Screen;
        event.size = screen;
        add(std::move(event));
        m_screen = screen;
    }
    m_replay.steps.push_back(Time::unscaledDeltaTime());
}

void InputRecorder::add(ReplayEvent event) {
    // Fed during a frame, it counts from the next: the player feeds inputs between frames only.
    event.frame = static_cast<std::uint32_t>(m_replay.steps.size());
    m_replay.events.push_back(std::move(event));
}

}  // namespace engine::automation
