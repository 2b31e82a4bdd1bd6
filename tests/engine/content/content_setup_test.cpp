/*
 * Checks how the scene order in build.json is read and how whole asset folders are validated.
 * Fixture folders supply one good and one broken set of content, and a temporary folder holds the
 * malformed build orders. readBuildOrder fails with a single error text, while validateContent
 * goes on past a problem and returns a list of lines.
 */
#include "engine/content/content_setup.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/content/test_components.h"
#include "tests/support/temp_folder.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(STILLSHOT_TEST_DATA) / "fixtures";

}  // namespace

TEST(ContentSetup, installs_the_build_order_of_build_json) {
    engine::Engine engine;
    EXPECT_TRUE(engine::content::installContent(engine, kFixtures / "assets"));
    EXPECT_EQ(engine.buildOrder(), (std::vector<std::string>{"Menu", "Later"}));

    // This half reads the game's own assets, so reordering its first two scenes breaks the test;
    // later scenes are free to change.
    std::vector<std::string> shipped;
    std::string error;
    ASSERT_TRUE(engine::content::readBuildOrder(STILLSHOT_ASSETS, shipped, error)) << error;
    ASSERT_GE(shipped.size(), 2u);
    EXPECT_EQ(shipped[0], "IntroScene");
    EXPECT_EQ(shipped[1], "MainMenu");
}

TEST(ContentSetup, refuses_a_build_order_that_is_malformed_or_names_an_unsafe_scene) {
    test_support::TempFolder folder;
    const std::filesystem::path dir = folder.path();
    std::filesystem::create_directories(dir / "scenes");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"scenes": ["IntroScene", "../x"]})",
         "build.json: scenes[1]: Scene name '../x' refused: a scene name has only letters, digits, '-', '_' "
         "and "
         "spaces"},
        {R"({"scenes": ["A", 4]})", "build.json: scenes[1]: expected scene name, found 4"},
        {R"({"scenes": ["A", "A"]})", "build.json: scenes[1]: scene 'A' is listed twice"},
        {R"(["A"])", R"(build.json: expected {"scenes": [names]}, found ["A"])"},
        {"{", "build.json: not valid JSON"},
    };
    for (const auto& [text, expected] : cases) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before readBuildOrder opens it.
        std::ofstream(dir / "scenes" / "build.json") << text;
        // Starts with an entry so that the check below shows a failed read empties the list.
        std::vector<std::string> names{"stale"};
        std::string error;
        EXPECT_FALSE(engine::content::readBuildOrder(dir, names, error)) << text;
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(names.empty());
    }
}

TEST(ContentSetup, validate_lists_every_problem_of_scenes_templates_and_build_order) {
    // validateContent is given no registry, so the test component types are set up before it runs.
    content_test::testRegistry();
    EXPECT_EQ(engine::content::validateContent(kFixtures / "assets"),
              std::vector<std::string>{"build.json: scene 'Later' has no file Later.scene.json"});

    std::vector<std::string> problems = engine::content::validateContent(kFixtures / "broken");
    auto has = [&](const std::string& line) {
        return std::find(problems.begin(), problems.end(), line) != problems.end();
    };
    EXPECT_TRUE(has("build.json: scene 'Absent' has no file Absent.scene.json"));
    EXPECT_TRUE(has(R"(BadBool.scene.json: /Canvas/Play: Button.interactable: expected bool, found "yes")"));
    EXPECT_TRUE(has("Dangling.scene.json: /Canvas: Spinner.button: no object at /Canvas/Nope"));
    EXPECT_TRUE(has("UnknownType.scene.json: /Canvas: unknown component type 'Buton'"));
    EXPECT_TRUE(
        has(R"(templates/Loop.json: /Loop: children[0]: template: "Loop" includes itself (Loop -> Loop))"));
    // BadMarker is met both as a template and through a scene that places it, yet its problem must
    // be listed once.
    EXPECT_EQ(std::count(problems.begin(), problems.end(),
                         "templates/BadMarker.json: /BadMarker: Button.label: expected text, found 5"),
              1);
    EXPECT_TRUE(has("Deep.scene.json: objects and lists nest deeper than 128 levels"));
    EXPECT_EQ(std::count(problems.begin(), problems.end(),
                         "templates/DeepValue.json: objects and lists nest deeper than 128 levels"),
              1);
    EXPECT_TRUE(has("HugeNumber.scene.json: number overflow parsing '1e999'"));
    // The exact total catches lines that the checks above do not name, so adding or removing a
    // broken fixture changes it.
    EXPECT_EQ(problems.size(), 33u);
}
