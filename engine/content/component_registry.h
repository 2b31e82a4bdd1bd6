#pragma once

#include <concepts>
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

#include "engine/content/named_members.h"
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

    // Adds a field or method, replacing one of the same name.
    void addField(FieldInfo info);
    void addMethod(MethodInfo info);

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

namespace detail {

// Field access narrowed down to the value type: the codec code below is made once per value type
// and access kind, not once per field or component type.
template <class V>
struct MemberAccess {
    V Component::*member;
    const V& get(const Component& c) const { return c.*member; }
    void set(Component& c, V value) const { c.*member = std::move(value); }
};
template <class V>
struct CallAccess {
    std::function<V(const Component&)> getter;
    std::function<void(Component&, V)> setter;
    V get(const Component& c) const { return getter(c); }
    void set(Component& c, V value) const { setter(c, std::move(value)); }
};

template <class V, class Setter, class Getter>
struct MemberCallAccess {
    Setter setter;
    Getter getter;
    V get(const Component& c) const { return std::invoke(getter, c); }
    void set(Component& c, V value) const { std::invoke(setter, c, std::move(value)); }
};

template <class V>
std::string codecTypeName(const ComponentRegistry& registry) {
    return ValueCodec<V>::typeName(registry);
}

template <class V, class Access>
FieldInfo makeField(std::string name, Access access) {
    FieldInfo info;
    info.name = std::move(name);
    info.valueType = typeid(V);
    info.typeName = &codecTypeName<V>;
    info.read = [access](const Component& c, const FieldContext& context) {
        return ValueCodec<V>::read(access.get(c), context);
    };
    info.write = [access](Component& c, const nlohmann::json& j, const FieldContext& context) {
        // Start from the current value so a failed write leaves the field as it was.
        V value = access.get(c);
        ValueCodec<V>::write(value, j, context);
        access.set(c, std::move(value));
    };
    info.copy = [access](Component& to, const Component& from) { access.set(to, V(access.get(from))); };
    if constexpr (HoldsReferences<V>::value) {
        info.remap = [access](Component& c, const CloneMap& map) {
            V value = access.get(c);
            remapValue(value, map);
            access.set(c, std::move(value));
        };
    }
    return info;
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

// Member functions of component classes, re-pointed at the Component base they are called through.
template <class F>
struct ComponentMember : std::false_type {};
template <class C, class R, class... A>
requires std::is_base_of_v<Component, C>
struct ComponentMember<R (C::*)(A...)> : std::true_type {
    static auto rebase(R (C::*f)(A...)) { return static_cast<R (Component::*)(A...)>(f); }
};
template <class C, class R, class... A>
requires std::is_base_of_v<Component, C>
struct ComponentMember<R (C::*)(A...) const> : std::true_type {
    static auto rebase(R (C::*f)(A...) const) { return static_cast<R (Component::*)(A...) const>(f); }
};
template <class C, class R, class... A>
requires std::is_base_of_v<Component, C>
struct ComponentMember<R (C::*)(A...) noexcept> : std::true_type {
    static auto rebase(R (C::*f)(A...) noexcept) { return static_cast<R (Component::*)(A...) noexcept>(f); }
};
template <class C, class R, class... A>
requires std::is_base_of_v<Component, C>
struct ComponentMember<R (C::*)(A...) const noexcept> : std::true_type {
    static auto rebase(R (C::*f)(A...) const noexcept) {
        return static_cast<R (Component::*)(A...) const noexcept>(f);
    }
};

// Arguments are held by value while the call runs; a text view is held as the text it views.
template <class A>
struct ArgumentValue {
    using type = std::decay_t<A>;
};
template <>
struct ArgumentValue<std::string_view> {
    using type = std::string;
};
template <class A>
using ArgumentValueT = typename ArgumentValue<std::decay_t<A>>::type;

template <class V>
V argument(const nlohmann::json& args, std::size_t index, const FieldContext& context) {
    V value{};
    try {
        ValueCodec<V>::write(value, args[index], context);
    } catch (ValueError& e) {
        e.where = "argument " + std::to_string(index + 1) + e.where;
        throw;
    }
    return value;
}

template <class Self, class F, std::size_t... I, class R, class... A>
nlohmann::json callWith(const F& function, Self& self, const nlohmann::json& args,
                        const FieldContext& context, std::index_sequence<I...>, Shape<R, A...>) {
    // Arguments are converted first, in order, so a bad one stops the call before it happens.
    std::tuple<ArgumentValueT<A>...> values{argument<ArgumentValueT<A>>(args, I, context)...};
    if constexpr (std::is_void_v<R>) {
        std::invoke(function, self, std::get<I>(values)...);
        return nullptr;
    } else {
        return ValueCodec<std::decay_t<R>>::read(std::invoke(function, self, std::get<I>(values)...),
                                                 context);
    }
}

// A method whose function is called on the component as a Self.
template <class Self, class F, class R, class... A>
MethodInfo makeMethod(std::string name, F function, Shape<R, A...>) {
    MethodInfo info;
    info.name = std::move(name);
    (info.parameterTypeNames.push_back(&codecTypeName<ArgumentValueT<A>>), ...);
    info.invoke = [function](Component& c, const nlohmann::json& args, const FieldContext& context) {
        checkArity(args, sizeof...(A));
        return callWith(function, static_cast<Self&>(c), args, context, std::index_sequence_for<A...>{},
                        Shape<R, A...>{});
    };
    return info;
}

}  // namespace detail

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
        if constexpr (std::is_base_of_v<Component, C>) {
            // The member lives in a component class, so it is reached from the Component itself and
            // every data-member field of one value type shares one set of accessors.
            addField(detail::makeField<V>(std::move(name),
                                          detail::MemberAccess<V>{static_cast<V Component::*>(member)}));
            return *this;
        } else {
            return field(
                std::move(name), [member](T& t, V value) { t.*member = std::move(value); },
                [member](const T& t) -> const V& { return t.*member; });
        }
    }

    /// A field read through a getter and written through a setter: member functions or callables
    /// taking (T&, value) and (const T&).
    template <class Setter, class Getter>
    requires std::is_invocable_v<Getter, const T&> TypeBuilder& field(std::string name, Setter setter,
                                                                      Getter getter) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(std::is_invocable_v<Setter, T&, V>, "the setter must take the getter's value type");
        if constexpr (detail::ComponentMember<Setter>::value && detail::ComponentMember<Getter>::value) {
            // Member functions of component classes are called on the Component itself, so every
            // field of one value type and accessor signature shares one set of accessors.
            auto set = detail::ComponentMember<Setter>::rebase(setter);
            auto get = detail::ComponentMember<Getter>::rebase(getter);
            addField(detail::makeField<V>(
                std::move(name), detail::MemberCallAccess<V, decltype(set), decltype(get)>{set, get}));
        } else {
            detail::CallAccess<V> access{
                [getter](const Component& c) -> V { return std::invoke(getter, static_cast<const T&>(c)); },
                [setter](Component& c, V value) {
                    std::invoke(setter, static_cast<T&>(c), std::move(value));
                }};
            addField(detail::makeField<V>(std::move(name), std::move(access)));
        }
        return *this;
    }

    /// Fields that carry their members' names, listed with ENGINE_MEMBERS(T, member, ...).
    template <class... M>
    TypeBuilder& fields(NamedMember<M>... members) {
        (field(members.name, members.member), ...);
        return *this;
    }

    /// Fields read and written through getters and setters, listed with ENGINE_PROPERTIES.
    template <class... S, class... G>
    TypeBuilder& properties(NamedProperty<S, G>... list) {
        (field(list.name, list.setter, list.getter), ...);
        return *this;
    }

    /// Fields that are parts of one value the component reads through `getter` and takes back whole
    /// through `setter` (a colour block, a padding, a vehicle's settings); listed with
    /// ENGINE_MEMBERS(Value, member, ...) when named as the value's members.
    template <class Setter, class Getter, class... M>
    TypeBuilder& partsOf(Setter setter, Getter getter, NamedMember<M>... parts) {
        (addPart(parts.name, setter, getter, parts.member), ...);
        return *this;
    }

    /// A method callable by name: a member function of T (or a base), or a callable taking (T&, args...).
    template <class F>
    TypeBuilder& method(std::string name, F function) {
        if constexpr (detail::ComponentMember<F>::value) {
            // A member function of a component class is called on the Component itself, so every
            // method of one signature shares its call code.
            m_type->addMethod(detail::makeMethod<Component>(
                std::move(name), detail::ComponentMember<F>::rebase(function), detail::Signature<F>{}));
        } else {
            m_type->addMethod(detail::makeMethod<T>(std::move(name), function, detail::Signature<F>{}));
        }
        return *this;
    }

    /// Methods that carry their member functions' names, listed with ENGINE_MEMBERS(T, member, ...).
    template <class... F>
    TypeBuilder& methods(NamedMember<F>... functions) {
        (method(functions.name, functions.member), ...);
        return *this;
    }

    /// Methods that start a routine: each member function returns an engine::Routine, which the call
    /// starts on the component. Listed with ENGINE_MEMBERS(T, member, ...).
    template <class... F>
    TypeBuilder& routines(NamedMember<F>... functions) {
        (addRoutine(functions.name, functions.member, detail::Signature<F>{}), ...);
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
    void addField(FieldInfo info) { m_type->addField(std::move(info)); }
    template <class Setter, class Getter, class V, class Whole>
    void addPart(const char* name, Setter setter, Getter getter, V Whole::*part) {
        field(
            name,
            [setter, getter, part](T& t, V value) {
                Whole whole = std::invoke(getter, t);
                whole.*part = std::move(value);
                std::invoke(setter, t, whole);
            },
            [getter, part](const T& t) { return std::invoke(getter, t).*part; });
    }
    template <class F, class R, class... A>
    void addRoutine(const char* name, F function, detail::Shape<R, A...>) {
        static_assert(std::is_same_v<R, Routine>, "a routine method returns an engine::Routine");
        method(name,
               [function](T& t, A... args) { t.startRoutine(std::invoke(function, t, std::move(args)...)); });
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
    /// The same with the members' own names, listed with ENGINE_ENUMERATORS(E, member, ...).
    template <class E>
    requires std::is_enum_v<E>
    void enumeration(std::string name, NamedMember<E> first, std::same_as<NamedMember<E>> auto... rest) {
        enumeration<E>(std::move(name), {{first.name, first.member}, {rest.name, rest.member}...});
    }

    /// One subsystem's registration: the types, enums and fields it owns, and what it exposes with them.
    using Registration = void (*)(ComponentRegistry&);
    /// Runs a registration unless it already ran on this registry. Each subsystem's public register
    /// function goes through here, so it may first ask for the subsystems it builds on, and a setup may
    /// ask for all of them in any order: every type is registered once, by its owner.
    void include(Registration registration);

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
    std::vector<Registration> m_included;
    std::unordered_map<std::string, ComponentType*> m_byName;
    std::unordered_map<std::type_index, ComponentType*> m_byType;
    std::unordered_map<std::type_index, EnumEntry> m_enums;
};

}  // namespace engine::content
