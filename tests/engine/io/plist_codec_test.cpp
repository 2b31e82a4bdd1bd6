/*
 * Drives the plist codec in both directions: XML text into nested tables and arrays, and tables
 * back into XML. Most tests wrap a small body in a plist document, parse it into a table and
 * compare contents through the dereferenced handle. Failures are checked by return value and by
 * exact log text, so the wording of messages is part of what is tested. Round trips tie the two
 * directions together, and the last tests cover the date text that the codec's date elements use.
 */
#include "engine/io/plist_codec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

// The offsets expected in error messages depend on the length of this header. With version 1.0 the
// XML line takes 39 bytes and the plist tag 21, so the body starts at offset 60.
std::string document(std::string_view body, std::string_view version = "1.0") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"" + std::string(version) + "\">" +
           std::string(body) + "</plist>";
}

// A document whose root dict holds `levels` - 1 arrays, one in the other: `levels` levels of nesting.
std::string nestedDocument(int levels) {
    std::string open;
    std::string close;
    // Starts at 1 because the root dict is the first level: levels = 3 gives the dict and two
    // arrays.
    for (int i = 1; i < levels; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return document("<dict><key>a</key>" + open + close + "</dict>");
}

// The same nesting in memory.
Hashtable nestedTable(int levels) {
    // The table and this innermost array are already two levels, so the loop starts at 2 and
    // levels must be at least 2. For levels = 3 it wraps once.
    PlistValue inner = makeArrayList();
    for (int i = 2; i < levels; ++i) {
        inner = makeArrayList({inner});
    }
    // The key has to match the one in nestedDocument, since the two results are compared with each
    // other.
    return makeHashtable({{"a", inner}});
}

// Ticks are tenths of a microsecond, ten million to the second, so 1234567 ticks is .1234567 s.
PlistDate dateOf(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks) {
    using namespace std::chrono;
    return PlistDate{sys_days{year{y} / month{mo} / day{d}}} + hours{h} + minutes{mi} + seconds{s} +
           PlistTicks{ticks};
}

TEST(PlistCodec, reads_each_element_as_its_value_kind) {
    struct Case {
        const char* element;
        PlistValue expected;
    };
    // Strings keep their white space, even around comments and CDATA, whose neighbouring pieces
    // are joined. Raw \r\n and \r become \n as XML requires, while the reference &#13; stays a
    // real carriage return. Integers are trimmed before parsing, and data elements are kept as
    // their base64 text rather than decoded. The reference &#x1F3AF; becomes four UTF-8 bytes.
    const Case cases[] = {
        {"<string> two words </string>", " two words "},
        {"<string>a &amp; b</string>", "a & b"},
        {"<string><![CDATA[<raw>]]></string>", "<raw>"},
        {"<string>x<!-- note -->  </string>", "x  "},
        {"<string> <![CDATA[a]]>\t<!-- note --> b </string>", " a\t b "},
        {"<string>a\r\nb\rc&#13;&#x9;&#38;&#x1F3AF;</string>", "a\nb\nc\r\t&\xF0\x9F\x8E\xAF"},
        {"<string>&quot;&apos;&lt;&gt;</string>", "\"'<>"},
        {"<string/>", ""},
        {"<data>SGVsbG8=</data>", "SGVsbG8="},
        {"<integer>-2147483648</integer>", std::int32_t{-2147483648}},
        {"<integer>2147483647</integer>", std::int32_t{2147483647}},
        {"<integer> 42 </integer>", std::int32_t{42}},
        {"<real>1.5</real>", 1.5f},
        {"<real>-0.25e2</real>", -25.0f},
        {"<real>12</real>", 12.0f},
        {"<true/>", true},
        {"<false/>", false},
        {"<date>2026-12-23T09:17:02.1234567Z</date>", dateOf(2026, 12, 23, 9, 17, 2, 1234567)},
        {"<array><integer>1</integer><string>x</string></array>", makeArrayList({std::int32_t{1}, "x"})},
        {"<dict><key>a</key><true/></dict>", makeHashtable({{"a", true}})},
        {"<dict/>", makeHashtable()},
        {"<array/>", makeArrayList()},
    };
    for (const Case& c : cases) {
        Hashtable table;
        ASSERT_TRUE(
            PlistCodec::parse(document(std::string("<dict><key>k</key>") + c.element + "</dict>"), table))
            << c.element;
        // One entry proves that layout or comments inside the element did not produce a second
        // one.
        ASSERT_EQ(table->size(), 1u) << c.element;
        EXPECT_EQ(table->at("k"), c.expected) << c.element << " read as " << table->at("k").toString();
    }
}

TEST(PlistCodec, rejects_documents_with_the_exact_reason) {
    struct Case {
        std::string text;
        const char* message;
    };
    // A document listed twice logs two messages: the precise cause and the context added by a
    // caller. A bad integer inside an array is reported against the array's key. The integer rows
    // lie one step outside the 32-bit range. Offsets count bytes from the start of the text: with
    // the body at 60, the 0xE9 after 29 bytes of tags and text is at 89. The reference &#1114112;
    // is one past U+10FFFF, the last code point. The document with 300000 levels must end in the
    // depth message, not in an exhausted call stack.
    const Case cases[] = {
        {document("<dict/>", "2.0"), "This is an unsupported plist version: 2.0. Required version:a 1.0"},
        {"<plist><dict/></plist>", "This is an unsupported plist version: . Required version:a 1.0"},
        {"<dict/>", "plist file missing <plist> nodes."},
        {document("<array/>"), "Missing root dict from plist file: "},
        {document(""), "Missing root dict from plist file: "},
        {document("<dict><key>k</key><number>1</number></dict>"),
         "Attempted to load a value from a non value type node: <number>1</number>, number"},
        {document("<dict><string>k</string><true/></dict>"), "The plist being loaded may be corrupt."},
        {document("<dict><key></key><true/></dict>"), "Attempted to AddKeyValueToDict() with null objects."},
        {document("<dict><key></key><true/></dict>"),
         "Failed to add key value to dict when loading plist from dict"},
        {document("<dict><key>k</key><integer>2147483648</integer></dict>"),
         "Did not load plist value correctly for key in node: k, integer"},
        {document("<dict><key>k</key><integer>-2147483649</integer></dict>"),
         "Did not load plist value correctly for key in node: k, integer"},
        {document("<dict><key>k</key><integer>1.5</integer></dict>"),
         "Did not load plist value correctly for key in node: k, integer"},
        {document("<dict><key>k</key><real>fast</real></dict>"),
         "Did not load plist value correctly for key in node: k, real"},
        {document("<dict><key>k</key><date>yesterday</date></dict>"),
         "Did not load plist value correctly for key in node: k, date"},
        {document("<dict><key>k</key><array><integer>9999999999</integer></array></dict>"),
         "Did not load plist value correctly for key in node: k, array"},
        {"<plist version=\"1.0\"><dict>", "Failed to read plist XML: Start-end tags mismatch at offset 26"},
        {nestedDocument(kMaxPlistDepth + 1), "The plist nests dicts and arrays deeper than 256 levels."},
        {nestedDocument(300000), "The plist nests dicts and arrays deeper than 256 levels."},
        {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><plist version=\"1.0\"><dict/></plist>",
         "This plist's encoding is not supported: Shift_JIS. Supported encodings: UTF-8, US-ASCII, "
         "ISO-8859-1"},
        {document("<dict><key>k</key><string>caf\xE9</string></dict>"),
         "The plist is not valid UTF-8 at offset 89"},
        {"\xFF\xFE<\0p\0l\0i\0s\0t\0>\0", "The plist is not valid UTF-8 at offset 0"},
        {"<?xml version='1.0' encoding='us-ascii'?><plist version=\"1.0\"><dict><key>caf\xC3\xA9</key>"
         "<true/></dict></plist>",
         "The plist holds the byte 0xC3, which is not US-ASCII at offset 76"},
        {document("<dict><key>k</key><string>a\x01</string></dict>"),
         "The plist holds U+0001, which XML 1.0 does not allow at offset 87"},
        {document("<dict><key>k</key><string>a\xEF\xBF\xBE</string></dict>"),
         "The plist holds U+FFFE, which XML 1.0 does not allow at offset 87"},
        {document("<dict><key>k</key><string>cut&#0;short</string></dict>"),
         "The plist holds the character reference &#0;, which XML 1.0 does not allow"},
        {document("<dict><key>k</key><string>cut&#0;short</string></dict>"),
         "Did not load plist value correctly for key in node: k, string"},
        {document("<dict><key>&#x1b;</key><true/></dict>"),
         "The plist holds the character reference &#x1b;, which XML 1.0 does not allow"},
        {document("<dict><key>k</key><string>&#xD800;</string></dict>"),
         "The plist holds the character reference &#xD800;, which XML 1.0 does not allow"},
        {document("<dict><key>k</key><string>&#1114112;</string></dict>"),
         "The plist holds the character reference &#1114112;, which XML 1.0 does not allow"},
        {document("<dict><key>k</key><integer>&#12</integer></dict>"),
         "The plist holds the character reference &#12, which XML 1.0 does not allow"},
        {document("<dict><key>k</key><string>&#;</string></dict>"),
         "The plist holds the character reference &#;, which XML 1.0 does not allow"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Hashtable table;
        EXPECT_FALSE(PlistCodec::parse(c.text, table)) << c.text;
        EXPECT_TRUE(log.has(LogLevel::Error, c.message)) << c.text << "\nexpected: " << c.message;
        ASSERT_TRUE(table) << "an empty reference gets a fresh table even when the parse fails";
    }
}

TEST(PlistCodec, reads_the_declared_encoding) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Stops inside the string, so that each row can finish it with its own bytes for the accented
    // letter.
    const std::string body = "<plist version=\"1.0\"><dict><key>k</key><string>caf";
    // The letter is 0xE9 in ISO-8859-1 and 0xC3 0xA9 in UTF-8; US-ASCII can carry it only as the
    // reference &#233;. The rows also cover single quotes, spaces around the equals sign, the
    // latin1 alias, a lower-case name, a leading byte order mark and a text with no declaration,
    // which is read as UTF-8.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body + "\xE9</string></dict></plist>",
         "caf\xC3\xA9"},
        {"<?xml version='1.0' encoding = 'latin1' ?>" + body + "\xE9\xFF</string></dict></plist>",
         "caf\xC3\xA9\xC3\xBF"},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + body + "&#233;</string></dict></plist>",
         "caf\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>" + body + "\xC3\xA9</string></dict></plist>",
         "caf\xC3\xA9"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>" + body + "\xC3\xA9</string></dict></plist>", "caf\xC3\xA9"},
        {body + "\xC3\xA9</string></dict></plist>", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        Hashtable table;
        ASSERT_TRUE(PlistCodec::parse(c.text, table)) << c.text;
        EXPECT_EQ(table->at("k"), PlistValue(c.expected)) << c.text;
        // Whatever it was read from, it is written back as UTF-8 and reads back the same.
        std::string written;
        ASSERT_TRUE(PlistCodec::write(table, written));
        Hashtable copy;
        ASSERT_TRUE(PlistCodec::parse(written, copy)) << written;
        EXPECT_EQ(*copy, *table);
    }
}

