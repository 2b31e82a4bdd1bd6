/*
 * Lets a caller work a running engine by text: a target string is parsed into a Target, resolved
 * to an object, component, preference or scene, and read or written as json. Components go through
 * the registry, while the pseudo types GameObject and Transform are served by hand-written member
 * tables. Touches and keys go out through InputFeed, usually followed by one engine frame so the
 * game can react before the call returns. Held fingers live in m_fingers between calls, so a press
 * can be followed by drags and a release. Log lines and scene loads are collected in a bounded
 * queue from construction until destruction. Failures are thrown as DriverError.
 */
#include "engine/automation/driver.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/automation/input_feed.h"
#include "engine/automation/singletons.h"
#include "engine/content/value_codec.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine::automation {

namespace {

// Gives the bare class name, so "engine::ui::Slider" becomes "Slider". A name that cannot be
// demangled is used as type_info holds it.
std::string demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller owns, hence the unique_ptr with
    // std::free as its deleter instead of delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    auto colon = text.rfind("::");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

nlohmann::json vec3Json(glm::vec3 v) {
    return {content::floatToJson(v.x), content::floatToJson(v.y), content::floatToJson(v.z)};
}

// Accepts exactly three numbers; [1, 2] and [1, "2", 3] both throw. The array test has to come
// first, because size() also answers for other json kinds. `what` names the target in the error,
// as in "Transform.position".
glm::vec3 vec3From(const nlohmann::json& value, std::string_view what) {
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const nlohmann::json& n) { return n.is_number(); })) {
        throw DriverError(std::string(what) + ": expected [x, y, z], found " + value.dump());
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Every object keeps a transform and its GameObject flags, which are no registered components; the
// driver offers them under the pseudo types "GameObject" and "Transform".
bool isObjectType(std::string_view type) {
    return type == "GameObject" || type == "Transform";
}

// Expects a type that isObjectType accepted: whatever is not "GameObject" is handled as
// "Transform". An unknown member falls out of either branch to the throw at the end.
nlohmann::json readObjectMember(GameObject& object, std::string_view type, std::string_view member) {
    if (type == "GameObject") {
        if (member == "activeSelf") {
            return object.activeSelf();
        }
        if (member == "activeInHierarchy") {
            return object.activeInHierarchy();
        }
        if (member == "name") {
            return object.name();
        }
        if (member == "tag") {
            return object.tag();
        }
        if (member == "layer") {
            return object.layer();
        }
    } else {
        const Transform& t = object.transform();
        if (member == "position") {
            return vec3Json(t.position());
        }
        if (member == "localPosition") {
            return vec3Json(t.localPosition());
        }
        if (member == "eulerAngles") {
            return vec3Json(t.eulerAngles());
        }
        if (member == "localEulerAngles") {
            return vec3Json(t.localEulerAngles());
        }
        if (member == "localScale") {
            return vec3Json(t.localScale());
        }
    }
    throw DriverError(std::string(type) + " has no field '" + std::string(member) + "'");
}

// Sets what may be set on the pseudo types. Fewer members are accepted than readObjectMember
// offers: "name" and "activeInHierarchy" can be read but not written.
void writeObjectMember(GameObject& object, std::string_view type, std::string_view member,
                       const nlohmann::json& value) {
    std::string what = std::string(type) + "." + std::string(member);
    if (type == "GameObject") {
        // Name and json kind are tested together, so a known member with the wrong kind of value
        // falls through to the checks below.
        if (member == "activeSelf" && value.is_boolean()) {
            object.setActive(value.get<bool>());
            return;
        }
        if (member == "tag" && value.is_string()) {
            object.setTag(value.get<std::string>());
            return;
        }
        if (member == "layer" && value.is_number_integer()) {
            object.setLayer(value.get<int>());
            return;
        }
        // Tells the two failures apart. Writing 1.5 to "layer" ends here with an error about the
        // kind of value, while writing "name" goes on to "cannot be set".
        if (member == "activeSelf" || member == "tag" || member == "layer") {
            throw DriverError(what + ": expected a bool, a text or an integer as the field holds, found " +
                              value.dump());
        }
        throw DriverError(what + " cannot be set");
    }
    Transform& t = object.transform();
    if (member == "position") {
        t.setPosition(vec3From(value, what));
    } else if (member == "localPosition") {
        t.setLocalPosition(vec3From(value, what));
    } else if (member == "eulerAngles") {
        t.setEulerAngles(vec3From(value, what));
    } else if (member == "localEulerAngles") {
        t.setLocalEulerAngles(vec3From(value, what));
    } else if (member == "localScale") {
        t.setLocalScale(vec3From(value, what));
    } else {
        throw DriverError(what + " cannot be set");
    }
}

nlohmann::json readPreference(const std::string& key) {
    const io::Preferences& prefs = io::Preferences::shared();
    // Null marks a key that is not stored, which keeps it distinct from a stored 0 or an empty
    // text.
    if (!prefs.hasKey(key)) {
        return nullptr;
    }
    // The store returns the default for a key of another kind, so a kind is the one whose two
    // different defaults are both ignored.
    if (prefs.getInt(key, 0) == prefs.getInt(key, 1)) {
        return prefs.getInt(key);
    }
    if (prefs.getFloat(key, 0.0f) == prefs.getFloat(key, 1.0f)) {
        return content::floatToJson(prefs.getFloat(key));
    }
    return prefs.getString(key);
}

// The json kind picks the stored kind, which readPreference later finds again by probing. Arrays
// and objects have no stored form and throw.
void writePreference(const std::string& key, const nlohmann::json& value) {
    io::Preferences& prefs = io::Preferences::shared();
    if (value.is_null()) {
        prefs.deleteKey(key);
    } else if (value.is_boolean()) {
        // The store has no bool kind, so true reads back as the integer 1.
        prefs.setInt(key, value.get<bool>() ? 1 : 0);
    } else if (value.is_number_integer()) {
        // Must stay ahead of the is_number() branch, which is true for integers as well: 2 is
        // stored as an int, 2.0 as a float.
        prefs.setInt(key, value.get<std::int32_t>());
    } else if (value.is_number()) {
        prefs.setFloat(key, value.get<float>());
    } else if (value.is_string()) {
        prefs.setString(key, value.get<std::string>());
    } else {
        throw DriverError("pref:" + key + ": a preference holds a number or a text, not " + value.dump());
    }
}

}  // namespace

