/*
 * Steers one agent of a Detour crowd: destinations go in as move requests, and position, corners
 * and velocity are read back from the agent's crowd slot. m_index names that slot and is -1 off
 * the mesh, so it is checked before the crowd is asked about it. Without a slot, setDestination()
 * and stop() still record what was asked.
 */
#include "engine/nav/nav_agent.h"

#include <DetourCrowd.h>

#include "engine/core/game_object.h"
#include "engine/nav/navigation_system.h"

namespace engine::nav {

NavigationSystem* NavAgent::system() const {
    return Engine::exists() ? Engine::current().findSystem<NavigationSystem>() : nullptr;
}

void NavAgent::onEnable() {
    NavigationSystem::instance().attach(*this);
}

void NavAgent::onDisable() {
    if (NavigationSystem* nav = system()) {
        nav->detach(*this);
    }
}

bool NavAgent::setDestination(glm::vec3 target) {
    NavigationSystem* nav = system();
    // The raw target is kept even when false is returned; once a mesh polygon is found, the
    // nearest point on it takes its place.
    m_destination = target;
    m_hasDestination = true;
    m_arrived = false;
    if (nav == nullptr || nav->crowd() == nullptr || m_index < 0) {
        return false;
    }
    dtQueryFilter filter;
    // Half sizes of the search box: a target 3 units straight above a flat mesh is found, as the
    // box reaches 4 up and down.
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef ref = 0;
    float nearest[3];
    nav->mesh().detourQuery()->findNearestPoly(&target.x, extents, &filter, &ref, nearest);
    if (ref == 0) {
        return false;
    }
    m_destination = glm::vec3(nearest[0], nearest[1], nearest[2]);
    if (m_stopped) {
        return true;
    }
    return nav->crowd()->requestMoveTarget(m_index, ref, nearest);
}

void NavAgent::stop() {
    m_stopped = true;
    NavigationSystem* nav = system();
    if (nav != nullptr && nav->crowd() != nullptr && m_index >= 0) {
        nav->crowd()->resetMoveTarget(m_index);
    }
}

void NavAgent::resume() {
    if (!m_stopped) {
        return;
    }
    // Cleared first, because setDestination() makes no move request while the agent is stopped.
    m_stopped = false;
    if (m_hasDestination && !m_arrived) {
        setDestination(m_destination);
    }
}

// Leaves m_stopped alone: after stop(), a new destination still waits for resume().
void NavAgent::resetPath() {
    m_hasDestination = false;
    m_arrived = false;
    NavigationSystem* nav = system();
    if (nav != nullptr && nav->crowd() != nullptr && m_index >= 0) {
        nav->crowd()->resetMoveTarget(m_index);
    }
}

bool NavAgent::warp(glm::vec3 position) {
    NavigationSystem* nav = system();
    transform().setPosition(position + glm::vec3(0.0f, baseOffset, 0.0f));
    m_hasDestination = false;
    m_arrived = false;
    if (nav == nullptr || nav->crowd() == nullptr) {
        return false;
    }
    // The agent is taken out of the crowd and attached anew. If attach() gives it no slot, the
    // object stays at the requested position and false is returned.
    if (m_index >= 0) {
        nav->crowd()->removeAgent(m_index);
        m_index = -1;
    }
    nav->attach(*this);
    if (m_index < 0) {
        return false;
    }
    const dtCrowdAgent* a = nav->crowd()->getAgent(m_index);
    // The crowd's position replaces the requested one: with an npos height of 2 and a baseOffset
    // of 0.5, the object ends at height 2.5.
    transform().setPosition(glm::vec3(a->npos[0], a->npos[1] + baseOffset, a->npos[2]));
    return true;
}

bool NavAgent::hasPath() const {
    return m_hasDestination && !m_arrived && m_index >= 0;
}

bool NavAgent::pathPending() const {
    NavigationSystem* nav = system();
    if (!hasPath() || m_stopped || nav == nullptr || nav->crowd() == nullptr) {
        return false;
    }
    unsigned char state = nav->crowd()->getAgent(m_index)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavAgent::remainingDistance() const {
    NavigationSystem* nav = system();
    if (!m_hasDestination || m_arrived || nav == nullptr || nav->crowd() == nullptr || m_index < 0) {
        return 0.0f;
    }
    const dtCrowdAgent* a = nav->crowd()->getAgent(m_index);
    glm::vec3 from(a->npos[0], a->npos[1], a->npos[2]);
    float total = 0.0f;
    bool reachesEnd = false;
    // Adds up the legs from corner to corner. Legs of 4 and 3, with 10 more straight to the
    // destination, give 17; with no corners the result is the straight line alone.
    for (int i = 0; i < a->ncorners; ++i) {
        glm::vec3 corner(a->cornerVerts[i * 3], a->cornerVerts[i * 3 + 1], a->cornerVerts[i * 3 + 2]);
        total += glm::distance(from, corner);
        from = corner;
        reachesEnd = (a->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    // Past the corners the crowd looks ahead to, count the straight line to the destination.
    if (!reachesEnd) {
        total += glm::distance(from, m_destination);
    }
    return total;
}

glm::vec3 NavAgent::velocity() const {
    NavigationSystem* nav = system();
    if (nav == nullptr || nav->crowd() == nullptr || m_index < 0) {
        return glm::vec3(0.0f);
    }
    const dtCrowdAgent* a = nav->crowd()->getAgent(m_index);
    return {a->vel[0], a->vel[1], a->vel[2]};
}

}  // namespace engine::nav