TEST(PlistCodec, reads_and_writes_the_deepest_nesting_it_takes) {
    Hashtable read;
    // Exactly the bound is accepted; one level more is refused by both the reader and the writer.
    ASSERT_TRUE(PlistCodec::parse(nestedDocument(kMaxPlistDepth), read));
    // Compared with a table built without the parser, so a level lost in both reading and writing
    // would still be noticed.
    EXPECT_EQ(*read, *nestedTable(kMaxPlistDepth));
    std::string text;
    ASSERT_TRUE(PlistCodec::write(read, text));
    Hashtable copy;
    ASSERT_TRUE(PlistCodec::parse(text, copy));
    EXPECT_EQ(*copy, *read);
}

TEST(PlistCodec, never_writes_what_it_would_refuse_to_read) {
    // The table becomes a value inside itself, so its nesting has no end and only the depth bound
    // can stop a walk through it.
    const Hashtable loop = makeHashtable();
    (*loop)["self"] = loop;
    struct Case {
        Hashtable table;
        const char* message;
    };
    // The explicit length of 9 keeps the zero byte inside the string; without it the text would
    // end at "cut". The bytes ED A0 80 have the shape of UTF-8 but encode the surrogate U+D800,
    // which UTF-8 does not permit. An empty key in an inner dict also makes the outer entry fail,
    // and that message names the outer key.
    const Case cases[] = {
        {makeHashtable({{"", true}}), "Attempted to save a dict entry with an empty key."},
        {makeHashtable({{"outer", makeHashtable({{"", true}})}}),
         "Failed to save value to plist node: outer"},
        {makeHashtable({{"k", "a\x01"}}),
         "Attempted to save a text that holds U+0001, which XML 1.0 does not allow."},
        {makeHashtable({{"k", std::string("cut\0short", 9)}}),
         "Attempted to save a text that holds U+0000, which XML 1.0 does not allow."},
        {makeHashtable({{"k", "caf\xE9"}}), "Attempted to save a text that is not valid UTF-8."},
        {makeHashtable({{"k", "\xED\xA0\x80"}}), "Attempted to save a text that is not valid UTF-8."},
        {makeHashtable({{"k\x1b", true}}),
         "Attempted to save a key that holds U+001B, which XML 1.0 does not allow."},
        {makeHashtable({{"k", "\xEF\xBF\xBF"}}),
         "Attempted to save a text that holds U+FFFF, which XML 1.0 does not allow."},
        {nestedTable(kMaxPlistDepth + 1),
         "Attempted to save a plist nesting dicts and arrays deeper than 256 levels"},
        {loop, "Attempted to save a plist nesting dicts and arrays deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Filled beforehand to show that a failed write empties the output instead of leaving old
        // or partial text in it.
        std::string text = "before";
        EXPECT_FALSE(PlistCodec::write(c.table, text)) << c.message;
        EXPECT_TRUE(text.empty()) << c.message;
        EXPECT_TRUE(log.has(LogLevel::Error, c.message)) << c.message;
    }
    // toString is bounded too. The searched text is its innermost part, where dots take the place
    // of further nesting.
    EXPECT_NE(PlistValue(loop).toString().find("{self: {self: ...}}"), std::string::npos)
        << "a table that holds itself is shown to the nesting bound";
    // Drops the table's reference to itself, which would otherwise keep it from ever being
    // released.
    loop->clear();
}

TEST(PlistCodec, keeps_entries_read_before_a_failure) {
    LogCapture log;
    Hashtable table;
    EXPECT_FALSE(PlistCodec::parse(
        document(
            "<dict><key>first</key><integer>1</integer><key>bad</key><oops/><key>last</key><true/></dict>"),
        table));
    // Parsing stops at the bad entry: the one before it stays in the table and the one after it is
    // not read. A false result therefore does not mean that the table is unchanged.
    EXPECT_EQ(*table, *makeHashtable({{"first", std::int32_t{1}}}));
}

TEST(PlistCodec, ignores_an_odd_last_child_and_layout_text) {
    Hashtable table;
    // Children are taken in pairs of key and value. The last key has no partner and is skipped
    // without failing the parse, and the white space between the tags does not count as a child.
    ASSERT_TRUE(PlistCodec::parse(document("\n\t<dict>\n\t\t<key>a</key>\n\t\t<integer>1</integer>\n\t\t"
                                           "<key>dangling</key>\n\t</dict>\n"),
                                  table));
    EXPECT_EQ(*table, *makeHashtable({{"a", std::int32_t{1}}}));
}

TEST(PlistCodec, never_expands_declared_entities) {
    // Both references must come back as literal text, so neither the external file nor the
    // replacement word reaches the table. The document still parses, because an undefined name is
    // not treated as an error.
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE plist [ <!ENTITY secret SYSTEM \"file:///etc/hostname\"> <!ENTITY word \"boom\"> ]>\n"
        "<plist version=\"1.0\"><dict><key>a</key><string>&secret;</string>"
        "<key>b</key><string>&word;</string></dict></plist>";
    Hashtable table;
    ASSERT_TRUE(PlistCodec::parse(text, table));
    EXPECT_EQ(table->at("a"), PlistValue("&secret;"));
    EXPECT_EQ(table->at("b"), PlistValue("&word;"));
}

TEST(PlistCodec, merges_into_a_filled_table) {
    // One entry for each outcome of a merge: absent from the document and kept, replaced by the
    // same kind, replaced by another kind, and a dict merged key by key. In the nested dict, inner
    // changes while other keeps its 7.
    Hashtable table = makeHashtable({
        {"kept", "old"},
        {"replaced", std::int32_t{1}},
        {"retyped", std::int32_t{1}},
        {"nested", makeHashtable({{"inner", "old"}, {"other", std::int32_t{7}}})},
    });
    LogCapture log;
    ASSERT_TRUE(
        PlistCodec::parse(document("<dict><key>replaced</key><integer>2</integer>"
                                   "<key>retyped</key><string>one</string>"
                                   "<key>nested</key><dict><key>inner</key><string>new</string></dict>"
                                   "<key>added</key><true/></dict>"),
                          table));
    EXPECT_EQ(*table, *makeHashtable({
                          {"kept", "old"},
                          {"replaced", std::int32_t{2}},
                          {"retyped", "one"},
                          {"nested", makeHashtable({{"inner", "new"}, {"other", std::int32_t{7}}})},
                          {"added", true},
                      }));
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "Value type mismatch for overlapping key (will replace old value with new one): "
                        "retyped, int32, text"));
    // Only the change of kind is logged; the replaced integer, the nested merge and the added key
    // are silent.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(PlistCodec, merge_rejects_missing_pieces) {
    LogCapture log;
    const Hashtable table = makeHashtable();
    EXPECT_FALSE(PlistCodec::addKeyValueToDict(nullptr, "k", true));
    EXPECT_FALSE(PlistCodec::addKeyValueToDict(table, "", true));
    EXPECT_FALSE(PlistCodec::addKeyValueToDict(table, "k", PlistValue()));
    EXPECT_TRUE(table->empty());
    // One line for each refused call: null table, empty key and empty value.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.has(LogLevel::Error, "Attempted to AddKeyValueToDict() with null objects."));

    // Forgets the three messages above, so the next check can be met only by the nested merge.
    log.clear();
    const Hashtable target = makeHashtable({{"outer", makeHashtable()}});
    // Both values under outer are dicts, so the merge goes down into them and fails there. The
    // message names the inner key.
    EXPECT_FALSE(PlistCodec::addKeyValueToDict(target, "outer", makeHashtable({{"bad", PlistValue()}})));
    EXPECT_TRUE(log.has(LogLevel::Error, "Failed to add key value to dict: bad"));
}

