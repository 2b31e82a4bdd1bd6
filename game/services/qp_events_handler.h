#pragma once

#include <functional>

#include "engine/core/signal.h"
#include "game/services/i_handler.h"
#include "game/services/quorvane_package_events.h"

namespace game::QuorvanePackage {

/// The hub's event broadcaster: one list of subscribers for the whole run, called in order of
/// subscription. Its set-up phases do nothing.
class QpEventsHandler : public IHandler {
public:
    using Listener = std::function<void(QuorvanePackageEvents event, const QpEventArgument& argument)>;

    /// The subscribers; subscribing returns the id to unsubscribe with.
    static inline engine::Signal<QuorvanePackageEvents, const QpEventArgument&> OnQpEvent;

    /// Calls every subscriber with the event; nothing happens when there is none.
    static void FireEvent(QuorvanePackageEvents eventType, const QpEventArgument& argument = {});
    /// Subscribes and returns the subscription's id.
    static int ListenToEvents(Listener listener);
    static void UnListenToEvents(int subscription);
};

}  // namespace game::QuorvanePackage
