/*
 * Runs short scripts through a ScriptRunner on a real engine and checks what comes out: the exit
 * code and the JSON lines. The fixture puts an engine, a scene source, a component registry and a
 * driver under the runner, whose callback collects each line in `out`. Tests pick lines out of it
 * by their event, read the summary from its end, and look at the Score component to see which
 * commands took effect. The codes met here are 0 for passed, 1 for a failure while running and 2
 * for a script that does not parse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "hosts/headless/script_runner.h"

using engine::GameObject;
using hosts::ScriptFailure;
using hosts::ScriptLine;
using hosts::ScriptRunner;
using nlohmann::json;

namespace {

// Gives the scripts a whole number, a text and a flag to work on. `done` follows `points` only in
// update(), so a script that sets points to 12 has to let a frame pass before it can see done ==
// true; update() never sets it back to false.
struct Score : engine::Component {
    int points = 0;
    std::string title = "Mission Passed";
    bool done = false;
    void add(int n) {
        points += n;
        engine::Log::info("score " + std::to_string(points));
    }
    void update() override {
        if (points >= 10) {
            done = true;
        }
    }
};

// Members are destroyed in reverse order: the runner before the driver it was given and the `out`
// its callback fills, the driver before the registry and engine passed to it. Keep that order when
// adding members.
struct Runner : testing::Test {
    engine::Engine engine;
    std::shared_ptr<engine::CodeSceneSource> source = std::make_shared<engine::CodeSceneSource>();
    engine::content::ComponentRegistry registry;
    std::unique_ptr<engine::automation::Driver> driver;
    std::vector<json> out;
    std::unique_ptr<ScriptRunner> runner;

    void SetUp() override {
        // The console switch is static and outlives the fixture, so TearDown turns it back on for
        // the tests that follow.
        engine::Log::setConsoleEnabled(false);
        registry.type<Score>("Score")
            .field("points", &Score::points)
            .field("title", &Score::title)
            .field("done", &Score::done)
            .method("add", &Score::add);
        // Score sits on the child, so scripts reach it as "Hud/Score Panel", in quotes because of
        // the space, while Hud itself has none.
        source->add("Menu", [](engine::Scene& scene) {
            GameObject& hud = scene.createObject("Hud");
            GameObject& score = scene.createObject("Score Panel");
            score.transform().setParent(&hud.transform());
            score.addComponent<Score>();
        });
        engine.addSceneSource(source);
        driver = std::make_unique<engine::automation::Driver>(engine, 0.1f, registry);
        runner = std::make_unique<ScriptRunner>(*driver, [this](const json& line) { out.push_back(line); });
    }
    void TearDown() override { engine::Log::setConsoleEnabled(true); }

    // The copies keep the order in which the lines were printed. `out` is not cleared between
    // runs, so a test that runs several scripts sees the lines of all of them and takes back() for
    // the latest.
    std::vector<json> linesOf(const std::string& event) const {
        std::vector<json> found;
        for (const json& line : out) {
            if (line["event"] == event) {
                found.push_back(line);
            }
        }
        return found;
    }
    // Valid only after a run, since `out` starts empty; the summary is the last line a run prints.
    const json& summary() const { return out.back(); }
    // Looks the object up afresh at each call and needs the Menu scene loaded, as the result is
    // dereferenced without a check.
    Score& score() { return *engine.find("Hud/Score Panel")->getComponent<Score>(); }
};

}  // namespace

// Adding 4 to 0 gives the 4 that the six comparison operators are tried on; 4 < 4.5 also sets a
// whole-number field against a fraction. `Score.title` names no object and still finds the
// component by its type.
TEST_F(Runner, passes_a_script_whose_expectations_all_hold_with_every_operator) {
    int code = runner->run(
        "load Menu\n"
        "call \"Hud/Score Panel\":Score.add(4)\n"
        "expect \"Hud/Score Panel\":Score.points == 4\n"
        "expect \"Hud/Score Panel\":Score.points != 5\n"
        "expect \"Hud/Score Panel\":Score.points < 4.5\n"
        "expect \"Hud/Score Panel\":Score.points <= 4\n"
        "expect \"Hud/Score Panel\":Score.points > 3\n"
        "expect \"Hud/Score Panel\":Score.points >= 4\n"
        "expect \"Hud/Score Panel\":Score.title contains \"Passed\"\n"
        "expect Score.title == \"Mission Passed\"\n"
        "expect scene == \"Menu\"\n"
        "set pref:music 0\n"
        "expect pref:music == 0\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(summary()["event"], "summary");
    EXPECT_EQ(summary()["result"], "passed");
    EXPECT_EQ(summary()["exitCode"], 0);
    // Six on points, two on title, one each on scene and pref:music; load, call and set do not
    // count.
    EXPECT_EQ(summary()["expects"], 10);
    EXPECT_EQ(summary()["failures"], json::array());
    EXPECT_TRUE(linesOf("failure").empty());
}

// Covers two kinds of failure: a comparison that is false, which has a value to report, and a
// target that cannot be resolved, since Score is on the child and not on Hud. Neither stops the
// script, unlike an `until` that times out.
TEST_F(Runner, reports_a_failed_expectation_with_its_line_expression_and_value_and_goes_on) {
    int code = runner->run(
        "load Menu\n"
        "\n"
        "expect \"Hud/Score Panel\":Score.points == 2   # nothing added yet\n"
        "call \"Hud/Score Panel\":Score.add(3)\n"
        "expect Hud:Score.points == 3\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(score().points, 3);  // the lines after the failed expectation ran
    std::vector<json> failures = linesOf("failure");
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0]["line"], 3);
    EXPECT_EQ(failures[0]["expression"], "\"Hud/Score Panel\":Score.points == 2");
    EXPECT_EQ(failures[0]["found"], 0);
    EXPECT_EQ(failures[0]["message"], "expected \"Hud/Score Panel\":Score.points == 2, found 0");
    EXPECT_EQ(failures[1]["line"], 5);
    EXPECT_EQ(failures[1]["message"], "/Hud has no Score");
    EXPECT_EQ(summary()["result"], "failed");
    EXPECT_EQ(summary()["exitCode"], 1);
    EXPECT_EQ(summary()["failures"].size(), 2u);
    EXPECT_EQ(summary()["failures"][0]["line"], 3);
}

// With 12 points the next update() sets done, so the first until can hold within its second. 12 >
// 20 cannot come true as nothing adds points, so the second until runs out after 0.5 seconds and
// ends the script.
TEST_F(Runner, waits_until_a_condition_holds_and_stops_the_script_when_it_times_out) {
    int code = runner->run(
        "load Menu\n"
        "set \"Hud/Score Panel\":Score.points 12\n"
        "until \"Hud/Score Panel\":Score.done == true timeout 1\n"
        "until Score.points > 20 timeout 0.5\n"
        "set \"Hud/Score Panel\":Score.points 0\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(score().points, 12);  // the line after the timeout did not run
    std::vector<json> failures = linesOf("failure");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]["line"], 4);
    EXPECT_EQ(failures[0]["message"], "Score.points > 20 did not hold within 0.5 seconds, found 12");
    EXPECT_EQ(failures[0]["found"], 12);
    // One load, one set and two untils: the command that failed is counted, the set after it is
    // not, while `lines` covers the whole script.
    EXPECT_EQ(summary()["commands"], 4);
    EXPECT_EQ(summary()["lines"], 5);
}

TEST_F(Runner, runs_nothing_of_a_malformed_script_and_names_each_bad_line) {
    // The script loads no scene itself, so one is loaded here for score() to look into.
    engine.loadScene("Menu");
    int code = runner->run(
        "call \"Hud/Score Panel\":Score.add(3)\n"
        "frames ten\n"
        "call \"Hud/Score Panel\":Score.points\n"
        "boot\n");
    EXPECT_EQ(code, 2);
    // The first line is well formed and would have made this 3; 0 shows that the whole script is
    // parsed before any of it runs.
    EXPECT_EQ(score().points, 0);
    std::vector<json> malformed = linesOf("malformed");
    ASSERT_EQ(malformed.size(), 3u);
    EXPECT_EQ(malformed[0]["line"], 2);
    EXPECT_EQ(malformed[0]["message"], "frames N: N: expected a whole number from 0 up, found 'ten'");
    EXPECT_EQ(malformed[1]["line"], 3);
    EXPECT_EQ(
        malformed[1]["message"],
        "call TARGET: TARGET must be a method call: Type.method(ARGS) or OBJECTPATH:Component.method(ARGS)");
    EXPECT_EQ(malformed[2]["message"], "unknown command 'boot'");
    EXPECT_EQ(summary()["result"], "malformed");
    EXPECT_EQ(summary()["exitCode"], 2);
}

TEST_F(Runner, prints_log_lines_scene_loads_and_dumps_as_json_lines) {
    int code = runner->run(
        "seed 5\n"
        "load Menu\n"
        "call \"Hud/Score Panel\":Score.add(2)\n"
        "frames 3\n"
        "dump \"/Hud/Score Panel\"\n");
    EXPECT_EQ(code, 0);
    std::vector<json> scenes = linesOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "Menu");
    EXPECT_EQ(scenes[0]["line"], 2);
    std::vector<json> logs = linesOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"], "score 2");
    EXPECT_EQ(logs[0]["level"], "info");
    EXPECT_EQ(logs[0]["line"], 3);
    std::vector<json> dumps = linesOf("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["line"], 5);
    EXPECT_EQ(dumps[0]["path"], "/Hud/Score Panel");
    EXPECT_EQ(dumps[0]["object"]["components"][0]["fields"]["points"], 2);
    EXPECT_EQ(summary()["frames"], engine::Time::frameCount());
}

TEST_F(Runner, reports_commands_that_cannot_do_their_work) {
    const std::pair<const char*, const char*> cases[] = {
        {"load Nowhere\n", "no scene named 'Nowhere'"},
        {"load Menu\ndump Nobody\n", "no object named 'Nobody'"},
        {"load Menu\nset \"Hud/Score Panel\":Score.points \"many\"\n",
         "Score.points: expected integer, found \"many\""},
    };
    // All cases share one runner and so one `out`, where the newest failure is the last.
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        EXPECT_EQ(runner->run(script), 1);
        EXPECT_EQ(linesOf("failure").back()["message"], message);
    }
    // At time scale 0 no game time passes, so a wait counted in game time could never end; the run
    // must fail instead of hanging. The scale is static and is put back before the message is
    // checked.
    engine::Time::setTimeScale(0.0f);
    EXPECT_EQ(runner->run("wait 0.5\n"), 1);
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(linesOf("failure").back()["message"],
              "game time stood still: 0 of 0.5 seconds passed (time scale 0)");
}

TEST_F(Runner, takes_commands_that_other_modules_add) {
    int booted = 0;
    // has(0) tells whether the optional `frames N` was given and count(0) is its number; without
    // it one frame runs. Throwing ScriptFailure is how a command fails: its text becomes the
    // failure message and the run returns 1.
    runner->addCommand("boot", "[frames N]", [&](ScriptRunner& r, const ScriptLine& line) {
        booted += 1;
        r.driver().runFrames(line.has(0) ? static_cast<int>(line.count(0)) : 1);
        if (booted > 1) {
            throw ScriptFailure("booted twice");
        }
    });
    long before = engine::Time::frameCount();
    EXPECT_EQ(runner->run("boot frames 4\n"), 0);
    // Exactly 4: the run adds no frames of its own around the command's.
    EXPECT_EQ(engine::Time::frameCount() - before, 4);
    // `booted` is kept across runs, so this second one brings it to 2 and throws.
    EXPECT_EQ(runner->run("boot\n"), 1);
    EXPECT_EQ(linesOf("failure").back()["message"], "booted twice");
    EXPECT_EQ(runner->parser().usage("boot"), "boot [frames N]");
}

TEST_F(Runner, works_widgets_with_the_touch_and_key_commands) {
    registry.type<engine::ui::Toggle>("Toggle").field("isOn", &engine::ui::Toggle::setIsOnWithoutNotify,
                                                      &engine::ui::Toggle::isOn);
    registry.type<engine::ui::Slider>("Slider").field("value", &engine::ui::Slider::setValueWithoutNotify,
                                                      &engine::ui::Slider::value);
    registry.type<engine::ui::Joystick>("Joystick").method("axis", &engine::ui::Joystick::axis);
    // The engine shares this source, so a scene added after addSceneSource can still be loaded.
    source->add("Controls", [](engine::Scene& scene) {
        engine::Screen::setSize(800, 600);
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::ui::Canvas>().setScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
        auto widget = [&](const char* name, glm::vec2 center, glm::vec2 size) -> GameObject& {
            GameObject& o = scene.createObject(name);
            o.transform().setParent(&canvas.transform(), false);
            auto& rect = engine::ui::RectTransform::require(o);
            rect.setAnchors({0, 0}, {0, 0});
            rect.setSizeDelta(size);
            rect.setAnchoredPosition(center);
            o.addComponent<engine::ui::Image>();
            return o;
        };
        // The rectangles stay clear of each other on the 800 by 600 screen, so a touch on one
        // cannot land on another: in height Music spans 480 to 520, Zoom 390 to 410 and Stick 50
        // to 250.
        widget("Music", {400, 500}, {100, 40}).addComponent<engine::ui::Toggle>();
        widget("Zoom", {400, 400}, {300, 20}).addComponent<engine::ui::Slider>();
        widget("Stick", {600, 150}, {200, 200}).addComponent<engine::ui::Joystick>();
    });
    // After `press` the drag leaves the touch down, so axis() still reads the deflection on the
    // next line, and 100 units, half of the stick's 200, give a full -1. The `release` then brings
    // it back to 0.
    int code = runner->run(
        "load Controls\n"
        "tap Music\n"
        "expect Music:Toggle.isOn == true\n"
        "slider Zoom 0.25\n"
        "expect Zoom:Slider.value == 0.25\n"
        "press Stick\n"
        "drag Stick 0 -100 0.2\n"
        "expect Stick:Joystick.axis() == [0, -1]\n"
        "release Stick\n"
        "expect Stick:Joystick.axis() == [0, 0]\n"
        "drag Stick 100 0 0.2\n"
        "key P\n"
        "release Stick\n");
    // All four expects hold; the 1 comes from the last release alone.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(summary()["expects"], 4);
    ASSERT_EQ(summary()["failures"].size(), 1u);
    // The drag without a press was a whole swipe: the stick was let go at its end.
    EXPECT_EQ(summary()["failures"][0]["line"], 13);
    EXPECT_EQ(summary()["failures"][0]["message"], "Stick is not pressed");
}
