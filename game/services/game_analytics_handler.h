#pragma once

#include <string>

#include "game/services/i_analytics_reporter.h"

namespace game::QuorvanePackage {

/// The design-events reporter: each event becomes one identifier, the event name alone or
/// "name:parameter:value", sent to the "design" analytics back end.
class GameAnalyticsHandler : public IAnalyticsReporter {
public:
    /// The analytics back end the design events go to.
    static constexpr const char* kBackend = "design";

    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName, float progress) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName,
                     const std::string& value) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName, int value) override;
};

}  // namespace game::QuorvanePackage
