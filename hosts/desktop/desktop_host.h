#pragma once

#include <memory>
#include <optional>

#include "hosts/desktop/desktop_settings.h"
#include "hosts/desktop/draw_report.h"
#include "hosts/desktop/frame_builder.h"
#include "hosts/desktop/frame_source.h"
#include "hosts/desktop/input_mapper.h"
#include "hosts/desktop/pixel_image.h"
#include "hosts/desktop/platform.h"
#include "hosts/desktop/renderer.h"

namespace engine {
class Engine;
}

namespace hosts::desktop {

/// Runs an engine in a window: each frame it reads the platform's input onto the game's controls,
/// runs the engine's frame with the real time that passed (or a fixed step), draws what the engine's
/// components hold and presents it. The platform and the renderer are separate backends, so the same
/// host runs with SDL and OpenGL in a window or with the null backends without a display.
class DesktopHost {
public:
    DesktopHost(engine::Engine& engine, std::unique_ptr<Platform> platform,
                std::unique_ptr<Renderer> renderer, DesktopSettings settings = DesktopSettings::defaults());

    /// Puts the sound of the current engine on the audio device; without one, the game stays silent and
    /// the log says why. Returns whether a device opened.
    static bool openSound();

    /// Runs the game's frames from the source instead of the player's input and the clock (a replay);
    /// nullptr gives them back. The source must outlive its use.
    void setFrameSource(FrameSource* source) { m_source = source; }

    /// Every frame advances the game by this step instead of the measured time (screenshots, tests).
    void setFixedStep(std::optional<float> seconds) { m_fixedStep = seconds; }

    /// One frame. Returns false once the player closed the window.
    bool runFrame();
    void runFrames(int count);
    /// Frames until the window closes, or until `maxFrames` when it is positive.
    void run(int maxFrames = 0);

    const DrawReport& lastReport() const { return m_report; }
    /// The last frame's pixels (empty with the null renderer).
    PixelImage screenshot() { return m_renderer->readPixels(); }

    FrameBuilder& frames() { return m_frames; }
    InputMapper& input() { return m_input; }

private:
    bool runSourceFrame();

    engine::Engine& m_engine;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Renderer> m_renderer;
    FrameBuilder m_frames;
    InputMapper m_input;
    FrameSource* m_source = nullptr;
    std::optional<float> m_fixedStep;
    std::optional<double> m_lastFrame;
    DrawReport m_report;
    bool m_quit = false;
};

}  // namespace hosts::desktop
