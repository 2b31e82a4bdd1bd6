#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hosts::desktop {

/// The desktop controls, kept in "desktop.json" in the data folder: mouse sensitivity, invert-Y, the
/// camera shake on firing, and the bindings. Keys and mouse buttons trigger actions; an action presses the
/// first active object among its targets (object names or paths from a root), as a finger on that widget
/// would.
///
/// Actions the host knows: "fire", "zoom", "pause", "back" (pressed while the key is held),
/// "moveUp", "moveDown", "moveLeft", "moveRight" (the stick named by the "move" targets, else the
/// scene's first joystick), "zoomIn" and "zoomOut" (step the "zoomSlider" target by one whole
/// number; the wheel does the same), and "fullscreen". Any other action with keys and targets presses its
/// targets too, so new buttons need only a line in the file.
struct DesktopSettings {
    static constexpr const char* kFileName = "desktop.json";

    /// Multiplies mouse drags on the aim pad.
    float mouseSensitivity = 1.0f;
    /// Turns vertical mouse drags on the aim pad upside down.
    bool invertY = false;
    /// The view jolts as the rifle fires.
    bool cameraShake = true;
    /// Action to its keys, by key name ("Space", "P", "Escape", "W", "F11").
    std::map<std::string, std::vector<std::string>> keys;
    /// Mouse button ("Left", "Right", "Middle") to action. The left button acts only on a click that
    /// lands on no control (a drag there aims), the others on every press.
    std::map<std::string, std::string> mouse;
    /// Action to the objects it presses, the first active one found.
    std::map<std::string, std::vector<std::string>> targets;

    static DesktopSettings defaults();
    /// Reads the file of a data folder, writing the defaults there when it is missing. A file that
    /// cannot be read or parsed leaves it as it is and uses the defaults, with a warning; a key
    /// that is missing takes its default.
    static DesktopSettings loadOrCreate(const std::filesystem::path& dataDir);
    /// Settings from JSON text; false, with the reason in `error`, when it is not a settings object.
    static bool parse(std::string_view text, DesktopSettings& out, std::string& error);
    std::string toJson() const;

    /// The actions a key triggers.
    std::vector<std::string> actionsOfKey(std::string_view key) const;
    /// The controls as `play --help` lists them.
    std::string controlsText() const;
};

}  // namespace hosts::desktop