// Both callbacks capture `this`, so the driver must stay at one address and unsubscribe before it
// goes away; that is why it cannot be copied. Frame and time are taken inside the callbacks, at
// the moment of the event.
Driver::Driver(Engine& engine, float frameSeconds, const content::ComponentRegistry& registry)
    : m_engine(engine), m_registry(registry), m_frameSeconds(frameSeconds) {
    m_logSink = Log::addSink([this](LogLevel level, std::string_view text) {
        record({DriverEvent::Kind::Log, level, std::string(text), Time::frameCount(), Time::timeAsDouble()});
    });
    m_sceneCallback = m_engine.sceneLoaded.add([this](Scene& scene) {
        record({DriverEvent::Kind::SceneLoaded, LogLevel::Info, scene.name(), Time::frameCount(),
                Time::timeAsDouble()});
    });
}

Driver::~Driver() {
    Log::removeSink(m_logSink);
    m_engine.sceneLoaded.remove(m_sceneCallback);
}

// Keeps at most kKeptEvents entries by dropping the oldest before adding: event 10001 pushes out
// event 1. Listeners receive a reference to the stored entry, so one that needs the event later
// has to copy it.
void Driver::record(DriverEvent event) {
    if (m_events.size() == kKeptEvents) {
        m_events.pop_front();
    }
    m_events.push_back(std::move(event));
    eventRaised.emit(m_events.back());
}

// Scene loads share the queue and are skipped. Lines already pushed out by newer events, or
// removed by clearEvents, are missing here too.
std::vector<std::string> Driver::logLines() const {
    std::vector<std::string> lines;
    for (const DriverEvent& e : m_events) {
        if (e.kind == DriverEvent::Kind::Log) {
            lines.push_back(e.text);
        }
    }
    return lines;
}

// ---- objects ------------------------------------------------------------------------------------------

