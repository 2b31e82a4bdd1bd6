/*
 * Prepares a session to run the game from its first scene and adds the script commands that drive
 * it there. Component registration, data paths and a replacement wall clock are put in place
 * first, ahead of any scene the commands load. An engine system then carries the state the
 * commands share, the clock's base and the consent answer, and applies both as frames pass. `boot`
 * therefore only loads the scene and runs frames until the main menu is active.
 */
#include "hosts/headless/boot_commands.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/automation/input_feed.h"
#include "engine/content/component_registry.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/float_chars.h"
#include "engine/core/time.h"
#include "game/data/global_data_handler.h"
#include "game/progression/global_game_controller.h"
#include "game/progression/register_progression_components.h"
#include "game/services/game_factory.h"
#include "game/services/gdpr_canvas_handler.h"
#include "game/services/register_services_components.h"
#include "hosts/headless/script_runner.h"

namespace hosts {

namespace {

// Counted in game time, not real time.
constexpr double kBootTimeoutSeconds = 120.0;
constexpr const char* kMainMenu = "MainMenu";

/// Moves the session's wall clock with its real time, and answers the consent dialog when it shows.
class BootSupport : public engine::EngineSystem {
public:
    // The base is read through `m_clock` because the parameter has already been moved from. This
    // relies on `m_clock` being declared before `m_base`, as members are initialized in
    // declaration order.
    explicit BootSupport(std::shared_ptr<engine::ManualWallClock> clock)
        : m_clock(std::move(clock)), m_base(m_clock->now()) {}

    // The clock is placed from the session's real time each frame rather than stepped, so frame
    // steps that are no whole milliseconds do not add up to a drift.
    void frameStart() override { m_clock->set(m_base + realSeconds(engine::Time::realtimeAsDouble())); }
    // Asked every frame, so an answer given early still reaches a dialog that appears later.
    void update() override { answerConsent(); }

    void setConsent(bool yes) {
        m_consent = yes;
        answerConsent();
    }
    /// The dialog is waiting for an answer the session has not given.
    bool consentWaiting() const { return !m_consent && shownDialog() != nullptr; }
    /// Moves the clock on by the seconds, for good.
    void moveClock(double seconds) {
        // The shift goes into the base because frameStart recomputes the clock from it and would
        // undo a change to the clock alone. With a base of 12:00 and 90 real seconds the clock
        // reads 12:01:30; after +3600 it reads 13:01:30. Setting it here as well makes the move
        // visible before the next frame.
        m_base += realSeconds(seconds);
        m_clock->set(m_base + realSeconds(engine::Time::realtimeAsDouble()));
    }

private:
    // The dialog is the service hub's: asking the hub costs nothing, where a search of the scenes every
    // frame would walk every object.
    static game::QuorvanePackage::GDPRCanvasHandler* shownDialog() {
        const game::QuorvanePackage::GameFactory* hub = game::QuorvanePackage::GameFactory::registered();
        if (hub == nullptr || !hub->GDPRCanvas) {
            return nullptr;
        }
        auto* dialog = hub->GDPRCanvas->getComponent<game::QuorvanePackage::GDPRCanvasHandler>();
        // A dialog that exists but is hidden counts as none, so no button is pressed on it.
        return dialog != nullptr && dialog->isShown() ? dialog : nullptr;
    }
    void answerConsent() {
        // Tests whether an answer was given, not what it was: a stored `false` is a "no" and goes
        // on to the dialog.
        if (!m_consent) {
            return;
        }
        if (auto* dialog = shownDialog()) {
            dialog->ButtonPressed(*m_consent);
        }
    }

    static engine::SystemTime::duration realSeconds(double seconds) {
        // The cast drops fractions of a clock tick. Each call converts a whole total, so the loss
        // does not build up over frames.
        return std::chrono::duration_cast<engine::SystemTime::duration>(
            std::chrono::duration<double>(seconds));
    }

