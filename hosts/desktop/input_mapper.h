#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "hosts/desktop/desktop_settings.h"
#include "hosts/desktop/input_event.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace hosts::desktop {

class ServiceOverlay;

/// Turns the platform's input into the engine's own controls. Mouse drags and fingers become pointer
/// events of the interface's event system, so touch pads, sticks, buttons, sliders and scroll views
/// all work as on a phone; mouse drags that start on a touch pad move by the mouse sensitivity (and
/// upside down with invert-Y). Keys are reported to KeyInput by name and trigger the actions of the
/// settings: an action presses its target widget with a pointer of its own for as long as the key is
/// held, the move keys hold the stick over, the wheel and the zoom keys step the zoom slider by one whole
/// number. While an ad card covers the screen it takes every pointer, and the back action closes it.
class InputMapper {
public:
    /// Pointer ids of actions start here, clear of the mouse's and the fingers'.
    static constexpr int kFirstActionPointer = 10000;

    InputMapper(DesktopSettings settings, ServiceOverlay* services = nullptr);

    /// Feeds one event; call before the frame it belongs to.
    void handle(engine::Engine& engine, const InputEvent& event);
    /// Holds the stick over for the move keys held; call once per frame after the events.
    void update(engine::Engine& engine);
    /// Whether the full-screen action ran since the last call.
    bool takeFullscreenRequest();

    /// The object an action presses now: the first of its targets that is active, nullptr for none.
    engine::GameObject* targetOf(engine::Engine& engine, const std::string& action) const;

private:
    struct Held {
        int pointerId = 0;
        glm::vec2 position{0.0f};
    };
    struct Mouse {
        bool down = false;
        bool aiming = false;     ///< pressed on a touch pad: moves by the sensitivity
        bool mayClick = false;   ///< pressed on no control: a click there is the left button's action
        bool swallowed = false;  ///< taken by an ad card
        glm::vec2 pressed{0.0f};
        glm::vec2 raw{0.0f};
        glm::vec2 fed{0.0f};
        float travelled = 0.0f;
    };

    void pointer(engine::Engine& engine, const InputEvent& event);
    void mouseButton(engine::Engine& engine, const InputEvent& event);
    void key(engine::Engine& engine, const InputEvent& event);
    void pressAction(engine::Engine& engine, const std::string& action);
    void releaseAction(const std::string& action);
    void stepSlider(engine::Engine& engine, float notches);
    int pointerFor(const std::string& action);

    DesktopSettings m_settings;
    ServiceOverlay* m_services;
    Mouse m_mouse;
    std::set<int> m_swallowedFingers;
    std::map<std::string, Held> m_held;
    std::map<std::string, int> m_actionPointers;
    std::set<std::string> m_moveHeld;
    std::optional<Held> m_stick;
    bool m_fullscreenRequest = false;
    float m_wheelCarry = 0.0f;  ///< wheel notches not yet a whole zoom step
};

}  // namespace hosts::desktop
