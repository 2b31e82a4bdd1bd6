/*
 * Gives the service enums, components, fields and methods the text names they are looked up by,
 * then names the running objects for the automation driver. The two halves complement each other:
 * a type's entry lists what can be reached on it, and a singleton entry supplies the object. The
 * quoted strings are the lookup keys, unusual spellings such as "Cancle" and "Intertitial"
 * included, so changing one breaks whatever refers to it.
 */
#include "game/services/register_services_components.h"

#include <string>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "game/services/ads_handler.h"
#include "game/services/analytic_service.h"
#include "game/services/external_systems_handler.h"
#include "game/services/game_factory.h"
#include "game/services/game_services_buttons.h"
#include "game/services/gdpr_canvas_handler.h"
#include "game/services/geo_country_handler.h"
#include "game/services/notifications_manager.h"
#include "game/services/service_manager.h"
#include "game/services/share_url_game.h"

namespace game {

using namespace QuorvanePackage;

// Must run once per registry, because a name given twice is refused. registerGameComponents
// ensures this by calling it only while "GameFactory" can't be found.
void registerServicesComponents(engine::content::ComponentRegistry& registry) {
    registry.enumeration<CounryTier>(
        "CounryTier",
        {{"Tier_1", CounryTier::Tier_1}, {"Tier_2", CounryTier::Tier_2}, {"Tier_3", CounryTier::Tier_3}});
    // Each string is paired with its enumerator by hand, so a new LevelState value stays unknown
    // by name until it is added here.
    registry.enumeration<LevelState>("LevelState", {{"InProgress", LevelState::InProgress},
                                                    {"Won", LevelState::Won},
                                                    {"Lost", LevelState::Lost},
                                                    {"Skip", LevelState::Skip},
                                                    {"Quit", LevelState::Quit},
                                                    {"AdStart", LevelState::AdStart},
                                                    {"RewardedAds", LevelState::RewardedAds},
                                                    {"Banner", LevelState::Banner},
                                                    {"Intertitial", LevelState::Intertitial}});

    // This name is also the marker registerGameComponents looks for. If it were renamed only here,
    // a second set-up would miss it and register everything again.
    registry.type<GameFactory>("GameFactory")
        .method("CheckGdprAndInitialiseAds", &GameFactory::CheckGdprAndInitialiseAds);
    // ShowRewardedVideo takes an argument, so a lambda wraps it and passes an empty one; a caller
    // by name therefore supplies nothing. The other methods are bound directly.
    registry.type<AdsHandler>("AdsHandler")
        .field("m_adsTime", &AdsHandler::m_adsTime)
        .field("m_gdprStatus", &AdsHandler::m_gdprStatus)
        .method("IsInterstitialAvailable", &AdsHandler::IsInterstitialAvailable)
        .method("ShowInterstitial", &AdsHandler::ShowInterstitial)
        .method("IsRewardedVideoAvailable", &AdsHandler::IsRewardedVideoAvailable)
        .method("ShowRewardedVideo", [](AdsHandler& ads) { ads.ShowRewardedVideo({}); })
        .method("IsAdsTimerExpired", &AdsHandler::IsAdsTimerExpired)
        .method("IsTimeToCacheInterstital", &AdsHandler::IsTimeToCacheInterstital)
        .method("RequestInterstitial", &AdsHandler::RequestInterstitial)
        .method("GetAndSetNewTimeout", &AdsHandler::GetAndSetNewTimeout)
        .method("isInitialised", &AdsHandler::isInitialised);
    // GetCountryTier is called on the class, not on an object. The lambda accepts the component
    // only to have the same form as the other methods, and ignores it.
    registry.type<GeoCountryHandler>("GeoCountryHandler")
        .method("LoadCountriesFile", &GeoCountryHandler::LoadCountriesFile)
        .method("GetCountryTier", [](GeoCountryHandler&) { return GeoCountryHandler::GetCountryTier(); });
    registry.type<GDPRCanvasHandler>("GDPRCanvasHandler")
        .method("ButtonPressed", &GDPRCanvasHandler::ButtonPressed)
        .method("LearnMorePressed", &GDPRCanvasHandler::LearnMorePressed)
        .method("isShown", &GDPRCanvasHandler::isShown);
    registry.type<NotificationsManager>("NotificationsManager")
        .method("CancelAllNotifications", &NotificationsManager::CancelAllNotifications)
        .method("DismissAllNotifications", &NotificationsManager::DismissAllNotifications);
    registry.type<AnalyticService>("AnalyticService")
        .method("GunUpgradage", &AnalyticService::GunUpgradage)
        .method("StandardEventFire", &AnalyticService::StandardEventFire);
    // Registered by name alone: no field or method of it can be reached through this entry.
    registry.type<ServiceManager>("ServiceManager");
    registry.type<ExternalSystemsHandler>("ExternalSystemsHandler")
        .method("checkAndShowInternetPopup", &ExternalSystemsHandler::checkAndShowInternetPopup);
    registry.type<ShareUrlGame>("ShareUrlGame")
        .method("Share", &ShareUrlGame::Share)
        .method("Cancle", &ShareUrlGame::Cancle);
    registry.type<GameServicesButtons>("GameServicesButtons")
        .method("showLeaderBoards", &GameServicesButtons::showLeaderBoards)
        .method("submitLeaderboardScore", &GameServicesButtons::submitLeaderboardScore)
        .method("showAchievementsUI", &GameServicesButtons::showAchievementsUI)
        .method("unlockAchievement", &GameServicesButtons::unlockAchievement)
        .method("Share", &GameServicesButtons::Share);

    using engine::automation::Singletons;
    Singletons::expose<GameFactory>("GameFactory");
    Singletons::expose<ServiceManager>("ServiceManager");
    Singletons::expose<ExternalSystemsHandler>("ExternalSystemsHandler");
    // The hub owns the way to this component, so the lambda asks GameFactory each time it runs
    // instead of keeping a pointer from registration. It dereferences Instance(), so the hub must
    // exist by the time the name is used. The cast turns the handler into the common component
    // base.
    Singletons::expose("AdsHandler",
                       [] { return static_cast<engine::Component*>(GameFactory::Instance()->AdsHandler()); });
    // Follows the same rule as AdsHandler: resolved through the hub when the lambda runs, not
    // during registration.
    Singletons::expose("GeoCountryHandler", [] {
        return static_cast<engine::Component*>(GameFactory::Instance()->GeoCountryHandler());
    });
    Singletons::expose("NotificationsManager", [] {
        return static_cast<engine::Component*>(GameFactory::Instance()->notificationsManager());
    });
}

}  // namespace game
