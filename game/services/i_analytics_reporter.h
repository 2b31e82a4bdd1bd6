#pragma once

#include <string>

namespace game::QuorvanePackage {

/// Reports one analytics event: by name alone, or with one named parameter whose value is a float,
/// a text or an int.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;

    virtual void ReportEvent(const std::string& eventName) = 0;
    virtual void ReportEvent(const std::string& eventName, const std::string& paramName, float progress) = 0;
    virtual void ReportEvent(const std::string& eventName, const std::string& paramName,
                             const std::string& value) = 0;
    virtual void ReportEvent(const std::string& eventName, const std::string& paramName, int value) = 0;
};

}  // namespace game::QuorvanePackage
