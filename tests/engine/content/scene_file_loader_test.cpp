/*
 * Checks how scene files become objects, with references resolved by path and templates copied and
 * edited, and how faults in a file are reported. SceneFileLoader fills a Scene and returns a list
 * of problems, empty on success. FileSceneSource turns such a list into one error and log lines,
 * and Engine::loadScene replaces the current scene only when the load succeeds. The test
 * components count their wake-ups in one shared counter, so tests that look at it reset it before
 * loading.
 */
#include "engine/content/scene_file_loader.h"

#include <gtest/gtest.h>

#include "engine/content/content_setup.h"
#include "engine/content/file_scene_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "tests/engine/content/test_components.h"

using content_test::Button;
using content_test::Spinner;
using engine::Engine;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Scene;
using engine::content::FileSceneSource;
using engine::content::SceneFileLoader;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(STILLSHOT_TEST_DATA) / "fixtures" / "assets";
const std::filesystem::path kBroken = std::filesystem::path(STILLSHOT_TEST_DATA) / "fixtures" / "broken";

}  // namespace

TEST(SceneFileLoader, builds_objects_with_references_resolved_and_defaults_kept) {
    content_test::testRegistry();
    Engine engine;
    ASSERT_TRUE(engine::content::installContent(engine, kAssets));
    content_test::awakeCount() = 0;
    ASSERT_TRUE(engine.loadScene("Menu"));
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    // Menu comes first in the fixture's build.json, hence index 0.
    EXPECT_EQ(engine.activeScene().buildIndex(), 0);

    GameObject* canvas = engine.find("Canvas");
    GameObject* play = engine.find("Canvas/Play");
    GameObject* camera = engine.find("Camera");
    // Stops the test before the pointers are used if one of the paths finds nothing.
    ASSERT_TRUE(canvas && play && camera);
    EXPECT_EQ(canvas->tag(), "MainCanvas");
    EXPECT_EQ(canvas->layer(), engine::Layers::nameToLayer("UI"));
    EXPECT_EQ(canvas->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(canvas->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(canvas->transform().localScale(), glm::vec3(2, 2, 2));

    auto* spinner = canvas->getComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 45.0f);
    EXPECT_EQ(spinner->mood, content_test::Mood::Alarmed);
    EXPECT_EQ(spinner->tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(spinner->axis, glm::vec3(0, 1, 0));  // left out: the default stays
    EXPECT_EQ(spinner->button.get(), play->getComponent<Button>());
    EXPECT_EQ(spinner->pivot.get(), &play->transform());
    EXPECT_EQ(spinner->spawn.path, "Marker");
    // Checked first because the next lines index the list. The third stop is examined further
    // down, once Dot has been found.
    ASSERT_EQ(spinner->stops.size(), 3u);
    EXPECT_EQ(spinner->stops[0].get(), canvas);
    EXPECT_EQ(spinner->stops[1].get(), camera);

    Button* playButton = play->getComponent<Button>();
    EXPECT_FALSE(playButton->interactable);
    EXPECT_EQ(playButton->label, "Play");
    EXPECT_EQ(playButton->target.get(), camera);

    // A template placed in the scene: its own references point inside the placed copy.
    GameObject* marker = engine.find("Canvas/Marker1");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().localPosition(), glm::vec3(5, 0, 0));
    GameObject* dot = engine.find("Canvas/Marker1/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(marker->getComponent<Spinner>()->pivot.get(), &dot->transform());
    EXPECT_EQ(dot->getComponent<Button>()->label, "dot");
    // A scene's reference may reach inside a placed template, so the copy must exist before the
    // scene's references are resolved.
    EXPECT_EQ(spinner->stops[2].get(), dot);

    // Goes through the canvas transform, which finds a child even when it is inactive, as Hidden
    // is.
    GameObject* hidden =
        canvas->transform().find("Hidden") ? &canvas->transform().find("Hidden")->gameObject() : nullptr;
    ASSERT_NE(hidden, nullptr);
    // Being inactive is a state of the object and being disabled is a state of its Button; the
    // file sets both here.
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->getComponent<Button>()->enabled());
    // Canvas's Spinner, Play's and Camera's Buttons, Marker1's Spinner and Dot's Button woke; Hidden did not.
    EXPECT_EQ(content_test::awakeCount(), 5);
}

TEST(SceneFileLoader, edits_change_the_components_of_one_placed_template_copy_only) {
    content_test::testRegistry();
    // No Engine is involved: the loader fills a bare Scene, which is enough to check what the file
    // sets.
    Scene scene("Edited", -1);
    ASSERT_EQ(SceneFileLoader(kAssets).buildScene("Edited", scene), std::vector<std::string>{});
    GameObject* edited = scene.find("Marker2");
    GameObject* untouched = scene.find("Marker3");
    ASSERT_TRUE(edited && untouched);

    auto* spinner = edited->getComponent<Spinner>();
    EXPECT_EQ(spinner->speed, 12.5f);
    // The template's own references still point inside this copy.
    EXPECT_EQ(spinner->pivot.get(), edited->transform().find("Dot"));
    Button* dot = edited->transform().find("Dot")->gameObject().getComponent<Button>();
    EXPECT_EQ(dot->label, "edited");
    EXPECT_FALSE(dot->enabled());
    // An edit may point a field at an object outside the copy, here the scene's Camera.
    EXPECT_EQ(dot->target.get(), scene.find("Camera"));

    // Compared with a new Spinner, so the test follows the default if it changes. It would fail if
    // the edits went into the shared template and not into the one copy.
    EXPECT_EQ(untouched->getComponent<Spinner>()->speed, Spinner().speed);
    Button* otherDot = untouched->transform().find("Dot")->gameObject().getComponent<Button>();
    EXPECT_EQ(otherDot->label, "dot");
    EXPECT_TRUE(otherDot->enabled());
}

TEST(SceneFileLoader, reports_each_broken_file_with_file_path_component_field_and_values) {
    content_test::testRegistry();
    struct Case {
        const char* scene;
        // The whole list in order, since the check below compares vectors: a missing, extra or
        // reordered problem fails the case.
        std::vector<std::string> problems;
    };
    // A fault inside a template is reported under the template's file and not the scene's, as in
    // TemplateCycle, BrokenTemplate and DeepTemplate. One faulty entry does not end the reading:
    // BadEdits yields six problems from a single file, while a file that cannot be parsed gives
    // just one. Positions such as edits[0] count from 0.
    const std::vector<Case> cases = {
        {"BadBool", {R"(BadBool.scene.json: /Canvas/Play: Button.interactable: expected bool, found "yes")"}},
        {"UnknownType", {"UnknownType.scene.json: /Canvas: unknown component type 'Buton'"}},
        {"UnknownField", {"UnknownField.scene.json: /Canvas: Button has no field 'interactible'"}},
        {"Dangling", {"Dangling.scene.json: /Canvas: Spinner.button: no object at /Canvas/Nope"}},
        {"WrongComponent", {"WrongComponent.scene.json: /Canvas: Spinner.button: Spinner is not a Button"}},
        {"BadList", {"BadList.scene.json: /Canvas: Spinner.stops[1]: no object at /Gone"}},
        {"BadEnum",
         {R"(BadEnum.scene.json: /Canvas: Spinner.mood: expected Mood (Calm, Alarmed), found "Happy")"}},
        {"NotJson",
         {"NotJson.scene.json: parse error at line 2, column 1: syntax error while parsing value - "
          "unexpected end of "
          "input; expected '[', '{', or a literal"}},
        {"BadLayer", {R"(BadLayer.scene.json: /Canvas: layer: expected layer name, found "Nope")"}},
        {"UnknownKey", {"UnknownKey.scene.json: /Canvas: unknown key 'childs'"}},
        {"BadName",
         {R"(BadName.scene.json: objects[0]: name: expected object name without '/', found "a/b")"}},
        {"NoName", {"NoName.scene.json: objects[0]: name: expected object name, found null"}},
        {"WrongTopLevel", {R"(WrongTopLevel.scene.json: expected object with "objects", found [])"}},
        {"BadTransform",
         {"BadTransform.scene.json: /Canvas: transform.position: expected vec3 [x, y, z], found [1,2]",
          "BadTransform.scene.json: /Canvas: transform: unknown key 'spin'"}},
        {"MissingTemplate",
         {R"(MissingTemplate.scene.json: /Canvas: children[0]: template: no template named "Zomby")"}},
        {"TemplateCycle",
         {R"(templates/Loop.json: /Loop: children[0]: template: "Loop" includes itself (Loop -> Loop))"}},
        {"BrokenTemplate", {"templates/BadMarker.json: /BadMarker: Button.label: expected text, found 5"}},
        {"BadEnabled",
         {"BadEnabled.scene.json: /Canvas: Button.enabled: expected bool, found 1",
          "BadEnabled.scene.json: /Canvas: Button: unknown key 'field'"}},
        {"BadEdits",
         {"BadEdits.scene.json: /NotPlaced: edits: only a placed template has components to edit",
          "BadEdits.scene.json: /Copy: edits[0]: path: the copy has no object at 'Nope'",
          "BadEdits.scene.json: /Copy: edits[1]: Copy has no Spinner to edit",
          "BadEdits.scene.json: /Copy: edits[2]: Dot has no Button to edit",
          "BadEdits.scene.json: /Copy: edits[3]: Button has no field 'lable'",
          "BadEdits.scene.json: /Copy: edits[4]: unknown key 'colour'"}},
        {"Absent", {"Absent.scene.json: file not found"}},
        {"Deep", {"Deep.scene.json: objects and lists nest deeper than 128 levels"}},
        {"DeepTemplate", {"templates/DeepValue.json: objects and lists nest deeper than 128 levels"}},
        {"NotUtf8",
         {"NotUtf8.scene.json: parse error at line 1, column 28: syntax error while parsing value - invalid "
          "string: ill-formed UTF-8 byte"}},
        {"Utf16",
         {"Utf16.scene.json: parse error at line 1, column 1: syntax error while parsing value - invalid "
          "literal"}},
        {"ControlCharacter",
         {"ControlCharacter.scene.json: parse error at line 1, column 25: syntax error while parsing value - "
          "invalid string: control character U+0001 (SOH) must be escaped to \\u0001; last read: "
          "'\"a<U+0001>'"}},
        {"HugeNumber", {"HugeNumber.scene.json: number overflow parsing '1e999'"}},
    };
    // One loader serves all the cases, so a failure that left something behind in it would show in
    // the cases after it.
    SceneFileLoader loader(kBroken);
    for (const Case& c : cases) {
        // A fresh scene each time, so objects from one case cannot be found by the paths of the
        // next.
        Scene scene(c.scene, -1);
        EXPECT_EQ(loader.buildScene(c.scene, scene), c.problems) << c.scene;
    }
}

TEST(SceneFileLoader, a_scene_that_fails_to_load_leaves_the_current_scene_and_wakes_nothing) {
    content_test::testRegistry();
    Engine engine;
    engine::content::installContent(engine, kBroken);
    // Stands in the current scene before the failed loads, and must still be there after them.
    engine.createObject("Keeper");
    content_test::awakeCount() = 0;
    LogCapture log;

    EXPECT_FALSE(engine.loadScene("BadBool"));
    EXPECT_TRUE(log.has(LogLevel::Error,
                        R"(Scene 'BadBool' failed to load: BadBool.scene.json: /Canvas/Play: )"
                        R"(Button.interactable: expected bool, found "yes")"));
    // Listed in build.json without a file: the load fails and says why.
    EXPECT_FALSE(engine.loadScene("Absent"));
    EXPECT_TRUE(log.has(LogLevel::Error, "Scene 'Absent' failed to load: Absent.scene.json: file not found"));
    // Loading by build index has to report failure just as loading by name does.
    EXPECT_FALSE(engine.loadScene(1));

    EXPECT_NE(engine.find("Keeper"), nullptr);
    EXPECT_EQ(engine.find("Canvas"), nullptr);
    // The problem in BadBool lies on a child of Canvas, yet Canvas did not appear and nothing
    // woke. Waking and the change of scene therefore have to wait until the whole file has been
    // read without a problem.
    EXPECT_EQ(content_test::awakeCount(), 0);
}

TEST(SceneFileLoader, several_problems_are_all_logged_and_the_error_counts_the_rest) {
    content_test::testRegistry();
    LogCapture log;
    FileSceneSource source(kBroken);
    Scene scene("BadTransform", -1);
    std::string error;
    EXPECT_FALSE(source.build("BadTransform", scene, error));
    // The first problem becomes the error and the rest are given as a number: 2 problems make
    // "(and 1 more)". The second one is then looked for in the log.
    EXPECT_EQ(error,
              "BadTransform.scene.json: /Canvas: transform.position: expected vec3 [x, y, z], found [1,2] "
              "(and 1 more)");
    EXPECT_TRUE(log.has(LogLevel::Error, "BadTransform.scene.json: /Canvas: transform: unknown key 'spin'"));
}

TEST(SceneFileLoader, refuses_scene_names_that_could_leave_the_scenes_folder) {
    content_test::testRegistry();
    Engine engine;
    engine::content::installContent(engine, kAssets);
    engine.createObject("Keeper");
    // The rule is about characters, so slashes, a backslash, dots and a line break are refused
    // wherever they stand, and so is an empty name. "Other.scene" fails on its dot even though
    // Other is a scene that loads.
    const std::vector<std::string> refused = {"../Secret",
                                              "../assets/scenes/Other",
                                              "/etc/passwd",
                                              "Sub/Other",
                                              "Other\\x",
                                              "Other.scene",
                                              "",
                                              "..",
                                              "Other\n"};
    for (const std::string& name : refused) {
        // A capture for each name, so a message from an earlier name cannot pass for this one.
        LogCapture log;
        EXPECT_FALSE(engine.loadScene(name)) << name;
        EXPECT_TRUE(
            log.has(LogLevel::Error, "Scene name '" + name +
                                         "' refused: a scene name has only letters, digits, '-', '_' and "
                                         "spaces"))
            << name;
    }
    EXPECT_NE(engine.find("Keeper"), nullptr);
    // Elsewhere belongs to the scene Other, as the last check of this test shows, so its absence
    // here means that none of the refused spellings loaded that scene.
    EXPECT_EQ(engine.find("Elsewhere"), nullptr);

    // The loader applies the rule itself as well, so a direct call without an Engine is refused
    // with the same text and adds no objects.
    SceneFileLoader loader(kAssets);
    Scene scene("x", -1);
    EXPECT_EQ(
        loader.buildScene("../Secret", scene),
        std::vector<std::string>{
            "Scene name '../Secret' refused: a scene name has only letters, digits, '-', '_' and spaces"});
    EXPECT_TRUE(scene.rootObjects().empty());
    // A plain name with a space or a dash is fine.
    EXPECT_TRUE(engine.loadScene("Other"));
    EXPECT_NE(engine.find("Elsewhere"), nullptr);
}