TEST(PlistCodec, saved_tables_read_back_unchanged) {
    // Values that a careless writer would lose. A raw \r would be read back as \n, so it has to be
    // written as a reference, and a string of spaces must not be taken for layout. The integer is
    // -2147483648, the lowest 32-bit value. The two floats need enough digits to return to the
    // same bits. The date lies before 1970 and has a fraction, so its count of ticks is negative.
    const Hashtable original = makeHashtable({
        {"text", "caf\xC3\xA9 <&> \"quoted\" \t\r\n  "},
        {"spaces", "   "},
        {"empty", ""},
        {"int", std::int32_t{-2147483647 - 1}},
        {"float", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"yes", true},
        {"no", false},
        {"date", dateOf(1969, 7, 20, 20, 17, 40, 9999999)},
        {"list", makeArrayList({std::int32_t{1}, makeArrayList(), makeHashtable({{"deep", "x"}})})},
        {"table", makeHashtable({{"inner", makeHashtable()}})},
    });
    std::string text;
    ASSERT_TRUE(PlistCodec::write(original, text));
    Hashtable copy;
    ASSERT_TRUE(PlistCodec::parse(text, copy));
    EXPECT_EQ(*copy, *original) << text;
}

TEST(PlistCodec, writes_wider_numbers_and_reads_them_as_32_bit) {
    const Hashtable original = makeHashtable({
        {"short", std::int16_t{-12}},
        {"long", std::int64_t{2000000000}},
        {"double", 2.5},
        {"precise", 0.1},
    });
    std::string text;
    ASSERT_TRUE(PlistCodec::write(original, text));
    Hashtable copy;
    ASSERT_TRUE(PlistCodec::parse(text, copy));
    // The file does not record the width: integers come back as 32-bit and reals as float, so the
    // double 0.1 returns as 0.1f.
    EXPECT_EQ(*copy, *makeHashtable({{"short", std::int32_t{-12}},
                                     {"long", std::int32_t{2000000000}},
                                     {"double", 2.5f},
                                     {"precise", 0.1f}}));

    LogCapture log;
    // 2 to the power of 40 is written in full, but it is above 2147483647, so reading the same
    // text fails. A successful write of a 64-bit integer does not promise that it can be read
    // back.
    ASSERT_TRUE(PlistCodec::write(makeHashtable({{"big", std::int64_t{1} << 40}}), text));
    EXPECT_NE(text.find("<integer>1099511627776</integer>"), std::string::npos);
    EXPECT_FALSE(PlistCodec::parse(text, copy));
}

