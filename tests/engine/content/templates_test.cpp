/*
 * Makes copies of template fixtures at run time through Templates::instantiate and checks the
 * copies, or the logged reason when there is none. The static calls are given no folder, so
 * installContent has to come before them, and testRegistry() makes Button and Spinner known.
 */
#include "engine/content/templates.h"

#include <gtest/gtest.h>

#include "engine/content/content_setup.h"
#include "engine/core/log.h"
#include "tests/engine/content/test_components.h"

using content_test::Button;
using content_test::Spinner;
using engine::Engine;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::content::Templates;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(STILLSHOT_TEST_DATA) / "fixtures";

}  // namespace

// Two ways in, by name with a parent and by AssetRef without one, must give equally complete
// copies.
TEST(Templates, each_copy_is_woken_and_points_at_its_own_objects) {
    content_test::testRegistry();
    Engine engine;
    engine::content::installContent(engine, kFixtures / "assets");
    GameObject& holder = engine.createObject("Holder");
    content_test::awakeCount() = 0;

    GameObject* first = Templates::instantiate("Marker", &holder.transform());
    GameObject* second = Templates::instantiate(engine::content::AssetRef{"Marker"});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transform().parent(), &holder.transform());
    EXPECT_EQ(second->transform().parent(), nullptr);
    for (GameObject* copy : {first, second}) {
        GameObject& dot = copy->transform().child(0).gameObject();
        EXPECT_EQ(dot.name(), "Dot");
        // Both references must lead to this copy's own Dot. Had they been copied as they stand,
        // first and second would share the prototype's Dot.
        EXPECT_EQ(copy->getComponent<Spinner>()->pivot.get(), &dot.transform());
        EXPECT_EQ(copy->getComponent<Spinner>()->button.get(), dot.getComponent<Button>());
        EXPECT_EQ(dot.getComponent<Button>()->label, "dot");
        EXPECT_TRUE(copy->activeInHierarchy());
    }
    // Two components in each copy woke; the kept prototype never does.
    EXPECT_EQ(content_test::awakeCount(), 4);
    // Two, not three: the prototype behind the copies is not found among the engine's objects.
    EXPECT_EQ(engine.findObjectsOfType<Spinner>().size(), 2u);
}

// Three ways to fail: no file, a file with a fault, and a name that breaks the naming rule. Each
// gives null and an error that names the template and then the reason.
TEST(Templates, a_missing_or_broken_template_gives_nothing_and_says_why) {
    content_test::testRegistry();
    Engine engine;
    engine::content::installContent(engine, kFixtures / "broken");
    LogCapture log;
    EXPECT_EQ(Templates::instantiate("Zomby"), nullptr);
    EXPECT_TRUE(
        log.has(LogLevel::Error, "Template 'Zomby' not instantiated: templates/Zomby.json: file not found"));
    EXPECT_EQ(Templates::instantiate("BadMarker"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error,
                        "Template 'BadMarker' not instantiated: templates/BadMarker.json: "
                        "/BadMarker: Button.label: expected text, found 5"));
    EXPECT_EQ(Templates::instantiate("../scenes/BadBool"), nullptr);
    EXPECT_TRUE(
        log.has(LogLevel::Error,
                "Template '../scenes/BadBool' not instantiated: Template name '../scenes/BadBool' refused: "
                "a template name has only letters, digits, '-', '_' and spaces"));
    // BadMarker has a Button, so this also shows that no half-built template stays in the engine.
    EXPECT_EQ(engine.findObjectOfType<Button>(true), nullptr);
}
