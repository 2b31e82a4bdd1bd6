#pragma once

namespace engine::content {

/// A member (data member, member function or enumerator) with the name the registry gives it.
template <class M>
struct NamedMember {
    constexpr NamedMember(const char* n, M m) : name(n), member(m) {}
    const char* name;
    M member;
};

/// A field read by a getter and written by a setter, with the name the registry gives it.
template <class S, class G>
struct NamedProperty {
    constexpr NamedProperty(const char* n, S s, G g) : name(n), setter(s), getter(g) {}
    const char* name;
    S setter;
    G getter;
};

}  // namespace engine::content

// Applies `item(Type, name)` to each name, separated by commas. Every pass over the text expands one
// more name, and the nested ENGINE_EXPAND levels make 4^4 passes: lists of up to 342 names (a longer
// one leaves ENGINE_FOR_EACH_AGAIN in the code, which does not compile).
#define ENGINE_EXPAND(...) ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(__VA_ARGS__))))
#define ENGINE_EXPAND4(...) ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(__VA_ARGS__))))
#define ENGINE_EXPAND3(...) ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(__VA_ARGS__))))
#define ENGINE_EXPAND2(...) ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__
#define ENGINE_PARENS ()
#define ENGINE_FOR_EACH(item, Type, ...) \
    __VA_OPT__(ENGINE_EXPAND(ENGINE_FOR_EACH_STEP(item, Type, __VA_ARGS__)))
#define ENGINE_FOR_EACH_STEP(item, Type, name, ...) \
    item(Type, name) __VA_OPT__(, ENGINE_FOR_EACH_AGAIN ENGINE_PARENS(item, Type, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN() ENGINE_FOR_EACH_STEP

#define ENGINE_NAMED_MEMBER(Type, name) ::engine::content::NamedMember(#name, &Type::name)
#define ENGINE_NAMED_ENUMERATOR(Type, name) ::engine::content::NamedMember(#name, Type::name)
#define ENGINE_UNPARENTHESISE(...) __VA_ARGS__
#define ENGINE_NAMED_PROPERTY(Type, pair) ENGINE_NAMED_PROPERTY_OF(Type, ENGINE_UNPARENTHESISE pair)
#define ENGINE_NAMED_PROPERTY_OF(Type, ...) ENGINE_NAMED_PROPERTY_PAIR(Type, __VA_ARGS__)
#define ENGINE_NAMED_PROPERTY_PAIR(Type, name, Name) \
    ::engine::content::NamedProperty(#name, &Type::set##Name, &Type::name)

/// Members registered under their own names, for TypeBuilder::fields and TypeBuilder::methods:
///     .fields(ENGINE_MEMBERS(Gun, damage, range, reloadTime))
#define ENGINE_MEMBERS(Type, ...) ENGINE_FOR_EACH(ENGINE_NAMED_MEMBER, Type, __VA_ARGS__)
/// Fields read by a getter named as the field and written by its setter set<Name>, given as
/// (name, Name) pairs, for TypeBuilder::properties:
///     .properties(ENGINE_PROPERTIES(Canvas, (renderMode, RenderMode), (sortingOrder, SortingOrder)))
#define ENGINE_PROPERTIES(Type, ...) ENGINE_FOR_EACH(ENGINE_NAMED_PROPERTY, Type, __VA_ARGS__)
/// Enumerators registered under their own names, for ComponentRegistry::enumeration:
///     registry.enumeration<NPCType>("NPCType", ENGINE_ENUMERATORS(NPCType, citizen, criminal))
#define ENGINE_ENUMERATORS(Type, ...) ENGINE_FOR_EACH(ENGINE_NAMED_ENUMERATOR, Type, __VA_ARGS__)