TEST(PlistCodec, writes_the_standard_document_form) {
    std::string text;
    ASSERT_TRUE(
        PlistCodec::write(makeHashtable({{"when", dateOf(2026, 12, 23, 9, 17, 2, 0)}, {"on", true}}), text));
    // The key "on" is written before "when" although the table was given them the other way round.
    // Indentation is one tab per level, the empty element has a space before its slash, and the
    // date shows seven digits even for a zero fraction.
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "\t<dict>\n"
        "\t\t<key>on</key>\n"
        "\t\t<true />\n"
        "\t\t<key>when</key>\n"
        "\t\t<date>2026-12-23T09:17:02.0000000Z</date>\n"
        "\t</dict>\n"
        "</plist>\n";
    EXPECT_EQ(text, head);
}

TEST(PlistCodec, save_replaces_the_file_and_leaves_no_temporary_behind) {
    test_support::TempFolder folder;
    // The old contents are written by a temporary stream that closes at the end of its statement,
    // so they are on disk before the save replaces them.
    const fs::path path = folder.path() / "state.plist";
    { std::ofstream(path) << "old contents"; }
    ASSERT_TRUE(PlistCodec::save(path, makeHashtable({{"gold", std::int32_t{5}}})));
    Hashtable table;
    ASSERT_TRUE(PlistCodec::parseFile(path, table));
    EXPECT_EQ(*table, *makeHashtable({{"gold", std::int32_t{5}}}));
    // The saved file is the only entry, so the name used while writing is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(PlistCodec, save_failures_write_nothing) {
    test_support::TempFolder folder;
    const fs::path path = folder.path() / "state.plist";
    {
        LogCapture log;
        EXPECT_FALSE(PlistCodec::save(path, nullptr));
        EXPECT_TRUE(log.has(LogLevel::Error, "Passed a null plist hashtable to SavePlistToFile."));
    }
    {
        LogCapture log;
        // The failure is reported once per level on the way out: first the inner key, then the
        // outer one, then the root with the file's path.
        EXPECT_FALSE(
            PlistCodec::save(path, makeHashtable({{"outer", makeHashtable({{"hole", PlistValue()}})}})));
        EXPECT_TRUE(log.has(LogLevel::Error, "Failed to save value to plist node: hole"));
        EXPECT_TRUE(log.has(LogLevel::Error, "Failed to save value to plist node: outer"));
        EXPECT_TRUE(
            log.has(LogLevel::Error, "Failed to save plist data to root dict node: " + path.string()));
    }
    // Checked after both attempts, so neither the null table nor the half-convertible one left a
    // file.
    EXPECT_FALSE(fs::exists(path));
}

