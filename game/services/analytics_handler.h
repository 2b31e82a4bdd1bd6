#pragma once

#include <memory>
#include <string>

#include "game/services/game_analytics_handler.h"
#include "game/services/i_analytics_reporter.h"
#include "game/services/i_handler.h"

namespace game::QuorvanePackage {

class CloudPlatformHandler;

/// The one object the game reports analytics through: each report goes to the cloud platform's logger
/// when that platform is ready, and to the design-events reporter. Reports are dropped until the hub
/// pre-initialises it.
class AnalyticsHandler : public IHandler, public IAnalyticsReporter {
public:
    /// The cloud platform handler belongs to the same hub and outlives this handler.
    explicit AnalyticsHandler(const CloudPlatformHandler& cloudPlatform);

    /// Marks the handler ready and makes the design-events reporter.
    void PreInitialise(ActionComplete actionComplete) override;

    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName, float progress) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName,
                     const std::string& value) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName, int value) override;

    /// The design-events reporter; nullptr before pre-initialise.
    QuorvanePackage::GameAnalyticsHandler* GameAnalyticsHandler() const {
        return m_gameAnalyticsHandler.get();
    }
    bool isReady() const { return m_isReady; }

private:
    /// Calls the report on every reporter that takes reports now.
    template <class Report>
    void fanOut(const Report& report);

    const CloudPlatformHandler& m_cloudPlatform;
    std::unique_ptr<QuorvanePackage::GameAnalyticsHandler> m_gameAnalyticsHandler;
    bool m_isReady = false;
};

}  // namespace game::QuorvanePackage