GameObject* Driver::find(std::string_view pathOrName) const {
    // A slash anywhere makes the text a path. A root object given as plain "Canvas" is therefore
    // searched by name and must be unique, while "/Canvas" is looked up as a path.
    bool isPath = pathOrName.find('/') != std::string_view::npos;
    if (isPath) {
        // The scenes are asked without the leading slash, so "/Canvas/Start Button" and
        // "Canvas/Start Button" find the same object. A lone "/" leaves nothing to look up and
        // gives nullptr.
        std::string_view path = pathOrName.front() == '/' ? pathOrName.substr(1) : pathOrName;
        if (path.empty()) {
            return nullptr;
        }
        // Reference fields name objects the same way: the active scene first.
        if (GameObject* found = m_engine.activeScene().find(path)) {
            return found;
        }
        return m_engine.persistentScene().find(path);
    }
    std::vector<GameObject*> named;
    // Collects all the matches instead of stopping at the first, since the error below needs their
    // number and paths. Objects being destroyed are passed over, so one that is on its way out
    // does not make its replacement's name ambiguous.
    m_engine.forEachObject(true, [&](GameObject& o) {
        if (o.name() == pathOrName && !o.isDestroying()) {
            named.push_back(&o);
        }
        return true;
    });
    if (named.size() > 1) {
        std::string paths;
        // Lists at most four paths: with six matches the message says 6, shows the first four and
        // ends in ", ...".
        for (std::size_t i = 0; i < named.size() && i < 4; ++i) {
            paths += (i ? ", " : "") + pathOf(*named[i]);
        }
        if (named.size() > 4) {
            paths += ", ...";
        }
        throw DriverError("'" + std::string(pathOrName) + "' names " + std::to_string(named.size()) +
                          " objects (" + paths + "): use a path");
    }
    return named.empty() ? nullptr : named.front();
}

// Turns the nullptr of find into an error that says whether the text was taken as a path or as a
// name. The error for an ambiguous name comes from find itself.
GameObject& Driver::get(std::string_view pathOrName) const {
    if (GameObject* found = find(pathOrName)) {
        return *found;
    }
    if (pathOrName.find('/') != std::string_view::npos) {
        throw DriverError("no object at '" + std::string(pathOrName) + "'");
    }
    throw DriverError("no object named '" + std::string(pathOrName) + "'");
}

// Climbs from the object to its root, putting each name in front: "/Start Button" grows to
// "/Canvas/Start Button". The leading slash makes find treat the result as a path, even for a root
// object.
std::string Driver::pathOf(const GameObject& object) {
    std::string path;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        path = "/" + o->name() + path;
    }
    return path;
}

// An exact type match wins wherever it stands in the list; otherwise the first component of a
// derived type is taken. With a derived component first and an exact one second, the second is
// returned.
Component& Driver::component(const GameObject& object, std::string_view typeName) const {
    const content::ComponentType* wanted = m_registry.find(typeName);
    if (wanted == nullptr) {
        throw DriverError("no component type named '" + std::string(typeName) + "' is registered");
    }
    Component* derived = nullptr;
    for (const auto& c : object.components()) {
        // A component being destroyed gets a null type, which fails both tests below, just as an
        // unregistered one does.
        const content::ComponentType* type = c->isDestroying() ? nullptr : m_registry.typeOf(*c);
        if (type == wanted) {
            return *c;
        }
        if (derived == nullptr && type != nullptr && type->isA(*wanted)) {
            derived = c.get();
        }
    }
    if (derived == nullptr) {
        throw DriverError(pathOf(object) + " has no " + std::string(typeName));
    }
    return *derived;
}

Component& Driver::singleton(std::string_view typeName) const {
    if (Singletons::isExposed(typeName)) {
        if (Component* instance = Singletons::instance(typeName)) {
            return *instance;
        }
        throw DriverError(std::string(typeName) + " has no instance right now");
    }
    const content::ComponentType* wanted = m_registry.find(typeName);
    if (wanted == nullptr) {
        throw DriverError("no component type named '" + std::string(typeName) + "' is registered");
    }
    std::vector<Component*> found;
    // Derived types count as matches too, so a base type name can be ambiguous even when each
    // concrete class occurs once.
    m_engine.forEachObject(true, [&](GameObject& o) {
        for (const auto& c : o.components()) {
            const content::ComponentType* type = c->isDestroying() ? nullptr : m_registry.typeOf(*c);
            if (type != nullptr && type->isA(*wanted)) {
                found.push_back(c.get());
            }
        }
        return true;
    });
    if (found.empty()) {
        throw DriverError("no " + std::string(typeName) + " in the loaded scenes");
    }
    // Guessing among several would make the result depend on scene order, so the error asks for an
    // object path and names the first two owners as examples.
    if (found.size() > 1) {
        throw DriverError(std::string(typeName) + " is on " + std::to_string(found.size()) + " objects (" +
                          pathOf(found[0]->gameObject()) + ", " + pathOf(found[1]->gameObject()) +
                          (found.size() > 2 ? ", ..." : "") +
                          "): name one as OBJECTPATH:" + std::string(typeName) + ".member");
    }
    return *found.front();
}

