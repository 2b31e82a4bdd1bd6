/*
 * Keeps an object's local position, rotation and scale and derives world values by walking up the
 * parent chain. World setters convert back into the parent's space before storing, and touch()
 * follows the local writes, so that changedSince() can tell when the cached world matrix is out of
 * date. The hierarchy itself lives in the game objects: setParent() and setSiblingIndex() move
 * owning pointers between or within child lists and scene root lists, then mark the engine's order
 * dirty when an engine exists.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Maps into [0, 360): fmod keeps the sign, so -30 becomes 330.
float wrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0.0f) {
        w += 360.0f;
    }
    // fmod of a value a hair under 360 can round up to exactly 360.
    return w >= 360.0f ? 0.0f : w;
}

}  // namespace

// The product applies the turn about z first, then x, then y. toEuler() reads its angles out of
// the matrix of this same order, so the two must change together.
glm::quat Transform::fromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::toEuler(glm::quat q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push this just past 1, where asin gives NaN. As asin only yields -90 to 90,
    // other pitches come back as an equal turn: (100, 0, 0) returns as about (80, 180, 180).
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

// Finds the list that owns this object. The parent comes first because setParent() clears m_scene
// on a child; null means the object has neither a parent nor a scene.
std::vector<std::unique_ptr<GameObject>>* Transform::siblingList() const {
    if (GameObject* p = m_gameObject->m_parent) {
        return &p->m_children;
    }
    if (Scene* scene = m_gameObject->m_scene) {
        return &scene->m_roots;
    }
    return nullptr;
}

Transform* Transform::parent() const {
    GameObject* p = m_gameObject->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // The cache holds until this transform or an ancestor changes. Otherwise a point is scaled,
    // rotated, then moved, and the parent's matrix goes on the left: local x 2 under an unrotated
    // parent at x 10 with scale 3 lands at 16.
    if (!changedSince(m_worldAt)) {
        return m_world;
    }
    const Transform* p = parent();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    m_world = p != nullptr ? p->localToWorldMatrix() * local : local;
    m_worldAt = s_changes;
    return m_world;
}

glm::vec3 Transform::position() const {
    if (Transform* p = parent()) {
        return p->transformPoint(m_localPosition);
    }
    return m_localPosition;
}

void Transform::setPosition(glm::vec3 p) {
    if (Transform* parentTransform = parent()) {
        m_localPosition = parentTransform->inverseTransformPoint(p);
    } else {
        m_localPosition = p;
    }
    touch();
}

glm::quat Transform::rotation() const {
    if (Transform* p = parent()) {
        return p->rotation() * m_localRotation;
    }
    return m_localRotation;
}

void Transform::setRotation(glm::quat q) {
    if (Transform* p = parent()) {
        // World rotation is parent times local, so the parent's part is undone from the left:
        // world yaw 120 under a parent yaw of 90 stores 30.
        m_localRotation = glm::normalize(glm::inverse(p->rotation()) * q);
    } else {
        m_localRotation = glm::normalize(q);
    }
    touch();
}

glm::vec3 Transform::lossyScale() const {
    if (Transform* p = parent()) {
        return p->lossyScale() * m_localScale;
    }
    return m_localScale;
}

void Transform::setForward(glm::vec3 direction) {
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    glm::vec3 d = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(d, up)) > 0.9999f) {
        // An up vector parallel to the view gives no sideways axis. This choice matches tipping up
        // or down from facing +Z.
        up = glm::vec3(0, 0, d.y > 0 ? -1.0f : 1.0f);
    }
    setRotation(glm::quatLookAtLH(d, up));
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 d = target - position();
    if (glm::length(d) < 1e-6f) {
        return;
    }
    d = glm::normalize(d);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(d, glm::normalize(up))) > 0.9999f) {
        setForward(d);
        return;
    }
    setRotation(glm::quatLookAtLH(d, up));
}

void Transform::rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat delta = fromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        m_localRotation = glm::normalize(m_localRotation * delta);
        touch();
    } else {
        setRotation(delta * rotation());
    }
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Orbits the offset from the point: (2, 0, 0) turned 90 degrees about y through (1, 0, 0)
    // moves to (1, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(glm::vec3 delta, Space space) {
    if (space == Space::Self) {
        setPosition(position() + transformDirection(delta));
    } else {
        setPosition(position() + delta);
    }
}

bool Transform::changedSince(std::uint64_t count) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t->m_changeStamp > count) {
            return true;
        }
    }
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *m_gameObject;
    if (newParent == parent()) {
        return;
    }
    for (Transform* t = newParent; t != nullptr; t = t->parent()) {
        if (t == this) {
            return;  // a transform cannot become its own descendant
        }
    }
    // World values and the scene are read while the old links still stand; after detaching, the
    // parent chain they depend on is gone.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = self.m_activeInHierarchy;
    Scene* scene = self.scene();

    std::unique_ptr<GameObject> owned;
    if (GameObject* oldParent = self.m_parent) {
        auto& kids = oldParent->m_children;
        auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == &self; });
        owned = std::move(*it);
        kids.erase(it);
        self.m_parent = nullptr;
    } else if (scene != nullptr) {
        owned = scene->detachRoot(self);
    }
    // No list owned it, so there is no pointer to move and nothing has changed.
    if (!owned) {
        return;
    }

    bool parentActive;
    if (newParent != nullptr) {
        GameObject& p = newParent->gameObject();
        self.m_parent = &p;
        self.m_scene = nullptr;
        p.m_children.push_back(std::move(owned));
        parentActive = p.m_activeInHierarchy;
    } else {
        Scene* target = scene != nullptr ? scene : &Engine::current().activeScene();
        target->attachRoot(std::move(owned));
        parentActive = target->isLoaded();
    }
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale with its sign: world 6 under -2 gives 6 / 2 * -1 = -3. A
        // zero parent axis gives 0 instead of dividing by zero.
        m_localScale =
            worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    touch();
    self.refreshActiveInHierarchy(parentActive);
    if (Engine::exists()) {
        Engine::current().markOrderDirty();
        // Compared with the state before the move, so a move that leaves it unchanged calls
        // neither.
        if (!wasActive && self.m_activeInHierarchy) {
            Engine::current().activate(self);
        } else if (wasActive && !self.m_activeInHierarchy) {
            Engine::current().deactivate(self);
        }
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) {
        t = p;
    }
    return *t;
}

int Transform::childCount() const {
    return static_cast<int>(m_gameObject->children().size());
}

Transform& Transform::child(int index) const {
    return m_gameObject->children().at(index)->transform();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::string_view segment = path.substr(0, path.find('/'));
        path = segment.size() < path.size() ? path.substr(segment.size() + 1) : std::string_view{};
        const Transform* next = nullptr;
        // The first child of that name wins and the choice is not revisited: if only a second "a"
        // holds "b", "a/b" finds nothing. An empty path gives the transform itself.
        for (const auto& c : current->m_gameObject->children()) {
            if (c->name() == segment) {
                next = &c->transform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::siblingIndex() const {
    auto* siblings = siblingList();
    if (siblings == nullptr) {
        return 0;
    }
    auto& list = *siblings;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == m_gameObject) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::setSiblingIndex(int index) {
    auto* siblings = siblingList();
    if (siblings == nullptr || siblings->empty()) {
        return;
    }
    auto& list = *siblings;
    int from = siblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) {
        return;
    }
    std::unique_ptr<GameObject> moving = std::move(list[from]);
    // Erasing first makes `to` the final index: moving A to 2 in A B C D leaves B C D, then B C A
    // D.
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moving));
    if (Engine::exists()) {
        Engine::current().markOrderDirty();
    }
}

void Transform::setAsLastSibling() {
    if (auto* siblings = siblingList()) {
        setSiblingIndex(static_cast<int>(siblings->size()) - 1);
    }
}

}  // namespace engine
