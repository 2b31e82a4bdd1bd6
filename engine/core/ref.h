#pragma once

#include <type_traits>

#include "engine/core/object.h"

namespace engine {

/// A non-owning handle to a game object or component. It resolves to nothing once its target has
/// been destroyed, so it is safe to keep across frames where a raw pointer is not.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_id(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or nullptr once it is gone.
    T* get() const {
        // A Ref<T> is only ever made from a T, and a reused slot has a new generation, so a
        // live slot always holds a T.
        return static_cast<T*>(Object::resolve(m_id));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    ObjectId id() const { return m_id; }
    void reset() { m_id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_id == b.m_id; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    ObjectId m_id;
};

}  // namespace engine
