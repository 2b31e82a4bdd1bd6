/*
 * Converts the desktop settings between JSON and memory, scales aim movement by zoom, and answers
 * which actions a key triggers and how the controls read as text. parse starts from defaults() and
 * fills a local copy, which replaces the caller's settings only when everything was accepted.
 * loadOrCreate builds on it and falls back to the defaults when the file is missing, unreadable or
 * rejected. Wrong JSON types surface as exceptions that parse catches, so the read helpers must be
 * called inside its try block.
 */
#include "hosts/desktop/desktop_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace hosts::desktop {

using nlohmann::json;

namespace {

// A float must hold the number, and the file must take it back: JSON has no infinity.
bool readFloat(const json& node, const char* key, float& into, std::string& error) {
    // A missing key is a success that leaves the value already in place, normally the default.
    if (!node.contains(key)) {
        return true;
    }
    const double value = node.at(key).get<double>();
    // Checked as a double before narrowing: 1e39 is finite here but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        error = std::string(key) + " is not a finite number";
        return false;
    }
    into = static_cast<float>(value);
    return true;
}

// Changes aim in place and stops at the first bad number, so the error names that key. Members
// read before it stay changed, which is harmless because parse discards its copy on failure.
bool readAim(const json& root, const char* name, AimSensitivity& aim, std::string& error) {
    if (!root.contains(name)) {
        return true;
    }
    const json& node = root.at(name);
    aim.invertY = node.value("invertY", aim.invertY);
    return readFloat(node, "sensitivity", aim.sensitivity, error) &&
           readFloat(node, "scope", aim.scope, error) && readFloat(node, "zoomFollow", aim.zoomFollow, error);
}

json aimJson(const AimSensitivity& aim) {
    return {{"sensitivity", aim.sensitivity},
            {"scope", aim.scope},
            {"zoomFollow", aim.zoomFollow},
            {"invertY", aim.invertY}};
}

}  // namespace

float AimSensitivity::factor(float zoom) const {
    if (zoom <= 1.0f) {
        return sensitivity;
    }
    return sensitivity * scope * std::pow(kLowestZoom / std::max(zoom, kLowestZoom), zoomFollow);
}

glm::vec2 AimSensitivity::apply(glm::vec2 move, float zoom) const {
    move *= factor(zoom);
    if (invertY) {
        move.y = -move.y;
    }
    return move;
}

DesktopSettings DesktopSettings::defaults() {
    DesktopSettings s;
    s.keys = {
        {"fire", {"Space", "Pad Right Trigger"}},
        {"zoom", {"Z", "Pad Left Trigger"}},
        {"spotter", {"Pad Left Shoulder"}},
        {"stable", {"Pad Right Shoulder"}},
        {"pause", {"P", "Pad Start"}},
        {"back", {"Escape"}},
        {"moveUp", {"W", "Up"}},
        {"moveDown", {"S", "Down"}},
        {"moveLeft", {"A", "Left"}},
        {"moveRight", {"D", "Right"}},
        {"zoomIn", {"="}},
        {"zoomOut", {"-"}},
        {"fullscreen", {"F11"}},
    };
    s.mouse = {{"Left", "fire"}, {"Right", "zoom"}};
    // These buttons stand in for keyboard keys, unlike the pad names in the keys table, which are
    // bound to actions directly.
    s.padKeys = {
        {"Pad Up", "Up"},       {"Pad Down", "Down"}, {"Pad Left", "Left"},
        {"Pad Right", "Right"}, {"Pad A", "Return"},  {"Pad B", "Escape"},
    };
    // The game's own widget names first, then plainer ones; the first active object found is pressed.
    s.targets = {
        {"fire", {"ButtonShoot", "Fire Button"}},
        {"zoom", {"ButtonZoom", "Zoom Button"}},
        {"pause", {"PauseButton", "Resume"}},
        {"back", {"Back", "Close", "Resume", "PauseButton"}},
        {"zoomSlider", {"ZoomSlider", "Zoom Slider"}},
        {"move", {"MoveStick"}},
        {"aim", {"AimPad", "Aim Pad"}},
        {"scope", {"ZoomScope"}},
        {"spotter", {"ButtonSpotter"}},
        {"stable", {"ButtonStable"}},
    };
    return s;
}

