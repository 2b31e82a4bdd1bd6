#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace engine::automation {

class InputRecorder;

/// The one way input reaches the game from a host: pointers for the interface's event system, keys for
/// KeyInput, a slider set as its handle would be, a scene loaded, a host action. The desktop's input
/// mapping, the automation driver and the replay player all feed the game here, so a recording made
/// here and fed back here repeats the run exactly.
class InputFeed {
public:
    using Action = std::function<void(std::string_view argument)>;

    static void pointerDown(int pointerId, glm::vec2 position);
    static void pointerMove(int pointerId, glm::vec2 position);
    static void pointerUp(int pointerId, glm::vec2 position);
    static void pointerCancel(int pointerId);
    static void keyPress(std::string_view key);
    static void keyRelease(std::string_view key);
    static void keyTap(std::string_view key);
    /// Sets the slider on the object and notifies its listeners.
    static void setSlider(GameObject& object, float value);
    /// Sets the slider at the path, if an active object there has one; false when none.
    static bool setSlider(std::string_view path, float value);
    /// Loads a scene by name; false when no scene has it.
    static bool loadScene(std::string_view name);

    /// Names a host action: something the host does to the game besides input (a bot's choice of mission).
    static void addAction(std::string name, Action action);
    static void clearActions();
    /// Runs a named action; false when none has that name.
    static bool action(std::string_view name, std::string_view argument = {});
    /// Records an action the host has just done by itself; a replay runs the action of that name.
    static void recordAction(std::string_view name, std::string_view argument = {});

    /// The recorder that hears everything fed from now on; nullptr for none. It must outlive its use.
    static void setRecorder(InputRecorder* recorder) { s_recorder = recorder; }
    static InputRecorder* recorder() { return s_recorder; }

private:
    static inline InputRecorder* s_recorder = nullptr;
    static std::map<std::string, Action, std::less<>>& actions();
};

}  // namespace engine::automation
