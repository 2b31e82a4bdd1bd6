#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace engine::automation {

/// Singleton types that expose their instance to the automation driver, so tests, scripts and bots can
/// name a member as `Type.field` or `Type.method()`. A game module exposes its singletons next to
/// registering its components:
///
///     Singletons::expose<GlobalGameController>("GlobalGameController");
///
/// The exposed name is the component type's registered name; the registry gives its fields and methods.
class Singletons {
public:
    /// Returns the instance, or nullptr when there is none right now.
    using Getter = std::function<Component*()>;

    /// Exposes a type's instance through a getter; a second call for the same name replaces the first.
    static void expose(const std::string& typeName, Getter getter);
    /// Exposes a type's instance through its static `Instance()` (PersistentSingleton creates one on
    /// first use, ExpiringSingleton finds the scene's one).
    template <class T>
    static void expose(const std::string& typeName) {
        expose(typeName, [] { return static_cast<Component*>(T::Instance()); });
    }
    static void remove(std::string_view typeName);

    static bool isExposed(std::string_view typeName);
    /// The exposed type's instance; nullptr when the type is not exposed or has no instance.
    static Component* instance(std::string_view typeName);
};

}  // namespace engine::automation
