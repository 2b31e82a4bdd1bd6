#pragma once

#include <functional>

#include "engine/sdk/cloud_platform.h"

namespace engine::sdk {

/// The local cloud platform: its dependency check answers on the next frame with the configured
/// availability. Its analytics go to the back end named "cloud".
class LocalCloudPlatform : public CloudPlatform {
public:
    explicit LocalCloudPlatform(bool available) : m_available(available) {}

    void checkDependencies(std::function<void(bool available)> done) override;

private:
    bool m_available;
};

}  // namespace engine::sdk