// Finds the component a field or method target refers to. The pseudo types must be handled before
// this is called, as they are not in the registry.
Component& Driver::owner(const Target& target) const {
    if (target.onSingleton()) {
        return singleton(target.type);
    }
    return component(get(target.objectPath), target.type);
}

// ---- values by name -----------------------------------------------------------------------------------

nlohmann::json Driver::read(const Target& target) const {
    // Scene, preference and pseudo type targets are answered inside the switch. What breaks out of
    // it is a component's field or a method, and both need owner() below.
    switch (target.kind) {
        case Target::Kind::Scene:
            return m_engine.activeScene().name();
        case Target::Kind::Preference:
            return readPreference(target.member);
        case Target::Kind::Field:
            // The pseudo types need an object path. Without one the name is treated as a singleton
            // type and goes to owner().
            if (!target.onSingleton() && isObjectType(target.type)) {
                return readObjectMember(get(target.objectPath), target.type, target.member);
            }
            break;
        case Target::Kind::Method:
            break;
    }
    Component& c = owner(target);
    // Reading a method target runs the method, with whatever effects it has on the game. The
    // registry reports failure in the result, which is turned into an exception here.
    content::JsonResult result = target.kind == Target::Kind::Field
                                     ? m_registry.getField(c, target.member)
                                     : m_registry.call(c, target.member, target.args);
    if (!result.ok()) {
        throw DriverError(result.error);
    }
    return result.value;
}

nlohmann::json Driver::read(std::string_view target) const {
    Target parsed;
    std::string error;
    if (!Target::parse(target, parsed, error)) {
        throw DriverError("'" + std::string(target) + "': " + error);
    }
    return read(parsed);
}

// Const because the driver's own members stay unchanged; the engine's objects and the preferences
// do change.
void Driver::write(const Target& target, const nlohmann::json& value) const {
    switch (target.kind) {
        case Target::Kind::Scene:
            throw DriverError("scene cannot be set: load the scene instead");
        case Target::Kind::Method:
            throw DriverError(target.toString() + " is a method: call it instead");
        case Target::Kind::Preference:
            writePreference(target.member, value);
            return;
        case Target::Kind::Field:
            break;
    }
    if (!target.onSingleton() && isObjectType(target.type)) {
        writeObjectMember(get(target.objectPath), target.type, target.member, value);
        return;
    }
    // setField answers with an error text, and an empty one means the value was written.
    std::string error = m_registry.setField(owner(target), target.member, value);
    if (!error.empty()) {
        throw DriverError(error);
    }
}

void Driver::write(std::string_view target, const nlohmann::json& value) const {
    Target parsed;
    std::string error;
    if (!Target::parse(target, parsed, error)) {
        throw DriverError("'" + std::string(target) + "': " + error);
    }
    write(parsed, value);
}

// Accepts only method targets, then leaves the work to read, which does the calling. A field
// target is refused here although read would take it.
nlohmann::json Driver::call(std::string_view target) const {
    Target parsed;
    std::string error;
    if (!Target::parse(target, parsed, error)) {
        throw DriverError("'" + std::string(target) + "': " + error);
    }
    if (parsed.kind != Target::Kind::Method) {
        throw DriverError("'" + std::string(target) + "' is no method call: write Type.method(ARGS)");
    }
    return read(parsed);
}

