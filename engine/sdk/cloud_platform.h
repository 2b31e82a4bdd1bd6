#pragma once

#include <functional>

namespace engine::sdk {

/// A cloud platform SDK: before use it checks, asynchronously, that what it depends on is present.
class CloudPlatform {
public:
    virtual ~CloudPlatform() = default;

    /// Starts the dependency check; `done` runs on the main thread with whether the platform is usable.
    virtual void checkDependencies(std::function<void(bool available)> done) = 0;
};

}  // namespace engine::sdk
