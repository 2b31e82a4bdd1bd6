#pragma once

#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <glm/vec2.hpp>

#include "app/common_options.h"
#include "engine/io/paths.h"
#include "hosts/desktop/desktop_session.h"

/// Checks a --size value written "WIDTHxHEIGHT".
CLI::Validator windowSizeValidator();

/// A desktop session with nobody at the keys, as `screenshot` and `render-bench` run one.
struct UnattendedSession {
    std::string scene;   ///< loaded first when given
    std::string script;  ///< then played, without drawing, when given
    glm::ivec2 size{1280, 720};
    bool hidden = false;          ///< no window on the screen
    bool readablePixels = false;  ///< keep each frame readable for a picture
};

/// Opens the window without vsync, sound, controls file or outside services, seeded from the command
/// line (else 0), loads the scene and plays the script. Returns the session ready to draw, or nullptr
/// after saying why on standard error, with the exit code in `exitCode` (the script's own code when
/// the script failed).
std::unique_ptr<hosts::desktop::DesktopSession> openUnattendedSession(const CommonOptions& options,
                                                                      const engine::io::Paths& paths,
                                                                      const UnattendedSession& run,
                                                                      int& exitCode);
