/*
 * Describes the service components to the component registry and the service objects to the
 * automation driver. The registry is handed a single function, which first records the
 * enumerations, fields and methods of the types and then exposes the objects by name. Three of the
 * exposed objects, for ads, country and notifications, are not looked up by their own type but
 * through callbacks that go by way of GameFactory.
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

namespace {

void addServicesTypes(engine::content::ComponentRegistry& registry) {
    // The quoted text is the name the registry stores, separate from the C++ identifier, so
    // renaming the enumeration in code does not rename it here.
    registry.enumeration<CounryTier>("CounryTier", ENGINE_ENUMERATORS(CounryTier, Tier_1, Tier_2, Tier_3));
    registry.enumeration<LevelState>(
        "LevelState", ENGINE_ENUMERATORS(LevelState, InProgress, Won, Lost, Skip, Quit, AdStart, RewardedAds,
                                         Banner, Intertitial));

    registry.type<GameFactory>("GameFactory").methods(ENGINE_MEMBERS(GameFactory, CheckGdprAndInitialiseAds));
    // The lambda fills in an empty argument for ShowRewardedVideo, so the registered method takes
    // none.
    registry.type<AdsHandler>("AdsHandler")
        .fields(ENGINE_MEMBERS(AdsHandler, m_adsTime, m_gdprStatus))
        .methods(
            ENGINE_MEMBERS(AdsHandler, IsInterstitialAvailable, ShowInterstitial, IsRewardedVideoAvailable))
        .method("ShowRewardedVideo", [](AdsHandler& ads) { ads.ShowRewardedVideo({}); })
        .methods(ENGINE_MEMBERS(AdsHandler, IsAdsTimerExpired, IsTimeToCacheInterstital, RequestInterstitial,
                                GetAndSetNewTimeout, isInitialised));
    // GetCountryTier is called through the class, so the lambda accepts a handler it ignores just
    // to have the form of a method.
    registry.type<GeoCountryHandler>("GeoCountryHandler")
        .methods(ENGINE_MEMBERS(GeoCountryHandler, LoadCountriesFile))
        .method("GetCountryTier", [](GeoCountryHandler&) { return GeoCountryHandler::GetCountryTier(); });
    registry.type<GDPRCanvasHandler>("GDPRCanvasHandler")
        .methods(ENGINE_MEMBERS(GDPRCanvasHandler, ButtonPressed, LearnMorePressed, isShown));
    registry.type<NotificationsManager>("NotificationsManager")
        .methods(ENGINE_MEMBERS(NotificationsManager, CancelAllNotifications, DismissAllNotifications));
    registry.type<AnalyticService>("AnalyticService")
        .methods(ENGINE_MEMBERS(AnalyticService, GunUpgradage, StandardEventFire));
    // Registered by name alone, with no fields or methods offered.
    registry.type<ServiceManager>("ServiceManager");
    registry.type<ExternalSystemsHandler>("ExternalSystemsHandler")
        .methods(ENGINE_MEMBERS(ExternalSystemsHandler, checkAndShowInternetPopup));
    registry.type<ShareUrlGame>("ShareUrlGame").methods(ENGINE_MEMBERS(ShareUrlGame, Share, Cancle));
    registry.type<GameServicesButtons>("GameServicesButtons")
        .methods(ENGINE_MEMBERS(GameServicesButtons, showLeaderBoards, submitLeaderboardScore,
                                showAchievementsUI, unlockAchievement, Share));
}

void exposeServices() {
    using engine::automation::Singletons;
    Singletons::expose<GameFactory>("GameFactory");
    Singletons::expose<ServiceManager>("ServiceManager");
    Singletons::expose<ExternalSystemsHandler>("ExternalSystemsHandler");
    // GameFactory is consulted when the callback runs, not during registration, so registering
    // does not need the handlers to exist yet. The cast gives this callback and the two below the
    // common return type engine::Component*.
    Singletons::expose("AdsHandler",
                       [] { return static_cast<engine::Component*>(GameFactory::Instance()->AdsHandler()); });
    Singletons::expose("GeoCountryHandler", [] {
        return static_cast<engine::Component*>(GameFactory::Instance()->GeoCountryHandler());
    });
    Singletons::expose("NotificationsManager", [] {
        return static_cast<engine::Component*>(GameFactory::Instance()->notificationsManager());
    });
}

void addServices(engine::content::ComponentRegistry& registry) {
    addServicesTypes(registry);
    exposeServices();
}

}  // namespace

// Passes the address of addServices instead of calling it, so running it is left to the registry.
// It must therefore stay a plain function taking only the registry.
void registerServicesComponents(engine::content::ComponentRegistry& registry) {
    registry.include(&addServices);
}

}  // namespace game
