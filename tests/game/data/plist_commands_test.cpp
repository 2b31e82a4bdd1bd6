/*
 * Runs the plist dump and round-trip commands on files and checks exit code, output and error
 * text. Dump prints a plist as JSON on one stream and messages on another; round trip parses a
 * file and writes it out again. Failure cases go through both commands, which must report the same
 * message and leave no output behind. A file nested far too deep is refused, while one exactly at
 * the codec's limit is read.
 */
#include "game/data/plist_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "tests/game/data/store_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

// Keys are written as zeta, alpha, when, name and must come out sorted. A scalar becomes a one-key
// object naming its type, while dicts and arrays appear bare. The data value shows up as "string"
// with its base64 text, and the date gains seven fraction digits.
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
    // EXPECT is used since the lambda returns the path; gtest's ASSERT macros need a function
    // returning void.
    const auto write = [&](const char* name, const std::string& text) {
        const auto file = folder.path() / name;
        EXPECT_TRUE(engine::io::writeText(file, text));
        return file;
    };
    // Leaves the dict open after key k, so a case can append its own value and the closing tags.
    const std::string head = "<plist version=\"1.0\"><dict><key>k</key>";
    const auto bad = write("bad.plist", "<plist version=\"2.0\"><dict/></plist>");
    std::string arrays;
    for (int i = 0; i < 200000; ++i) {
        arrays += "<array>";
    }
    for (int i = 0; i < 200000; ++i) {
        arrays += "</array>";
    }
    const auto deep = write("deep.plist", head + arrays + "</dict></plist>");
    const auto encoding = write("encoding.plist", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>" + head +
                                                      "<string>x</string></dict></plist>");
    // The byte E9 is a letter in ISO-8859-1 but not valid UTF-8 when "<" follows it. Before it
    // stand 39 bytes of head, 8 of the string tag and 3 of "caf", hence offset 50 counted from
    // zero.
    const auto latin1 = write("latin1.plist", head + "<string>caf\xE9</string></dict></plist>");
    const auto nul = write("nul.plist", head + "<string>a&#0;b</string></dict></plist>");
    const auto emptyKey =
        write("empty-key.plist", "<plist version=\"1.0\"><dict><key/><true/></dict></plist>");
    struct Case {
        std::filesystem::path file;
        std::string err;
    };
    const Case cases[] = {
        {missing, "File doesn't exist: " + missing.string() + "\n"},
        {bad, "This is an unsupported plist version: 2.0. Required version:a 1.0\n"},
        {deep, "The plist nests dicts and arrays deeper than 256 levels.\n"},
        {encoding,
         "This plist's encoding is not supported: KOI8-R. Supported encodings: UTF-8, US-ASCII, "
         "ISO-8859-1 in " +
             encoding.string() + "\n"},
        {latin1, "The plist is not valid UTF-8 at offset 50 in " + latin1.string() + "\n"},
        {nul,
         "The plist holds the character reference &#0;, which XML 1.0 does not allow\n"
         "Did not load plist value correctly for key in node: k, string\n"},
        {emptyKey,
         "Attempted to AddKeyValueToDict() with null objects.\n"
         "Failed to add key value to dict when loading plist from dict\n"},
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
    // The cases share one output path, so a single check here shows that no failed round trip
    // created the file.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.plist"));
}

TEST(PlistCommands, dump_shows_the_deepest_nesting_the_codec_reads) {
    test_support::TempFolder folder;
    const auto file = folder.path() / "deep.plist";
    std::string arrays;
    // The dict is the first level, so the loop adds one array fewer than the limit: with a limit
    // of 256, 255 arrays inside the dict.
    for (int level = 1; level < engine::io::kMaxPlistDepth; ++level) {
        arrays = "<array>" + arrays + "</array>";
    }
    ASSERT_TRUE(engine::io::writeText(
        file, "<plist version=\"1.0\"><dict><key>k</key>" + arrays + "</dict></plist>"));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(plistDump(file, out, err), 0);
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    // Each array, the empty innermost one too, prints one opening bracket, and nothing else in
    // this file does.
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), engine::io::kMaxPlistDepth - 1);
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
    // Parsed contents are compared rather than bytes, since the same data can be laid out
    // differently in a plist.
    EXPECT_EQ(*copy, *original);
}

}  // namespace
}  // namespace game