bool DesktopSettings::parse(std::string_view text, DesktopSettings& out, std::string& error) {
    // With exceptions switched off, broken syntax comes back as a discarded value, not a throw.
    // The object check also turns away valid JSON such as a list or a number.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    DesktopSettings s = defaults();
    try {
        // Older files kept the mouse's sensitivity and invert-Y at the top.
        if (!readFloat(root, "mouseSensitivity", s.mouseAim.sensitivity, error)) {
            return false;
        }
        s.mouseAim.invertY = root.value("invertY", s.mouseAim.invertY);
        // Read after the older top-level keys, so mouseAim wins where both exist: mouseSensitivity
        // 2 with a mouseAim sensitivity of 3 ends at 3, and without that inner key it stays 2.
        if (!readAim(root, "mouseAim", s.mouseAim, error) || !readAim(root, "touchAim", s.touchAim, error) ||
            !readAim(root, "stickAim", s.stickAim, error) ||
            !readFloat(root, "stickDeadZone", s.stickDeadZone, error) ||
            !readFloat(root, "stickCurve", s.stickCurve, error) ||
            !readFloat(root, "stickSpeed", s.stickSpeed, error)) {
            return false;
        }
        // Out-of-range numbers are pulled in, not rejected: a dead zone of 1.5 becomes 0.9 and a
        // curve of 0 becomes 0.1.
        s.stickDeadZone = std::clamp(s.stickDeadZone, 0.0f, 0.9f);
        s.stickCurve = std::max(s.stickCurve, 0.1f);
        s.rumble = root.value("rumble", s.rumble);
        if (root.contains("cameraShake")) {
            s.cameraShake = root.at("cameraShake").get<bool>();
        }
        // A table in the file replaces the default table entry by entry.
        if (root.contains("keys")) {
            for (auto& [action, keys] :
                 root.at("keys").get<std::map<std::string, std::vector<std::string>>>()) {
                // The action's whole list is replaced, not extended: "fire": ["F"] drops Space and
                // the trigger, while actions the file leaves out keep their defaults. An empty
                // list unbinds the action.
                s.keys[action] = keys;
            }
        }
        if (root.contains("mouse")) {
            for (auto& [button, action] : root.at("mouse").get<std::map<std::string, std::string>>()) {
                // Entries are keyed by button, so binding Right to "fire" leaves Left firing as
                // well and takes the button away from zoom.
                s.mouse[button] = action;
            }
        }
        if (root.contains("padKeys")) {
            for (auto& [button, key] : root.at("padKeys").get<std::map<std::string, std::string>>()) {
                s.padKeys[button] = key;
            }
        }
        if (root.contains("targets")) {
            for (auto& [action, names] :
                 root.at("targets").get<std::map<std::string, std::vector<std::string>>>()) {
                s.targets[action] = names;
            }
        }
    } catch (const json::exception& e) {
        // Reached when a value has the wrong type, such as text where a number belongs.
        error = e.what();
        return false;
    }
    out = std::move(s);
    return true;
}

// Writes under the names parse reads, leaving out the older top-level mouse keys. A new setting
// has to be added in both places to survive a save and a load.
std::string DesktopSettings::toJson() const {
    json root;
    root["mouseAim"] = aimJson(mouseAim);
    root["touchAim"] = aimJson(touchAim);
    root["stickAim"] = aimJson(stickAim);
    root["stickDeadZone"] = stickDeadZone;
    root["stickCurve"] = stickCurve;
    root["stickSpeed"] = stickSpeed;
    root["rumble"] = rumble;
    root["padKeys"] = padKeys;
    root["cameraShake"] = cameraShake;
    root["keys"] = keys;
    root["mouse"] = mouse;
    root["targets"] = targets;
    return root.dump(4) + "\n";
}

