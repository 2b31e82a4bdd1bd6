/*
 * Plays a replay in a window with a control bar. runReplayViewer loads the replay, adds its steps
 * up into a table of frame start times, and then works in passes, each with its own data folder,
 * session, host and player. Within a pass ViewerControls is the frame source: it turns input and
 * real time into player steps and paints the bar. The player only runs forward, so a seek back
 * ends the pass and the next one begins at the wanted frame with the pause state and speed carried
 * over.
 */
#include "app/replay_viewer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "app/custom_mission_setup.h"
#include "app/display_check.h"
#include "app/replay_host.h"
#include "app/replay_setup.h"
#include "app/temporary_data_dir.h"
#include "engine/automation/replay_codec.h"
#include "engine/automation/replay_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text_anchor.h"
#include "hosts/desktop/desktop_session.h"
#include "hosts/desktop/frame_source.h"
#include "hosts/desktop/overlay_registry.h"

using engine::automation::Replay;
using engine::ui::Rect;
using engine::ui::TextAnchor;
using hosts::desktop::InputEvent;

namespace {

constexpr std::array<float, 5> kSpeeds = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
// An index into kSpeeds, not a speed: entry 2 is 1x. It has to move with the entries if the list
// changes.
constexpr std::size_t kNormalSpeed = 2;
constexpr float kBarHeight = 56.0f;
constexpr double kSeekStepSeconds = 5.0;
// A drawn frame runs at most this many of the replay's frames, so a slow machine at 4x still draws.
constexpr int kMostStepsPerDrawnFrame = 240;

// Cuts fractions off and does not split out hours: 125.9 gives 2:05 and 3600 gives 60:00.
std::string clockText(double seconds) {
    const int whole = static_cast<int>(seconds);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

/// The viewer's bar and keys, running the replay's frames at the chosen speed.
class ViewerControls : public hosts::desktop::FrameSource {
public:
    // player and startOf are held by reference and must outlive the controls. startOf needs one
    // entry more than the replay has frames: entry i is when frame i begins, and the last is the
    // length of the run.
    ViewerControls(engine::automation::ReplayPlayer& player, const std::vector<double>& startOf, bool paused,
                   std::size_t speed)
        : m_player(player), m_startOf(startOf), m_paused(paused), m_speed(speed) {}

    bool paused() const { return m_paused; }
    std::size_t speed() const { return m_speed; }
    /// The frame to go back to: the run must start again and run up to it.
    std::optional<std::size_t> restartAt() const { return m_restartAt; }

    // Input is handled first, even while paused, so keys and clicks still work then and a change
    // of speed counts for this drawn frame.
    void advance(engine::Engine&, const std::vector<InputEvent>& events, double realSeconds) override {
        for (const InputEvent& event : events) {
            handle(event);
        }
        if (m_paused || m_restartAt) {
            return;
        }
        // Replay time is saved up and spent in whole frames. With frames of 0.02 s, a drawn frame
        // of 0.05 s at 1x runs two of them and keeps 0.01 s; at 0.25x a drawn frame of 0.02 s adds
        // only 0.005 s, so several pass before one runs.
        m_budget += realSeconds * kSpeeds[m_speed];
        for (int i = 0; i < kMostStepsPerDrawnFrame && !m_player.finished(); ++i) {
            // The entry after the current frame exists only while frames are left, which is why
            // the loop tests finished() before each read.
            const double step = m_startOf[m_player.frame() + 1] - m_startOf[m_player.frame()];
            if (m_budget < step) {
                break;
            }
            m_budget -= step;
            m_player.step();
        }
        if (m_player.finished()) {
            m_paused = true;
        }
        // Time the machine could not keep up with is dropped, not owed.
        m_budget = std::min(m_budget, 0.25);
    }

    void draw(hosts::desktop::OverlayContext& context) const {
        hosts::desktop::ScreenPainter& painter = context.painter;
        const glm::vec2 size(context.frame.size);
        const Layout layout = layoutFor(size);
        const engine::Color text{0.95f, 0.96f, 0.98f, 1.0f};
        const engine::Color button{0.22f, 0.25f, 0.32f, 1.0f};
        painter.rect({{0.0f, 0.0f}, {size.x, kBarHeight}}, {0.05f, 0.06f, 0.09f, 0.88f});
        const float unit = kBarHeight * 0.34f;
        // At the end the button starts the run again, as togglePause does then, so "Again" comes
        // before the pause state.
        const char* playLabel = m_player.finished() ? "Again" : (m_paused ? "Play" : "Pause");
        for (const auto& [area, label] :
             {std::pair{layout.play, playLabel}, std::pair{layout.slower, "Slower"},
              std::pair{layout.faster, "Faster"}}) {
            painter.rect(area, button);
            painter.text(label, area, unit, text, TextAnchor::MiddleCenter, true);
        }
        painter.text(fmt::format("{}x", kSpeeds[m_speed]), layout.speed, unit, text, TextAnchor::MiddleCenter,
                     true);
        painter.rect(layout.track, {0.3f, 0.32f, 0.38f, 1.0f});
        const double total = m_startOf.back();
        const double now = m_startOf[m_player.frame()];
        // A replay without frames has a total of 0; the bar then stays empty instead of dividing
        // by zero.
        const float done = total > 0.0 ? static_cast<float>(now / total) : 0.0f;
        painter.rect({layout.track.min, {layout.track.size.x * done, layout.track.size.y}},
                     {0.95f, 0.62f, 0.2f, 1.0f});
        const glm::vec2 knob{layout.track.min.x + layout.track.size.x * done - 4.0f,
                             layout.track.min.y - 6.0f};
        painter.rect({knob, {8.0f, layout.track.size.y + 12.0f}}, text);
        painter.text(fmt::format("{} / {}", clockText(now), clockText(total)), layout.time, unit, text,
                     TextAnchor::MiddleRight);
    }

private:
    struct Layout {
        Rect play, slower, speed, faster, track, time;
    };

    // Used for both painting and clicks, so a button is hit where it is seen as long as both pass
    // the same size. A width of 1280 puts the track from 410 to 1070 and the time text from 1090
    // to 1270.
    static Layout layoutFor(glm::vec2 size) {
        const float y = 8.0f;
        const float h = kBarHeight - 16.0f;
        Layout layout;
        layout.play = {{10.0f, y}, {100.0f, h}};
        layout.slower = {{120.0f, y}, {100.0f, h}};
        layout.speed = {{225.0f, y}, {60.0f, h}};
        layout.faster = {{290.0f, y}, {100.0f, h}};
        layout.time = {{size.x - 190.0f, y}, {180.0f, h}};
        const float trackLeft = 410.0f;
        // The minimum of 40 takes over below a width of 660. It keeps the track's width above
        // zero, and handle() divides by that width.
        layout.track = {{trackLeft, kBarHeight * 0.5f - 4.0f},
                        {std::max(40.0f, size.x - 210.0f - trackLeft), 8.0f}};
        return layout;
    }

    static bool inside(const Rect& area, glm::vec2 point) {
        return point.x >= area.min.x && point.y >= area.min.y && point.x <= area.max().x &&
               point.y <= area.max().y;
    }

    void handle(const InputEvent& event) {
        if (event.kind == InputEvent::Kind::KeyDown) {
            // Repeats are ignored for Space, or holding it would flip the pause on and off. The
            // arrow keys accept them, so holding one goes on seeking or changing speed.
            if (event.key == "Space" && !event.repeat) {
                togglePause();
            } else if (event.key == "Right" || event.key == "Left") {
                const double at = m_startOf[m_player.frame()];
                seekTo(at + (event.key == "Right" ? kSeekStepSeconds : -kSeekStepSeconds));
            } else if (event.key == "Up" && m_speed + 1 < kSpeeds.size()) {
                ++m_speed;
            } else if (event.key == "Down" && m_speed > 0) {
                --m_speed;
            }
            return;
        }
        // Any button but the right one works the bar.
        if (event.kind != InputEvent::Kind::PointerDown ||
            event.button == hosts::desktop::MouseButton::Right) {
            return;
        }
        const Layout layout = layoutFor(m_size);
        const glm::vec2 at = event.position;
        if (inside(layout.play, at)) {
            togglePause();
        } else if (inside(layout.slower, at) && m_speed > 0) {
            --m_speed;
        } else if (inside(layout.faster, at) && m_speed + 1 < kSpeeds.size()) {
            // The whole height of the bar takes clicks for the track, with 8 pixels to spare at
            // each end, because the track itself is thin. The clamp turns those spare pixels into
            // the very start or end. At a width of 1280, a click at x = 740 gives 330 / 660, the
            // middle of the run.
            ++m_speed;
        } else if (at.y <= kBarHeight && at.x >= layout.track.min.x - 8.0f &&
                   at.x <= layout.track.max().x + 8.0f) {
            const float fraction = std::clamp((at.x - layout.track.min.x) / layout.track.size.x, 0.0f, 1.0f);
            seekTo(fraction * m_startOf.back());
        }
    }

    void togglePause() {
        // There is nothing left to resume at the end, so the same key or button asks for a new
        // pass from frame 0.
        if (m_player.finished()) {
            m_restartAt = 0;
            return;
        }
        m_paused = !m_paused;
    }

    // Goes to the first frame that begins at or after the given time: with starts 0, 0.5, 1 and
    // 1.5, a seek to 0.6 lands on frame 2. Times below 0 become 0, and times past the end give the
    // frame count, which is the finished state.
    void seekTo(double seconds) {
        const auto it = std::lower_bound(m_startOf.begin(), m_startOf.end(), std::max(0.0, seconds));
        const std::size_t frame =
            std::min(static_cast<std::size_t>(it - m_startOf.begin()), m_player.frameCount());
        // The player cannot undo frames, so going back is only noted here and carried out by
        // runReplayViewer. Left at frame 0 gives frame 0 again and so does not restart.
        if (frame < m_player.frame()) {
            m_restartAt = frame;
            return;
        }
        // Forward, the frames in between run at once, before the next picture is drawn. The
        // saved-up time is cleared so it is not played on top of the jump.
        m_player.runTo(frame);
        m_budget = 0.0;
    }

public:
    // Clicks are placed with this size, so it has to match the frame size that draw() gets.
    void setSize(glm::vec2 size) { m_size = size; }

private:
    engine::automation::ReplayPlayer& m_player;
    const std::vector<double>& m_startOf;
    bool m_paused;
    std::size_t m_speed;
    // Replay seconds granted by real time but not yet spent on frames.
    double m_budget = 0.0;
    glm::vec2 m_size{1280.0f, 720.0f};
    // Once set, advance() runs no more frames and the loop in runReplayViewer leaves this pass.
    std::optional<std::size_t> m_restartAt;
};

}  // namespace

// Returns 0 when the viewer is closed or the picture is written, 2 when the replay cannot be
// played, and 1 when the display, the session or the picture file fails.
int runReplayViewer(const CommonOptions& options, const std::string& file, const ViewerOptions& viewer) {
    const std::vector<std::filesystem::path> missionFolders = customMissionFolders(options, options.paths());
    Replay replay;
    if (std::string refusal = readPlayableReplay(file, options.paths(), missionFolders, replay);
        !refusal.empty()) {
        fmt::print(stderr, "stillshot replay: {} cannot be replayed: {}\n", file, refusal);
        return 2;
    }
    // A missing display does not stop a screenshot here, as its window is hidden.
    if (std::string problem; !displayAvailable(problem) && viewer.screenshot.empty()) {
        fmt::print(stderr, "stillshot replay: {}. Use --headless to replay without a window.\n", problem);
        return 1;
    }
    // Running sums of the steps: 0.5 and 0.25 give 0, 0.5 and 0.75. The binary searches on this
    // table need it never to decrease.
    std::vector<double> startOf(replay.steps.size() + 1, 0.0);
    for (std::size_t i = 0; i < replay.steps.size(); ++i) {
        startOf[i + 1] = startOf[i] + replay.steps[i];
    }
    const auto firstFrame = std::lower_bound(startOf.begin(), startOf.end(), viewer.startSeconds);
    // A start time past the end finds no entry and is cut to the number of steps, so playback
    // begins at the finished state.
    std::size_t startAt =
        std::min(static_cast<std::size_t>(firstFrame - startOf.begin()), replay.steps.size());
    bool paused = !viewer.screenshot.empty();
    std::size_t speed = kNormalSpeed;
    // Going back starts the run again and runs it, undrawn, up to the frame: a run repeats only from its
    // start. Each pass has its own window, folder and engine.
    for (;;) {
        TemporaryDataDir data("stillshot-replay");
        engine::io::Paths paths(options.assetDir, data.path());
        std::string error;
        if (data.path().empty() || !paths.ensureDataDir() ||
            !restoreReplayStart(replay, data.path(), error)) {
            fmt::print(stderr, "stillshot replay: {} cannot be replayed: {}\n", file,
                       error.empty() ? "there is no data folder to play it in" : error);
            return 2;
        }
        hosts::desktop::SessionOptions session(paths);
        session.seed = replay.seed;
        session.window.size = replay.screen;
        session.window.hidden = !viewer.screenshot.empty();
        session.readablePixels = !viewer.screenshot.empty();
        session.sound = false;
        session.settings = false;
        // Services have to be on just when the recording host had them, the same rule
        // runHeadlessReplay follows.
        session.services = replay.host == ReplayHost::kDesktop;
        std::unique_ptr<hosts::desktop::DesktopSession> desktop =
            hosts::desktop::DesktopSession::open(session, error);
        if (desktop == nullptr) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
        engine::Engine& engine = desktop->engine();
        installCustomMissions(engine, paths, missionFolders);
        // The missions are installed before this, because a desktop host starts the game inside
        // open(). It gets the window's own overlay here.
        std::unique_ptr<ReplayHost> host =
            ReplayHost::open(engine, replay, paths, &desktop->host().frames().services(), error);
        if (host == nullptr) {
            fmt::print(stderr, "stillshot replay: {} cannot be replayed: {}\n", file, error);
            return 2;
        }
        engine::automation::ReplayPlayer player(engine, replay);
        // Runs before the controls become the frame source, so the frames up to the start are not
        // drawn.
        player.runTo(startAt);
        ViewerControls controls(player, startOf, paused, speed);
        controls.setSize(glm::vec2(replay.screen));
        // The session now refers to controls here and in the overlay below, so no frame may run
        // once controls is gone.
        desktop->host().setFrameSource(&controls);
        desktop->host().frames().overlays().add(
            "replay viewer", hosts::desktop::OverlayLayer::OverInterface,
            [&controls](hosts::desktop::OverlayContext& context) { controls.draw(context); });
        if (!viewer.screenshot.empty()) {
            // The controls start paused for a screenshot, so these frames draw the bar and the
            // scene without moving the replay on.
            desktop->host().runFrames(3);
            if (!desktop->host().screenshot().writePng(viewer.screenshot)) {
                fmt::print(stderr, "Cannot write {}\n", viewer.screenshot);
                return 1;
            }
            return 0;
        }
        // All the work happens inside runFrame, which calls the controls. The loop ends when it
        // returns false or when a restart is asked for.
        while (desktop->host().runFrame() && !controls.restartAt()) {
        }
        if (!controls.restartAt()) {
            return 0;
        }
        // These three are copied out before the pass's objects are destroyed at the end of the
        // loop body.
        startAt = *controls.restartAt();
        // Reaching the end pauses the controls by itself. That pause is not carried over, so
        // "Again" or a seek back from the end plays on at once.
        paused = controls.paused() && !player.finished();
        speed = controls.speed();
    }
}
