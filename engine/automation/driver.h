#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/automation/target.h"
#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/signal.h"

namespace engine::automation {

/// What a driver operation could not do: no such object, field or method, a value of the wrong kind.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Something the driver saw happen while it lived.
struct DriverEvent {
    enum class Kind { Log, SceneLoaded };

    Kind kind = Kind::Log;
    LogLevel level = LogLevel::Info;  ///< of a log line
    std::string text;                 ///< the log line, or the loaded scene's name
    long frame = 0;                   ///< Time::frameCount() when it happened
    double time = 0.0;                ///< game seconds when it happened
};

/// Drives a running engine the way a player, a test or a bot would: finds objects, reads and writes
/// reflected fields and calls registered methods by name, touches widgets, presses keys and runs
/// frames at a fixed step. Operations that cannot be done throw DriverError with the reason.
///
/// Objects are named by a path from a root ("/Canvas/Start Button" or "Canvas/Start Button"), looked up
/// in the active scene and then in the scene that survives loads, or by a name that exactly one object
/// has. Inactive objects are found too.
class Driver {
public:
    static constexpr std::size_t kKeptEvents = 10000;

    explicit Driver(Engine& engine, float frameSeconds = 1.0f / 60.0f,
                    const content::ComponentRegistry& registry = content::ComponentRegistry::instance());
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    Engine& engine() const { return m_engine; }
    const content::ComponentRegistry& registry() const { return m_registry; }
    /// Real seconds each frame the driver runs takes.
    float frameSeconds() const { return m_frameSeconds; }
    void setFrameSeconds(float seconds) { m_frameSeconds = seconds; }

    // Objects ----------------------------------------------------------------------------------------
    /// The object at a path or with a unique name; nullptr when there is none. Throws when a name
    /// belongs to several objects.
    GameObject* find(std::string_view pathOrName) const;
    /// As find, but throws when there is no such object.
    GameObject& get(std::string_view pathOrName) const;
    /// The path of an object from its root, "/Canvas/Start Button".
    static std::string pathOf(const GameObject& object);
    /// The component on the object whose registered type is `typeName` or derives from it.
    Component& component(const GameObject& object, std::string_view typeName) const;
    /// The instance of a singleton type: the one exposed through Singletons, else the only component of
    /// that registered type in the loaded scenes.
    Component& singleton(std::string_view typeName) const;

    // Values by name ----------------------------------------------------------------------------------
    /// A field's value, a method's result (the method is called), a stored preference (null when it is
    /// not stored) or the active scene's name.
    nlohmann::json read(const Target& target) const;
    nlohmann::json read(std::string_view target) const;
    /// Writes a field or a stored preference (integers as integers, other numbers as floats, texts as
    /// texts, true and false as 1 and 0, null deletes the key).
    void write(const Target& target, const nlohmann::json& value) const;
    void write(std::string_view target, const nlohmann::json& value) const;
    /// Calls a method target and returns its result (null for a method that returns nothing).
    nlohmann::json call(std::string_view target) const;
    /// An object as json: name, path, flags, pose, components with their fields, children's names.
    nlohmann::json describe(const GameObject& object) const;

    // Frames ------------------------------------------------------------------------------------------
    void runFrames(int count);
    /// Runs frames until `seconds` of game time (scaled) have passed. Gives up, returning false, after
    /// the frames that would take at a time scale of 1/100 (and at least a minute of real time), so a
    /// paused game cannot hang the caller.
    bool runGameSeconds(double seconds);
    /// Runs frames until `seconds` of real time have passed.
    void runRealSeconds(double seconds);
    /// Runs frames until the condition holds (checked before each frame) or `timeoutSeconds` of real
    /// time have passed. Returns whether it held.
    bool waitUntil(const std::function<bool()>& condition, double timeoutSeconds);

    // Touch -------------------------------------------------------------------------------------------
    // A finger touches the centre of a widget's screen rectangle through the UI event system. Each
    // finger has its own pointer id, so a joystick can be held while the aim pad is dragged.

    /// The screen point a touch of the object lands on: the centre of its screen rectangle.
    glm::vec2 touchPoint(const GameObject& object) const;
    /// Down on the widget, one frame, up, one frame. Throws when the object is inactive, has no screen
    /// rectangle, or another object would take the touch at that point.
    void tap(std::string_view path);
    /// Down on the widget and held; runs one frame.
    void press(std::string_view path);
    /// Moves the finger on the widget by `delta` screen pixels (y up) evenly over `seconds` of real time,
    /// one step a frame. A widget not pressed before is pressed first and released at the end.
    void drag(std::string_view path, glm::vec2 delta, double seconds);
    /// Lifts the finger pressed on the widget; runs one frame.
    void release(std::string_view path);
    /// Sets the slider on the object (clamped to its range) and notifies its listeners, as dragging
    /// its handle would; throws when the slider is inactive or not interactable.
    void setSlider(std::string_view path, float value);
    /// Whether a finger is down on the object.
    bool isPressed(std::string_view path) const;

    // Keys --------------------------------------------------------------------------------------------
    /// Taps a key (see KeyInput) and runs one frame, so the game has seen it when this returns.
    void key(std::string_view name);

    // Events ------------------------------------------------------------------------------------------
    /// The events seen so far, the oldest first; only the latest kKeptEvents are kept, so a bot that
    /// plays for hours does not fill its memory with log lines.
    const std::deque<DriverEvent>& events() const { return m_events; }
    /// The texts of the log lines seen so far.
    std::vector<std::string> logLines() const;
    void clearEvents() { m_events.clear(); }
    /// Raised for every event as it happens.
    Signal<const DriverEvent&> eventRaised;

private:
    struct Finger {
        std::string path;  ///< of the object pressed
        int pointerId;
        glm::vec2 position;
    };

    void record(DriverEvent event);
    Component& owner(const Target& target) const;
    Finger pressFinger(const GameObject& object);
    const Finger* fingerOn(const GameObject& object) const;
    /// Lifts a finger where it is and runs one frame.
    void lift(int pointerId);

    Engine& m_engine;
    const content::ComponentRegistry& m_registry;
    float m_frameSeconds;
    std::deque<DriverEvent> m_events;
    std::vector<Finger> m_fingers;
    int m_nextPointerId = 1;
    int m_logSink = 0;
    int m_sceneCallback = 0;
};

}  // namespace engine::automation
