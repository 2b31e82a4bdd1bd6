/*
 * Checks the sound files that ship with the game against the paths the game uses to load them.
 * Most of the work goes through Resources, which needs an engine with that system installed and a
 * loader registered for audio clips, and the fixture supplies both. The music test reads its files
 * directly instead, because it also has to know their format on disk. The last test reaches a
 * source's clip, volume and playback by name through the component registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio_components.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using engine::audio::AudioClip;
using engine::content::Resources;

namespace {

// Every sound the game loads by resource path: the sound manager's clips, the zombies' hit and
// groan sounds and the message box's character sounds.
std::vector<std::string> namedSounds() {
    std::vector<std::string> paths = {
        "UI_Sounds/sfx_after startbuttonmenu 1",
        "UI_Sounds/sfx_click button",
        "UI_Sounds/SniperMMmusic",
        "UI_Sounds/sfx_Button Cash 1",
        "UI_Sounds/sfx_after startbuttonlevel",
        "InGame Sounds/sfx_City Ambience Loop",
        "InGame Sounds/hit3",
        "InGame Sounds/sfx_zoom in",
        "UI_Sounds/SniperLevelWin",
        "UI_Sounds/sniperLevelFail",
        "InGame Sounds/sfx_flying_bullet",
        "InGame Sounds/sfx_car Hit Car 2",
        "InGame Sounds/Headshot Sound Effect",
        "InGame Sounds/hit",
        "InGame Sounds/soundTut",
        "Popup_Sounds/Commander_Message_Sound",
        "Popup_Sounds/Girl_Message_Sound",
        "Popup_Sounds/Weapons_Master_Message_Sound",
    };
    // The "0" is part of the file name, giving "01" to "07"; the zombie groans below are numbered
    // without it. Together with the 18 names above the list comes to 28 paths.
    for (int i = 1; i <= 7; ++i) {
        paths.push_back("InGame Sounds/sfx_Zombie Gets Hit 0" + std::to_string(i));
    }
    for (int i = 1; i <= 3; ++i) {
        paths.push_back("InGame Sounds/sfx_zombie" + std::to_string(i));
    }
    return paths;
}

// Resource paths carry no extension, so the two known ones are tried in turn and a .wav wins over
// an .ogg of the same name. When neither exists the result is an empty path, whose extension is
// empty too, so the caller's check for ".ogg" fails.
std::filesystem::path findSound(const std::string& path) {
    const std::filesystem::path base = std::filesystem::path(STILLSHOT_ASSETS) / "Resources";
    for (const char* ext : {".wav", ".ogg"}) {
        // The extension is appended to the string, so a dot within a sound's name would not be
        // mistaken for the start of one.
        auto file = base / (path + ext);
        if (std::filesystem::exists(file)) {
            return file;
        }
    }
    return {};
}

// Each test gets its own engine, which takes ownership of the Resources system. The loader is what
// allows Resources::load to be asked for an AudioClip.
struct GameSoundsFixture : testing::Test {
    engine::Engine engine;
    void SetUp() override {
        engine.addSystem(std::make_unique<Resources>(STILLSHOT_ASSETS));
        engine::audio::registerAudioClipLoader();
    }
};

}  // namespace

TEST_F(GameSoundsFixture, every_sound_the_game_names_loads_by_its_resource_path) {
    for (const std::string& path : namedSounds()) {
        auto clip = Resources::load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << "missing sound \"" << path << "\"";
        EXPECT_EQ(clip->resourcePath(), path);
        // At 22050 Hz this asks for more than 441 frames, so a file that decodes but holds next to
        // no sound is caught.
        EXPECT_GT(clip->length(), 0.02f) << path;
        EXPECT_EQ(clip->channels(), 1) << path;
        EXPECT_EQ(clip->frequency(), 22050) << path;
    }
}

TEST(GameSounds, the_music_loops_are_ogg_vorbis_of_eight_seconds) {
    for (const char* path : {"UI_Sounds/SniperMMmusic", "InGame Sounds/sfx_City Ambience Loop"}) {
        auto file = findSound(path);
        // Checked before loading, because AudioClip::load would accept a .wav just as well.
        ASSERT_EQ(file.extension(), ".ogg") << path;
        auto clip = AudioClip::load(file);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_NEAR(clip->length(), 8.0f, 0.01f) << path;
    }
}

TEST_F(GameSoundsFixture, a_source_takes_its_clip_by_resource_path_through_the_registry) {
    engine::content::ComponentRegistry registry;
    engine::audio::registerAudioComponents(registry);
    auto& object = engine.createObject("sound manager");
    object.addComponent<engine::audio::AudioListener>();
    auto& source = object.addComponent<engine::audio::AudioSource>();
    // The registry takes the clip as a resource path and gives the same path back, whereas the
    // clip's own name is just the last part of it.
    EXPECT_EQ(registry.setField(source, "clip", "InGame Sounds/Headshot Sound Effect"), "");
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name(), "Headshot Sound Effect");
    EXPECT_EQ(registry.getField(source, "clip").value, "InGame Sounds/Headshot Sound Effect");
    EXPECT_EQ(registry.setField(source, "volume", 0.5), "");
    // 0.5 has an exact binary form, so the value compares equal even after being held as a float.
    EXPECT_EQ(registry.getField(source, "volume").value, 0.5);
    EXPECT_EQ(registry.setField(source, "loop", true), "");
    EXPECT_TRUE(source.loop());
    // An operation that returns nothing gives a JSON null, and the empty array stands for a call
    // without arguments.
    EXPECT_EQ(registry.call(source, "play", nlohmann::json::array()).value, nullptr);
    EXPECT_EQ(registry.call(source, "isPlaying", nlohmann::json::array()).value, true);
    // The path is turned into a clip for an argument just as it is for a field; the second
    // argument is the volume.
    EXPECT_TRUE(registry.call(source, "playOneShot", {"UI_Sounds/sfx_click button", 1.0}).ok());

    engine::LogCapture log;
    // A path that is not found does not count as a setField error: the field becomes null, the
    // earlier clip is not kept, and the log carries the message.
    EXPECT_EQ(registry.setField(source, "clip", "InGame Sounds/no such sound"), "");
    EXPECT_EQ(source.clip(), nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error,
                        "Resource 'InGame Sounds/no such sound' (clip) not found in Resources"));
}
