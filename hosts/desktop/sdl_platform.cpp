/*
 * Opens an SDL2 window with an OpenGL context and turns SDL's events into the engine's input
 * events. Opening tries one flavour of OpenGL and then the other, and hands out an object only
 * once a context is current. Each poll drains SDL's queue, offering an event to the pad
 * translation first and to the window, mouse, finger and key translation after that. Pads and
 * fingers keep state between polls, so that releases match presses and pointer ids stay steady.
 * Positions leave here as drawable pixels counted from the lower-left corner.
 */
#include "hosts/desktop/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

namespace hosts::desktop {

namespace {

// The variable counts only when it is exactly "1"; any other value leaves the choice to the
// options.
bool wantsEs(const WindowOptions& options) {
    const char* env = std::getenv("STILLSHOT_GLES");
    return options.preferEs || (env != nullptr && std::string_view(env) == "1");
}

// Must run before the window is created, since SDL picks the window's pixel format from these
// attributes. They are global and outlive an attempt, so without the reset an ES try after a core
// one would still carry the forward-compatible flag.
void askFor(bool es) {
    SDL_GL_ResetAttributes();
    if (es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        // A 3.3 core request: drivers hand out the newest compatible core context they have.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames drawn straight into the window need its depth and stencil (outlines).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// These strings become the `key` of the press and release events. A button without a name here
// gives nullptr, and translatePad then drops its event.
const char* buttonName(Uint8 button) {
    switch (static_cast<SDL_GameControllerButton>(button)) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Pad A";
        case SDL_CONTROLLER_BUTTON_B:
            return "Pad B";
        case SDL_CONTROLLER_BUTTON_X:
            return "Pad X";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Pad Y";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Pad Back";
        case SDL_CONTROLLER_BUTTON_START:
            return "Pad Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "Pad Left Stick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "Pad Right Stick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "Pad Left Shoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "Pad Right Shoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Pad Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Pad Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Pad Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Pad Right";
        default:
            return nullptr;
    }
}

const char* axisName(Uint8 axis) {
    switch (static_cast<SDL_GameControllerAxis>(axis)) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "Pad Left X";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "Pad Left Y";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "Pad Right X";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "Pad Right Y";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "Pad Left Trigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "Pad Right Trigger";
        default:
            return nullptr;
    }
}

/// An axis's position with up positive: SDL counts the sticks' y downward.
float axisValue(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp. A left stick
    // pushed fully up reads about -32767 and comes out as +1 after the sign change; triggers and x
    // axes keep their sign.
    float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -value : value;
}

}  // namespace

// On success the returned object owns the window, the context and the subsystem references, and
// its destructor gives them back. On failure each attempt has already destroyed its own window.
std::unique_ptr<SdlPlatform> SdlPlatform::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("no display to open a window on ({})", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    bool es = wantsEs(options);
    std::string reasons;
    // Two attempts, with `es` flipped in between: desktop 3.3 then ES 3.0, or the reverse when ES
    // is wanted first. The window is made anew each time because the attributes take effect at its
    // creation.
    for (int attempt = 0; attempt < 2; ++attempt, es = !es) {
        askFor(es);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
        if (window == nullptr) {
            // Both attempts' reasons end up in one message, parted by "; ", so a failure of the
            // second does not hide the first.
            reasons +=
                fmt::format("{}the window cannot open ({})", reasons.empty() ? "" : "; ", SDL_GetError());
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            reasons += fmt::format("{}no {} context ({})", reasons.empty() ? "" : "; ",
                                   es ? "OpenGL ES 3.0" : "OpenGL 3.3", SDL_GetError());
            SDL_DestroyWindow(window);
            continue;
        }
        // The swap interval applies to the current context, so this has to come before it.
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
        // Without pad support the game still plays with the mouse, fingers and keys; pads that are
        // already in report themselves as plugged in with the first events.
        auto platform = std::unique_ptr<SdlPlatform>(new SdlPlatform(window, context));
        // Remembered so that the destructor quits the controller subsystem only if it was started.
        platform->m_padSupport = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        return platform;
    }
    error = reasons;
    // Balances the successful start at the top, as no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
}

SdlPlatform::SdlPlatform(SDL_Window* window, void* context) : m_window(window), m_context(context) {}

// Takes things down in reverse order of opening: the controllers before their subsystem, the
// context before its window, and the video subsystem last.
SdlPlatform::~SdlPlatform() {
    for (auto& [id, pad] : m_pads) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    }
    if (m_padSupport) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlPlatform::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    // Kept to at least 1 by 1, so that toWindow can divide by it even if SDL reports a zero size.
    return {std::max(w, 1), std::max(h, 1)};
}

