#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/asset_ref.h"
#include "engine/content/ref_resolver.h"
#include "engine/content/resource.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::content {

class ComponentRegistry;

/// A value that does not fit where it was written: where inside the value ("" or "[2]") and why
/// ("expected bool, found \"yes\"").
struct ValueError {
    std::string where;
    std::string message;
};

/// What converting a value needs besides the value: the registry (enum member names, component type
/// names) and the resolver that turns object paths into objects and back.
struct FieldContext {
    const ComponentRegistry& registry;
    const RefResolver& refs;
};

/// A json value as messages quote it: strings in quotes, long values cut short.
std::string describeJson(const nlohmann::json& value);
/// Throws the ValueError "expected <expected>, found <value>".
[[noreturn]] void throwExpected(std::string_view expected, const nlohmann::json& found);
/// A float as json with its shortest decimal form (0.3f reads back as 0.3, not 0.30000001).
nlohmann::json floatToJson(float value);

/// How a value type crosses the registry. Each specialisation gives:
///   static std::string typeName(const ComponentRegistry&);      // as messages name it
///   static nlohmann::json read(const T&, const FieldContext&);
///   static void write(T& out, const nlohmann::json&, const FieldContext&);  // throws ValueError
/// Modules may specialise it for their own value types.
template <class T>
struct ValueCodec;

// Registry look-ups the codecs need; defined in component_registry.cpp.
namespace detail {
/// Member names and values of a registered enum type; nullptr when the enum is not registered.
const std::vector<std::pair<std::string, std::int64_t>>* enumMembers(const ComponentRegistry& registry,
                                                                     std::type_index type);
/// The registered name of a type, or the fallback when it is not registered.
std::string typeNameOf(const ComponentRegistry& registry, std::type_index type, std::string_view fallback);
/// The registered type name of a live component, empty when its type is not registered.
std::string componentTypeName(const ComponentRegistry& registry, const Component& component);
/// The component on an object whose registered type is named `typeName`; nullptr when none.
Component* componentByTypeName(const ComponentRegistry& registry, const GameObject& object,
                               std::string_view typeName);
bool isRegisteredTypeName(const ComponentRegistry& registry, std::string_view typeName);
/// Throws "takes N arguments, given M" unless `args` is null (no arguments) or an array of `arity`.
void checkArity(const nlohmann::json& args, std::size_t arity);
/// A resource of a kind from the current engine's Resources; nullptr with a logged error when it
/// cannot be loaded. Defined in resources.cpp.
std::shared_ptr<Resource> loadResource(std::string_view kind, std::string_view path);
}  // namespace detail

template <>
struct ValueCodec<bool> {
    static std::string typeName(const ComponentRegistry&) { return "bool"; }
    static nlohmann::json read(const bool& v, const FieldContext&) { return v; }
    static void write(bool& out, const nlohmann::json& j, const FieldContext&) {
        if (!j.is_boolean()) {
            throwExpected("bool", j);
        }
        out = j.get<bool>();
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ValueCodec<T> {
    static std::string typeName(const ComponentRegistry&) { return "integer"; }
    static nlohmann::json read(const T& v, const FieldContext&) { return v; }
    static void write(T& out, const nlohmann::json& j, const FieldContext&) {
        // Whole numbers written as 3.0 count as integers; 3.5 does not.
        long double value = 0;
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            value = static_cast<long double>(j.get<std::int64_t>());
        } else if (j.is_number_unsigned()) {
            value = static_cast<long double>(j.get<std::uint64_t>());
        } else if (j.is_number_float() && std::isfinite(j.get<double>()) &&
                   std::trunc(j.get<double>()) == j.get<double>()) {
            value = static_cast<long double>(j.get<double>());
        } else {
            throwExpected("integer", j);
        }
        if (value < static_cast<long double>(std::numeric_limits<T>::min()) ||
            value > static_cast<long double>(std::numeric_limits<T>::max())) {
            throwExpected("integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                              std::to_string(std::numeric_limits<T>::max()),
                          j);
        }
        out = static_cast<T>(value);
    }
};

template <std::floating_point T>
struct ValueCodec<T> {
    static std::string typeName(const ComponentRegistry&) { return "number"; }
    static nlohmann::json read(const T& v, const FieldContext&) {
        if constexpr (std::is_same_v<T, float>) {
            return floatToJson(v);
        } else {
            return v;
        }
    }
    static void write(T& out, const nlohmann::json& j, const FieldContext&) {
        if (!j.is_number()) {
            throwExpected("number", j);
        }
        out = j.get<T>();
    }
};

template <>
struct ValueCodec<std::string> {
    static std::string typeName(const ComponentRegistry&) { return "text"; }
    static nlohmann::json read(const std::string& v, const FieldContext&) { return v; }
    static void write(std::string& out, const nlohmann::json& j, const FieldContext&) {
        if (!j.is_string()) {
            throwExpected("text", j);
        }
        out = j.get<std::string>();
    }
};

/// Enums are written by member name; register the names once per enum type with
/// ComponentRegistry::enumeration.
template <class E>
requires std::is_enum_v<E>
struct ValueCodec<E> {
    static std::string typeName(const ComponentRegistry& registry) {
        return detail::typeNameOf(registry, typeid(E), "enum");
    }
    static nlohmann::json read(const E& v, const FieldContext& context) {
        auto raw = static_cast<std::int64_t>(v);
        if (const auto* members = detail::enumMembers(context.registry, typeid(E))) {
            for (const auto& [name, value] : *members) {
                if (value == raw) {
                    return name;
                }
            }
        }
        return raw;
    }
    static void write(E& out, const nlohmann::json& j, const FieldContext& context) {
        const auto* members = detail::enumMembers(context.registry, typeid(E));
        std::string expected = typeName(context.registry) + " member name";
        if (members == nullptr) {
            throw ValueError{"", "the member names of " + expected + " are not registered"};
        }
        if (j.is_string()) {
            for (const auto& [name, value] : *members) {
                if (name == j.get_ref<const std::string&>()) {
                    out = static_cast<E>(value);
                    return;
                }
            }
        }
        std::string names;
        for (const auto& member : *members) {
            names += (names.empty() ? "" : ", ") + member.first;
        }
        throwExpected(typeName(context.registry) + " (" + names + ")", j);
    }
};

/// Fixed-size number arrays: vectors, rotations and colours.
namespace detail {
template <std::size_t N>
void readNumbers(const nlohmann::json& j, std::string_view expected, float (&out)[N],
                 std::size_t minimum = N) {
    if (!j.is_array() || j.size() < minimum || j.size() > N) {
        throwExpected(expected, j);
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            throwExpected(expected, j);
        }
        out[i] = j[i].get<float>();
    }
}
}  // namespace detail