// Builds a snapshot for display or comparison. Children appear by name only, so a caller who wants
// the whole tree describes each child in turn.
nlohmann::json Driver::describe(const GameObject& object) const {
    const Transform& t = object.transform();
    nlohmann::json out = {
        {"name", object.name()},
        {"path", pathOf(object)},
        {"activeSelf", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"tag", object.tag()},
        {"layer", object.layer()},
        {"position", vec3Json(t.position())},
        {"localPosition", vec3Json(t.localPosition())},
        {"localEulerAngles", vec3Json(t.localEulerAngles())},
        {"localScale", vec3Json(t.localScale())},
    };
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.components()) {
        if (c->isDestroying()) {
            continue;
        }
        const Component& component = *c;
        const content::ComponentType* type = m_registry.typeOf(component);
        // A component the registry does not know is still listed, under its C++ class name and
        // with "registered" false, but without fields.
        nlohmann::json entry = {{"type", type ? type->name() : demangled(typeid(component))},
                                {"enabled", c->enabled()}};
        if (type == nullptr) {
            entry["registered"] = false;
        } else {
            nlohmann::json fields = nlohmann::json::object();
            for (const content::FieldInfo* field : type->fields()) {
                // A field that cannot be read puts {"error": ...} in its own place, so one bad
                // field does not cost the caller the rest of the description.
                content::JsonResult value = m_registry.getField(*c, field->name);
                fields[field->name] = value.ok() ? value.value : nlohmann::json{{"error", value.error}};
            }
            entry["fields"] = std::move(fields);
        }
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : object.children()) {
        children.push_back(child->name());
    }
    out["children"] = std::move(children);
    return out;
}

// ---- frames ---------------------------------------------------------------------------------------------

void Driver::runFrames(int count) {
    // A count of zero or less runs nothing.
    for (int i = 0; i < count; ++i) {
        m_engine.frame(m_frameSeconds);
    }
}

bool Driver::runGameSeconds(double seconds) {
    // Frame times add up with rounding errors; the microsecond taken off keeps a sum that lands
    // just short of the end from costing an extra frame.
    double end = Time::timeAsDouble() + seconds - 1e-6;
    // Game time may stand still while real time goes on, so the limit is kept on the real clock: 2
    // game seconds allow 200 real ones, and 0.5 would allow 50 but is raised to 60.
    double realLimit = Time::realtimeAsDouble() + std::max(60.0, seconds * 100.0);
    while (Time::timeAsDouble() < end) {
        if (Time::realtimeAsDouble() >= realLimit) {
            return false;
        }
        m_engine.frame(m_frameSeconds);
    }
    return true;
}

void Driver::runRealSeconds(double seconds) {
    // Waits on the real clock, which a paused game does not stop, so no second limit is needed as
    // in runGameSeconds.
    double end = Time::realtimeAsDouble() + seconds - 1e-6;
    while (Time::realtimeAsDouble() < end) {
        m_engine.frame(m_frameSeconds);
    }
}

// The condition comes before the clock, so it gets a last look after the final frame. A timeout of
// 0 tests it once and runs no frame.
bool Driver::waitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    double end = Time::realtimeAsDouble() + timeoutSeconds;
    while (!condition()) {
        if (Time::realtimeAsDouble() >= end - 1e-6) {
            return false;
        }
        m_engine.frame(m_frameSeconds);
    }
    return true;
}

// ---- touch --------------------------------------------------------------------------------------------

glm::vec2 Driver::touchPoint(const GameObject& object) const {
    // These checks come first because each gives a clearer reason than the hit test below would.
    if (!object.activeInHierarchy()) {
        throw DriverError(pathOf(object) + " is inactive");
    }
    const auto* rect = object.getComponent<ui::RectTransform>();
    if (rect == nullptr) {
        throw DriverError(pathOf(object) + " has no screen rectangle (RectTransform)");
    }
    glm::vec2 point = rect->screenPoint({0.5f, 0.5f});
    // A finger lands on whatever is on top there; a covered or untouchable widget cannot be touched.
    GameObject* hit = ui::EventSystem::current().raycast(point);
    bool onObject = false;
    // The hit may be a descendant, such as the label inside a button, so the climb from the hit
    // object to its root accepts the widget itself or anything below it. A hit on a parent or
    // sibling does not count.
    for (const GameObject* o = hit; o != nullptr && !onObject; o = o->parent()) {
        onObject = o == &object;
    }
    if (!onObject) {
        throw DriverError(fmt::format("a touch at ({:g}, {:g}) would land on {}, not on {}", point.x, point.y,
                                      hit ? pathOf(*hit) : std::string("nothing"), pathOf(object)));
    }
    return point;
}

// Fingers are matched by path text, so no pointer to a possibly destroyed object is kept. The
// result points into m_fingers and is valid only until a finger is added or removed.
const Driver::Finger* Driver::fingerOn(const GameObject& object) const {
    std::string path = pathOf(object);
    for (const Finger& finger : m_fingers) {
        if (finger.path == path) {
            return &finger;
        }
    }
    return nullptr;
}

