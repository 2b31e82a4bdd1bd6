#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {

/// Readable name of a type, for objects made on demand.
template <class T>
std::string typeDisplayName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

/// A component with one instance for the whole run. The first instance to wake registers itself and
/// moves its object into the surviving scene; a later one destroys its own object. `Instance()` returns
/// the registered instance, else one found in the loaded scenes, else a new one on a hidden object.
template <class T>
class PersistentSingleton : public Component {
public:
    static T* Instance() {
        if (T* registered = s_instance.get()) {
            return registered;
        }
        if (T* found = Engine::current().findObjectOfType<T>()) {
            return found;
        }
        GameObject& holder = Engine::current().createObject(typeDisplayName<T>());
        holder.setHidden(true);
        holder.template addComponent<T>();
        return s_instance.get();
    }
    /// The registered instance without finding or creating one.
    static T* registered() { return s_instance.get(); }

protected:
    bool preAwake() override {
        T* self = static_cast<T*>(this);
        if (T* existing = s_instance.get(); existing != nullptr && existing != self) {
            Engine::current().destroy(gameObject());
            return false;
        }
        s_instance = self;
        Engine::current().dontDestroyOnLoad(gameObject());
        return true;
    }

private:
    static inline Ref<T> s_instance;
};

/// A component with one instance per scene. The first instance to wake registers itself; duplicates
/// stay. `Instance()` returns the registered instance, else one found in the loaded scenes, else nullptr.
template <class T>
class ExpiringSingleton : public Component {
public:
    static T* Instance() {
        if (T* registered = s_instance.get()) {
            return registered;
        }
        T* found = Engine::exists() ? Engine::current().findObjectOfType<T>() : nullptr;
        s_instance = found;
        return found;
    }

protected:
    bool preAwake() override {
        if (!s_instance) {
            s_instance = static_cast<T*>(this);
        }
        return true;
    }

private:
    static inline Ref<T> s_instance;
};

}  // namespace engine
