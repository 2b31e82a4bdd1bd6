/*
 * Describes the navigation components and their area enum to a content registry, through one
 * callback that the registry is given to run.
 */
#include "engine/nav/register_nav_components.h"

#include "engine/content/component_registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mark.h"

namespace engine::nav {

namespace {

void addNavTypes(content::ComponentRegistry& registry) {
    registry.enumeration<NavArea>("NavArea", ENGINE_ENUMERATORS(NavArea, Walkable, Obstacle));
    registry.type<NavMark>("NavMark").fields(ENGINE_MEMBERS(NavMark, area));
    // A new field or operation reaches the registry only once it is listed here too.
    registry.type<NavAgent>("NavAgent")
        .fields(ENGINE_MEMBERS(NavAgent, speed, acceleration, angularSpeed, stoppingDistance, radius, height,
                               baseOffset, updatePosition, updateRotation))
        .methods(ENGINE_MEMBERS(NavAgent, setDestination, stop, resume, resetPath, warp, hasPath,
                                remainingDistance, isOnNavMesh));
}

}  // namespace

void registerNavComponents(content::ComponentRegistry& registry) {
    // Hands over the function's address rather than calling it, which leaves the registry to
    // recognise a repeat and skip it.
    registry.include(&addNavTypes);
}

}  // namespace engine::nav