// Starts a touch and returns a copy of its finger, which stays usable when m_fingers changes. One
// widget holds one finger at a time.
Driver::Finger Driver::pressFinger(const GameObject& object) {
    if (fingerOn(object) != nullptr) {
        throw DriverError(pathOf(object) + " is pressed already");
    }
    // touchPoint may throw, and it does so before the finger is stored or any input is sent. A
    // refused press therefore leaves nothing held, though its pointer id is used up.
    Finger finger{pathOf(object), m_nextPointerId++, touchPoint(object)};
    m_fingers.push_back(finger);
    InputFeed::pointerDown(finger.pointerId, finger.position);
    runFrames(1);
    return finger;
}

// The id must belong to a finger in m_fingers; the search result is used as it comes.
void Driver::lift(int pointerId) {
    auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                           [&](const Finger& f) { return f.pointerId == pointerId; });
    // The position is copied before erase invalidates the iterator. The finger is removed before
    // the up event goes out, so code reacting to that event already sees the widget as not
    // pressed.
    glm::vec2 position = it->position;
    m_fingers.erase(it);
    InputFeed::pointerUp(pointerId, position);
    runFrames(1);
}

void Driver::tap(std::string_view path) {
    // pressFinger and lift each run a frame, so down and up reach the game in different frames. A
    // widget that is already held makes this throw.
    lift(pressFinger(get(path)).pointerId);
}

void Driver::press(std::string_view path) {
    pressFinger(get(path));
}

// The finger is copied and then followed by its id, so the moves go on from the starting position
// without looking at the object again.
void Driver::drag(std::string_view path, glm::vec2 delta, double seconds) {
    GameObject& object = get(path);
    bool swipe = fingerOn(object) == nullptr;
    Finger finger = swipe ? pressFinger(object) : *fingerOn(object);
    // Half a second at 1/60 gives 30 steps. A duration shorter than half a frame rounds to 0 and
    // is raised to 1, so the full delta is still applied.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / m_frameSeconds)));
    for (int i = 1; i <= steps; ++i) {
        // Each position is worked out from the start, not from the previous step, so rounding does
        // not build up. For a delta of 300 pixels in 30 steps the first move is at 10 and the last
        // at exactly 300.
        glm::vec2 position = finger.position + delta * (static_cast<float>(i) / static_cast<float>(steps));
        InputFeed::pointerMove(finger.pointerId, position);
        // The stored finger has to follow, because lift sends the up event from there and a later
        // drag of a held widget starts there.
        for (Finger& f : m_fingers) {
            if (f.pointerId == finger.pointerId) {
                f.position = position;
            }
        }
        runFrames(1);
    }
    // Only a finger this call put down is lifted. One held since an earlier press stays down at
    // its new place.
    if (swipe) {
        lift(finger.pointerId);
    }
}

void Driver::release(std::string_view path) {
    // Uses find and not get, so a missing object gives the same "is not pressed" error as an
    // untouched one. An ambiguous name still throws from find.
    const GameObject* object = find(path);
    const Finger* finger = object ? fingerOn(*object) : nullptr;
    if (finger == nullptr) {
        throw DriverError(std::string(path) + " is not pressed");
    }
    lift(finger->pointerId);
}

// A missing object counts as not pressed, but a name shared by several objects throws.
bool Driver::isPressed(std::string_view path) const {
    const GameObject* object = find(path);
    return object != nullptr && fingerOn(*object) != nullptr;
}

// The conditions are checked here because InputFeed::setSlider returns silently without a slider
// and looks at neither its active nor its interactable state. Unlike the touch calls, this runs no
// frame.
void Driver::setSlider(std::string_view path, float value) {
    GameObject& object = get(path);
    auto* slider = object.getComponent<ui::Slider>();
    if (slider == nullptr) {
        throw DriverError(pathOf(object) + " has no Slider");
    }
    if (!slider->isActiveAndEnabled()) {
        throw DriverError(pathOf(object) + ": the slider is inactive");
    }
    if (!slider->isInteractable()) {
        throw DriverError(pathOf(object) + ": the slider is not interactable");
    }
    InputFeed::setSlider(object, value);
}

// ---- keys ---------------------------------------------------------------------------------------------

void Driver::key(std::string_view name) {
    // The tap is handed over before the frame runs, so that this frame is the one that can see it.
    InputFeed::keyTap(name);
    runFrames(1);
}

}  // namespace engine::automation
