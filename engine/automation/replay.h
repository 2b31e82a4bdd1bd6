#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::automation {

/// One input the host fed to the game between two frames, or a host action with the same weight.
struct ReplayEvent {
    enum class Kind : std::uint8_t {
        PointerDown = 1,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyPress,
        KeyRelease,
        KeyTap,
        Slider,  ///< `text` is the slider's object path, `value` its new value
        Screen,  ///< `size` is the new screen size
        Scene,   ///< `text` is the scene loaded by name
        Action,  ///< a host action by name (`text`) with its argument
    };

    Kind kind = Kind::PointerMove;
    std::uint32_t frame = 0;  ///< fed before this frame (0: before the first)
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::ivec2 size{0};
    float value = 0.0f;
    std::string text;
    std::string argument;

    bool operator==(const ReplayEvent&) const = default;
};

/// A file of the data folder as it was when the recording began.
struct ReplayFile {
    std::string name;  ///< a plain file name
    std::string bytes;

    bool operator==(const ReplayFile&) const = default;
};

/// How one part of the run ended, as the host judged it: a label and whole-number figures by name.
struct ReplayOutcome {
    std::string label;
    std::map<std::string, std::int64_t> figures;

    bool operator==(const ReplayOutcome&) const = default;
};

/// Everything a run needs to repeat exactly: what it was made with, how it started, the step of every
/// frame, the input of every frame and how it ended.
struct Replay {
    std::string gameVersion;
    std::uint64_t contentHash = 0;
    std::uint64_t seed = 0;
    std::string host;                  ///< which host made it: the replaying host sets itself up the same way
    std::string hostArgument;          ///< what that host was started with, as a mission's key
    std::string title;                 ///< for lists of saved replays
    std::int64_t wallClockMillis = 0;  ///< the calendar when the run began
    std::int32_t utcOffsetMinutes = 0;
    glm::ivec2 screen{1280, 720};  ///< the screen size when the run began
    std::vector<ReplayFile> files;
    std::vector<float> steps;         ///< each frame's unscaled time step
    std::vector<ReplayEvent> events;  ///< oldest first
    std::vector<ReplayOutcome> outcomes;

    bool operator==(const Replay&) const = default;
};

}  // namespace engine::automation
