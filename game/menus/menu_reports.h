#pragma once

#include <string>

namespace game {

/// The sound and analytics reports the shop screens make. Each is skipped when its service is not
/// there (tools and tests without the service hub).
class MenuReports {
public:
    /// Plays the sound manager's money sound once.
    static void playMoneySound();
    /// Reports an analytics event (category, action, label) through the service hub.
    static void reportEvent(const std::string& category, const std::string& action, const std::string& label);
    /// Reports a previewed upgrade to the standard-events analytics.
    static void reportUpgradePreview(const std::string& gunName, const std::string& item);
};

}  // namespace game
