/*
 * Carries broadcasts from whoever fires them to the listeners of one shared signal; the number
 * returned on subscribing is what ends that subscription.
 */
#include "game/services/qp_events_handler.h"

#include <utility>

namespace game::QuorvanePackage {

void QpEventsHandler::FireEvent(QuorvanePackageEvents eventType, const QpEventArgument& argument) {
    OnQpEvent.emit(eventType, argument);
}

int QpEventsHandler::ListenToEvents(Listener listener) {
    return OnQpEvent.add(std::move(listener));
}

void QpEventsHandler::UnListenToEvents(int subscription) {
    OnQpEvent.remove(subscription);
}

}  // namespace game::QuorvanePackage
