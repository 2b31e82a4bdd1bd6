/*
 * Binds the navigation components to the component registry, tying each string to an enum value, a
 * field or a member function.
 */
#include "engine/nav/register_nav_components.h"

#include "engine/content/component_registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mark.h"

namespace engine::nav {

// The strings are given separately from the C++ names, so renaming a member does not rename its
// entry, and a new member stays unknown to the registry until it is added here.
void registerNavComponents(content::ComponentRegistry& registry) {
    registry.enumeration<NavArea>("NavArea",
                                  {{"Walkable", NavArea::Walkable}, {"Obstacle", NavArea::Obstacle}});
    registry.type<NavMark>("NavMark").field("area", &NavMark::area);
    // Only settings and operations are listed; running state such as the crowd slot and the stored
    // destination is left out.
    registry.type<NavAgent>("NavAgent")
        .field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("baseOffset", &NavAgent::baseOffset)
        .field("updatePosition", &NavAgent::updatePosition)
        .field("updateRotation", &NavAgent::updateRotation)
        .method("setDestination", &NavAgent::setDestination)
        .method("stop", &NavAgent::stop)
        .method("resume", &NavAgent::resume)
        .method("resetPath", &NavAgent::resetPath)
        .method("warp", &NavAgent::warp)
        .method("hasPath", &NavAgent::hasPath)
        .method("remainingDistance", &NavAgent::remainingDistance)
        .method("isOnNavMesh", &NavAgent::isOnNavMesh);
}

}  // namespace engine::nav
