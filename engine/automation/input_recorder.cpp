/*
 * Builds a Replay while the engine runs: frameStart appends one time step a frame, add stamps each
 * event with the number of steps so far, and saveNow writes a copy to disk. That number of steps
 * is the clock that ties inputs to frames. The constructor registers the recorder with InputFeed
 * and the destructor takes it off again.
 */
#include "engine/automation/input_recorder.h"

#include <chrono>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/automation/input_feed.h"
#include "engine/automation/replay_codec.h"
#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace engine::automation {

InputRecorder::InputRecorder(Replay replay)
    : m_replay(std::move(replay)), m_screen(Screen::width(), Screen::height()) {
    m_replay.screen = m_screen;
    InputFeed::setRecorder(this);
}

InputRecorder::~InputRecorder() {
    // A later recorder may have taken over the feed, and its registration must stay.
    if (InputFeed::recorder() == this) {
        InputFeed::setRecorder(nullptr);
    }
}

void InputRecorder::frameStart() {
    // The host sets the screen's size between frames, after the frame's input; it is replayed there.
    const glm::ivec2 screen(Screen::width(), Screen::height());
    // The event is added before this frame's step, so it carries the index of the frame now
    // starting.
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

bool InputRecorder::saveNow(const std::string& title) {
    if (m_saveFolder.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(m_saveFolder, error);
    // Title and outcomes go into a copy, so the recording itself is unchanged and can be saved
    // again later.
    Replay replay = m_replay;
    replay.title = title;
    if (m_outcomeSource) {
        replay.outcomes = m_outcomeSource();
    }
    const SystemTime now = WallClock::current().now();
    const auto local = std::chrono::floor<std::chrono::seconds>(now + WallClock::current().utcOffset(now));
    const std::filesystem::path file =
        m_saveFolder / fmt::format("{} {:%Y-%m-%d %H-%M-%S}.replay", title, local);
    if (!writeReplayFile(file, replay)) {
        return false;
    }
    m_lastSaved = file;
    return true;
}

}  // namespace engine::automation
