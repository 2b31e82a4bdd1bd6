#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/io/paths.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/sdl_platform.h"

namespace engine {
class Engine;
}

namespace hosts::desktop {

/// What a desktop session starts with.
struct SessionOptions {
    explicit SessionOptions(engine::io::Paths folders) : paths(std::move(folders)) {}

    engine::io::Paths paths;
    std::optional<std::uint64_t> seed;  ///< unset: a seed from the clock
    WindowOptions window;
    bool sound = true;     ///< open the audio device
    bool services = true;  ///< configure the outside services with their files in the data folder
    bool settings = true;  ///< read (or write) the controls file in the data folder
    /// Keep each frame readable (screenshots); otherwise frames are drawn straight into the window.
    bool readablePixels = false;
};

/// A window or picture size written "1280x720"; nothing for any other text or a side outside 1..16384.
std::optional<glm::ivec2> parseWindowSize(std::string_view text);

/// Everything `stillshot play`, `screenshot` and `render-bench` share: the engine with the engine's and
/// the game's components registered and the content installed, the stored preferences and outside services of
/// the data folder, and a desktop host on an SDL window with the OpenGL renderer.
class DesktopSession {
public:
    /// Opens the session; nullptr, with a message for the player in `error`, when there is no display
    /// or OpenGL cannot draw.
    static std::unique_ptr<DesktopSession> open(const SessionOptions& options, std::string& error);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    engine::Engine& engine() { return *m_engine; }
    DesktopHost& host() { return *m_host; }
    /// "OpenGL 4.5 (Core Profile) Mesa ..." and the video driver.
    const std::string& description() const { return m_description; }

    /// Loads a scene at once; false, with the reason in `error`, when the content has no such scene or
    /// its file has problems (the log has the lines).
    bool loadScene(const std::string& name, std::string& error);

private:
    DesktopSession() = default;

    bool m_servicesConfigured = false;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<DesktopHost> m_host;
    std::string m_description;
};

}  // namespace hosts::desktop