    std::shared_ptr<engine::ManualWallClock> m_clock;
    engine::SystemTime m_base;
    // Empty until the script gives an answer, which consentWaiting reports apart from yes and no.
    std::optional<bool> m_consent;
};

// "+SECONDS": a forward move of the clock.
std::optional<double> clockStep(const std::string& text) {
    // The size test also refuses a lone "+".
    if (text.size() < 2 || text[0] != '+') {
        return std::nullopt;
    }
    double seconds = 0.0;
    const char* end = text.data() + text.size();
    auto [rest, error] = engine::fromChars(text.data() + 1, end, seconds);
    // The number must use up the whole text: "+60" gives 60, while "+60s" is refused for its
    // leftover. Infinite, NaN and negative values are refused as well.
    if (error != std::errc{} || rest != end || !std::isfinite(seconds) || seconds < 0.0) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace

void addBootCommands(ScriptRunner& runner, const engine::io::Paths& paths) {
    engine::content::ComponentRegistry& registry = engine::content::ComponentRegistry::instance();
    game::registerServicesComponents(registry);
    game::registerProgressionComponents(registry);
    game::installProgressionServices();
    game::GlobalDataHandler::usePaths(paths);

    // Time and offset are read from the clock in place, which has to happen before the new one is
    // installed over it.
    auto clock = std::make_shared<engine::ManualWallClock>(
        engine::WallClock::current().now(),
        engine::WallClock::current().utcOffset(engine::WallClock::current().now()));
    engine::WallClock::install(clock);
    // The engine owns the system and the commands below hold a reference to it, so they may run
    // only while the engine keeps it. The cast relies on addSystem returning the system it was
    // given.
    auto& support =
        static_cast<BootSupport&>(runner.driver().engine().addSystem(std::make_unique<BootSupport>(clock)));

    runner.addCommand(
        "consent", "TEXT",
        [&support](ScriptRunner&, const ScriptLine& line) { support.setConsent(line.word(0) == "yes"); },
        [](const ScriptLine& line) {
            // An empty string accepts the line. The command itself treats whatever is not "yes" as
            // no, so the check is what keeps a mistyped word from becoming an answer.
            return line.word(0) == "yes" || line.word(0) == "no" ? std::string() : "consent takes yes or no";
        });

    runner.addCommand("boot", "", [&support](ScriptRunner& r, const ScriptLine&) {
        engine::Engine& engine = r.driver().engine();
        // The order matters: `front()` on an empty build order is undefined, so emptiness is
        // tested first. Loading must also leave the scene with build index 0 active.
        if (engine.buildOrder().empty() ||
            !engine::automation::InputFeed::loadScene(engine.buildOrder().front()) ||
            engine.activeScene().buildIndex() != 0) {
            throw ScriptFailure("the first scene of the build order did not load");
        }
        const double end = engine::Time::timeAsDouble() + kBootTimeoutSeconds;
        while (engine.activeScene().name() != kMainMenu) {
            if (engine::Time::timeAsDouble() >= end) {
                throw ScriptFailure(
                    support.consentWaiting()
                        ? std::string(
                              "the consent dialog waits for an answer: give consent yes or consent no first")
                        : fmt::format("the game did not reach {} in {} game seconds (scene: {})", kMainMenu,
                                      kBootTimeoutSeconds, engine.activeScene().name()));
            }
            // One frame at a time lets the consent answer be applied between checks and ends the
            // command as soon as the menu is the active scene.
            r.driver().runFrames(1);
        }
    });

    runner.addCommand(
        "clock", "TEXT",
        [&support](ScriptRunner&, const ScriptLine& line) { support.moveClock(*clockStep(line.word(0))); },
        [](const ScriptLine& line) {
            // The command dereferences the parsed value without a test of its own, so this check
            // has to use the same parser.
            return clockStep(line.word(0)) ? std::string()
                                           : "clock takes +SECONDS, a forward move such as +60";
        });

    runner.addCommand("select", "KEY", [](ScriptRunner&, const ScriptLine& line) {
        game::GlobalGameController& controller = *game::GlobalGameController::Instance();
        controller.SetThisLevel(std::string_view(line.word(0)));
        // An unknown key is recognized by the selection being empty after the call.
        if (!controller.selectedLevel) {
            throw ScriptFailure("no mission has the level key " + line.word(0));
        }
    });
}

}  // namespace hosts
