#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

using engine::audio::AudioClip;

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
    for (int i = 1; i <= 7; ++i) {
        paths.push_back("InGame Sounds/sfx_Zombie Gets Hit 0" + std::to_string(i));
    }
    for (int i = 1; i <= 3; ++i) {
        paths.push_back("InGame Sounds/sfx_zombie" + std::to_string(i));
    }
    return paths;
}

std::filesystem::path findSound(const std::string& path) {
    const std::filesystem::path base = std::filesystem::path(STILLSHOT_ASSETS) / "Resources";
    for (const char* ext : {".wav", ".ogg"}) {
        auto file = base / (path + ext);
        if (std::filesystem::exists(file)) {
            return file;
        }
    }
    return {};
}

}  // namespace

TEST(GameSounds, every_sound_the_game_names_is_shipped_and_decodes) {
    for (const std::string& path : namedSounds()) {
        auto file = findSound(path);
        ASSERT_FALSE(file.empty()) << "missing sound \"" << path << "\"";
        auto clip = AudioClip::load(file);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.02f) << path;
        EXPECT_EQ(clip->channels(), 1) << path;
        EXPECT_EQ(clip->frequency(), 22050) << path;
    }
}

TEST(GameSounds, the_music_loops_are_ogg_vorbis_of_eight_seconds) {
    for (const char* path : {"UI_Sounds/SniperMMmusic", "InGame Sounds/sfx_City Ambience Loop"}) {
        auto file = findSound(path);
        ASSERT_EQ(file.extension(), ".ogg") << path;
        auto clip = AudioClip::load(file);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_NEAR(clip->length(), 8.0f, 0.01f) << path;
    }
}
