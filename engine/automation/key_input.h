#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine::automation {

/// Keys pressed on a keyboard or by a script, for hosts and the game to read by name ("P", "Space",
/// "Escape"). A key pressed between frames counts as pressed in the next frame; a key pressed during a
/// frame (a host's input step) counts in that frame. `getKeyDown` holds in the frame of the press only,
/// `getKeyUp` in the frame of the release only, `getKey` from the press until the release.
class KeyInput {
public:
    /// Puts a key down; it stays held until released.
    static void press(std::string_view key);
    /// Lets a key go; a key pressed and released before the same frame is still held in that frame.
    static void release(std::string_view key);
    /// Presses a key for exactly one frame: down (and held) in the next frame, up in the one after.
    static void tap(std::string_view key);

    static bool getKey(std::string_view key);
    static bool getKeyDown(std::string_view key);
    static bool getKeyUp(std::string_view key);

    /// Forgets every key (a new session, a test's set-up).
    static void reset();

private:
    struct KeyState {
        long downFrame;
        long upFrame;  ///< the frame in which the key reads as released; kNever while held
    };
    static long inputFrame();
    static const KeyState* find(std::string_view key);

    static std::map<std::string, KeyState, std::less<>> s_keys;
};

}  // namespace engine::automation
