/*
 * Keeps the tables that lead from type, field, method and enum names to the code that works on
 * live components. Registration fills them; later a read, write or call finds the component's
 * exact type with typeOf, searches that type and then its registered bases for the name, and runs
 * the stored accessor with this registry and the caller's resolver as context. setField and call
 * turn a ValueError into a message. Cloning uses the same accessors in two steps, first the values
 * and then the references, so both depend on what has been registered by then.
 */
#include "engine/content/component_registry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/float_chars.h"
#include "engine/core/log.h"

namespace engine::content {

// ---- value helpers -------------------------------------------------------------------------------

std::string describeJson(const nlohmann::json& value) {
    // The limit includes the dots: a longer dump is cut to 37 characters plus "...", which keeps
    // error messages to one short line even for a large value.
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    if (text.size() > kLongest) {
        text.resize(kLongest - 3);
        text += "...";
    }
    return text;
}

void throwExpected(std::string_view expected, const nlohmann::json& found) {
    throw ValueError{"", "expected " + std::string(expected) + ", found " + describeJson(found)};
}

nlohmann::json floatToJson(float value) {
    char buffer[32];
    auto [end, ec] = engine::toChars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    if (ec == std::errc()) {
        engine::fromChars(buffer, end, shortest);
    }
    // Whole values read back as integers ("2", not "2.0"); the bound keeps the cast exact.
    if (std::isfinite(shortest) && std::abs(shortest) < 1e15 && std::trunc(shortest) == shortest) {
        return static_cast<long long>(shortest);
    }
    return shortest;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Takes "#RRGGBB" or "#RRGGBBAA" in either letter case. Alpha stays 1 when the text has no digits
// for it: "#FF8000" gives 1, 128/255 (about 0.502), 0 and 1. The output is written only after
// every digit has passed, so a refused text leaves it as it was.
bool parseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        int high = hexDigit(text[i]);
        int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

void ValueCodec<Color>::write(Color& out, const nlohmann::json& j, const FieldContext&) {
    constexpr std::string_view kExpected = "colour [r, g, b, a] or \"#RRGGBBAA\"";
    if (j.is_string()) {
        if (!parseHexColor(j.get_ref<const std::string&>(), out)) {
            throwExpected(kExpected, j);
        }
        return;
    }
    // All four channels start at 1, so one that readNumbers does not fill stays at full strength.
    float n[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    detail::readNumbers(j, kExpected, n, 3);
    out = {n[0], n[1], n[2], n[3]};
}

namespace detail {

const std::vector<std::pair<std::string, std::int64_t>>* enumMembers(const ComponentRegistry& registry,
                                                                     std::type_index type) {
    return registry.enumMembers(type);
}

// Component types are looked up first, then enums; the fallback serves types registered as
// neither, so a message has a name to show.
std::string typeNameOf(const ComponentRegistry& registry, std::type_index type, std::string_view fallback) {
    if (const ComponentType* t = registry.find(type)) {
        return t->name();
    }
    if (const std::string* name = registry.enumName(type)) {
        return *name;
    }
    return std::string(fallback);
}

std::string componentTypeName(const ComponentRegistry& registry, const Component& component) {
    const ComponentType* type = registry.typeOf(component);
    return type ? type->name() : std::string();
}

// Matches through isA, so the name of a registered base finds a component of a derived type. The
// first match in the object's component order wins, and components already being destroyed are
// passed over.
Component* componentByTypeName(const ComponentRegistry& registry, const GameObject& object,
                               std::string_view typeName) {
    const ComponentType* wanted = registry.find(typeName);
    if (wanted == nullptr) {
        return nullptr;
    }
    for (const auto& component : object.components()) {
        if (component->isDestroying()) {
            continue;
        }
        const ComponentType* type = registry.typeOf(*component);
        if (type != nullptr && type->isA(*wanted)) {
            return component.get();
        }
    }
    return nullptr;
}

bool isRegisteredTypeName(const ComponentRegistry& registry, std::string_view typeName) {
    return registry.find(typeName) != nullptr;
}

// Null counts as an empty argument list. A bare value is refused even when one argument is wanted,
// and the message then shows the value itself: 5 in place of [5] reads "takes 1 argument, given
// 5".
void checkArity(const nlohmann::json& args, std::size_t arity) {
    std::size_t given = args.is_null() ? 0 : args.is_array() ? args.size() : 1;
    if (!(args.is_null() || args.is_array()) || given != arity) {
        throw ValueError{
            "", "takes " + std::to_string(arity) + (arity == 1 ? " argument" : " arguments") + ", given " +
                    (args.is_array() || args.is_null() ? std::to_string(given) : describeJson(args))};
    }
}

}  // namespace detail

// ---- ComponentType -------------------------------------------------------------------------------

const ComponentType* ComponentType::base() const {
    // Looked up by type id at each call instead of being stored as a pointer, so a derived type
    // may declare its base before that base is registered.
    return m_base ? m_registry->find(*m_base) : nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
    // Bounded walk: a base chain can never be longer than the table, even if someone declared a cycle.
    const ComponentType* t = this;
    for (std::size_t steps = 0; t != nullptr && steps <= m_registry->typeCount(); ++steps, t = t->base()) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

// Replacing in place keeps the field's position in the list, so registering a name again does not
// change the order that fields() reports.
void ComponentType::addField(FieldInfo info) {
    for (FieldInfo& existing : m_fields) {
        if (existing.name == info.name) {
            existing = std::move(info);
            return;
        }
    }
    // Growing the vector may move its entries, so pointers from findField or fields() must not be
    // kept across further registration on this type.
    m_fields.push_back(std::move(info));
}

void ComponentType::addMethod(MethodInfo info) {
    for (MethodInfo& existing : m_methods) {
        if (existing.name == info.name) {
            existing = std::move(info);
            return;
        }
    }
    m_methods.push_back(std::move(info));
}

// Walks from this type towards its bases and stops at the first match, which lets a derived type
// hide a base's field of the same name.
const FieldInfo* ComponentType::findField(std::string_view name) const {
    const ComponentType* t = this;
    for (std::size_t steps = 0; t != nullptr && steps <= m_registry->typeCount(); ++steps, t = t->base()) {
        for (const FieldInfo& f : t->m_fields) {
            if (f.name == name) {
                return &f;
            }
        }
    }
    return nullptr;
}

// Collects the chain from this type up to its root, then reads it backwards so that the bases'
// fields come first. With base fields a, b and derived fields b, c the result is a, b, c, where b
// is the derived one.
std::vector<const FieldInfo*> ComponentType::fields() const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t != nullptr && chain.size() <= m_registry->typeCount();
         t = t->base()) {
        chain.push_back(t);
    }
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& f : (*it)->m_fields) {
            // A field redeclared by a derived type replaces the base's one in place.
            auto same =
                std::find_if(out.begin(), out.end(), [&](const FieldInfo* o) { return o->name == f.name; });
            if (same != out.end()) {
                *same = &f;
            } else {
                out.push_back(&f);
            }
        }
    }
    return out;
}

