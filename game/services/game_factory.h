#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/services/ads_handler.h"
#include "game/services/analytics_handler.h"
#include "game/services/cloud_platform_handler.h"
#include "game/services/game_services_handler.h"
#include "game/services/gdpr_canvas_handler.h"
#include "game/services/geo_country_handler.h"
#include "game/services/i_handler.h"
#include "game/services/notifications_manager.h"
#include "game/services/persistent_singleton.h"
#include "game/services/qp_events_handler.h"
#include "game/services/sharing_handler.h"

namespace game::QuorvanePackage {

/// The service hub: the one object through which the game reaches its outside services. It lives in
/// the intro scene and survives every scene change. When created it makes its handlers and
/// pre-initialises them in a fixed order; on its first frame it settles the ad consent (asking the
/// player once, with the consent dialog) and initialises the handlers in a fixed order; every frame it
/// gives two of them their periodic update.
///
/// Two of its handlers belong to other parts of the game: the unlock notices, added to the hub's
/// object, and the on-screen messages, found among its children. Those parts hand the hub a provider
/// before it is created; without one that handler is left out.
class GameFactory : public PersistentSingleton<GameFactory> {
public:
    /// Stored-preference key of the player's ad consent.
    static constexpr std::string_view GDPR_SAVE_KEY = "GDPR_Consent";

    /// Adds (or finds) a handler component for the hub's object; it must implement IHandler.
    using HandlerProvider = std::function<engine::Component*(engine::GameObject& hub)>;
    /// Adds the unlock-notices handler to the hub's object.
    static void provideUnlockNotifyingHandler(HandlerProvider add);
    /// Finds the on-screen messages handler among the hub's children.
    static void provideOnScreenMessagesHandler(HandlerProvider find);

    /// The consent dialog, until the consent is settled.
    engine::Ref<engine::GameObject> GDPRCanvas;

    QuorvanePackage::AdsHandler* AdsHandler() const { return m_adsHandler.get(); }
    QuorvanePackage::AnalyticsHandler* AnalyticsHandler() const { return m_analyticsHandler.get(); }
    QuorvanePackage::SharingHandler* SharingHandler() const { return m_sharingHandler.get(); }
    QpEventsHandler* EventsHandler() const { return m_eventsHandler.get(); }
    QuorvanePackage::GeoCountryHandler* GeoCountryHandler() const { return m_geoCountryHandler.get(); }
    QuorvanePackage::GameServicesHandler* GameServicesHandler() const { return m_gameServicesHandler.get(); }
    QuorvanePackage::CloudPlatformHandler* CloudPlatformHandler() const {
        return m_cloudPlatformHandler.get();
    }
    game::NotificationsManager* notificationsManager() const { return m_notificationsManager.get(); }
    /// The unlock-notices handler as its own type (T), or nullptr.
    template <class T = IHandler>
    T* UnlockNotifyingHandler() const {
        return dynamic_cast<T*>(m_unlockNotifyingHandler.get());
    }
    /// The on-screen messages handler as its own type (T), or nullptr.
    template <class T = IHandler>
    T* OnScreenMessagesHandler() const {
        return dynamic_cast<T*>(m_onScreenMessagesHandler.get());
    }

    /// With a stored consent the ads are initialised at once and the dialog goes; otherwise the dialog
    /// is shown and the ads are initialised when the player answers.
    void CheckGdprAndInitialiseAds();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    static IHandler* handlerOf(const engine::Ref<engine::Component>& component);
    void adsInitialisedAfterConsent();

    // Declared in the order they are made; the cloud platform handler outlives the analytics handler,
    // which reads it.
    std::unique_ptr<QuorvanePackage::CloudPlatformHandler> m_cloudPlatformHandler;
    std::unique_ptr<QuorvanePackage::AnalyticsHandler> m_analyticsHandler;
    std::unique_ptr<QuorvanePackage::SharingHandler> m_sharingHandler;
    std::unique_ptr<QuorvanePackage::GameServicesHandler> m_gameServicesHandler;
    std::unique_ptr<QpEventsHandler> m_eventsHandler;
    engine::Ref<engine::Component> m_unlockNotifyingHandler;
    engine::Ref<QuorvanePackage::AdsHandler> m_adsHandler;
    engine::Ref<QuorvanePackage::GeoCountryHandler> m_geoCountryHandler;
    engine::Ref<engine::Component> m_onScreenMessagesHandler;
    engine::Ref<game::NotificationsManager> m_notificationsManager;
};

}  // namespace game::QuorvanePackage
