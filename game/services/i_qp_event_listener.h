#pragma once

#include "game/services/quorvane_package_events.h"

namespace game::QuorvanePackage {

/// Something that listens to the hub's broadcasts.
class IQpEventListener {
public:
    virtual ~IQpEventListener() = default;

    virtual void StartListening() = 0;
    virtual void EventHeard(QuorvanePackageEvents event, const QpEventArgument& argument) = 0;
    virtual void StopListening() = 0;
};

}  // namespace game::QuorvanePackage
