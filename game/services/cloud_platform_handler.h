#pragma once

#include <memory>

#include "game/services/cloud_analytics_reporter.h"
#include "game/services/i_handler.h"

namespace game::QuorvanePackage {

/// The cloud platform: its dependency check starts in pre-initialise and answers on the main thread.
/// Once the platform is ready it carries the cloud analytics reporter; until then (or when the
/// platform is missing) cloud reports are skipped.
class CloudPlatformHandler : public IHandler {
public:
    CloudPlatformHandler();
    ~CloudPlatformHandler() override;
    CloudPlatformHandler(const CloudPlatformHandler&) = delete;
    CloudPlatformHandler& operator=(const CloudPlatformHandler&) = delete;

    /// Starts the dependency check; the answer is passed to `actionComplete` (a bool) and raised as
    /// CloudPlatformInitialised.
    void PreInitialise(ActionComplete actionComplete) override;

    bool isReady() const { return m_isReady; }
    /// The cloud reporter; nullptr until the platform is ready.
    CloudAnalyticsReporter* cloudAnalytics() const { return m_cloudAnalytics.get(); }

private:
    void dependenciesChecked(bool available, const ActionComplete& actionComplete);

    bool m_isReady = false;
    std::unique_ptr<CloudAnalyticsReporter> m_cloudAnalytics;
    // The check answers later; the answer reaches this handler only while it lives.
    std::shared_ptr<CloudPlatformHandler*> m_self;
};

}  // namespace game::QuorvanePackage