template <>
struct ValueCodec<glm::vec2> {
    static std::string typeName(const ComponentRegistry&) { return "vec2 [x, y]"; }
    static nlohmann::json read(const glm::vec2& v, const FieldContext&) {
        return {floatToJson(v.x), floatToJson(v.y)};
    }
    static void write(glm::vec2& out, const nlohmann::json& j, const FieldContext&) {
        float n[2];
        detail::readNumbers(j, "vec2 [x, y]", n);
        out = {n[0], n[1]};
    }
};

template <>
struct ValueCodec<glm::vec3> {
    static std::string typeName(const ComponentRegistry&) { return "vec3 [x, y, z]"; }
    static nlohmann::json read(const glm::vec3& v, const FieldContext&) {
        return {floatToJson(v.x), floatToJson(v.y), floatToJson(v.z)};
    }
    static void write(glm::vec3& out, const nlohmann::json& j, const FieldContext&) {
        float n[3];
        detail::readNumbers(j, "vec3 [x, y, z]", n);
        out = {n[0], n[1], n[2]};
    }
};

/// Rotations are written as Euler degrees [x, y, z], applied Z, then X, then Y like Transform's.
template <>
struct ValueCodec<glm::quat> {
    static std::string typeName(const ComponentRegistry&) { return "rotation [x, y, z] in degrees"; }
    static nlohmann::json read(const glm::quat& q, const FieldContext& context) {
        return ValueCodec<glm::vec3>::read(Transform::toEuler(q), context);
    }
    static void write(glm::quat& out, const nlohmann::json& j, const FieldContext&) {
        float n[3];
        detail::readNumbers(j, "rotation [x, y, z] in degrees", n);
        out = Transform::fromEuler({n[0], n[1], n[2]});
    }
};

/// Colours are [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct ValueCodec<Color> {
    static std::string typeName(const ComponentRegistry&) { return "colour [r, g, b, a]"; }
    static nlohmann::json read(const Color& c, const FieldContext&) {
        return {floatToJson(c.r), floatToJson(c.g), floatToJson(c.b), floatToJson(c.a)};
    }
    static void write(Color& out, const nlohmann::json& j, const FieldContext&);
};

template <>
struct ValueCodec<AssetRef> {
    static std::string typeName(const ComponentRegistry&) { return "asset path"; }
    static nlohmann::json read(const AssetRef& v, const FieldContext&) {
        return v.empty() ? nlohmann::json() : nlohmann::json(v.path);
    }
    static void write(AssetRef& out, const nlohmann::json& j, const FieldContext&) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) {
            throwExpected("asset path", j);
        }
        out.path = j.get<std::string>();
    }
};

/// Resources a field holds (sound clips, templates, pictures) are written as the resource path they are
/// loaded by and read back as the path they were loaded from; null and "" are no resource.
template <class R>
requires std::is_base_of_v<Resource, R>
struct ValueCodec<std::shared_ptr<R>> {
    static std::string typeName(const ComponentRegistry& registry) {
        return ValueCodec<AssetRef>::typeName(registry);
    }
    static nlohmann::json read(const std::shared_ptr<R>& resource, const FieldContext& context) {
        return ValueCodec<AssetRef>::read(AssetRef{resource ? resource->resourcePath() : ""}, context);
    }
    static void write(std::shared_ptr<R>& out, const nlohmann::json& j, const FieldContext& context) {
        AssetRef ref;
        ValueCodec<AssetRef>::write(ref, j, context);
        out = ref.empty() ? nullptr : std::static_pointer_cast<R>(detail::loadResource(R::kKind, ref.path));
    }
};

