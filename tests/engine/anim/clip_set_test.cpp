/*
 * Checks the animation clip sets that ship as assets and the code that hands them out. The library
 * tests look up sets by kind in a static folder that the fixture fills in and empties again, then
 * compare them with a list of clip names the game uses. Other tests feed JSON straight to the
 * parser, or attach a set to an Animation component and read the result directly or through the
 * component registry. Because the folder belongs to the library and not to an engine, it outlives
 * each test's Engine and has to be reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/clip_set.h"
#include "engine/anim/clip_set_library.h"
#include "engine/anim/register_anim_components.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using engine::LogLevel;
using engine::anim::ClipSet;
using engine::anim::ClipSetLibrary;
using engine::anim::WrapMode;

namespace {

// One model kind and the clips its set must contain. The kind is the exact key passed to
// ClipSetLibrary::get. The list is a minimum: extra clips in the set do not fail the test.
struct ShippedSet {
    const char* kind;
    std::vector<std::string> clips;
};

// Joins without a separator, so the suffixes carry their own leading space: "death" and " leg
// left" give "death leg left". The order of the suffixes is kept.
std::vector<std::string> withPrefix(const std::string& prefix, const std::vector<std::string>& suffixes) {
    std::vector<std::string> out;
    for (const auto& s : suffixes) {
        out.push_back(prefix + s);
    }
    return out;
}

// Every clip name the game's characters and rifle ask for, by model kind.
std::vector<ShippedSet> shippedSets() {
    std::vector<std::string> people = {"idle1",
                                       "idle2",
                                       "idle3",
                                       "idle4",
                                       "idle5",
                                       "walk",
                                       "run",
                                       "walk armed",
                                       "run armed",
                                       "idle armed1",
                                       "idle armed2",
                                       "idle armed3",
                                       "idle duck armed",
                                       "shoot",
                                       "shoot pose",
                                       "shoot top pose",
                                       "shoot bottom pose",
                                       "shoot duck pose",
                                       "shoot top duck pose",
                                       "shoot bottom duck pose",
                                       "search target",
                                       "search target top",
                                       "search target bottom",
                                       "search target duck",
                                       "search target duck top",
                                       "search target duck bottom",
                                       "scare",
                                       "rob",
                                       "having a hostage",
                                       "being a hostage",
                                       "hands up"};
    const std::vector<std::string> parts = {" chest front", " chest back", " head front", " head back",
                                            " head left",   " head right", " arm left",   " arm right",
                                            " leg left",    " leg right"};
    // The ten body parts are used twice, standing and ducking, which adds 20 names to the 31 above
    // and makes 51 for this kind.
    for (const auto& name : withPrefix("death", parts)) {
        people.push_back(name);
    }
    for (const auto& name : withPrefix("death duck", parts)) {
        people.push_back(name);
    }
    return {
        {"rifle", {"Idle", "Shoot", "Reload", "Bolt", "Zoom"}},
        {"criminal_citizen", people},
        {"zombie_walker",
         {"idle1", "idle2", "walk1", "walk2", "attack", "hit chest front", "hit arm left", "hit arm right",
          "hit leg left", "hit leg right", "death head back", "death head right", "death head left",
          "death head front"}},
        {"zombie_driver",
         {"idle1", "idle2", "walk1", "walk2", "death by car hit", "fall from car", "climb up the car",
          "climb up the car2", "climb up the car left side", "climb up the car left side2",
          "climb up the car right side", "climb up the car right side2", "hit car window", "hit car window2",
          "hit car left window", "hit car left window2", "hit car right window", "hit car right window2"}},
        {"enemy", {"Idle", "Run"}},
    };
}

// The folder is static state, so TearDown empties it to keep a later test from reading the assets
// by accident. The fallback test depends on an empty folder.
struct ClipSetLibraryTest : testing::Test {
    void SetUp() override { ClipSetLibrary::setFolder(std::string(STILLSHOT_ASSETS) + "/clipsets"); }
    void TearDown() override { ClipSetLibrary::setFolder({}); }
};

}  // namespace

TEST_F(ClipSetLibraryTest, every_clip_the_game_names_is_in_the_clip_set_of_its_model) {
    for (const ShippedSet& shipped : shippedSets()) {
        auto set = ClipSetLibrary::get(shipped.kind);
        // An ASSERT leaves the test here, which keeps the loop below from going through a null
        // set. The clip lookup is guarded in the same way before its length is read.
        ASSERT_NE(set, nullptr) << shipped.kind;
        for (const auto& name : shipped.clips) {
            auto clip = set->find(name);
            ASSERT_NE(clip, nullptr) << shipped.kind << " lacks \"" << name << "\"";
            EXPECT_GT(clip->length, 0.0f) << name;
        }
        // The parser accepts a set without a default clip, but a shipped set must have one that
        // resolves to a real clip.
        EXPECT_NE(set->find(set->defaultClip()), nullptr) << shipped.kind;
    }
    // Both pointers can be followed without a check, since the loop has already asserted that the
    // rifle set and its "Zoom" clip exist.
    EXPECT_EQ(ClipSetLibrary::get("rifle")->find("Zoom")->wrapMode, WrapMode::Once);
}

TEST_F(ClipSetLibraryTest, an_animation_player_takes_the_clips_of_its_kind_in_order) {
    engine::Engine engine;
    auto& anim = engine.createObject("zombie").addComponent<engine::anim::Animation>();
    anim.setClipSet("zombie_driver");
    // The first state and the default clip differ in this set, so the two checks together show
    // that the default is read from the set and is not simply its first clip.
    EXPECT_EQ(anim.states().front().name(), "idle1");
    EXPECT_EQ(anim.defaultClip(), "climb up the car");
    EXPECT_GT(anim.clip(anim.defaultClip())->length, 0.0f);

    // "idle2" is listed for both zombie kinds, which is what lets this choice survive the change
    // of set below.
    anim.setDefaultClip("idle2");
    anim.setClipSet("zombie_walker");  // a default the new set also has is kept
    EXPECT_EQ(anim.defaultClip(), "idle2");
    // Changing the set replaces the states instead of adding to them: the walker's "attack"
    // appears and the driver's "fall from car" is gone.
    EXPECT_NE(anim.state("attack"), nullptr);
    EXPECT_EQ(anim.state("fall from car"), nullptr);
}

TEST_F(ClipSetLibraryTest, missing_and_out_of_folder_kinds_are_refused_with_an_error) {
    engine::LogCapture log;
    // A kind becomes part of a file path, so one that climbs out of the folder is refused for its
    // form, with a different message from that of a well-formed kind that has no file.
    EXPECT_EQ(ClipSetLibrary::get("../StaticData"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "Clip set \"../StaticData\" is not a plain name"));
    EXPECT_EQ(ClipSetLibrary::get("dragon"), nullptr);
    // The rest of this message names a place that varies by machine, so just its fixed beginning
    // is matched.
    EXPECT_TRUE(log.contains("Clip set \"dragon\" not found in "));
}

// Works on strings alone and needs no folder, hence no fixture. Each case breaks one rule of the
// format, and the full error text is compared, so rewording a message in the parser means changing
// it here too.
TEST(ClipSet, malformed_files_are_refused_with_the_reason) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"clips\": 3}", "\"clips\" must be a list"},
        {"{\"clips\": [{\"length\": 1}]}", "every clip needs a name"},
        {"{\"clips\": [{\"name\": \"a\", \"length\": -1}]}",
         "clip \"a\" needs a length of zero or more seconds"},
        {"{\"clips\": [{\"name\": \"a\", \"length\": 1}, {\"name\": \"a\", \"length\": 2}]}",
         "clip \"a\" is listed twice"},
        {"{\"clips\": [{\"name\": \"a\", \"length\": 1, \"wrapMode\": \"bounce\"}]}",
         "clip \"a\" has an unknown wrap mode"},
        {"{\"defaultClip\": \"b\", \"clips\": [{\"name\": \"a\", \"length\": 1}]}",
         "default clip \"b\" is not in the set"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left by the previous one cannot satisfy
        // the comparison.
        std::string error;
        EXPECT_FALSE(ClipSet::parse(c.json, "k", error).has_value()) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    // The accepted counterpart: leaving out "defaultClip" is legal and yields an empty name, not
    // the first clip.
    std::string error;
    auto set =
        ClipSet::parse(R"({"clips": [{"name": "a", "length": 1.5, "wrapMode": "pingPong"}]})", "k", error);
    ASSERT_TRUE(set.has_value()) << error;
    EXPECT_EQ(set->find("a")->wrapMode, WrapMode::PingPong);
    EXPECT_FLOAT_EQ(set->find("a")->length, 1.5f);
    EXPECT_EQ(set->defaultClip(), "");
}

TEST_F(ClipSetLibraryTest, registered_fields_and_operations_are_reached_by_name) {
    engine::Engine engine;
    engine::content::ComponentRegistry registry;
    engine::anim::registerAnimComponents(registry);
    auto& anim = engine.createObject("rifle").addComponent<engine::anim::Animation>();
    // setField reports failure as text, so an empty string means the value was taken. Setting this
    // one field also brings in the set's clips and its default, as the next two checks show.
    EXPECT_EQ(registry.setField(anim, "clipSet", "rifle"), "");
    EXPECT_EQ(anim.clip("Zoom")->length, 0.4f);
    EXPECT_EQ(registry.getField(anim, "defaultClip").value, "Idle");
    EXPECT_EQ(registry.setField(anim, "playAutomatically", false), "");
    EXPECT_FALSE(anim.playAutomatically());
    // A string for a boolean field is not converted but answered with an error text.
    EXPECT_NE(registry.setField(anim, "playAutomatically", "no"), "");
    EXPECT_EQ(registry.call(anim, "crossFade", {"Reload", 0.5}).value, true);
    EXPECT_EQ(registry.call(anim, "isPlaying", {"Reload"}).value, true);
    // A quarter of a second is half of the 0.5 second fade, so the weight is 0.5. The normalized
    // time of 0.125 follows from a "Reload" clip of 2 seconds: 0.25 / 2.
    anim.advance(0.25f);
    EXPECT_EQ(registry.call(anim, "weight", {"Reload"}).value, 0.5f);
    EXPECT_EQ(registry.call(anim, "normalizedTime", {"Reload"}).value, 0.125f);
}

TEST(ClipSetLibraryFallback, without_a_folder_the_clip_sets_beside_the_installed_resources_are_read) {
    // This test stands outside the fixture and empties the folder itself, which makes the library
    // turn to the Resources system installed in the engine.
    ClipSetLibrary::setFolder({});
    engine::Engine engine;
    engine.addSystem(std::make_unique<engine::content::Resources>(STILLSHOT_ASSETS));
    auto set = ClipSetLibrary::get("enemy");
    ASSERT_NE(set, nullptr);
    EXPECT_NE(set->find("Run"), nullptr);
    // No TearDown runs for this test, so the static library is cleared by hand.
    ClipSetLibrary::clear();
}
