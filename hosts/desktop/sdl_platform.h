#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "hosts/desktop/platform.h"

struct SDL_Window;
union SDL_Event;

namespace hosts::desktop {

/// How the window opens.
struct WindowOptions {
    std::string title = "Stillshot";
    glm::ivec2 size{1280, 720};
    bool hidden = false;  ///< for screenshots and benchmarks
    bool vsync = true;
    /// Ask for OpenGL ES 3.0 first (also with STILLSHOT_GLES=1 in the environment).
    bool preferEs = false;
};

/// The SDL2 window with an OpenGL context (3.3 core, or any newer one the driver gives; OpenGL ES 3.0
/// when no desktop context can be had), and its input as engine events: the mouse, fingers (touch
/// events, with SDL's mouse copies of them dropped), keys and game pads (SDL's game controllers, opened
/// as they are plugged in; one unplugged lets go of everything it held). Works under a real display, Xvfb
/// or SDL's offscreen video driver.
class SdlPlatform : public Platform {
public:
    /// Opens the window and makes its context current; nullptr, with the reason in `error`, when there
    /// is no display or no usable OpenGL.
    static std::unique_ptr<SdlPlatform> open(const WindowOptions& options, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::string_view name() const override { return "sdl2"; }
    glm::ivec2 drawableSize() const override;
    std::vector<InputEvent> pollEvents() override;
    void present() override;
    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    double seconds() const override;
    void rumble(float strength, int milliseconds) override;

    /// The SDL video driver in use ("x11", "wayland", "offscreen"...).
    std::string videoDriver() const;
    /// The window's id, for events made up by tests.
    std::uint32_t windowId() const;
    /// Window coordinates (pixels from the top-left corner) of a screen point, as SDL's mouse reports.
    glm::vec2 toWindow(glm::vec2 screen) const;

private:
    SdlPlatform(SDL_Window* window, void* context);
    glm::vec2 toScreen(float windowX, float windowY) const;
    bool translate(const SDL_Event& event, InputEvent& out);
    /// A game pad's event as engine events; false when it is no pad event.
    bool translatePad(const SDL_Event& event, std::vector<InputEvent>& out);

    SDL_Window* m_window;
    void* m_context;
    std::map<std::int64_t, int> m_fingers;
    struct Pad {
        void* controller = nullptr;
        std::set<std::string> held;              ///< buttons down
        std::map<std::string, float> deflected;  ///< axes away from rest
    };
    /// Open pads by their SDL instance id.
    std::map<std::int32_t, Pad> m_pads;
    bool m_padSupport = false;
    int m_nextFinger = InputEvent::kFirstFinger;
};

}  // namespace hosts::desktop