const MethodInfo* ComponentType::findMethod(std::string_view name) const {
    const ComponentType* t = this;
    for (std::size_t steps = 0; t != nullptr && steps <= m_registry->typeCount(); ++steps, t = t->base()) {
        for (const MethodInfo& m : t->m_methods) {
            if (m.name == name) {
                return &m;
            }
        }
    }
    return nullptr;
}

// Runs the other way round from fields(): this type's methods come first, and a base's method is
// left out when its name is already in the list. The result agrees with findMethod, where the
// nearest type wins.
std::vector<const MethodInfo*> ComponentType::methods() const {
    std::vector<const MethodInfo*> out;
    const ComponentType* t = this;
    for (std::size_t steps = 0; t != nullptr && steps <= m_registry->typeCount(); ++steps, t = t->base()) {
        for (const MethodInfo& m : t->m_methods) {
            if (std::none_of(out.begin(), out.end(),
                             [&](const MethodInfo* o) { return o->name == m.name; })) {
                out.push_back(&m);
            }
        }
    }
    return out;
}

// ---- ComponentRegistry ---------------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::instance() {
    // The initialiser of a static local runs once, even when threads race to the first call, so
    // the clone and remap fallbacks are installed together with the registry. The lambdas can use
    // the registry without a capture because it is static too.
    static ComponentRegistry* s_instance = [] {
        static ComponentRegistry registry;
        Component::setCloneFallback([](const Component& c) { return registry.cloneByFields(c); });
        Component::setRemapFallback(
            [](Component& c, const CloneMap& map) { registry.remapByFields(c, map); });
        return &registry;
    }();
    return *s_instance;
}

ComponentType& ComponentRegistry::addType(std::string name, std::type_index type) {
    auto byName = m_byName.find(name);
    auto byType = m_byType.find(type);
    // The same name with the same type is no clash: the existing entry comes back, so a later
    // registration can add fields or methods to it.
    if (byName != m_byName.end() && byName->second->typeId() == type) {
        return *byName->second;
    }
    if (byName != m_byName.end() || byType != m_byType.end()) {
        Log::error("Component type '" + name + "' not registered: " +
                   (byName != m_byName.end() ? "the name is taken by another type"
                                             : "the type is registered as '" + byType->second->name() + "'"));
        // The caller still needs an entry to build on, so a refused type gets one that lives as
        // long as the registry but is entered in neither lookup map. It is also absent from
        // types() and typeCount().
        m_refused.push_back(std::make_unique<ComponentType>(*this, std::move(name), type));
        return *m_refused.back();
    }
    // Entries are held by pointer so that their addresses survive growth of the vector; both maps
    // and the builders refer to them. The name is copied here because the map key takes the
    // original afterwards.
    m_types.push_back(std::make_unique<ComponentType>(*this, name, type));
    ComponentType& entry = *m_types.back();
    m_byName.emplace(std::move(name), &entry);
    m_byType.emplace(type, &entry);
    return entry;
}