DesktopSettings DesktopSettings::loadOrCreate(const std::filesystem::path& dataDir) {
    std::filesystem::path file = dataDir / kFileName;
    if (!engine::io::fileExists(file)) {
        DesktopSettings s = defaults();
        // A failed write costs only a warning; the defaults are returned either way.
        if (!engine::io::atomicWrite(file, s.toJson())) {
            engine::Log::warning(fmt::format("Cannot write the desktop settings {}", file.string()));
        }
        return s;
    }
    std::optional<std::string> text = engine::io::readText(file);
    DesktopSettings s;
    // This wording stands when readText gives nothing; a failing parse replaces it with its own
    // reason.
    std::string error = "it cannot be read";
    if (text && parse(*text, s, error)) {
        return s;
    }
    engine::Log::warning(
        fmt::format("Desktop settings {} are not used ({}); the defaults apply", file.string(), error));
    // The rejected file is not overwritten, so the player's edits remain there to be corrected.
    return defaults();
}

// Names must match exactly, including case. One key may trigger several actions, returned in
// alphabetical order because the map is sorted, and an unbound key gives an empty list.
std::vector<std::string> DesktopSettings::actionsOfKey(std::string_view key) const {
    std::vector<std::string> actions;
    for (const auto& [action, names] : keys) {
        if (std::find(names.begin(), names.end(), key) != names.end()) {
            actions.push_back(action);
        }
    }
    return actions;
}

std::string DesktopSettings::controlsText() const {
    // Joins an action's keys, as in "P / Pad Start", and shows "-" when it has none, so the row
    // still reads.
    auto keysOf = [&](const char* action) {
        auto it = keys.find(action);
        if (it == keys.end() || it->second.empty()) {
            return std::string("-");
        }
        return fmt::format("{}", fmt::join(it->second, " / "));
    };
    // Puts the mouse button in front of the keys: by default "fire" reads "left button or Space /
    // Pad Right Trigger". Only the first button bound to the action is named.
    auto withButton = [&](const char* action) {
        for (const auto& [button, a] : mouse) {
            if (a == action) {
                std::string name = button == "Left" ? "left" : button == "Right" ? "right" : "middle";
                return fmt::format("{} button or {}", name, keysOf(action));
            }
        }
        return keysOf(action);
    };
    std::vector<std::pair<std::string, std::string>> rows = {
        {"drag with the mouse or a finger", "aim (the aim pad), or work the widget under it"},
        {withButton("fire"), "fire (the left button on the open scene, not on a control)"},
        {withButton("zoom"), "zoom button"},
        {"mouse wheel, " + keysOf("zoomIn") + " and " + keysOf("zoomOut"), "zoom slider"},
        {fmt::format("{}, {}, {}, {}", keysOf("moveUp"), keysOf("moveLeft"), keysOf("moveDown"),
                     keysOf("moveRight")),
         "move stick; in a car the stick too: forward for gas, back to brake and reverse, sideways to steer"},
        {"hold with the mouse or a finger", "a car's gas and brake pedals"},
        {keysOf("pause"), "pause"},
        {keysOf("back"), "back or pause; closes an ad on screen"},
        {keysOf("fullscreen"), "full screen"},
        {"game pad", "right stick aims, left stick moves, right trigger fires, left trigger zooms,"},
        {"", "bumpers the spotter and stability power-ups, D-pad, A and B in the menus, Start pauses"},
        {"click or tap", "any button on screen"},
    };
    // The left column takes the width of its longest entry, measured after the bindings are filled
    // in, so rebinding keys keeps the meanings aligned.
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.first.size());
    }
    std::string text = "Controls:\n";
    for (const auto& [input, meaning] : rows) {
        // The inner braces take the column width from the argument after input, so the argument
        // order matters.
        text += fmt::format("  {:<{}}  {}\n", input, width, meaning);
    }
    text +=
        "The sensitivity of the mouse, fingers and stick (with their scope scale and invert-Y), the stick's\n"
        "dead zone and response, rumble and the bindings live in desktop.json in the data folder.\n";
    return text;
}

}  // namespace hosts::desktop
