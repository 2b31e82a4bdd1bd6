#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ref_resolver.h"
#include "engine/content/scene_ref_resolver.h"
#include "engine/content/value_codec.h"
#include "engine/core/component.h"

namespace engine::content {

class ComponentRegistry;

/// One reflected field of a component type. `write` throws ValueError; callers outside the registry
/// use ComponentRegistry::setField, which turns it into a message.
struct FieldInfo {
    std::string name;
    std::type_index valueType = typeid(void);
    /// The value type as messages name it ("bool", "vec3 [x, y, z]", "list of reference to Button").
    std::function<std::string(const ComponentRegistry&)> typeName;
    std::function<nlohmann::json(const Component&, const FieldContext&)> read;
    std::function<void(Component&, const nlohmann::json&, const FieldContext&)> write;
    /// Copies the value from one component of the type to another (Instantiate of registered types).
    std::function<void(Component& to, const Component& from)> copy;
    /// Re-points the references the field holds after Instantiate; empty when it holds none.
    std::function<void(Component&, const CloneMap&)> remap;
};

/// One method offered to the automation driver. Arguments come as a json array; the result is json
/// (null for void). `invoke` throws ValueError; callers use ComponentRegistry::call.
struct MethodInfo {
    std::string name;
    std::vector<std::function<std::string(const ComponentRegistry&)>> parameterTypeNames;
    std::function<nlohmann::json(Component&, const nlohmann::json& args, const FieldContext&)> invoke;
};

/// A registered component type: its name, fields, methods, base type and how to create one.
class ComponentType {
public:
    ComponentType(const ComponentRegistry& registry, std::string name, std::type_index type)
        : m_registry(&registry), m_name(std::move(name)), m_type(type) {}

    const std::string& name() const { return m_name; }
    std::type_index typeId() const { return m_type; }
    /// The registered base type, nullptr when there is none (or it is not registered).
    const ComponentType* base() const;
    /// True when this type is `other` or derives from it through registered bases.
    bool isA(const ComponentType& other) const;

    /// A field of this type or of its bases (the nearest wins), nullptr when there is none.
    const FieldInfo* findField(std::string_view name) const;
    /// Every field, the bases' first.
    std::vector<const FieldInfo*> fields() const;
    const std::vector<FieldInfo>& ownFields() const { return m_fields; }
    /// A method of this type or of its bases, nullptr when there is none.
    const MethodInfo* findMethod(std::string_view name) const;
    std::vector<const MethodInfo*> methods() const;

    /// True for default-constructible types, which scene files and Instantiate can create.
    bool canCreate() const { return static_cast<bool>(m_factory); }
    /// A new component of this type with its defaults; nullptr when the type cannot be created.
    std::unique_ptr<Component> create() const { return m_factory ? m_factory() : nullptr; }

private:
    template <class T>
    friend class TypeBuilder;
    friend class ComponentRegistry;

    const ComponentRegistry* m_registry;
    std::string m_name;
    std::type_index m_type;
    std::optional<std::type_index> m_base;
    std::function<std::unique_ptr<Component>()> m_factory;
    std::vector<FieldInfo> m_fields;
    std::vector<MethodInfo> m_methods;
};

/// A json result or the reason there is none.
struct JsonResult {
    nlohmann::json value;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Fills in a type's fields and methods: returned by ComponentRegistry::type<T>("Name").
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : m_type(&type) {}

    /// A field read and written through a data member (of T or of one of its bases).
    template <class V, class C>
    TypeBuilder& field(std::string name, V C::*member) {
        static_assert(!std::is_function_v<V>,
                      "member functions are registered as field(name, setter, getter)");
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base of it");
        return field(
            std::move(name), [member](T& t, V value) { t.*member = std::move(value); },
            [member](const T& t) -> const V& { return t.*member; });
    }

    /// A field read through a getter and written through a setter: member functions or callables
    /// taking (T&, value) and (const T&).
    template <class Setter, class Getter>
    requires std::is_invocable_v<Getter, const T&> TypeBuilder& field(std::string name, Setter setter,
                                                                      Getter getter) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(std::is_invocable_v<Setter, T&, V>, "the setter must take the getter's value type");
        FieldInfo info;
        info.name = std::move(name);
        info.valueType = typeid(V);
        info.typeName = [](const ComponentRegistry& registry) { return ValueCodec<V>::typeName(registry); };
        info.read = [getter](const Component& c, const FieldContext& context) {
            return ValueCodec<V>::read(std::invoke(getter, static_cast<const T&>(c)), context);
        };
        info.write = [setter, getter](Component& c, const nlohmann::json& j, const FieldContext& context) {
            // Start from the current value so a failed write leaves the field as it was.
            V value = std::invoke(getter, static_cast<const T&>(c));
            ValueCodec<V>::write(value, j, context);
            std::invoke(setter, static_cast<T&>(c), std::move(value));
        };
        info.copy = [setter, getter](Component& to, const Component& from) {
            std::invoke(setter, static_cast<T&>(to), V(std::invoke(getter, static_cast<const T&>(from))));
        };
        if constexpr (HoldsReferences<V>::value) {
            info.remap = [setter, getter](Component& c, const CloneMap& map) {
                V value = std::invoke(getter, static_cast<const T&>(c));
                remapValue(value, map);
                std::invoke(setter, static_cast<T&>(c), std::move(value));
            };
        }
        addField(std::move(info));
        return *this;
    }

