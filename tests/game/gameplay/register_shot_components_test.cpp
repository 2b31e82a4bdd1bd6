/*
 * Checks that shot components answer to their registered names and that the shipped shot templates
 * validate. The first test fires a real bullet and adds a spotter, then sets, reads and calls by
 * name. The second runs the content check over the whole asset folder and keeps just the lines
 * about four templates.
 */
#include "game/gameplay/register_shot_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/singletons.h"
#include "engine/content/content_setup.h"
#include "game/gameplay/spotter_effect.h"
#include "tests/game/gameplay/shot_world.h"

namespace game::testing {
namespace {

using engine::content::ComponentRegistry;

class ShotRegistry : public ShotWorld {};

TEST_F(ShotRegistry, fields_and_methods_work_by_name_on_a_bullet_and_the_spotter) {
    const ComponentRegistry& registry = ComponentRegistry::instance();
    AS_Bullet& bullet = fire(kEye, glm::vec3(0, 0, 1));
    // setField reports success with an empty string, so the comparison also shows the error text
    // when it fails.
    EXPECT_EQ(registry.setField(bullet, "HitCountMax", 4), "");
    EXPECT_EQ(bullet.HitCountMax, 4);
    EXPECT_EQ(registry.getField(bullet, "DestroyerTag").value, nlohmann::json({"Untagged", "ZombieHit"}));
    EXPECT_EQ(registry.getField(bullet, "thisBulletClip").value, "InGame Sounds/sfx_flying_bullet");
    EXPECT_EQ(registry.call(bullet, "ended", nlohmann::json::array()).value, false);

    auto& spotter = engine->createObject("Spotter").addComponent<SpotterEffect>();
    EXPECT_EQ(registry.setField(spotter, "upgradeActive", true), "");
    EXPECT_TRUE(spotter.upgradeActive());
    // Adding the component is enough for the lookup by name to find this spotter.
    EXPECT_EQ(engine::automation::Singletons::instance("SpotterEffect"), &spotter);
    EXPECT_EQ(registry.call(spotter, "markerCount", nlohmann::json::array()).value, 0);
}

TEST_F(ShotRegistry, the_shipped_bullet_impact_case_and_marker_templates_build) {
    std::vector<std::string> problems;
    for (const std::string& line : engine::content::validateContent(STILLSHOT_ASSETS)) {
        for (const char* name :
             {"Bullet.json", "BulletImpact.json", "SpentCase.json", "SpotterMarker.json"}) {
            // Problems in other content are passed over, so they do not fail this test.
            if (line.find(std::string("templates/") + name) != std::string::npos) {
                problems.push_back(line);
            }
        }
    }
    // GoogleTest evaluates the streamed part only on failure, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace game::testing
