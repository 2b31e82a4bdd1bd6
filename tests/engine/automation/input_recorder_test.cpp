/*
 * Records a driven run, plays it back in a fresh engine and compares the two, then checks saving a
 * run to a file from a button. Stage builds the same small screen for both runs and logs effects
 * with their frame number, so equal logs mean the same effects in the same frames. A Driver
 * supplies the input while an InputRecorder runs as a system of the engine; its Replay then passes
 * through the codec to a ReplayPlayer.
 */
#include "engine/automation/input_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/driver.h"
#include "engine/automation/input_feed.h"
#include "engine/automation/key_input.h"
#include "engine/automation/replay_codec.h"
#include "engine/automation/replay_player.h"
#include "engine/automation/save_replay_button.h"
#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/temp_folder.h"

namespace engine::automation {
namespace {

// A screen of two buttons, a slider and a key watcher; it notes the frame of every click, slider value
// and key press, so two runs can be compared frame by frame.
class Board : public Component {
public:
    ENGINE_CLONEABLE(Board)
    std::vector<std::string>* log = nullptr;
    void update() override {
        if (KeyInput::getKeyDown("P")) {
            log->push_back("P at " + std::to_string(Time::frameCount()));
        }
    }
};

struct Stage {
    Engine engine;
    content::ComponentRegistry registry;
    std::vector<std::string> log;
    GameObject* canvas = nullptr;

    Stage() {
        Screen::setSize(800, 600);
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<ui::Canvas>().setScaleMode(ui::ScaleMode::ConstantPixelSize);
        // Board holds the address of log and the callbacks below hold this, so a Stage must stay
        // where it was built: a copied or moved one would leave them pointing at the old object.
        canvas->addComponent<Board>().log = &log;
        for (const auto& [name, x] : {std::pair{"Left", 200.0f}, std::pair{"Right", 600.0f}}) {
            GameObject& button = widget(name, {x, 100}, {100, 40});
            button.addComponent<ui::Button>().onClick.add([this, name = std::string(name)] {
                log.push_back(name + " at " + std::to_string(Time::frameCount()));
            });
        }
        widget("Zoom", {400, 400}, {300, 30})
            .addComponent<ui::Slider>()
            .onValueChanged.add([this](float value) {
                log.push_back("zoom " + std::to_string(value) + " at " + std::to_string(Time::frameCount()));
            });
    }
    GameObject& widget(const std::string& name, glm::vec2 center, glm::vec2 size) {
        GameObject& o = engine.createObject(name);
        o.transform().setParent(&canvas->transform(), false);
        auto& rect = ui::RectTransform::require(o);
        // Both anchors share one corner, so size and position are plain pixels from there and do
        // not shift when the screen is resized mid-run.
        rect.setAnchors({0, 0}, {0, 0});
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(center);
        o.addComponent<ui::Image>();
        return o;
    }
};

TEST(InputRecorder, a_recorded_run_replays_the_same_inputs_at_the_same_frames) {
    Replay recorded;
    std::vector<std::string> original;
    {
        Stage stage;
        // The engine takes ownership of the recorder, which ends with stage, so the replay and log
        // are copied out before the block closes.
        auto& recorder =
            static_cast<InputRecorder&>(stage.engine.addSystem(std::make_unique<InputRecorder>(Replay{})));
        Driver driver(stage.engine, 0.02f, stage.registry);
        driver.runFrames(3);
        driver.tap("/Canvas/Left");
        // The frame length changes part-way, so the replay has to carry that change for the clock
        // check at the end to hold.
        driver.setFrameSeconds(0.05f);
        driver.key("P");
        driver.setSlider("/Canvas/Zoom", 0.75f);
        Screen::setSize(1024, 600);
        driver.runFrames(2);
        driver.tap("/Canvas/Right");
        recorded = recorder.replay();
        original = stage.log;
    }
    // Left, P, zoom and Right. Without this count two empty logs would also compare equal.
    ASSERT_EQ(original.size(), 4u);
    const ReplayReadResult read = decodeReplay(encodeReplay(recorded));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->screen, glm::ivec2(800, 600));

    // Key state is static and outlives the first engine, so leftovers are cleared before the
    // replay.
    KeyInput::reset();
    // Its constructor sets the screen back to 800 x 600, so the width of 1024 found below comes
    // from the replayed resize.
    Stage again;
    ReplayPlayer player(again.engine, *read.replay);
    player.runTo(player.frameCount());
    EXPECT_EQ(again.log, original);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_DOUBLE_EQ(Time::realtimeAsDouble(), player.secondsAt(player.frameCount()));
}

TEST(InputRecorder, the_save_button_keeps_the_run_in_the_save_folder_named_by_scene_and_date) {
    test_support::TempFolder folder;
    // 2027-01-02 20:31:05 UTC, shown an hour ahead.
    WallClock::install(std::make_shared<ManualWallClock>(SystemTime(std::chrono::seconds(1798921865)),
                                                         std::chrono::minutes(60)));
    Stage stage;
    auto& recorder =
        static_cast<InputRecorder&>(stage.engine.addSystem(std::make_unique<InputRecorder>(Replay{})));
    recorder.setOutcomeSource([] { return std::vector<ReplayOutcome>{{"mission", {{"won", 1}}}}; });
    GameObject& saver = stage.widget("Save", {400, 250}, {120, 40});
    saver.addComponent<ui::Button>();
    GameObject& label = stage.engine.createObject("Label");
    label.transform().setParent(&saver.transform(), false);
    auto& text = label.addComponent<ui::Text>();
    saver.addComponent<SaveReplayButton>().label = &text;
    Driver driver(stage.engine, 0.02f, stage.registry);

    // No save folder has been set yet, so nothing is saved and the label says so.
    driver.tap("/Canvas/Save");
    EXPECT_EQ(text.text(), "NOT SAVED");

    recorder.setSaveFolder(folder.path() / "replays");
    driver.tap("/Canvas/Save");
    EXPECT_EQ(text.text(), "SAVED");
    // 20:31:05 UTC plus the 60-minute offset gives 21-31-05 in the name.
    const std::string name = stage.engine.activeScene().name() + " 2027-01-02 21-31-05.replay";
    EXPECT_EQ(recorder.lastSaved(), folder.path() / "replays" / name);
    const ReplayReadResult read = readReplayFile(recorder.lastSaved());
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->outcomes, (std::vector<ReplayOutcome>{{"mission", {{"won", 1}}}}));
    // The taps that saved are in the file: a replay presses the button too (and, unrecorded, saves nothing).
    EXPECT_GE(read.replay->events.size(), 4u);
    // The clock was installed by a static call and would otherwise stay in force for later tests.
    WallClock::install(nullptr);
}

}  // namespace
}  // namespace engine::automation