    /// A method callable by name: a member function of T (or a base), or a callable taking (T&, args...).
    template <class F>
    TypeBuilder& method(std::string name, F function) {
        addMethod(std::move(name), function, Signature<F>{});
        return *this;
    }

    /// Declares the registered base type whose fields and methods this type inherits.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of the type");
        m_type->m_base = std::type_index(typeid(B));
        return *this;
    }

private:
    void addField(FieldInfo info) {
        for (FieldInfo& existing : m_type->m_fields) {
            if (existing.name == info.name) {
                existing = std::move(info);
                return;
            }
        }
        m_type->m_fields.push_back(std::move(info));
    }

    template <class R, class... A>
    struct Shape {};
    template <class F>
    struct MemberShape;
    template <class C, class R, class... A>
    struct MemberShape<R (C::*)(A...)> : Shape<R, A...> {};
    template <class C, class R, class... A>
    struct MemberShape<R (C::*)(A...) const> : Shape<R, A...> {};
    template <class C, class R, class... A>
    struct MemberShape<R (C::*)(A...) noexcept> : Shape<R, A...> {};
    template <class C, class R, class... A>
    struct MemberShape<R (C::*)(A...) const noexcept> : Shape<R, A...> {};
    // A callable's first parameter is the component; the rest are the method's arguments.
    template <class F>
    struct CallableShape;
    template <class L, class R, class Self, class... A>
    struct CallableShape<R (L::*)(Self, A...) const> : Shape<R, A...> {};
    template <class L, class R, class Self, class... A>
    struct CallableShape<R (L::*)(Self, A...)> : Shape<R, A...> {};

    template <class F>
    struct Signature : CallableShape<decltype(&F::operator())> {};
    template <class F>
    requires std::is_member_function_pointer_v<F>
    struct Signature<F> : MemberShape<F> {
    };

    template <class F, class R, class... A>
    void addMethod(std::string name, F function, Shape<R, A...>) {
        MethodInfo info;
        info.name = std::move(name);
        (info.parameterTypeNames.push_back([](const ComponentRegistry& registry) {
            return ValueCodec<std::decay_t<A>>::typeName(registry);
        }),
         ...);
        info.invoke = [function](Component& c, const nlohmann::json& args, const FieldContext& context) {
            constexpr std::size_t kArity = sizeof...(A);
            std::size_t given = args.is_null() ? 0 : args.is_array() ? args.size() : 1;
            if (!(args.is_null() || args.is_array()) || given != kArity) {
                throw ValueError{
                    "", "takes " + std::to_string(kArity) + (kArity == 1 ? " argument" : " arguments") +
                            ", given " +
                            (args.is_array() || args.is_null() ? std::to_string(given) : describeJson(args))};
            }
            return callWith(function, static_cast<T&>(c), args, context, std::index_sequence_for<A...>{},
                            Shape<R, A...>{});
        };
        for (MethodInfo& existing : m_type->m_methods) {
            if (existing.name == info.name) {
                existing = std::move(info);
                return;
            }
        }
        m_type->m_methods.push_back(std::move(info));
    }

    template <class V>
    static V argument(const nlohmann::json& args, std::size_t index, const FieldContext& context) {
        V value{};
        try {
            ValueCodec<V>::write(value, args[index], context);
        } catch (ValueError& e) {
            e.where = "argument " + std::to_string(index + 1) + e.where;
            throw;
        }
        return value;
    }

    template <class F, std::size_t... I, class R, class... A>
    static nlohmann::json callWith(const F& function, T& self, const nlohmann::json& args,
                                   const FieldContext& context, std::index_sequence<I...>, Shape<R, A...>) {
        // Arguments are converted first, in order, so a bad one stops the call before it happens.
        std::tuple<std::decay_t<A>...> values{argument<std::decay_t<A>>(args, I, context)...};
        if constexpr (std::is_void_v<R>) {
            std::invoke(function, self, std::get<I>(values)...);
            return nullptr;
        } else {
            return ValueCodec<std::decay_t<R>>::read(std::invoke(function, self, std::get<I>(values)...),
                                                     context);
        }
    }

    ComponentType* m_type;
};

