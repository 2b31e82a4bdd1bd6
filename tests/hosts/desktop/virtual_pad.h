#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

namespace hosts::desktop {

/// A game pad made by SDL itself, plugged in while it lives: its sticks, triggers and buttons are set
/// by the test, and SDL reports them as a real pad's, through its game controller events. It counts the
/// rumbles it is asked for.
class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// Whether SDL gave the pad; false where joysticks are not supported.
    bool plugged() const { return m_joystick != nullptr; }
    /// Pulls the pad out; SDL reports it gone.
    void unplug();

    /// A stick's position, -1 to 1 with right and up positive.
    void stick(SDL_GameControllerAxis x, glm::vec2 position);
    /// A trigger pulled from 0 to 1.
    void trigger(SDL_GameControllerAxis axis, float pulled);
    void button(SDL_GameControllerButton button, bool down);

    int rumbles() const { return m_rumbles; }

private:
    static int SDLCALL rumble(void* self, Uint16 low, Uint16 high);

    int m_device = -1;
    SDL_Joystick* m_joystick = nullptr;
    int m_rumbles = 0;
};

}  // namespace hosts::desktop
