#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/ad.h"

namespace engine::sdk {

/// An ads SDK: initialised once, then it makes ads for ad units.
class AdsService {
public:
    virtual ~AdsService() = default;

    /// Starts the SDK; `done` runs once it is ready.
    virtual void initialize(std::function<void()> done) = 0;
    virtual bool isInitialized() const = 0;
    /// Devices that get test ads only.
    virtual void setTestDeviceIds(std::vector<std::string> ids) = 0;
    /// A new, unloaded ad of the kind for the ad unit.
    virtual std::unique_ptr<Ad> createAd(AdKind kind, std::string adUnitId) = 0;
    /// Moves the SDK's own timers on by real seconds; called once per frame.
    virtual void update(float realSeconds) { (void)realSeconds; }
};

}  // namespace engine::sdk
