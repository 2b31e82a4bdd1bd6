/*
 * Passes each report on to up to two reporters. The ReportEvent overloads wrap their arguments in
 * a lambda, and fanOut calls it on the cloud reporter, if there is one, and then on the
 * design-events reporter.
 */
#include "game/services/analytics_handler.h"

#include "game/services/cloud_platform_handler.h"

namespace game::QuorvanePackage {

AnalyticsHandler::AnalyticsHandler(const CloudPlatformHandler& cloudPlatform)
    : m_cloudPlatform(cloudPlatform) {}

void AnalyticsHandler::PreInitialise(ActionComplete) {
    // Flag and reporter are set in the same call; fanOut relies on this when it dereferences the
    // reporter after testing just the flag.
    m_isReady = true;
    m_gameAnalyticsHandler = std::make_unique<QuorvanePackage::GameAnalyticsHandler>();
}

template <class Report>
void AnalyticsHandler::fanOut(const Report& report) {
    if (!m_isReady) {
        return;
    }
    // Checked on every report, because the platform becomes ready later. Earlier reports go to the
    // design events alone and are not queued for the cloud.
    if (m_cloudPlatform.isReady() && m_cloudPlatform.cloudAnalytics() != nullptr) {
        report(*m_cloudPlatform.cloudAnalytics());
    }
    report(*m_gameAnalyticsHandler);
}

void AnalyticsHandler::ReportEvent(const std::string& eventName) {
    fanOut([&](IAnalyticsReporter& r) { r.ReportEvent(eventName); });
}

void AnalyticsHandler::ReportEvent(const std::string& eventName, const std::string& paramName,
                                   float progress) {
    fanOut([&](IAnalyticsReporter& r) { r.ReportEvent(eventName, paramName, progress); });
}

void AnalyticsHandler::ReportEvent(const std::string& eventName, const std::string& paramName,
                                   const std::string& value) {
    fanOut([&](IAnalyticsReporter& r) { r.ReportEvent(eventName, paramName, value); });
}

void AnalyticsHandler::ReportEvent(const std::string& eventName, const std::string& paramName, int value) {
    fanOut([&](IAnalyticsReporter& r) { r.ReportEvent(eventName, paramName, value); });
}

}  // namespace game::QuorvanePackage
