/*
 * Checks whether the cloud platform can be used and publishes the outcome. PreInitialise starts
 * the check, and dependenciesChecked stores the answer, then tells the caller and the event
 * listeners.
 */
#include "game/services/cloud_platform_handler.h"

#include "engine/core/log.h"
#include "engine/sdk/cloud_platform.h"
#include "engine/sdk/services.h"
#include "game/services/qp_events_handler.h"

namespace game::QuorvanePackage {

CloudPlatformHandler::CloudPlatformHandler() : m_self(std::make_shared<CloudPlatformHandler*>(this)) {}

CloudPlatformHandler::~CloudPlatformHandler() = default;

void CloudPlatformHandler::PreInitialise(ActionComplete actionComplete) {
    // The callback holds a weak reference to the token m_self. The token is released with the
    // handler, so an answer that comes later fails to lock and is dropped.
    std::weak_ptr<CloudPlatformHandler*> self = m_self;
    engine::sdk::Services::cloudPlatform().checkDependencies(
        [self, actionComplete = std::move(actionComplete)](bool available) {
            if (std::shared_ptr<CloudPlatformHandler*> live = self.lock()) {
                (*live)->dependenciesChecked(available, actionComplete);
            }
        });
}

void CloudPlatformHandler::dependenciesChecked(bool available, const ActionComplete& actionComplete) {
    // State is set before anyone is told, so the callback and the listeners already see isReady()
    // and the reporter.
    m_isReady = available;
    if (available) {
        m_cloudAnalytics = std::make_unique<CloudAnalyticsReporter>();
    } else {
        engine::Log::warning("The cloud platform is not available; cloud analytics are skipped");
    }
    // The hub passes an empty callback, which must not be called.
    if (actionComplete) {
        actionComplete(available);
    }
    QpEventsHandler::FireEvent(QuorvanePackageEvents::CloudPlatformInitialised, available);
}

}  // namespace game::QuorvanePackage
