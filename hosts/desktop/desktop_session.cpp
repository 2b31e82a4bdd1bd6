/*
 * Builds a playable session in dependency order: window, renderer, preferences, random seed,
 * components, engine, content, services and finally the host that takes over window and renderer.
 * Only the window and renderer steps can make open return nullptr, and they run before the shared
 * preferences, seed and registry are touched. The destructor takes the parts down in the opposite
 * direction. loadScene is called on a session that has already opened.
 */
#include "hosts/desktop/desktop_session.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/preferences.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/services.h"
#include "engine/sdk/services_system.h"
#include "engine/setup/engine_setup.h"
#include "game/gameplay/gun.h"
#include "hosts/desktop/game_boot.h"
#include "hosts/desktop/game_drawing.h"
#include "hosts/desktop/gl_renderer.h"
#include "hosts/desktop/save_toast.h"

namespace hosts::desktop {

std::optional<glm::ivec2> parseWindowSize(std::string_view text) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    glm::ivec2 size(0);
    // The whole part must be digits: from_chars stops at the first character it cannot use, so
    // "1280x720x2" fails because the second part ends at its own x. A minus sign is accepted here
    // and caught by the range check below.
    auto read = [](std::string_view part, int& value) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    if (!read(text.substr(0, x), size.x) || !read(text.substr(x + 1), size.y) || size.x < 1 || size.y < 1 ||
        size.x > 16384 || size.y > 16384) {
        return std::nullopt;
    }
    return size;
}

std::unique_ptr<DesktopSession> DesktopSession::open(const SessionOptions& options, std::string& error) {
    // The window has to exist before GlRenderer is constructed, since the renderer draws in the
    // context that belongs to it.
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::open(options.window, error);
    if (platform == nullptr) {
        error = fmt::format(
            "The game window cannot open: {}. Run it on a desktop (or under xvfb-run), or "
            "use `stillshot run --script FILE` for a session without a window.",
            error);
        return nullptr;
    }
    auto renderer =
        std::make_unique<GlRenderer>(options.readablePixels ? RenderTarget::Offscreen : RenderTarget::Window);
    if (!renderer->ready()) {
        error = fmt::format("The game window opened, but OpenGL cannot draw in it: {}", renderer->error());
        return nullptr;
    }
    // Missing text drawing is only a warning; the session goes on without texts.
    if (!renderer->drawsTexts()) {
        engine::Log::warning(fmt::format("Texts are not drawn: {}", renderer->textError()));
    }

    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<DesktopSession> session(new DesktopSession());
    // Taken now because renderer and platform are moved into the host further down.
    session->m_description = fmt::format("{}, {} video", renderer->version(), platform->videoDriver());
    engine::io::Preferences::shared().open(options.paths.dataDir());
    engine::Random::seed(options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
    GameBoot::registerGame();
    session->m_engine = std::make_unique<engine::Engine>();
    engine::content::installContent(*session->m_engine, options.paths.assetDir());
    if (options.services) {
        engine::sdk::Services::configure(
            options.paths, engine::sdk::SdkSettings::load(options.paths.assetDir() / "settings.json"));
        session->m_engine->addSystem(std::make_unique<engine::sdk::ServicesSystem>());
        // Set only after configure, so the destructor shuts down services only when this session
        // configured them.
        session->m_servicesConfigured = true;
    }
    DesktopSettings settings = options.settings ? DesktopSettings::loadOrCreate(options.paths.dataDir())
                                                : DesktopSettings::defaults();
    // Reads cameraShake before settings is moved into the host.
    const FiringShake shake(settings.cameraShake);
    session->m_host = std::make_unique<DesktopHost>(*session->m_engine, std::move(platform),
                                                    std::move(renderer), std::move(settings));
    installGameDrawing(session->m_host->frames(), shake);
    // Reports the greatest timefire among the guns in the current engine, or 0 when there are
    // none. It captures nothing and looks the engine up on each call, so guns of a newly loaded
    // scene are found too.
    session->m_host->setShotClock([] {
        float latest = 0.0f;
        for (const game::Gun* gun : engine::Engine::current().findObjectsOfType<game::Gun>()) {
            latest = std::max(latest, gun->timefire);
        }
        return latest;
    });
    installSaveToast(session->m_host->frames());
    // The result is dropped on purpose: a missing audio device does not fail the session.
    if (options.sound) {
        DesktopHost::openSound();
    }
    return session;
}

DesktopSession::~DesktopSession() {
    // The window and its context go first, then the scenes, then the services they may call.
    m_host.reset();
    m_engine.reset();
    if (m_servicesConfigured) {
        engine::sdk::Services::shutdown();
    }
}

bool DesktopSession::loadScene(const std::string& name, std::string& error) {
    if (!m_engine->loadScene(name)) {
        error = fmt::format("The content has no scene named {}", name);
        return false;
    }
    // A successful load call is not enough; the scene counts as loaded only when it has become the
    // active one.
    if (m_engine->activeScene().name() != name) {
        error = fmt::format("The scene {} cannot be built; the log names its problems", name);
        return false;
    }
    return true;
}

}  // namespace hosts::desktop
