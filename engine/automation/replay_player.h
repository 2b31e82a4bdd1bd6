#pragma once

#include <cstddef>

#include "engine/automation/replay.h"
#include "engine/core/engine.h"

namespace engine::automation {

/// Plays a recorded run into an engine frame by frame: the inputs recorded before a frame are fed
/// through InputFeed, then the frame runs with its recorded step. The engine must have been set up as
/// the recording host set up its own (the same content, seed, files and actions).
class ReplayPlayer {
public:
    /// Sets the screen to its recorded size. The replay must outlive the player.
    ReplayPlayer(Engine& engine, const Replay& replay);

    std::size_t frame() const { return m_frame; }
    std::size_t frameCount() const { return m_replay.steps.size(); }
    bool finished() const { return m_frame >= m_replay.steps.size(); }
    /// Game seconds from the start to the frame (unscaled).
    double secondsAt(std::size_t frame) const;

    /// Feeds the next frame's inputs and runs it; nothing once finished.
    void step();
    /// Steps until the frame (or the end).
    void runTo(std::size_t frame);

private:
    void feed(const ReplayEvent& event) const;

    Engine& m_engine;
    const Replay& m_replay;
    std::size_t m_frame = 0;
    std::size_t m_nextEvent = 0;
};

}  // namespace engine::automation