double SdlPlatform::seconds() const {
    // The counter's starting point is arbitrary, so only differences between two readings mean
    // anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string SdlPlatform::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

std::uint32_t SdlPlatform::windowId() const {
    return SDL_GetWindowID(m_window);
}

void SdlPlatform::present() {
    SDL_GL_SwapWindow(m_window);
}

bool SdlPlatform::fullscreen() const {
    // The desktop flag contains the plain fullscreen bit as well, so this test is true for either
    // kind of fullscreen.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlPlatform::rumble(float strength, int milliseconds) {
    // Clamping first keeps the product within 16 bits: 0.5 gives 32767, and 2.0 gives 65535 just
    // as 1.0 does. The same level drives the low and the high frequency motor. A negative duration
    // is raised to 0, as the unsigned cast would otherwise make it enormous.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    for (auto& [id, pad] : m_pads) {
        // Pads without a motor refuse; that is all right.
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad.controller), level, level,
                                 static_cast<Uint32>(std::max(milliseconds, 0)));
    }
}

// True means the event was a pad's and is dealt with, even when nothing was added to `out`;
// pollEvents then skips translate. It appends to a list because one unplugging can yield many
// events.
bool SdlPlatform::translatePad(const SDL_Event& event, std::vector<InputEvent>& out) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index, while the other pad events carry the
            // instance id. The id is therefore fetched from the opened controller and used as the
            // map's key.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (controller != nullptr) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (m_pads.count(id) != 0) {
                    // Opening a controller that is already open only raises SDL's reference count,
                    // so this close drops the extra reference and the stored handle stays valid.
                    SDL_GameControllerClose(controller);
                } else {
                    m_pads[id].controller = controller;
                }
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = m_pads.find(event.cdevice.which);
            if (found == m_pads.end()) {
                return true;
            }
            // The engine will hear nothing more from this pad, so each held button gets a release
            // now; otherwise it would stay pressed for good.
            for (const std::string& button : found->second.held) {
                InputEvent up;
                up.kind = Kind::KeyUp;
                up.key = button;
                out.push_back(std::move(up));
            }
            // Likewise each axis last seen away from rest gets a closing event, with the value
            // left at the event's default.
            for (const auto& [axis, value] : found->second.deflected) {
                InputEvent rest;
                rest.kind = Kind::PadAxis;
                rest.key = axis;
                out.push_back(std::move(rest));
            }
            // Closing and erasing come last, because the loops above still read the entry.
            SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second.controller));
            m_pads.erase(found);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = buttonName(event.cbutton.button);
            auto pad = m_pads.find(event.cbutton.which);
            if (name == nullptr || pad == m_pads.end()) {
                return true;
            }
            InputEvent key;
            key.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp;
            key.key = name;
            if (key.kind == Kind::KeyDown) {
                // A release passes only if its press was recorded here, so the engine gets no
                // release for a button that was not held. Two pads share the same key names, but
                // each keeps its own set.
                pad->second.held.insert(name);
            } else if (pad->second.held.erase(name) == 0) {
                return true;
            }
            out.push_back(std::move(key));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = axisName(event.caxis.axis);
            auto pad = m_pads.find(event.caxis.which);
            if (name == nullptr || pad == m_pads.end()) {
                return true;
            }
            InputEvent axis;
            axis.kind = Kind::PadAxis;
            axis.key = name;
            axis.value = axisValue(event.caxis.axis, event.caxis.value);
            // No dead zone is applied: a stick resting slightly off centre counts as deflected,
            // and only an exact zero clears the entry.
            if (axis.value != 0.0f) {
                pad->second.deflected[name] = axis.value;
            } else {
                pad->second.deflected.erase(name);
            }
            out.push_back(std::move(axis));
            return true;
        }
        default:
            return false;
    }
}

