/*
 * Keeps a navigation mesh and a Detour crowd in step with the scene and moves the agents through
 * it. On entering a scene the marked objects become triangles, and the mesh is loaded from a
 * stored bake whose key matches or cut afresh. The crowd is then remade, because each agent's
 * m_index is a slot in a crowd that points into one particular mesh. Every frame update passes
 * changed settings to the crowd, steps it, parts overlapping agents when there are many, and
 * copies the results to the objects' transforms.
 */
#include "engine/nav/navigation_system.h"

#include <DetourCommon.h>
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

// Detour's avoidance settings: the finest is its own default. In a throng an agent samples a third as
// many ways, and one pressed by others (each of whom every sample is weighed against) a seventh, so its
// steering costs about the same however close the throng stands.
constexpr int kFineAvoidance = 3;
// resetCrowd overwrites these two slots of the crowd's table of avoidance settings and leaves slot
// 3 as Detour filled it.
constexpr int kThrongAvoidance = 1;
constexpr int kPressedAvoidance = 2;
constexpr int kPressedBy = 3;             // neighbours
constexpr float kFineLookRound = 12.0f;   // radii
constexpr float kThrongLookRound = 4.0f;  // radii
constexpr int kPushRounds = 3;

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
            // A direction outside 0 to 2 falls back to the y axis. A radius of 0.5 and a height of
            // 2 along y give a box of 1 by 2 by 1.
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
    // A mirrored object has a negative scale; its size must stay positive here, or addQuad could
    // wind the floor face down.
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
    // An inactive object hides its whole subtree, while a missing or disabled mark skips only the
    // object's own shape.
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

