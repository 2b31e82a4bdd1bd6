#pragma once

#include <string>

#include "game/services/i_analytics_reporter.h"

namespace game::QuorvanePackage {

/// The cloud platform's event logger: the event name with its one parameter kept as a typed value,
/// sent to the "cloud" analytics back end. Made by the cloud platform handler once the platform is ready.
class CloudAnalyticsReporter : public IAnalyticsReporter {
public:
    /// The analytics back end the cloud events go to.
    static constexpr const char* kBackend = "cloud";

    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName, float progress) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName,
                     const std::string& value) override;
    void ReportEvent(const std::string& eventName, const std::string& paramName, int value) override;
};

}  // namespace game::QuorvanePackage
