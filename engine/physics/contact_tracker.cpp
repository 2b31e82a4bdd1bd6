// Bullet keeps a manifold of contact points for each pair of collision objects that may touch; a body's
// manifold points name the compound part they belong to, so the table is kept per pair of colliders,
// not per pair of Bullet objects. Listeners may disable, destroy or move colliders while they hear a
// contact, so every call looks its pair up afresh.

#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_internal.h"

namespace engine::physics::detail {

namespace {

// Solid contacts count as touching within this gap, so resting bodies do not flicker in and out.
constexpr float kTouchGap = 0.01f;

std::uint64_t keyOf(const Object& object) {
    ObjectId id = object.id();
    return (static_cast<std::uint64_t>(id.slot) << 32) | id.generation;
}

/// One pair of colliders touching in this step, with its solid contact points.
struct Touch {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    const ContactPoint* points = nullptr;  // as side a sees them
    std::size_t pointCount = 0;
    glm::vec3 impulse{0.0f};  // on side a
    /// Set when the pair did not touch in the step before.
    bool entering = false;
};

/// Manifold points in a row that belong to one pair of colliders; its solid points are
/// `solids[first, first + count)`.
struct Run {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::size_t first = 0;
    std::size_t count = 0;
};

/// A solid manifold point as side a sees it, and its share of the impulse on side a.
struct SolidPoint {
    ContactPoint point;
    glm::vec3 impulse{0.0f};
};

/// The touching pairs of this step in key order. `points` holds their contact points, each pair's
/// together and in manifold order.
std::vector<Touch> gatherTouches(btCollisionDispatcher& dispatcher, std::vector<ContactPoint>& points) {
    std::vector<Run> runs;
    std::vector<SolidPoint> solids;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) {
            continue;
        }
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > (trigger ? 0.0f : kTouchGap)) {
                continue;
            }
            Collider* c0 = colliderOf(o0, p.m_index0);
            Collider* c1 = colliderOf(o1, p.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                continue;
            }
            bool swapped = keyOf(*c1) < keyOf(*c0);
            Collider* a = swapped ? c1 : c0;
            Collider* b = swapped ? c0 : c1;
            PairKey key{keyOf(*a), keyOf(*b)};
            if (runs.empty() || runs.back().key != key) {
                runs.push_back({key, a, b, trigger, solids.size(), 0});
            }
            Run& run = runs.back();
            run.trigger = trigger;
            if (!trigger) {
                // The normal on body 1 points towards body 0.
                glm::vec3 normal = toGlm(p.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
                glm::vec3 point = (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())) * 0.5f;
                solids.push_back({{point, normal, p.getDistance()}, normal * p.getAppliedImpulse()});
                ++run.count;
            }
        }
    }
    // Stable, so each pair's points keep their manifold order and its impulse adds up the same way.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) { return x.key < y.key; });
    std::vector<Touch> touches;
    std::vector<std::size_t> firstPoints;
    points.clear();
    points.reserve(solids.size());
    for (const Run& run : runs) {
        if (touches.empty() || touches.back().key != run.key) {
            touches.push_back({run.key, run.a, run.b, run.trigger, nullptr, 0, glm::vec3(0.0f), false});
            firstPoints.push_back(points.size());
        }
        Touch& touch = touches.back();
        touch.trigger = run.trigger;
        for (std::size_t k = run.first; k < run.first + run.count; ++k) {
            points.push_back(solids[k].point);
            touch.impulse += solids[k].impulse;
        }
        touch.pointCount += run.count;
    }
    for (std::size_t i = 0; i < touches.size(); ++i) {
        touches[i].points = points.data() + firstPoints[i];
    }
    return touches;
}

/// A listener component, and the listener it is.
struct Listener {
    Ref<Component> component;
    ContactListener* listener;
};

// Listener components of the collider's object, and of its rigid body's object when that is another.
std::vector<Listener> listenersOf(Collider& collider) {
    std::vector<Listener> out;
    auto collect = [&](const GameObject& object) {
        for (const auto& component : object.components()) {
            if (component->isDestroying()) {
                continue;
            }
            if (auto* listener = dynamic_cast<ContactListener*>(component.get())) {
                out.push_back({Ref<Component>(component.get()), listener});
            }
        }
    };
    collect(collider.gameObject());
    if (Rigidbody* body = collider.attachedRigidbody();
        body != nullptr && &body->gameObject() != &collider.gameObject()) {
        collect(body->gameObject());
    }
    return out;
}

// A listener destroyed by an earlier one in the same round hears nothing more.
template <class Call>
void notify(Collider& collider, Call call) {
    for (const Listener& l : listenersOf(collider)) {
        Component* component = l.component.get();
        if (component != nullptr && !component->isDestroying()) {
            call(*l.listener);
        }
    }
}

glm::vec3 velocityBefore(const Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    if (body == nullptr) {
        return glm::vec3(0.0f);
    }
    const BodyState* b = Access::find(*body);
    return b != nullptr ? b->preStepVelocity : glm::vec3(0.0f);
}

