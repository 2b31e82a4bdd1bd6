#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

    /// Where saveNow writes, and what gives the outcomes of the run so far at that moment.
    void setSaveFolder(std::filesystem::path folder) { m_saveFolder = std::move(folder); }
    void setOutcomeSource(std::function<std::vector<ReplayOutcome>()> source) {
        m_outcomeSource = std::move(source);
    }
    /// Writes the run so far into the save folder as "TITLE YYYY-MM-DD HH-MM-SS.replay" (the run's
    /// calendar, local time); false when there is no save folder or the file cannot be written.
    bool saveNow(const std::string& title);
    /// The file saveNow wrote last; empty before.
    const std::filesystem::path& lastSaved() const { return m_lastSaved; }

    /// The run so far.
    const Replay& replay() const { return m_replay; }
    Replay& replay() { return m_replay; }

private:
    Replay m_replay;
    glm::ivec2 m_screen;
    std::filesystem::path m_saveFolder;
    std::function<std::vector<ReplayOutcome>()> m_outcomeSource;
    std::filesystem::path m_lastSaved;
};

}  // namespace engine::automation
