#pragma once

#include <string>

#include <glm/glm.hpp>

namespace hosts::desktop {

/// Which mouse button a pointer event comes from; fingers have none.
enum class MouseButton { None, Left, Middle, Right };

/// One input event as the platform reports it, in the engine's terms: screen pixels from the
/// lower-left corner, keys by their names ("Space", "P", "Escape", "W"). A game pad's buttons are keys
/// too ("Pad A", "Pad Up", "Pad Right Shoulder"); its sticks and triggers are axes ("Pad Left X",
/// "Pad Right Y", "Pad Right Trigger") that report their new position as they move.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        Wheel,
        KeyDown,
        KeyUp,
        PadAxis,
        Resized,
        Quit,
    };

    Kind kind = Kind::Quit;
    /// Pointers: the mouse is kMousePointer; each finger has its own id from kFirstFinger on.
    int pointerId = 0;
    MouseButton button = MouseButton::None;
    glm::vec2 position{0.0f};
    /// Wheel notches: positive away from the player.
    float wheel = 0.0f;
    /// The key's or the axis's name.
    std::string key;
    /// An axis: sticks from -1 to 1 with right and up positive, triggers from 0 (let go) to 1.
    float value = 0.0f;
    /// A key held down long enough to repeat.
    bool repeat = false;
    glm::ivec2 size{0};

    static constexpr int kMousePointer = -1;
    static constexpr int kFirstFinger = 100;
};

}  // namespace hosts::desktop