// The triangles come in the order the scenes, roots and children are visited, and the key depends
// on that order; sceneEntering and rebuild both pass the persistent scene first.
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
    // Needed after a failure too: the old mesh is gone by then and the old crowd still points into
    // it.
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
    // The key is compared before load, which drops the current mesh as soon as it starts. False is
    // no error but sends sceneEntering on to build, which also resets the crowd; another caller
    // has to do the same.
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
    // attach skips an agent that already has a slot, so the slots of the old crowd are wiped
    // before the new one is filled.
    for (const Ref<NavAgent>& ref : m_agents) {
        if (NavAgent* agent = ref.get()) {
            agent->m_index = -1;
        }
    }
    dtFreeCrowd(m_crowd);
    m_crowd = nullptr;
    m_throng = false;
    if (!m_mesh.ready()) {
        return;
    }
    m_crowd = dtAllocCrowd();
    // The 2.0 is the largest agent radius the crowd lays out its searches for. init also fills the
    // avoidance table, so the settings below can only be read and changed after it.
    m_crowd->init(kMaxAgents, 2.0f, m_mesh.detourMesh());
    dtObstacleAvoidanceParams throng = *m_crowd->getObstacleAvoidanceParams(kFineAvoidance);
    throng.adaptiveDivs = 5;
    throng.adaptiveRings = 2;
    throng.adaptiveDepth = 2;
    m_crowd->setObstacleAvoidanceParams(kThrongAvoidance, &throng);
    dtObstacleAvoidanceParams pressed = throng;
    pressed.adaptiveDepth = 1;
    m_crowd->setObstacleAvoidanceParams(kPressedAvoidance, &pressed);
    for (const Ref<NavAgent>& ref : m_agents) {
        if (NavAgent* agent = ref.get()) {
            // The agent is already listed, so attach adds nothing to m_agents and the loop over it
            // stays valid.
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
    // The agent is listed even when there is no crowd or no mesh near it, so that resetCrowd or
    // sceneLoaded can try again later.
    if (std::none_of(m_agents.begin(), m_agents.end(),
                     [&](const Ref<NavAgent>& r) { return r.get() == &agent; })) {
        m_agents.emplace_back(&agent);
    }
    if (m_crowd == nullptr || agent.m_index >= 0) {
        return;
    }
    // The search starts baseOffset below the object: one at height 1.5 with an offset of 0.5 is
    // looked up at 1.0, and update adds the 0.5 back.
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
    params.pathOptimizationRange = agent.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    steer(params, agent.radius, 0);
    agent.m_index = m_crowd->addAgent(&onMesh->x, &params);
    // A new slot knows no target, so a destination from before, such as one kept across
    // resetCrowd, is asked for again. m_index is set by then, since setDestination fails for an
    // agent off the mesh.
    if (agent.m_index >= 0 && agent.m_hasDestination && !agent.m_stopped) {
        agent.setDestination(agent.m_destination);
    }
}

void NavigationSystem::detach(NavAgent& agent) {
    if (m_crowd != nullptr && agent.m_index >= 0) {
        m_crowd->removeAgent(agent.m_index);
    }
    agent.m_index = -1;
    // Also sweeps out references to agents that are gone. As it shrinks m_agents, detach must not
    // run inside a loop over that list.
    std::erase_if(m_agents, [&](const Ref<NavAgent>& r) { return !r || r.get() == &agent; });
}

void NavigationSystem::steer(dtCrowdAgentParams& params, float radius, int neighbours) const {
    params.collisionQueryRange = radius * (m_throng ? kThrongLookRound : kFineLookRound);
    const int avoidance = !m_throng                  ? kFineAvoidance
                          : neighbours >= kPressedBy ? kPressedAvoidance
                                                     : kThrongAvoidance;
    params.obstacleAvoidanceType = static_cast<unsigned char>(avoidance);
}

// Works on the crowd's own positions between its step and the copy to the transforms, so the next
// step starts from the parted places.
void NavigationSystem::keepApart() {
    std::vector<dtCrowdAgent*> walking;
    for (const Ref<NavAgent>& ref : m_agents) {
        if (const NavAgent* agent = ref.get(); agent != nullptr && agent->m_index >= 0) {
            dtCrowdAgent* a = m_crowd->getEditableAgent(agent->m_index);
            if (a->state == DT_CROWDAGENT_STATE_WALKING) {
                walking.push_back(a);
            }
        }
    }
    const int count = static_cast<int>(walking.size());
    float widest = 0.0f;
    std::vector<glm::vec3> before;
    before.reserve(walking.size());
    for (const dtCrowdAgent* a : walking) {
        before.emplace_back(a->npos[0], a->npos[1], a->npos[2]);
        widest = std::max(widest, a->params.radius);
    }
    // The crowd's own neighbour lists come from the first few agents its grid finds round each one, not
    // the nearest, so in a thick knot the ones overlapping may be missing from them: the pairs to part
    // are found here on a grid of cells one agent wide, each agent against those in the cells round it.
    const float cell = std::max(2.0f * widest, 0.1f);
    const auto cellOf = [cell](const float* p) {
        return glm::ivec2(static_cast<int>(std::floor(p[0] / cell)),
                          static_cast<int>(std::floor(p[2] / cell)));
    };
    std::size_t buckets = 16;
    // The count stays a power of two, so the mask in bucketOf can stand in for a remainder; 100
    // agents get 256 buckets.
    while (buckets < 2 * walking.size()) {
        buckets *= 2;
    }
    const auto bucketOf = [buckets](glm::ivec2 c) {
        return (static_cast<std::size_t>(c.x) * 73856093u ^ static_cast<std::size_t>(c.y) * 19349663u) &
               (buckets - 1);
    };
    // Each bucket is a chain through `next`, ended by -1, with its latest agent in `head`. If
    // agents 0 and 2 share a bucket, its head is 2, next[2] is 0 and next[0] is -1.
    std::vector<int> head(buckets, -1);
    std::vector<int> next(walking.size(), -1);
    for (int i = 0; i < count; ++i) {
        const std::size_t b = bucketOf(cellOf(walking[i]->npos));
        next[i] = head[b];
        head[b] = i;
    }
    // Pairs further apart than this cannot be pressed together by the few pushes of one frame.
    const auto nearEnough = [](const dtCrowdAgent* a, const dtCrowdAgent* b) {
        // Two agents of radius 0.4 overlap below 0.8 but are listed below 1.0, as a push in
        // another pair can drive them into each other. Height is left to the push loop.
        const float reach = 1.25f * (a->params.radius + b->params.radius);
        return dtSqr(a->npos[0] - b->npos[0]) + dtSqr(a->npos[2] - b->npos[2]) < reach * reach;
    };
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < count; ++i) {
        const glm::ivec2 home = cellOf(walking[i]->npos);
        // Overlapping agents are closer than one cell width, so their cells differ by at most one
        // each way and these nine hold them.
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const glm::ivec2 near = home + glm::ivec2(dx, dz);
                for (int j = head[bucketOf(near)]; j >= 0; j = next[j]) {
                    // `j > i` lists a pair once. The cell is compared because different cells can
                    // share a bucket, and without that an agent could be met under more than one
                    // of the nine cells.
                    if (j > i && cellOf(walking[j]->npos) == near && nearEnough(walking[i], walking[j])) {
                        pairs.emplace_back(i, j);
                    }
                }
            }
        }
    }
    // Each overlapping pair is parted by its whole overlap, half each way; a few rounds settle a knot
    // where parting one pair presses another together.
    for (int round = 0; round < kPushRounds; ++round) {
        for (auto [i, j] : pairs) {
            dtCrowdAgent* a = walking[i];
            dtCrowdAgent* b = walking[j];
            if (std::abs(a->npos[1] - b->npos[1]) >= 0.5f * (a->params.height + b->params.height)) {
                continue;
            }
            const float reach = a->params.radius + b->params.radius;
            const glm::vec2 apart(a->npos[0] - b->npos[0], a->npos[2] - b->npos[2]);
            const float distance = glm::length(apart);
            if (distance >= reach) {
                continue;
            }
            // Two in one place part each their own way (the golden angle turned once per agent), so a
            // knot of them opens out all round rather than along one line.
            const float turn = 2.39996f * static_cast<float>(j);
            const glm::vec2 way =
                distance > 1e-4f ? apart / distance : glm::vec2(std::cos(turn), std::sin(turn));
            // With radii of 0.4 and a distance of 0.6 the overlap is 0.2, so each moves 0.1.
            // Positions change in place, and later pairs in the round see them.
            const glm::vec2 push = way * (0.5f * (reach - distance));
            a->npos[0] += push.x;
            a->npos[2] += push.y;
            b->npos[0] -= push.x;
            b->npos[2] -= push.y;
        }
    }
    // A push may not leave the mesh: each agent moved slides along it to where it may stand, as the
    // crowd's own step does.
    for (int i = 0; i < count; ++i) {
        dtCrowdAgent* a = walking[i];
        if (glm::vec3(a->npos[0], a->npos[1], a->npos[2]) == before[static_cast<std::size_t>(i)]) {
            continue;
        }
        // The corridor walks from its old position to the pushed one and stops at the mesh's edge.
        // npos then takes the corridor's position, so the two agree when the crowd steps again.
        a->corridor.movePosition(a->npos, m_mesh.detourQuery(),
                                 m_crowd->getFilter(a->params.queryFilterType));
        dtVcopy(a->npos, a->corridor.getPos());
        // Without a path to follow, the corridor needs only the polygon the agent stands on, so it
        // is cut back to that one.
        if (a->targetState == DT_CROWDAGENT_TARGET_NONE || a->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            a->corridor.reset(a->corridor.getFirstPoly(), a->npos);
        }
    }
}