glm::vec2 SdlPlatform::toScreen(float windowX, float windowY) const {
    // Mouse positions are in window points; the screen is the drawable in pixels (more of them on
    // high-density displays), with y growing upward.
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    glm::vec2 drawable(drawableSize());
    // With a 1280x720 window on a 2560x1440 drawable both scales are 2, so the window point (100,
    // 50) becomes (200, 1340). The lower bound of 1 avoids dividing by zero.
    float sx = drawable.x / static_cast<float>(std::max(ww, 1));
    float sy = drawable.y / static_cast<float>(std::max(wh, 1));
    return {windowX * sx, drawable.y - windowY * sy};
}

// The inverse of toScreen: on that same display (200, 1340) goes back to (100, 50).
glm::vec2 SdlPlatform::toWindow(glm::vec2 screen) const {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    glm::vec2 drawable(drawableSize());
    return {screen.x * static_cast<float>(ww) / drawable.x,
            (drawable.y - screen.y) * static_cast<float>(wh) / drawable.y};
}

// Fills `out` with at most one event. On false the caller must throw `out` away, since some paths
// set fields before giving up.
bool SdlPlatform::translate(const SDL_Event& event, InputEvent& out) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            out.kind = Kind::Quit;
            return true;
        case SDL_WINDOWEVENT:
            // SDL sends this one for size changes made by the user and by the program alike. The
            // size is asked for afresh because the event carries window points, not drawable
            // pixels.
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) {
                return false;
            }
            out.kind = Kind::Resized;
            out.size = drawableSize();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come again as mouse events; the finger events already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            out.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
            out.pointerId = InputEvent::kMousePointer;
            out.button = event.button.button == SDL_BUTTON_LEFT     ? MouseButton::Left
                         : event.button.button == SDL_BUTTON_RIGHT  ? MouseButton::Right
                         : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                    : MouseButton::None;
            // Extra buttons, such as those on a mouse's side, have no counterpart and are dropped.
            if (out.button == MouseButton::None) {
                return false;
            }
            out.position = toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            out.kind = Kind::PointerMove;
            out.pointerId = InputEvent::kMousePointer;
            out.position = toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            out.kind = Kind::Wheel;
            // With flipped ("natural") scrolling SDL reports the opposite sign, so it is turned
            // back here. A purely sideways scroll has no y part and is dropped by the return
            // below.
            out.wheel =
                event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            return out.wheel != 0.0f;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL's finger ids can be any 64-bit number, so each touch is given a small pointer id
            // of its own on landing. A motion or lift whose landing was not seen is ignored.
            auto found = m_fingers.find(event.tfinger.fingerId);
            if (found == m_fingers.end()) {
                if (event.type != SDL_FINGERDOWN) {
                    return false;
                }
                found = m_fingers.emplace(event.tfinger.fingerId, m_nextFinger++).first;
            }
            out.pointerId = found->second;
            out.kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                       : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                    : Kind::PointerMove;
            glm::vec2 drawable(drawableSize());
            // Finger positions run from 0 to 1 from the top-left corner, whatever the window's
            // size: (0.25, 0.25) on a 1280x720 drawable is (320, 540).
            out.position = {event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y};
            if (event.type == SDL_FINGERUP) {
                // Lifting ends the mapping, and the counter only goes up, so the next touch gets a
                // new id even if SDL reuses its own.
                m_fingers.erase(found);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            // The name follows the keyboard layout, as it comes from the key code and not the
            // physical position. SDL gives an empty name for keys it cannot name, and those are
            // dropped.
            out.key = SDL_GetKeyName(event.key.keysym.sym);
            out.repeat = event.key.repeat != 0;
            return !out.key.empty();
        default:
            return false;
    }
}

std::vector<InputEvent> SdlPlatform::pollEvents() {
    std::vector<InputEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (translatePad(event, events)) {
            continue;
        }
        // A fresh event each round, so no field set for one event leaks into the next.
        InputEvent out;
        if (translate(event, out)) {
            events.push_back(std::move(out));
        }
    }
    return events;
}

}  // namespace hosts::desktop
