/*
 * Stateless forwarders that look up their target service on each call and keep no pointer between
 * calls; general events and upgrade previews go out through two separate analytics services.
 */
#include "game/menus/menu_reports.h"

#include "game/gameplay/sound_manager.h"
#include "game/services/analytic_service.h"
#include "game/services/analytics_handler.h"
#include "game/services/game_factory.h"
#include "game/services/service_manager.h"

namespace game {

void MenuReports::playMoneySound() {
    SoundManager* sounds = SoundManager::Instance();
    sounds->PlaySFXOneShot(sounds->moneySound);
}

void MenuReports::reportEvent(const std::string& category, const std::string& action,
                              const std::string& label) {
    QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::registered();
    // A missing hub and a hub that returns no handler both give null here, so one test drops the
    // event in either case.
    if (auto* analytics = hub != nullptr ? hub->AnalyticsHandler() : nullptr) {
        analytics->ReportEvent(category, action, label);
    }
}

void MenuReports::reportUpgradePreview(const std::string& gunName, const std::string& item) {
    if (AnalyticService* standard = ServiceManager::Analytics()) {
        standard->GunUpgradage(gunName, item);
    }
}

}  // namespace game