TEST(PlistCodec, a_null_nested_table_is_written_as_an_empty_dict) {
    LogCapture log;
    std::string text;
    // A null table handle is a value of the dict kind, unlike an empty PlistValue, which makes the
    // write fail. It costs only a warning, and it reads back as an empty table rather than a null
    // one.
    ASSERT_TRUE(PlistCodec::write(makeHashtable({{"missing", Hashtable()}}), text));
    EXPECT_TRUE(log.has(LogLevel::Warning, "Attemped to save a null dict: dict"));
    Hashtable copy;
    ASSERT_TRUE(PlistCodec::parse(text, copy));
    EXPECT_EQ(*copy, *makeHashtable({{"missing", makeHashtable()}}));
}

TEST(PlistCodec, file_form_names_the_path) {
    test_support::TempFolder folder;
    const fs::path missing = folder.path() / "missing.plist";
    const fs::path noRoot = folder.path() / "no-root.plist";
    const fs::path noPlist = folder.path() / "no-plist.plist";
    // These temporary streams close at the end of their statements, so both files are complete
    // before they are parsed.
    std::ofstream(noRoot) << document("<array/>");
    std::ofstream(noPlist) << "<dict/>";
    struct Case {
        fs::path path;
        std::string message;
    };
    // The last two messages match those for parsing from text, with the path added at the end;
    // there the place of the path stays empty.
    const Case cases[] = {
        {missing, "File doesn't exist: " + missing.string()},
        {noRoot, "Missing root dict from plist file: " + noRoot.string()},
        {noPlist, "plist file missing <plist> nodes. " + noPlist.string()},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Hashtable table;
        EXPECT_FALSE(PlistCodec::parseFile(c.path, table));
        EXPECT_TRUE(log.has(LogLevel::Error, c.message)) << c.message;
    }
}

