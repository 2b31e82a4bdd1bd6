/*
 * Answers the dependency check through a task posted to the main thread, not from inside the call.
 */
#include "engine/sdk/local_cloud_platform.h"

#include <utility>

#include "engine/core/main_thread.h"

namespace engine::sdk {

void LocalCloudPlatform::checkDependencies(std::function<void(bool available)> done) {
    if (!done) {
        return;
    }
    // The availability is copied into the task, which therefore does not need this object.
    MainThread::post([done = std::move(done), available = m_available] { done(available); });
}

}  // namespace engine::sdk
