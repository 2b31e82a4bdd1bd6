#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace hosts::desktop {

/// How fast one way of aiming turns the view: a drag or a stick's push is multiplied by
/// `sensitivity`, and while the scope is up also by `scope` × (2 ÷ zoom)^`zoomFollow`. The rifle already
/// turns less per unit at higher zoom, so the picture moves alike at every zoom with `zoomFollow` 0;
/// a larger value slows the high zooms further, for players who find them twitchy.
struct AimSensitivity {
    /// The lowest zoom of a scope, where `scope` applies unchanged.
    static constexpr float kLowestZoom = 2.0f;

    float sensitivity = 1.0f;
    float scope = 1.0f;
    float zoomFollow = 0.0f;
    bool invertY = false;

    /// The multiplier at a zoom; 1 or less is the rifle at the hip.
    float factor(float zoom) const;
    /// A movement turned into aim: multiplied by the factor and upside down with invert-Y.
    glm::vec2 apply(glm::vec2 move, float zoom) const;
};

/// The desktop controls, kept in "desktop.json" in the data folder: the aim sensitivity of the mouse,
/// fingers and a game pad's stick, the stick's dead zone and response, rumble, the camera shake on firing,
/// and the bindings. Keys and mouse buttons trigger actions; an action presses the
/// first active object among its targets (object names or paths from a root), as a finger on that widget
/// would.
///
/// Actions the host knows: "fire", "zoom", "pause", "back" (pressed while the key is held),
/// "moveUp", "moveDown", "moveLeft", "moveRight" (the stick named by the "move" targets, else the
/// scene's first joystick), "zoomIn" and "zoomOut" (step the "zoomSlider" target by one whole
/// number; the wheel does the same), "spotter" and "stable" (the power-ups), and "fullscreen". A game
/// pad's left stick moves, its right stick aims by holding the "aim" target (a touch pad), and its
/// triggers are keys ("Pad Right Trigger") once pulled half way. Any other action with keys and targets
/// presses its targets too, so new buttons need only a line in the file.
struct DesktopSettings {
    static constexpr const char* kFileName = "desktop.json";

    /// Drags on the aim pad with the mouse and with fingers, and the pad's aim stick.
    AimSensitivity mouseAim;
    AimSensitivity touchAim;
    AimSensitivity stickAim;
    /// A stick closer to the centre than this share of its travel counts as let go.
    float stickDeadZone = 0.15f;
    /// The stick's response: the push beyond the dead zone, raised to this power (1 is straight; more
    /// gives fine aim near the centre and full speed at the edge).
    float stickCurve = 2.0f;
    /// Pixels of aim pad a second at full push, before the sensitivity.
    float stickSpeed = 600.0f;
    /// The pad shakes as the rifle fires, where it can.
    bool rumble = true;
    /// The view jolts as the rifle fires.
    bool cameraShake = true;
    /// Action to its keys, by key name ("Space", "P", "Escape", "W", "F11").
    std::map<std::string, std::vector<std::string>> keys;
    /// Mouse button ("Left", "Right", "Middle") to action. The left button acts only on a click that
    /// lands on no control (a drag there aims), the others on every press.
    std::map<std::string, std::string> mouse;
    /// Pad buttons that stand for a key wherever the game reads keys: the D-pad for the arrows, A for
    /// Enter and B for Escape, so they move between a menu's buttons, press them and go back.
    std::map<std::string, std::string> padKeys;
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