Collision collisionFor(Collider& self, Collider& other, const Touch* touch, bool sideA) {
    Collision c;
    c.collider = Ref<Collider>(other);
    c.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
    c.thisCollider = Ref<Collider>(self);
    c.relativeVelocity = velocityBefore(self) - velocityBefore(other);
    if (touch != nullptr) {
        float sign = sideA ? 1.0f : -1.0f;
        c.impulse = touch->impulse * sign;
        c.contacts.assign(touch->points, touch->points + touch->pointCount);
        for (ContactPoint& p : c.contacts) {
            p.normal *= sign;
        }
    }
    return c;
}

enum class Phase { Enter, Stay, Exit };

void deliver(Phase phase, bool trigger, Collider& self, Collider& other, const Touch* touch, bool sideA) {
    if (trigger) {
        notify(self, [&](ContactListener& l) {
            if (phase == Phase::Enter) {
                l.onTriggerEnter(other);
            } else if (phase == Phase::Stay) {
                l.onTriggerStay(other);
            } else {
                l.onTriggerExit(other);
            }
        });
        return;
    }
    Collision collision = collisionFor(self, other, touch, sideA);
    notify(self, [&](ContactListener& l) {
        if (phase == Phase::Enter) {
            l.onCollisionEnter(collision);
        } else if (phase == Phase::Stay) {
            l.onCollisionStay(collision);
        } else {
            l.onCollisionExit(collision);
        }
    });
}

bool inScene(const Collider& c, const Scene& scene) {
    const GameObject* root = &c.gameObject();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return root->scene() == &scene;
}

}  // namespace

PairRecord* ContactTracker::live(const PairKey& key, std::size_t guess) {
    if (guess >= m_pairs.size() || m_pairs[guess].key != key) {
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                                   [](const PairRecord& record, const PairKey& k) { return record.key < k; });
        if (it == m_pairs.end() || it->key != key) {
            return nullptr;
        }
        guess = static_cast<std::size_t>(it - m_pairs.begin());
    }
    PairRecord& record = m_pairs[guess];
    return record.a && record.b ? &record : nullptr;
}

void ContactTracker::afterStep(btCollisionDispatcher& dispatcher) {
    std::vector<ContactPoint> points;
    std::vector<Touch> touches = gatherTouches(dispatcher, points);
    // Both lists are in key order: one walk tells new, lasting and ended pairs apart.
    std::vector<PairRecord> kept;
    kept.reserve(touches.size());
    std::vector<PairRecord> ended;
    auto old = m_pairs.begin();
    for (Touch& touch : touches) {
        for (; old != m_pairs.end() && old->key < touch.key; ++old) {
            ended.push_back(*old);
        }
        if (old != m_pairs.end() && old->key == touch.key) {
            kept.push_back(*old);
            ++old;
        } else {
            PairRecord& record = kept.emplace_back();
            record.key = touch.key;
            record.a = Ref<Collider>(touch.a);
            record.b = Ref<Collider>(touch.b);
            record.trigger = touch.trigger;
            touch.entering = true;
        }
    }
    ended.insert(ended.end(), old, m_pairs.end());
    m_pairs = std::move(kept);
    // A pair that ended meanwhile (its exits already sent) gets nothing more. Until a listener ends a
    // pair, the pair of touch i is the table's i-th.
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Touch& touch = touches[i];
        Phase phase = touch.entering ? Phase::Enter : Phase::Stay;
        PairRecord* record = live(touch.key, i);
        if (record == nullptr) {
            continue;
        }
        if (touch.entering) {
            record->enteredA = true;
        }
        deliver(phase, touch.trigger, *touch.a, *touch.b, &touch, true);
        record = live(touch.key, i);
        if (record == nullptr) {
            continue;
        }
        if (touch.entering) {
            record->enteredB = true;
        }
        deliver(phase, touch.trigger, *touch.b, *touch.a, &touch, false);
    }
    deliverExits(ended);
}

std::vector<PairRecord> ContactTracker::endPairsOf(const Collider& collider) {
    std::vector<PairRecord> ended;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        if (m_pairs[i].a.get() == &collider || m_pairs[i].b.get() == &collider) {
            ended.push_back(m_pairs[i]);
        } else {
            if (kept != i) {
                m_pairs[kept] = m_pairs[i];
            }
            ++kept;
        }
    }
    m_pairs.resize(kept);
    return ended;
}

void ContactTracker::forgetScene(const Scene& scene) {
    std::erase_if(m_pairs, [&](const PairRecord& record) {
        Collider* a = record.a.get();
        Collider* b = record.b.get();
        return a == nullptr || b == nullptr || inScene(*a, scene) || inScene(*b, scene);
    });
}

void ContactTracker::deliverExits(const std::vector<PairRecord>& ended) {
    for (const PairRecord& record : ended) {
        Collider* a = record.a.get();
        Collider* b = record.b.get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        if (record.enteredA) {
            deliver(Phase::Exit, record.trigger, *a, *b, nullptr, true);
        }
        if (record.enteredB && record.b.get() != nullptr && record.a.get() != nullptr) {
            deliver(Phase::Exit, record.trigger, *b, *a, nullptr, false);
        }
    }
}

}  // namespace engine::physics::detail
