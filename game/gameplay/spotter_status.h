#pragma once

namespace game {

/// Whether the spotter's screen markers are up. The spotter of a mission scene implements it; while
/// they are up the spotter button is refused.
class SpotterStatus {
public:
    virtual ~SpotterStatus() = default;
    virtual bool upgradeActive() const = 0;
};

}  // namespace game
