#include "engine/nav/navigation_system.h"

#include <DetourCrowd.h>

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_mark.h"
#include "engine/physics/collider.h"
#include "engine/scene/mesh_renderer.h"

namespace engine::nav {

namespace {

void addCollider(NavGeometry& geometry, const engine::physics::ColliderShape& shape, bool walkable) {
    using engine::physics::ShapeKind;
    switch (shape.kind) {
        case ShapeKind::Box:
            geometry.addBox(shape.center, shape.size, shape.rotation, walkable);
            break;
        case ShapeKind::Sphere:
            geometry.addBox(shape.center, glm::vec3(2.0f * shape.radius), shape.rotation, walkable);
            break;
        case ShapeKind::Capsule: {
            // The capsule's bounding box along its axis.
            glm::vec3 size(2.0f * shape.radius);
            size[shape.direction < 0 || shape.direction > 2 ? 1 : shape.direction] = shape.height;
            geometry.addBox(shape.center, size, shape.rotation, walkable);
            break;
        }
        case ShapeKind::Mesh:
            for (const auto& box : shape.boxes) {
                geometry.addBox(box.center, box.size, box.rotation, walkable);
            }
            for (const auto& tri : shape.triangles) {
                geometry.addTriangle(tri.a, tri.b, tri.c, walkable);
            }
            break;
    }
}

void addShape(NavGeometry& geometry, const GameObject& object, bool walkable) {
    // A marked object's colliders are its shape; without one, what it draws stands in for it.
    std::vector<engine::physics::Collider*> colliders = object.getComponents<engine::physics::Collider>();
    if (!colliders.empty()) {
        for (const engine::physics::Collider* collider : colliders) {
            addCollider(geometry, collider->shape(), walkable);
        }
        return;
    }
    const Transform& t = object.transform();
    glm::vec3 scale = glm::abs(t.lossyScale());
    glm::vec3 center = t.position();
    glm::quat rotation = t.rotation();
    using engine::scene::PrimitiveShape;
    PrimitiveShape shape = PrimitiveShape::Box;
    if (const auto* renderer = object.getComponent<engine::scene::MeshRenderer>()) {
        shape = renderer->shape;
    }
    switch (shape) {
        case PrimitiveShape::Plane:
            geometry.addQuad(center, {10.0f * scale.x, 10.0f * scale.z}, rotation, walkable);
            break;
        case PrimitiveShape::Cylinder:
        case PrimitiveShape::Capsule:
            geometry.addBox(center, {scale.x, 2.0f * scale.y, scale.z}, rotation, walkable);
            break;
        case PrimitiveShape::Box:
        case PrimitiveShape::Sphere:
        case PrimitiveShape::Quad:
            geometry.addBox(center, scale, rotation, walkable);
            break;
    }
}

void collect(NavGeometry& geometry, const GameObject& object) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* mark = object.getComponent<NavMark>(); mark != nullptr && mark->enabled()) {
        addShape(geometry, object, mark->area == NavArea::Walkable);
    }
    for (const auto& child : object.children()) {
        collect(geometry, *child);
    }
}

}  // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
    dtFreeCrowd(m_crowd);
}

NavigationSystem& NavigationSystem::instance() {
    Engine& engine = Engine::current();
    if (NavigationSystem* existing = engine.findSystem<NavigationSystem>()) {
        return *existing;
    }
    // Made on first use, after the scene was entered: build for the scene as it stands.
    auto& made = engine.system<NavigationSystem>();
    made.sceneEntering(engine.activeScene());
    return made;
}

NavGeometry NavigationSystem::geometryOf(std::initializer_list<const Scene*> scenes) {
    NavGeometry geometry;
    for (const Scene* scene : scenes) {
        for (const auto& root : scene->rootObjects()) {
            collect(geometry, *root);
        }
    }
    return geometry;
}

std::filesystem::path NavigationSystem::bakeFile(const std::filesystem::path& folder,
                                                 const std::string& sceneName) {
    return folder / (sceneName + ".navmesh");
}

bool NavigationSystem::build(const NavGeometry& geometry) {
    std::string error;
    m_fromBake = false;
    bool ok = m_mesh.build(geometry, settings, error);
    if (!ok) {
        Log::error("Navigation mesh not built: " + error);
    }
    resetCrowd();
    return ok;
}

bool NavigationSystem::rebuild() {
    return build(geometryOf({&Engine::current().persistentScene(), &Engine::current().activeScene()}));
}

bool NavigationSystem::loadBake(const Scene& scene, const NavGeometry& geometry) {
    std::filesystem::path folder = bakeFolder;
    if (folder.empty()) {
        const auto* resources = Engine::current().findSystem<engine::content::Resources>();
        if (resources == nullptr) {
            return false;
        }
        folder = resources->assetsDir() / "scenes";
    }
    std::optional<NavBake> bake = NavBake::read(bakeFile(folder, scene.name()));
    std::string error;
    if (!bake || bake->key != geometry.key(settings) || !m_mesh.load(bake->data, error)) {
        return false;
    }
    m_fromBake = true;
    resetCrowd();
    return true;
}

