#pragma once

#include <functional>

namespace engine::sdk {

/// Tells whether the device can reach the internet.
class ConnectivityCheck {
public:
    using Done = std::function<void(bool connected)>;

    virtual ~ConnectivityCheck() = default;

    /// Starts one probe; `done` runs on the main thread.
    virtual void probe(Done done) = 0;
};

}  // namespace engine::sdk
