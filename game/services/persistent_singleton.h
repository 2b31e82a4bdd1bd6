#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace game::QuorvanePackage {

/// The service package's own scene-surviving singleton: like engine::PersistentSingleton, except that
/// a new instance's object is moved into the surviving scene before the duplicate check, so even a
/// duplicate leaves its scene before it is destroyed at the end of the frame.
template <class T>
class PersistentSingleton : public engine::Component {
public:
    /// The registered instance, else one found in the loaded scenes, else a new one on a hidden object.
    static T* Instance() {
        if (T* registered = s_instance.get()) {
            return registered;
        }
        if (T* found = engine::Engine::current().findObjectOfType<T>()) {
            return found;
        }
        engine::GameObject& holder = engine::Engine::current().createObject(engine::typeDisplayName<T>());
        holder.setHidden(true);
        holder.template addComponent<T>();
        return s_instance.get();
    }
    /// The registered instance without finding or creating one.
    static T* registered() { return s_instance.get(); }

protected:
    bool preAwake() override {
        T* self = static_cast<T*>(this);
        engine::Engine::current().dontDestroyOnLoad(gameObject());
        if (T* existing = s_instance.get(); existing != nullptr && existing != self) {
            engine::Engine::current().destroy(gameObject());
            return false;
        }
        s_instance = self;
        return true;
    }

private:
    static inline engine::Ref<T> s_instance;
};

}  // namespace game::QuorvanePackage