void NavigationSystem::sceneEntering(Scene& scene) {
    // Built before the scene's objects wake, so its agents find the mesh at once. A scene without
    // marks (menus) simply has no mesh.
    NavGeometry geometry = geometryOf({&Engine::current().persistentScene(), &scene});
    if (geometry.empty()) {
        m_mesh.clear();
        m_fromBake = false;
        resetCrowd();
        return;
    }
    if (!loadBake(scene, geometry)) {
        build(geometry);
    }
}

void NavigationSystem::resetCrowd() {
    for (const Ref<NavAgent>& ref : m_agents) {
        if (NavAgent* agent = ref.get()) {
            agent->m_index = -1;
        }
    }
    dtFreeCrowd(m_crowd);
    m_crowd = nullptr;
    if (!m_mesh.ready()) {
        return;
    }
    m_crowd = dtAllocCrowd();
    m_crowd->init(kMaxAgents, 2.0f, m_mesh.detourMesh());
    for (const Ref<NavAgent>& ref : m_agents) {
        if (NavAgent* agent = ref.get()) {
            attach(*agent);
        }
    }
}

void NavigationSystem::sceneLoaded(Scene&) {
    // Agents that woke before the mesh existed get on it now.
    for (const Ref<NavAgent>& ref : m_agents) {
        if (NavAgent* agent = ref.get(); agent != nullptr && agent->m_index < 0) {
            attach(*agent);
        }
    }
}

void NavigationSystem::attach(NavAgent& agent) {
    if (std::none_of(m_agents.begin(), m_agents.end(),
                     [&](const Ref<NavAgent>& r) { return r.get() == &agent; })) {
        m_agents.emplace_back(&agent);
    }
    if (m_crowd == nullptr || agent.m_index >= 0) {
        return;
    }
    glm::vec3 position = agent.transform().position() - glm::vec3(0.0f, agent.baseOffset, 0.0f);
    std::optional<glm::vec3> onMesh = m_mesh.nearestPoint(position);
    if (!onMesh) {
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    params.collisionQueryRange = agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 3;
    agent.m_index = m_crowd->addAgent(&onMesh->x, &params);
    if (agent.m_index >= 0 && agent.m_hasDestination && !agent.m_stopped) {
        agent.setDestination(agent.m_destination);
    }
}

void NavigationSystem::detach(NavAgent& agent) {
    if (m_crowd != nullptr && agent.m_index >= 0) {
        m_crowd->removeAgent(agent.m_index);
    }
    agent.m_index = -1;
    std::erase_if(m_agents, [&](const Ref<NavAgent>& r) { return !r || r.get() == &agent; });
}

void NavigationSystem::update() {
    float dt = Time::deltaTime();
    if (m_crowd == nullptr || dt <= 0.0f) {
        return;
    }
    for (const Ref<NavAgent>& ref : m_agents) {
        NavAgent* agent = ref.get();
        if (agent == nullptr || agent->m_index < 0) {
            continue;
        }
        dtCrowdAgentParams params = m_crowd->getAgent(agent->m_index)->params;
        if (params.maxSpeed != agent->speed || params.maxAcceleration != agent->acceleration) {
            params.maxSpeed = agent->speed;
            params.maxAcceleration = agent->acceleration;
            m_crowd->updateAgentParameters(agent->m_index, &params);
        }
    }
    m_crowd->update(dt, nullptr);
    for (const Ref<NavAgent>& ref : m_agents) {
        NavAgent* agent = ref.get();
        if (agent == nullptr || agent->m_index < 0) {
            continue;
        }
        const dtCrowdAgent* a = m_crowd->getAgent(agent->m_index);
        Transform& t = agent->transform();
        if (agent->updatePosition) {
            t.setPosition(glm::vec3(a->npos[0], a->npos[1] + agent->baseOffset, a->npos[2]));
        }
        glm::vec3 v(a->vel[0], 0.0f, a->vel[2]);
        if (agent->updateRotation && glm::length(v) > 0.05f) {
            glm::quat facing = glm::quatLookAtLH(glm::normalize(v), glm::vec3(0, 1, 0));
            float angle = glm::angle(facing * glm::inverse(t.rotation()));
            float maxStep = glm::radians(agent->angularSpeed) * dt;
            t.setRotation(angle <= maxStep ? facing : glm::slerp(t.rotation(), facing, maxStep / angle));
        }
        if (agent->m_hasDestination && !agent->m_stopped && a->targetState == DT_CROWDAGENT_TARGET_VALID &&
            agent->remainingDistance() <= std::max(agent->stoppingDistance, 0.05f)) {
            // Arrived: stand still with the destination kept, so remainingDistance reads as done.
            m_crowd->resetMoveTarget(agent->m_index);
            agent->m_arrived = true;
        }
    }
}

}  // namespace engine::nav