TEST(PlistCodec, node_readers_check_their_node) {
    // pugixml nodes are handles into their document, so this must live as long as notContainer is
    // used.
    pugi::xml_document doc;
    doc.load_string("<string>x</string>");
    const pugi::xml_node notContainer = doc.first_child();
    Hashtable table;
    ArrayList list;
    PlistValue value;
    struct Case {
        // The readers fill different output types, so each call is wrapped to look the same. The
        // wrapping also delays it until the loop has a LogCapture in place.
        std::function<bool()> call;
        const char* message;
    };
    // A default-constructed xml_node is a null node. The last two rows pass a real node of the
    // wrong type, whose XML and name appear in the message.
    const Case cases[] = {
        {[&] { return PlistCodec::readDict(pugi::xml_node(), table); },
         "Attempted to load a null plist dict node."},
        {[&] { return PlistCodec::readArray(pugi::xml_node(), list); },
         "Attempted to load a null plist array node."},
        {[&] { return PlistCodec::readValue(pugi::xml_node(), value); },
         "Attempted to load a null plist value node."},
        {[&] { return PlistCodec::readDict(notContainer, table); },
         "Attempted to load an dict from a non-array node type: <string>x</string>, string"},
        {[&] { return PlistCodec::readArray(notContainer, list); },
         "Attempted to load an array from a non-array node type: <string>x</string>, string"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.call()) << c.message;
        EXPECT_TRUE(log.has(LogLevel::Error, c.message)) << c.message;
    }
}

