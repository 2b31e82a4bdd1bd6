#include "game/data/plist_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "tests/game/data/store_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

TEST(PlistCommands, dump_prints_json_with_one_key_scalars_and_sorted_keys) {
    test_support::TempFolder folder;
    const auto file = folder.path() / "sample.plist";
    ASSERT_TRUE(engine::io::writeText(
        file,
        "<plist version=\"1.0\"><dict>"
        "<key>zeta</key><array><integer>5</integer><real>0.1</real></array>"
        "<key>alpha</key><dict><key>on</key><true/><key>blob</key><data>AAE=</data></dict>"
        "<key>when</key><date>2026-12-23T09:17:02Z</date>"
        "<key>name</key><string>Dock \"A\"</string>"
        "</dict></plist>"));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(plistDump(file, out, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(), R"({
  "alpha": {
    "blob": {
      "string": "AAE="
    },
    "on": {
      "bool": true
    }
  },
  "name": {
    "string": "Dock \"A\""
  },
  "when": {
    "date": "2026-12-23T09:17:02.0000000Z"
  },
  "zeta": [
    {
      "integer": 5
    },
    {
      "real": 0.1
    }
  ]
}
)");
}

TEST(PlistCommands, failures_exit_with_one_and_the_codec_messages) {
    test_support::TempFolder folder;
    const auto missing = folder.path() / "missing.plist";
    const auto bad = folder.path() / "bad.plist";
    ASSERT_TRUE(engine::io::writeText(bad, "<plist version=\"2.0\"><dict/></plist>"));
    struct Case {
        std::filesystem::path file;
        std::string err;
    };
    const Case cases[] = {
        {missing, "File doesn't exist: " + missing.string() + "\n"},
        {bad, "This is an unsupported plist version: 2.0. Required version:a 1.0\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(plistDump(c.file, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), c.err);
        std::ostringstream roundtripErr;
        EXPECT_EQ(plistRoundtrip(c.file, folder.path() / "out.plist", roundtripErr), 1);
        EXPECT_EQ(roundtripErr.str(), c.err);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.plist"));
}

TEST(PlistCommands, roundtrip_writes_the_same_data_in_the_codec_form) {
    test_support::TempFolder folder;
    const auto out = folder.path() / "copy.plist";
    std::ostringstream err;
    EXPECT_EQ(plistRoundtrip(testing::fixture("StaticData.plist"), out, err), 0);
    EXPECT_EQ(err.str(), "");
    engine::io::Hashtable original;
    engine::io::Hashtable copy;
    ASSERT_TRUE(engine::io::PlistCodec::parseFile(testing::fixture("StaticData.plist"), original));
    ASSERT_TRUE(engine::io::PlistCodec::parseFile(out, copy));
    EXPECT_EQ(*copy, *original);
}

}  // namespace
}  // namespace game
