// Closest-hit ray casts through the engine's physics world against the same scene built directly in
// Bullet, side by side. The scene: 700 boxes, spheres and capsules scattered over a 200 × 200 block.
//
// The two sides do not run the same algorithm. The engine walks Bullet's broadphase tree along the ray
// and answers boxes, spheres and capsules with its own exact analytic tests (meshes and compounds, of
// which this scene has none, go to Bullet's per-shape test); around that it checks for moved colliders
// before the cast, filters by layer and trigger, and builds its hit record. Raw Bullet has no analytic
// test for these shapes: its closest equivalent query is btCollisionWorld::rayTest with a closest-hit
// callback, which walks the same kind of broadphase tree and runs an iterative convex cast against each
// shape the ray's box touches (sub-simplex by default, GJK when asked). The gap between the two is
// therefore what the analytic tests save over Bullet's general convex cast, not the cost of a wrapper.
//
// Beside them, the price of a fixed step whose bodies rest on the ground and hear their contacts.

#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr int kColliders = 700;
constexpr int kRays = 1024;
constexpr float kReach = 200.0f;

// One prop, described without reference to either library so that both scenes can build from the
// same list. A box uses all of size, a sphere takes x as its diameter, and a capsule takes a
// quarter of x as its radius and y as its height.
struct Placed {
    int kind;  // 0 box, 1 sphere, 2 capsule
    glm::vec3 position;
    glm::vec3 size;
};

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// The fixed seed gives each caller the same props, which is what makes the two scenes comparable.
std::vector<Placed> scene() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-100.0f, 100.0f);
    std::uniform_real_distribution<float> up(0.0f, 20.0f);
    std::uniform_real_distribution<float> extent(0.5f, 6.0f);
    std::vector<Placed> out;
    for (int i = 0; i < kColliders; ++i) {
        // The kinds take turns, so 700 props come out as 234 boxes, 233 spheres and 233 capsules.
        out.push_back({i % 3,
                       {across(random), up(random), across(random)},
                       {extent(random), extent(random), extent(random)}});
    }
    return out;
}

std::vector<Ray> rays() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-100.0f, 100.0f);
    std::uniform_real_distribution<float> up(1.0f, 15.0f);
    // Independent normal components favour no direction in the horizontal plane once normalised.
    // The factor 0.2 on y flattens the rays, so that they tend to stay among the props.
    std::normal_distribution<float> turn(0.0f, 1.0f);
    std::vector<Ray> out;
    for (int i = 0; i < kRays; ++i) {
        glm::vec3 d(turn(random), 0.2f * turn(random), turn(random));
        out.push_back({{across(random), up(random), across(random)}, glm::normalize(d)});
    }
    return out;
}

// The props as engine objects with collider components. The engine member owns them, so the
// reference from someProp is good only while the scene lives.
class OurScene {
public:
    OurScene() {
        for (const Placed& p : scene()) {
            engine::GameObject& o = m_engine.createObject("prop");
            o.transform().setPosition(p.position);
            if (p.kind == 0) {
                o.addComponent<engine::physics::BoxCollider>().setSize(p.size);
            } else if (p.kind == 1) {
                o.addComponent<engine::physics::SphereCollider>().setRadius(p.size.x * 0.5f);
            } else {
                auto& c = o.addComponent<engine::physics::CapsuleCollider>();
                c.setRadius(p.size.x * 0.25f);
                c.setHeight(p.size.y);
            }
            m_last = &o;
        }
        // Brings the physics world up to date with the placed props now, so that the first timed
        // cast does not pay for it.
        engine::physics::PhysicsWorld::get().syncTransforms();
    }
    engine::physics::PhysicsWorld& world() { return engine::physics::PhysicsWorld::get(); }
    engine::GameObject& someProp() { return *m_last; }

private:
    engine::Engine m_engine;
    engine::GameObject* m_last = nullptr;
};

// The same props as bare Bullet objects. The member order matters: the world is built from the
// dispatcher, broadphase and configuration declared above it, and a collision object points at its
// shape without owning it, so the objects are declared last and destroyed first.
class RawScene {
public:
    RawScene() : m_dispatcher(&m_configuration), m_world(&m_dispatcher, &m_broadphase, &m_configuration) {
        for (const Placed& p : scene()) {
            std::unique_ptr<btCollisionShape> shape;
            if (p.kind == 0) {
                // Bullet takes half extents, hence the factor 0.5.
                shape = std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f);
            } else if (p.kind == 1) {
                shape = std::make_unique<btSphereShape>(p.size.x * 0.5f);
            } else {
                float radius = p.size.x * 0.25f;
                // Bullet measures a capsule's height between the centres of its two caps, so both
                // radii come off: height 5 with radius 1 leaves 3. A prop shorter than its caps
                // gets 0 and is in effect a sphere.
                shape = std::make_unique<btCapsuleShape>(radius, std::max(0.0f, p.size.y - 2.0f * radius));
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                  btVector3(p.position.x, p.position.y, p.position.z)));
            // Shape and transform are set by now because adding the object computes its broadphase
            // box from them.
            m_world.addCollisionObject(object.get());
            m_shapes.push_back(std::move(shape));
            m_objects.push_back(std::move(object));
        }
        m_world.updateAabbs();
    }
    ~RawScene() {
        // The world keeps raw pointers and visits the objects it still holds when it is destroyed.
        // The object list is destroyed before the world, so they are taken out here.
        for (auto& object : m_objects) {
            m_world.removeCollisionObject(object.get());
        }
    }
    btCollisionWorld& world() { return m_world; }