/// The table of component types: names, reflected fields, methods and enum member names. Scene files,
/// the automation driver and the content validator read and write components through it.
///
///     registry.type<Button>("Button")
///         .base<Selectable>()
///         .field("interactable", &Button::interactable)
///         .field("fillAmount", &Image::setFill, &Image::fill)
///         .method("Press", &Button::press);
///     registry.enumeration<Align>("Align", {{"Left", Align::Left}, {"Right", Align::Right}});
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// The process-wide registry. Its first use installs the Instantiate fallbacks, so any registered
    /// type is copied field by field and its reference fields re-pointed at the copies (a type that
    /// overrides remapReferences calls Component::remapReferences(map) to keep the latter).
    static ComponentRegistry& instance();

    /// Registers a component type (or returns it to add more). A name already taken by another type
    /// is refused with a logged error, and the builder then fills a type nobody can look up.
    template <class T>
    TypeBuilder<T> type(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "registered types are components");
        ComponentType& entry = addType(std::move(name), typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            entry.m_factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return TypeBuilder<T>(entry);
    }

    /// Registers the member names of an enum type, used wherever a field or argument has that type.
    template <class E>
    requires std::is_enum_v<E>
    void enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> members) {
        std::vector<std::pair<std::string, std::int64_t>> table;
        for (const auto& [member, value] : members) {
            table.emplace_back(member, static_cast<std::int64_t>(value));
        }
        addEnum(std::move(name), typeid(E), std::move(table));
    }

    /// A type by its registered name, nullptr when unknown.
    const ComponentType* find(std::string_view name) const;
    /// The registered type of a C++ type, nullptr when it is not registered.
    const ComponentType* find(std::type_index type) const;
    /// The registered type of a live component (its exact dynamic type), nullptr when not registered.
    const ComponentType* typeOf(const Component& component) const;
    /// Every registered type, in the order registered.
    std::vector<const ComponentType*> types() const;
    std::size_t typeCount() const { return m_types.size(); }
    /// A new component of the named type with its defaults; nullptr when unknown or not creatable.
    std::unique_ptr<Component> create(std::string_view name) const;

    /// The registered name of an enum type, nullptr when it is not registered.
    const std::string* enumName(std::type_index type) const;
    /// Member names and values of an enum type, nullptr when it is not registered.
    const std::vector<std::pair<std::string, std::int64_t>>* enumMembers(std::type_index type) const;

    /// Reads a field by name. Errors: "Button has no field 'x'", "the type of this component is not
    /// registered".
    JsonResult getField(const Component& component, std::string_view field,
                        const RefResolver& refs = SceneRefResolver::shared()) const;
    /// Writes a field by name; returns an empty text, or the reason, e.g.
    /// `Button.interactable: expected bool, found "yes"`. A failed write leaves the field unchanged.
    std::string setField(Component& component, std::string_view field, const nlohmann::json& value,
                         const RefResolver& refs = SceneRefResolver::shared()) const;
    /// Calls a method by name with a json array of arguments; the result is null for void methods.
    /// Errors read like `Button.Press: takes 0 arguments, given 1` or
    /// `Button.Select: argument 1: expected integer, found "x"`.
    JsonResult call(Component& component, std::string_view method, const nlohmann::json& args,
                    const RefResolver& refs = SceneRefResolver::shared()) const;

    /// A copy of a registered component made from its defaults and its fields' values; nullptr when
    /// its type is not registered or cannot be created.
    std::unique_ptr<Component> cloneByFields(const Component& component) const;
    /// Re-points the registered reference fields of a copy at the copies of their targets.
    void remapByFields(Component& component, const CloneMap& map) const;

private:
    ComponentType& addType(std::string name, std::type_index type);
    void addEnum(std::string name, std::type_index type,
                 std::vector<std::pair<std::string, std::int64_t>> members);

    struct EnumEntry {
        std::string name;
        std::vector<std::pair<std::string, std::int64_t>> members;
    };
    std::vector<std::unique_ptr<ComponentType>> m_types;
    std::vector<std::unique_ptr<ComponentType>> m_refused;
    std::unordered_map<std::string, ComponentType*> m_byName;
    std::unordered_map<std::type_index, ComponentType*> m_byType;
    std::unordered_map<std::type_index, EnumEntry> m_enums;
};

}  // namespace engine::content