TEST(PlistDate, reads_the_common_written_forms) {
    struct Case {
        const char* text;
        PlistDate expected;
    };
    // A time without a zone is taken as UTC, and a bare date as midnight. Offsets are subtracted:
    // 11:17:02+02:00 and 00:17:02-09:00 both give 09:17:02. A short fraction is filled up, so .5
    // is 5000000 ticks. A longer one is cut, not rounded: .123456789 gives 1234567, where rounding
    // would give 1234568.
    const Case cases[] = {
        {"2026-12-23T09:17:02.0000000Z", dateOf(2026, 12, 23, 9, 17, 2, 0)},
        {"2026-12-23T09:17:02Z", dateOf(2026, 12, 23, 9, 17, 2, 0)},
        {"2026-12-23T09:17:02", dateOf(2026, 12, 23, 9, 17, 2, 0)},
        {"2026-12-23T09:17:02.5Z", dateOf(2026, 12, 23, 9, 17, 2, 5000000)},
        {"2026-12-23T09:17:02.123456789Z", dateOf(2026, 12, 23, 9, 17, 2, 1234567)},
        {"2026-12-23T11:17:02+02:00", dateOf(2026, 12, 23, 9, 17, 2, 0)},
        {"2026-12-23T00:17:02-09:00", dateOf(2026, 12, 23, 9, 17, 2, 0)},
        {"2026-12-23", dateOf(2026, 12, 23, 0, 0, 0, 0)},
        {"1601-01-01T00:00:00Z", dateOf(1601, 1, 1, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        PlistDate parsed;
        ASSERT_TRUE(parsePlistDate(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text;
    }
    // Each text breaks one rule: nothing at all, a day that does not exist, hour 24, no seconds, a
    // point without digits, text after the zone, and the wrong order of parts.
    for (const char* bad : {"", "2026-02-30", "2026-12-23T24:00:00Z", "2026-12-23T09:17",
                            "2026-12-23T09:17:02.Z", "2026-12-23T09:17:02Zjunk", "23/12/2026"}) {
        PlistDate parsed;
        EXPECT_FALSE(parsePlistDate(bad, parsed)) << bad;
    }
}

TEST(PlistDate, writes_utc_with_seven_fraction_digits) {
    // 42 ticks need leading zeros to fill seven digits; without them the fraction would read as
    // .42.
    EXPECT_EQ(formatPlistDate(dateOf(2026, 12, 23, 9, 17, 2, 42)), "2026-12-23T09:17:02.0000042Z");
    // One tick before 1970, a count of -1. The whole second has to be rounded down, not towards
    // zero, or the result would land on 1970-01-01 with a negative fraction.
    EXPECT_EQ(formatPlistDate(dateOf(1969, 12, 31, 23, 59, 59, 9999999)), "1969-12-31T23:59:59.9999999Z");
}

}  // namespace
}  // namespace engine::io