/// References are object paths ("/Root/Child"), with the component type for component references
/// ("/Root/Child:Button"); null is the empty reference.
template <class T>
struct ValueCodec<Ref<T>> {
    static constexpr bool kIsObject = std::is_same_v<T, GameObject>;
    static constexpr bool kIsTransform = std::is_same_v<T, Transform>;

    static std::string targetName(const ComponentRegistry& registry) {
        if constexpr (kIsObject) {
            return "GameObject";
        } else if constexpr (kIsTransform) {
            return "Transform";
        } else {
            return detail::typeNameOf(registry, typeid(T), "component");
        }
    }
    static std::string typeName(const ComponentRegistry& registry) {
        return "reference to " + targetName(registry);
    }
    static nlohmann::json read(const Ref<T>& ref, const FieldContext& context) {
        T* target = ref.get();
        if (target == nullptr) {
            return nullptr;
        }
        const GameObject* object;
        if constexpr (kIsObject) {
            object = target;
        } else {
            object = &target->gameObject();
        }
        std::string path = context.refs.pathOf(*object);
        if (path.empty()) {
            return nullptr;
        }
        if constexpr (!kIsObject && !kIsTransform) {
            std::string type = detail::componentTypeName(context.registry, *target);
            if (!type.empty()) {
                path += ":" + type;
            }
        }
        return path;
    }
    static void write(Ref<T>& out, const nlohmann::json& j, const FieldContext& context) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) {
            throwExpected("object path", j);
        }
        const std::string& text = j.get_ref<const std::string&>();
        std::size_t slash = text.rfind('/');
        std::size_t colon = text.find(':', slash == std::string::npos ? 0 : slash);
        std::string_view path = std::string_view(text).substr(0, colon);
        std::string_view component =
            colon == std::string::npos ? std::string_view() : std::string_view(text).substr(colon + 1);
        GameObject* object = context.refs.findObject(path);
        if (object == nullptr) {
            throw ValueError{"", "no object at " + std::string(path)};
        }
        if constexpr (kIsObject) {
            if (colon != std::string::npos) {
                throwExpected("object path", j);
            }
            out = Ref<GameObject>(object);
        } else if constexpr (kIsTransform) {
            if (colon != std::string::npos && component != "Transform") {
                throwExpected("object path", j);
            }
            out = Ref<Transform>(&object->transform());
        } else {
            T* target = nullptr;
            if (component.empty()) {
                target = object->getComponent<T>();
            } else {
                if (!detail::isRegisteredTypeName(context.registry, component)) {
                    throw ValueError{"", "unknown component type '" + std::string(component) + "'"};
                }
                Component* named = detail::componentByTypeName(context.registry, *object, component);
                if (named != nullptr) {
                    target = dynamic_cast<T*>(named);
                    if (target == nullptr) {
                        throw ValueError{
                            "", std::string(component) + " is not a " + targetName(context.registry)};
                    }
                }
            }
            if (target == nullptr) {
                throw ValueError{
                    "", "no " + (component.empty() ? targetName(context.registry) : std::string(component)) +
                            " on " + std::string(path)};
            }
            out = Ref<T>(target);
        }
    }
};

template <class T>
struct ValueCodec<std::vector<T>> {
    static std::string typeName(const ComponentRegistry& registry) {
        return "list of " + ValueCodec<T>::typeName(registry);
    }
    static nlohmann::json read(const std::vector<T>& list, const FieldContext& context) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : list) {
            out.push_back(ValueCodec<T>::read(item, context));
        }
        return out;
    }
    static void write(std::vector<T>& out, const nlohmann::json& j, const FieldContext& context) {
        if (!j.is_array()) {
            throwExpected(typeName(context.registry), j);
        }
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                ValueCodec<T>::write(items[i], j[i], context);
            } catch (ValueError& e) {
                e.where = "[" + std::to_string(i) + "]" + e.where;
                throw;
            }
        }
        out = std::move(items);
    }
};

/// Re-pointing references after Instantiate: Refs and lists of them go through the clone map,
/// every other value stays.
template <class T>
struct HoldsReferences : std::false_type {};
template <class T>
struct HoldsReferences<Ref<T>> : std::true_type {};
template <class T>
struct HoldsReferences<std::vector<T>> : HoldsReferences<T> {};

template <class T>
void remapValue(T&, const CloneMap&) {}
template <class T>
void remapValue(Ref<T>& ref, const CloneMap& map) {
    ref = map.map(ref);
}
template <class T>
void remapValue(std::vector<T>& list, const CloneMap& map) {
    for (T& item : list) {
        remapValue(item, map);
    }
}

}  // namespace engine::content
