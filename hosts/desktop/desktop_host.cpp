/*
 * Runs the game one frame at a time: window events are drained, controls and screen size updated,
 * the engine stepped, then a draw list is built, rendered and presented. When a frame source is
 * set, runFrame hands the whole frame to runSourceFrame, where the source advances the engine
 * instead. Both paths share m_lastFrame, m_quit and m_report, so a source can be set or removed
 * between frames without a jump in measured time.
 */
#include "hosts/desktop/desktop_host.h"

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace hosts::desktop {

namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

}  // namespace

// m_input receives a pointer into m_frames, so m_frames must stay declared before m_input in the
// class.
DesktopHost::DesktopHost(engine::Engine& engine, std::unique_ptr<Platform> platform,
                         std::unique_ptr<Renderer> renderer, DesktopSettings settings)
    : m_engine(engine),
      m_platform(std::move(platform)),
      m_renderer(std::move(renderer)),
      m_input(std::move(settings), &m_frames.services()) {
    glm::ivec2 size = m_platform->drawableSize();
    engine::Screen::setSize(size.x, size.y);
}

bool DesktopHost::openSound() {
    std::string error;
    std::unique_ptr<engine::audio::SdlMixerBackend> backend =
        engine::audio::SdlMixerBackend::open(44100, error);
    if (backend == nullptr) {
        engine::Log::info(fmt::format("No sound device ({}); the game plays silent", error));
        return false;
    }
    engine::audio::AudioSystem::get().setBackend(std::move(backend));
    return true;
}

bool DesktopHost::runFrame() {
    if (m_source != nullptr) {
        return runSourceFrame();
    }
    for (const InputEvent& event : m_platform->pollEvents()) {
        if (event.kind == InputEvent::Kind::Quit) {
            // Quitting only sets a flag: this frame still runs, draws and presents before false is
            // returned.
            m_quit = true;
            continue;
        }
        if (event.kind == InputEvent::Kind::Resized) {
            engine::Screen::setSize(event.size.x, event.size.y);
            continue;
        }
        m_input.handle(m_engine, event);
    }
    if (m_input.takeFullscreenRequest()) {
        m_platform->setFullscreen(!m_platform->fullscreen());
    }
    // Read again because the full screen switch above may have changed it; input and drawing then
    // use the same size.
    glm::ivec2 size = m_platform->drawableSize();
    engine::Screen::setSize(size.x, size.y);
    m_input.update(m_engine);

    double now = m_platform->seconds();
    float dt = kFirstFrameSeconds;
    if (m_fixedStep) {
        dt = *m_fixedStep;
    } else if (m_lastFrame) {
        dt = static_cast<float>(now - *m_lastFrame);
    }
    // Stored even under a fixed step, so returning to measured time does not yield one huge step.
    m_lastFrame = now;
    m_engine.frame(dt);

    DrawList list = m_frames.build(m_engine, size);
    m_renderer->render(list);
    m_platform->present();
    m_report = list.report;
    return !m_quit && !m_engine.quitRequested();
}

bool DesktopHost::runSourceFrame() {
    // The source owns the game's screen size (a replay keeps the one it was recorded at).
    std::vector<InputEvent> events;
    for (InputEvent& event : m_platform->pollEvents()) {
        m_quit = m_quit || event.kind == InputEvent::Kind::Quit;
        events.push_back(std::move(event));
    }
    const double now = m_platform->seconds();
    m_source->advance(m_engine, events, m_lastFrame ? now - *m_lastFrame : kFirstFrameSeconds);
    m_lastFrame = now;
    DrawList list = m_frames.build(m_engine, m_platform->drawableSize());
    m_renderer->render(list);
    m_platform->present();
    m_report = list.report;
    return !m_quit;
}

void DesktopHost::runFrames(int count) {
    // The result is ignored, so a closed window does not shorten the count.
    for (int i = 0; i < count; ++i) {
        runFrame();
    }
}

void DesktopHost::run(int maxFrames) {
    for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
        if (!runFrame()) {
            return;
        }
    }
}

}  // namespace hosts::desktop
