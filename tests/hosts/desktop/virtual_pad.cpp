#include "tests/hosts/desktop/virtual_pad.h"

#include <algorithm>
#include <cmath>

namespace hosts::desktop {

namespace {

Sint16 raw(float value) {
    return static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

VirtualPad::VirtualPad() {
    // The tests' windows are hidden and never have the focus; SDL holds a pad's input back from an
    // application in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.userdata = this;
    desc.Rumble = &VirtualPad::rumble;
    m_device = SDL_JoystickAttachVirtualEx(&desc);
    if (m_device >= 0) {
        m_joystick = SDL_JoystickOpen(m_device);
    }
    if (m_joystick != nullptr) {
        trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
        trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    }
}

VirtualPad::~VirtualPad() {
    unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::unplug() {
    if (m_joystick == nullptr) {
        return;
    }
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    // The device index of a virtual pad is its place among the joysticks now plugged in.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickIsVirtual(i) == SDL_TRUE) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
}

void VirtualPad::stick(SDL_GameControllerAxis x, glm::vec2 position) {
    // The y axis follows the x axis; SDL counts it downward.
    SDL_JoystickSetVirtualAxis(m_joystick, x, raw(position.x));
    SDL_JoystickSetVirtualAxis(m_joystick, x + 1, raw(-position.y));
}

void VirtualPad::trigger(SDL_GameControllerAxis axis, float pulled) {
    // SDL reads a pad's trigger over the axis's whole range, let go at the bottom.
    SDL_JoystickSetVirtualAxis(m_joystick, axis, raw(pulled * 2.0f - 1.0f));
}

void VirtualPad::button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

int SDLCALL VirtualPad::rumble(void* self, Uint16 low, Uint16 high) {
    if (low != 0 || high != 0) {
        ++static_cast<VirtualPad*>(self)->m_rumbles;
    }
    return 0;
}

}  // namespace hosts::desktop