void ComponentRegistry::addEnum(std::string name, std::type_index type,
                                std::vector<std::pair<std::string, std::int64_t>> members) {
    // Assignment instead of emplace: registering an enum type again replaces its name and members.
    m_enums[type] = EnumEntry{std::move(name), std::move(members)};
}

void ComponentRegistry::include(Registration registration) {
    if (std::find(m_included.begin(), m_included.end(), registration) != m_included.end()) {
        return;
    }
    // Marked before it runs, so subsystems that ask for each other end instead of going round.
    m_included.push_back(registration);
    registration(*this);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::typeOf(const Component& component) const {
    // typeid on a reference to a polymorphic object gives its dynamic type. A component whose own
    // class is not registered is therefore not found, even when its base class is.
    return find(std::type_index(typeid(component)));
}

std::vector<const ComponentType*> ComponentRegistry::types() const {
    std::vector<const ComponentType*> out;
    out.reserve(m_types.size());
    for (const auto& t : m_types) {
        out.push_back(t.get());
    }
    return out;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const ComponentType* type = find(name);
    return type ? type->create() : nullptr;
}

const std::string* ComponentRegistry::enumName(std::type_index type) const {
    auto it = m_enums.find(type);
    return it == m_enums.end() ? nullptr : &it->second.name;
}

const std::vector<std::pair<std::string, std::int64_t>>* ComponentRegistry::enumMembers(
    std::type_index type) const {
    auto it = m_enums.find(type);
    return it == m_enums.end() ? nullptr : &it->second.members;
}

namespace {

const char* const kUnregistered = "the type of this component is not registered";

}  // namespace

JsonResult ComponentRegistry::getField(const Component& component, std::string_view field,
                                       const RefResolver& refs) const {
    const ComponentType* type = typeOf(component);
    if (type == nullptr) {
        return {nullptr, kUnregistered};
    }
    const FieldInfo* info = type->findField(field);
    if (info == nullptr) {
        return {nullptr, type->name() + " has no field '" + std::string(field) + "'"};
    }
    return {info->read(component, FieldContext{*this, refs}), ""};
}

// Returns an empty text on success. Only ValueError becomes a message; any other exception from a
// setter passes through to the caller.
std::string ComponentRegistry::setField(Component& component, std::string_view field,
                                        const nlohmann::json& value, const RefResolver& refs) const {
    const ComponentType* type = typeOf(component);
    if (type == nullptr) {
        return kUnregistered;
    }
    const FieldInfo* info = type->findField(field);
    if (info == nullptr) {
        return type->name() + " has no field '" + std::string(field) + "'";
    }
    try {
        info->write(component, value, FieldContext{*this, refs});
    } catch (const ValueError& e) {
        // The place inside the value follows the field name directly, with no separator, and is
        // empty when the value as a whole was wrong.
        return type->name() + "." + info->name + e.where + ": " + e.message;
    }
    return {};
}

JsonResult ComponentRegistry::call(Component& component, std::string_view method, const nlohmann::json& args,
                                   const RefResolver& refs) const {
    const ComponentType* type = typeOf(component);
    if (type == nullptr) {
        return {nullptr, kUnregistered};
    }
    const MethodInfo* info = type->findMethod(method);
    if (info == nullptr) {
        return {nullptr, type->name() + " has no method '" + std::string(method) + "'"};
    }
    try {
        // The stored invoke checks the argument count and converts the arguments before it runs
        // the method, so an error in either means that the method did not run.
        return {info->invoke(component, args, FieldContext{*this, refs}), ""};
    } catch (const ValueError& e) {
        return {nullptr,
                type->name() + "." + info->name + ": " + (e.where.empty() ? "" : e.where + ": ") + e.message};
    }
}

// Starts from a component with its defaults and copies only registered fields, inherited ones
// included; other state keeps its default. Copied references still point at the original targets
// until remapByFields is run on the copy.
std::unique_ptr<Component> ComponentRegistry::cloneByFields(const Component& component) const {
    const ComponentType* type = typeOf(component);
    if (type == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Component> copy = type->create();
    // A registered type has no factory when it is abstract or lacks a default constructor, and
    // then there is nothing to copy into.
    if (!copy) {
        return nullptr;
    }
    for (const FieldInfo* field : type->fields()) {
        field->copy(*copy, component);
    }
    // The copy is not on an object yet, so this only records the flag.
    copy->setEnabled(component.enabled());
    return copy;
}

void ComponentRegistry::remapByFields(Component& component, const CloneMap& map) const {
    const ComponentType* type = typeOf(component);
    if (type == nullptr) {
        return;
    }
    for (const FieldInfo* field : type->fields()) {
        // Fields whose value type holds no references have an empty remap, and calling an empty
        // std::function would throw.
        if (field->remap) {
            field->remap(component, map);
        }
    }
}

}  // namespace engine::content
