/*
 * Passes unscaled frame time to the services, so time scaling leaves their timers alone.
 */
#include "engine/sdk/services_system.h"

#include "engine/core/time.h"
#include "engine/sdk/services.h"

namespace engine::sdk {

void ServicesSystem::frameStart() {
    Services::update(Time::unscaledDeltaTime());
}

}  // namespace engine::sdk
