#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"

namespace engine {

class GameObject;

/// Where a rotation or translation is expressed.
enum class Space { World, Self };

/// Position, rotation and scale of a game object, and its place in the hierarchy.
/// Axes: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }

    glm::vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(glm::vec3 p) {
        m_localPosition = p;
        touch();
    }
    glm::quat localRotation() const { return m_localRotation; }
    void setLocalRotation(glm::quat q) {
        m_localRotation = glm::normalize(q);
        touch();
    }
    glm::vec3 localScale() const { return m_localScale; }
    void setLocalScale(glm::vec3 s) {
        m_localScale = s;
        touch();
    }
    glm::vec3 localEulerAngles() const { return toEuler(m_localRotation); }
    void setLocalEulerAngles(glm::vec3 degrees) {
        m_localRotation = fromEuler(degrees);
        touch();
    }

    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(fromEuler(degrees)); }
    /// World scale, ignoring any shear from rotated, unevenly scaled parents.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    /// Turns the transform so forward points along the direction.
    void setForward(glm::vec3 direction);
    /// Turns forward towards a point, keeping the up hint.
    void lookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    void lookAt(const Transform& target, glm::vec3 worldUp = glm::vec3(0, 1, 0)) {
        lookAt(target.position(), worldUp);
    }
    void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void translate(glm::vec3 delta, Space space = Space::Self);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
    glm::vec3 inverseTransformPoint(glm::vec3 p) const {
        return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
    }
    glm::vec3 transformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

    Transform* parent() const;
    /// Moves under a new parent (nullptr: a root of the same scene). With worldPositionStays the world
    /// pose is kept, otherwise the local values are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    Transform& child(int index) const;
    /// A descendant by child path ("a/b/c"), nullptr when there is none. Inactive objects count.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    /// Grows with every change of any transform's pose or parent, so caches (physics) can tell that
    /// nothing moved since they last looked.
    static std::uint64_t changeCount() { return s_changes; }
    /// Whether the pose or parent of this transform or of any of its parents changed after
    /// changeCount() read `count`; a new transform counts as changed.
    bool changedSince(std::uint64_t count) const;

    static glm::quat fromEuler(glm::vec3 degrees);
    static glm::vec3 toEuler(glm::quat q);

private:
    std::vector<std::unique_ptr<GameObject>>* siblingList() const;
    void touch() { m_changeStamp = ++s_changes; }

    static inline std::uint64_t s_changes = 0;

    GameObject* m_gameObject;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    std::uint64_t m_changeStamp = ++s_changes;  ///< changeCount() after this transform's last change
    // The world matrix as last worked out; valid while neither this transform nor a parent has changed
    // since changeCount() read m_worldAt. Every change of the local values or of the parent (here, in
    // Scene and in Engine) ends with touch(), so nothing works the matrix out from half-changed values.
    mutable glm::mat4 m_world{1.0f};
    mutable std::uint64_t m_worldAt = 0;

    friend class Engine;
    friend class Scene;
};

}  // namespace engine