void NavigationSystem::update() {
    float dt = Time::deltaTime();
    if (m_crowd == nullptr || dt <= 0.0f) {
        return;
    }
    const auto onMesh = std::count_if(m_agents.begin(), m_agents.end(),
                                      [](const Ref<NavAgent>& ref) { return ref && ref->m_index >= 0; });
    const bool throng = onMesh > kFineCrowd;
    const bool steeringChanged = throng != m_throng;
    // Set before the loop, because steer reads m_throng. When the crowd crosses the limit,
    // steeringChanged has every agent on the mesh given new parameters.
    m_throng = throng;
    for (const Ref<NavAgent>& ref : m_agents) {
        NavAgent* agent = ref.get();
        if (agent == nullptr || agent->m_index < 0) {
            continue;
        }
        const dtCrowdAgent* a = m_crowd->getAgent(agent->m_index);
        dtCrowdAgentParams params = a->params;
        // Neighbours as the last step found them.
        const bool pressedChanged =
            m_throng && (a->nneis >= kPressedBy) != (params.obstacleAvoidanceType == kPressedAvoidance);
        if (params.maxSpeed != agent->speed || params.maxAcceleration != agent->acceleration ||
            steeringChanged || pressedChanged) {
            params.maxSpeed = agent->speed;
            params.maxAcceleration = agent->acceleration;
            steer(params, agent->radius, a->nneis);
            m_crowd->updateAgentParameters(agent->m_index, &params);
        }
    }
    m_crowd->update(dt, nullptr);
    if (m_throng) {
        keepApart();
    }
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
        // A velocity near zero gives no steady direction, and at zero it cannot be normalised, so
        // the object keeps its facing.
        if (agent->updateRotation && glm::length(v) > 0.05f) {
            glm::quat facing = glm::quatLookAtLH(glm::normalize(v), glm::vec3(0, 1, 0));
            float angle = glm::angle(facing * glm::inverse(t.rotation()));
            float maxStep = glm::radians(agent->angularSpeed) * dt;
            // At 360 degrees per second and a frame of 1/60 s the step is 6 degrees, so a 90
            // degree turn advances by 6/90 of the way. The first branch also keeps the division
            // from meeting an angle of 0.
            t.setRotation(angle <= maxStep ? facing : glm::slerp(t.rotation(), facing, maxStep / angle));
        }
        // A target still being worked out is not valid yet, and remainingDistance is 0 without a
        // path, so without that test an agent could count as arrived before it set off. The floor
        // of 0.05 lets an agent with a stoppingDistance of 0 arrive.
        if (agent->m_hasDestination && !agent->m_stopped && a->targetState == DT_CROWDAGENT_TARGET_VALID &&
            agent->remainingDistance() <= std::max(agent->stoppingDistance, 0.05f)) {
            // Arrived: stand still with the destination kept, so remainingDistance reads as done.
            m_crowd->resetMoveTarget(agent->m_index);
            agent->m_arrived = true;
        }
    }
}

}  // namespace engine::nav
