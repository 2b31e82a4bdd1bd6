/*
 * Builds the service hub and drives its handlers through their phases. awake configures the
 * services, creates the handlers and pre-initialises most of them; start initialises them, and
 * update gives two optional handlers their periodic call. Ads stand apart: they are initialised
 * once a consent answer is stored, either at start or after the dialog's button. The optional
 * handlers come from providers, which must be registered before the hub awakes.
 */
#include "game/services/game_factory.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/services.h"
#include "engine/sdk/services_system.h"
#include "game/data/global_data_handler.h"

namespace game::QuorvanePackage {

namespace {

GameFactory::HandlerProvider& unlockProvider() {
    // A function-local static is created on first use, so a provider can be registered before any
    // hub exists, whatever the order of static initialisation.
    static GameFactory::HandlerProvider s_provider;
    return s_provider;
}

GameFactory::HandlerProvider& onScreenProvider() {
    static GameFactory::HandlerProvider s_provider;
    return s_provider;
}

// The set-up order is part of how the game starts, so each step is traced (at debug level).
void trace(std::string_view step, std::string_view handler) {
    engine::Log::debug(fmt::format("Service hub: {} {}", step, handler));
}

void phase(std::string_view step, std::string_view name, IHandler* handler,
           void (IHandler::*call)(IHandler::ActionComplete)) {
    // Optional handlers may be absent; their phase is skipped without a trace line.
    if (handler == nullptr) {
        return;
    }
    trace(step, name);
    (handler->*call)({});
}

// The services read their settings and keep their files where the game data does.
void configureServices() {
    // An existing configuration is kept, so a second hub does not replace it.
    if (engine::sdk::Services::isConfigured()) {
        return;
    }
    const engine::io::Paths& paths = GlobalDataHandler::paths();
    engine::sdk::Services::configure(paths, engine::sdk::SdkSettings::load(paths.asset("settings.json")));
}

}  // namespace

void GameFactory::provideUnlockNotifyingHandler(HandlerProvider add) {
    unlockProvider() = std::move(add);
}

void GameFactory::provideOnScreenMessagesHandler(HandlerProvider find) {
    onScreenProvider() = std::move(find);
}

IHandler* GameFactory::handlerOf(const engine::Ref<engine::Component>& component) {
    // Component and IHandler are separate bases, so this is a cross-cast. It gives nullptr both
    // for an empty reference and for a component that is not a handler.
    return dynamic_cast<IHandler*>(component.get());
}

void GameFactory::awake() {
    // Has to come first: the handlers created below reach the SDK through Services.
    configureServices();
    engine::Engine::current().system<engine::sdk::ServicesSystem>();
    engine::GameObject& hub = gameObject();

    trace("create", "CloudPlatformHandler");
    m_cloudPlatformHandler = std::make_unique<QuorvanePackage::CloudPlatformHandler>();
    trace("create", "AnalyticsHandler");
    // Takes the cloud handler by reference, so that one must already exist.
    m_analyticsHandler = std::make_unique<QuorvanePackage::AnalyticsHandler>(*m_cloudPlatformHandler);
    trace("create", "SharingHandler");
    m_sharingHandler = std::make_unique<QuorvanePackage::SharingHandler>();
    trace("create", "GameServicesHandler");
    m_gameServicesHandler = std::make_unique<QuorvanePackage::GameServicesHandler>();
    trace("create", "QpEventsHandler");
    m_eventsHandler = std::make_unique<QpEventsHandler>();

    if (unlockProvider()) {
        trace("create", "UnlockNotifyingHandler");
        m_unlockNotifyingHandler = unlockProvider()(hub);
    }
    trace("create", "AdsHandler");
    m_adsHandler = &hub.addComponent<QuorvanePackage::AdsHandler>();
    trace("create", "GeoCountryHandler");
    m_geoCountryHandler = &hub.addComponent<QuorvanePackage::GeoCountryHandler>();
    if (onScreenProvider()) {
        m_onScreenMessagesHandler = onScreenProvider()(hub);
    }
    for (const auto& [name, component] : {std::pair{"UnlockNotifyingHandler", &m_unlockNotifyingHandler},
                                          std::pair{"OnScreenMessagesHandler", &m_onScreenMessagesHandler}}) {
        // component points at the hub's own member, so clearing it below removes the handler from
        // every later phase and from update.
        if (*component && handlerOf(*component) == nullptr) {
            engine::Log::error(
                fmt::format("Service hub: the {} given is not a handler and is left out", name));
            *component = nullptr;
        }
    }
    // A scene may carry the notifications manager and the consent dialog; a hub made on demand makes
    // its own.
    m_notificationsManager = hub.getComponent<game::NotificationsManager>();
    if (!m_notificationsManager) {
        m_notificationsManager = &hub.addComponent<game::NotificationsManager>();
    }
    GDPRCanvasHandler* dialog = hub.getComponentInChildren<GDPRCanvasHandler>(true);
    // Either way GDPRCanvas ends up set to the dialog's object, which adsInitialisedAfterConsent
    // destroys later.
    GDPRCanvas = dialog != nullptr ? &dialog->gameObject() : &GDPRCanvasHandler::create(hub).gameObject();

    // Subscribed before the phases below, so a country tier resolved during them already reaches
    // the ads. The ads handler gets no pre-initialise call here.
    m_adsHandler->StartListening();

    phase("pre-initialise", "UnlockNotifyingHandler", handlerOf(m_unlockNotifyingHandler),
          &IHandler::PreInitialise);
    phase("pre-initialise", "OnScreenMessagesHandler", handlerOf(m_onScreenMessagesHandler),
          &IHandler::PreInitialise);
    phase("pre-initialise", "GeoCountryHandler", m_geoCountryHandler.get(), &IHandler::PreInitialise);
    // Analytics goes before the cloud platform, so reports made in response to the platform's
    // answer are not dropped.
    phase("pre-initialise", "AnalyticsHandler", m_analyticsHandler.get(), &IHandler::PreInitialise);
    phase("pre-initialise", "CloudPlatformHandler", m_cloudPlatformHandler.get(), &IHandler::PreInitialise);
}

void GameFactory::start() {
    // With a stored answer the ads start here, ahead of the other handlers. Without one the dialog
    // is shown and the rest of start goes on without waiting for the player.
    CheckGdprAndInitialiseAds();

    if (m_notificationsManager) {
        trace("initialise", "NotificationsManager");
        m_notificationsManager->Initialise();
    }
    phase("initialise", "GeoCountryHandler", m_geoCountryHandler.get(), &IHandler::Initialise);
    phase("initialise", "OnScreenMessagesHandler", handlerOf(m_onScreenMessagesHandler),
          &IHandler::Initialise);
    phase("initialise", "UnlockNotifyingHandler", handlerOf(m_unlockNotifyingHandler), &IHandler::Initialise);
    phase("initialise", "CloudPlatformHandler", m_cloudPlatformHandler.get(), &IHandler::Initialise);
    phase("initialise", "AnalyticsHandler", m_analyticsHandler.get(), &IHandler::Initialise);
    phase("initialise", "GameServicesHandler", m_gameServicesHandler.get(), &IHandler::Initialise);
    phase("initialise", "SharingHandler", m_sharingHandler.get(), &IHandler::Initialise);
    phase("initialise", "QpEventsHandler", m_eventsHandler.get(), &IHandler::Initialise);
}

void GameFactory::update() {
    // Looked up again each frame, so a handler that is missing is skipped.
    if (IHandler* onScreen = handlerOf(m_onScreenMessagesHandler)) {
        onScreen->PeriodicUpdate();
    }
    if (IHandler* unlock = handlerOf(m_unlockNotifyingHandler)) {
        unlock->PeriodicUpdate();
    }
}

void GameFactory::CheckGdprAndInitialiseAds() {
    // Tests that an answer exists, not what it is: a stored "false" also skips the dialog, and the
    // ads then start without consent.
    if (engine::io::Preferences::shared().hasKey(GDPR_SAVE_KEY)) {
        adsInitialisedAfterConsent();
        return;
    }
    GDPRCanvasHandler* dialog = GDPRCanvas ? GDPRCanvas->getComponent<GDPRCanvasHandler>() : nullptr;
    if (dialog == nullptr) {
        engine::Log::error("Service hub: the consent dialog is missing, so the ads wait for a consent");
        return;
    }
    engine::Ref<GameFactory> self(this);
    // The button's bool is ignored. AdsHandler::Initialise reads the answer from the preferences,
    // so it must be stored there before this callback runs; a missing entry would count as
    // consent.
    dialog->actionBtnPressed = [self](bool) {
        if (self) {
            self->adsInitialisedAfterConsent();
        }
    };
    dialog->show();
}

// Reached from a stored answer or from the dialog. A repeated call does no harm: the ads handler
// ignores a second Initialise, and GDPRCanvas is already null.
void GameFactory::adsInitialisedAfterConsent() {
    if (m_adsHandler) {
        trace("initialise", "AdsHandler");
        m_adsHandler->Initialise({});
    }
    if (GDPRCanvas) {
        engine::Engine::current().destroy(*GDPRCanvas);
    }
    GDPRCanvas = nullptr;
}

}  // namespace game::QuorvanePackage