private:
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btCollisionWorld m_world;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_objects;
};

void BM_OurClosestRaycast(benchmark::State& state) {
    OurScene scene;
    std::vector<Ray> list = rays();
    std::size_t i = 0;
    long hits = 0;
    for (auto _ : state) {
        // The index wraps round the 1024 rays for however many iterations the library runs.
        const Ray& r = list[i++ % list.size()];
        auto hit = scene.world().raycast(r.origin, r.direction, kReach);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // The share of casts that hit, to be held against the same counter of the raw benchmark: a
    // clear difference would mean the two are not doing the same work.
    state.counters["hitShare"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OurClosestRaycast);

// Raw Bullet's closest equivalent query: rayTest with a closest-hit callback and Bullet's default
// convex cast (sub-simplex) against every shape the ray's box touches.
void BM_RawBulletClosestRaycast(benchmark::State& state) {
    RawScene scene;
    std::vector<Ray> list = rays();
    std::size_t i = 0;
    long hits = 0;
    for (auto _ : state) {
        const Ray& r = list[i++ % list.size()];
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        glm::vec3 end = r.origin + r.direction * kReach;
        btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        scene.world().rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hitShare"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawBulletClosestRaycast);

// The same query with Bullet's GJK convex cast instead of the default one, for reference.
void BM_RawBulletClosestRaycastGjk(benchmark::State& state) {
    RawScene scene;
    std::vector<Ray> list = rays();
    std::size_t i = 0;
    long hits = 0;
    for (auto _ : state) {
        const Ray& r = list[i++ % list.size()];
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        glm::vec3 end = r.origin + r.direction * kReach;
        btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        scene.world().rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hitShare"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawBulletClosestRaycastGjk);

// One prop moves before every cast, so every cast first looks for the colliders whose transforms
// changed and puts the prop where it is now: the price of seeing objects moved between steps.
void BM_OurClosestRaycastAfterAMove(benchmark::State& state) {
    OurScene scene;
    std::vector<Ray> list = rays();
    engine::Transform& mover = scene.someProp().transform();
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = list[i++ % list.size()];
        // i has already been advanced, so the first move is down by 0.01 and the next one back up.
        // The prop does not wander off, however long the run.
        mover.translate({0.0f, (i % 2 == 0) ? 0.01f : -0.01f, 0.0f});
        auto hit = scene.world().raycast(r.origin, r.direction, kReach);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OurClosestRaycastAfterAMove);

class ContactCounter : public engine::Component, public engine::physics::ContactListener {
public:
    void onCollisionStay(const engine::physics::Collision& collision) override {
        contacts += static_cast<long>(collision.contacts.size());
    }
    long contacts = 0;
};

// A 20 × 20 grid of crates resting on one ground, each with a listener beside two plain components:
// every step gathers 400 touching pairs and tells both sides of each.
void BM_StepWithRestingContacts(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& ground = engine.createObject("ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::physics::BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
    std::vector<ContactCounter*> counters;
    for (int x = 0; x < 20; ++x) {
        for (int z = 0; z < 20; ++z) {
            engine::GameObject& crate = engine.createObject("crate");
            crate.transform().setPosition(
                {2.0f * static_cast<float>(x) - 20.0f, 0.5f, 2.0f * static_cast<float>(z) - 20.0f});
            crate.addComponent<engine::physics::BoxCollider>();
            crate.addComponent<engine::physics::Rigidbody>();
            crate.addComponent<engine::Component>();
            crate.addComponent<engine::Component>();
            counters.push_back(&crate.addComponent<ContactCounter>());
        }
    }
    engine::physics::PhysicsWorld& world = engine::physics::PhysicsWorld::get();
    for (int i = 0; i < 60; ++i) {
        world.fixedStep(1.0f / 60.0f);
    }
    for (auto _ : state) {
        world.fixedStep(1.0f / 60.0f);
    }
    long contacts = 0;
    for (const ContactCounter* counter : counters) {
        contacts += counter->contacts;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["contactsPerStep"] =
        static_cast<double>(contacts) / static_cast<double>(state.iterations() + 60);
}
BENCHMARK(BM_StepWithRestingContacts);

}  // namespace
