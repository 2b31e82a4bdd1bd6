#pragma once

#include <glm/glm.hpp>

#include "engine/automation/replay.h"
#include "engine/core/engine.h"

namespace engine::automation {

/// Records a run as it happens: each frame's time step and the screen's size as the frame begins, and,
/// through InputFeed, every input fed between frames. Add it to the engine before the run's first frame;
/// while it lives it is the feed's recorder.
class InputRecorder : public EngineSystem {
public:
    /// `replay` holds what the run began with (version, content, seed, files); the recorder adds the rest.
    explicit InputRecorder(Replay replay);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void frameStart() override;

    /// Adds an input fed before the next frame.
    void add(ReplayEvent event);
    /// Adds how a part of the run ended.
    void addOutcome(ReplayOutcome outcome) { m_replay.outcomes.push_back(std::move(outcome)); }

    /// The run so far.
    const Replay& replay() const { return m_replay; }
    Replay& replay() { return m_replay; }

private:
    Replay m_replay;
    glm::ivec2 m_screen;
};

}  // namespace engine::automation
