/*
 * Exercises the readers that pull typed values out of hashtables and the small helpers beside
 * them. A read can end in three ways: a value, a neutral result with a logged warning when the key
 * or the table is absent, or a DataError when the stored value has the wrong kind or unreadable
 * text. Tables are built in memory, mostly through a one-entry helper, and LogCapture collects
 * what a call logs so that silence can be checked as well as messages. The last tests cover table
 * printing, mission type names and the underscore replacement.
 */
#include "game/data/hashtable_extenstion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "game/data/hash_table_db.h"
#include "game/data/level_type_enum_extension.h"
#include "game/data/string_extension.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::io::Hashtable;
using engine::io::makeArrayList;
using engine::io::makeHashtable;
using engine::io::PlistDate;
using engine::io::PlistValue;

// Wraps a value under the fixed key "k", which is why the expected messages below speak of "Key
// k".
Hashtable one(PlistValue value) {
    return makeHashtable({{"k", std::move(value)}});
}

TEST(HashtableExtenstion, missing_keys_warn_and_give_neutral_values) {
    const Hashtable table = makeHashtable({{"gold", std::int32_t{5}}});
    // The first "missing" is the key itself, put into "Key <key> not found in hashtable
    // <contents>"; the contents are printed too, so a change to the table here changes the text.
    const std::string warning = "Key missing not found in hashtable {gold: 5}";
    // Holding the reads as callables lets readers with different return types share the same log
    // checks.
    const std::function<void()> reads[] = {
        [&] { EXPECT_FALSE(HashtableExtenstion::GetIntEntry(table, "missing").has_value()); },
        [&] { EXPECT_FALSE(HashtableExtenstion::GetBooleanEntry(table, "missing")); },
        [&] { EXPECT_TRUE(std::isnan(HashtableExtenstion::GetFloatEntry(table, "missing"))); },
        [&] {
            EXPECT_FALSE(HashtableExtenstion::GetNullableEntry<std::string>(table, "missing").has_value());
        },
        [&] { EXPECT_FALSE(HashtableExtenstion::GetNullableEntry<Hashtable>(table, "missing").has_value()); },
    };
    for (const auto& read : reads) {
        // A new capture for each read keeps the count of one line about that read alone.
        LogCapture log;
        read();
        // Stops the test when nothing was logged, because the failure text of the next check
        // indexes the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.has(LogLevel::Warning, warning)) << log.lines()[0].text;
    }
    LogCapture log;
    // A null table is treated like a missing key: no value and a warning, with the table printed
    // as "null".
    EXPECT_FALSE(HashtableExtenstion::GetIntEntry(nullptr, "gold").has_value());
    EXPECT_TRUE(log.has(LogLevel::Warning, "Key gold not found in hashtable null"));
}

// Numbers are stored as text here. A leading sign and surrounding spaces are accepted, so " -7 "
// reads as -7 and "+3" as 3.
TEST(HashtableExtenstion, reads_numbers_from_their_text) {
    EXPECT_EQ(HashtableExtenstion::GetIntEntry(one("42"), "k"), 42);
    EXPECT_EQ(HashtableExtenstion::GetIntEntry(one(" -7 "), "k"), -7);
    EXPECT_EQ(HashtableExtenstion::GetIntEntry(one("+3"), "k"), 3);
    EXPECT_FLOAT_EQ(HashtableExtenstion::GetFloatEntry(one("1.25"), "k"), 1.25f);
    EXPECT_FLOAT_EQ(HashtableExtenstion::GetFloatEntry(one("-3"), "k"), -3.0f);
    EXPECT_EQ(*HashtableExtenstion::GetNullableEntry<std::string>(one("text"), "k"), "text");
    const Hashtable inner = makeHashtable();
    EXPECT_EQ(*HashtableExtenstion::GetNullableEntry<Hashtable>(one(inner), "k"), inner);
}

// Booleans are the lenient case: flags, text and numbers are all accepted, unlike the integer and
// float readers, which refuse anything but text in the tests below.
TEST(HashtableExtenstion, reads_booleans_from_flags_text_and_numbers) {
    struct Case {
        PlistValue value;
        bool expected;
    };
    // Text is matched without regard to case or surrounding white space, so " True\n" is true.
    // Numbers are true when they differ from zero: -2 counts as true, and so does 0.5, which would
    // be lost if it were cut to an integer first.
    const Case cases[] = {
        {true, true},
        {false, false},
        {"true", true},
        {"TRUE", true},
        {" True\n", true},
        {"false", false},
        {"FaLsE", false},
        {std::int32_t{0}, false},
        {std::int32_t{-2}, true},
        {std::int64_t{1}, true},
        {0.0f, false},
        {0.5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashtableExtenstion::GetBooleanEntry(one(c.value), "k"), c.expected) << c.value;
    }
}

// Kind::Type means that the stored value is of a kind the reader does not take; Kind::Format means
// that it is text, as expected, but cannot be read in the wanted form.
TEST(HashtableExtenstion, wrong_kinds_and_forms_are_raised) {
    struct Case {
        std::function<void()> read;
        DataError::Kind kind;
        const char* message;
    };
    // An int32 of 4 is refused by GetIntEntry although it is already a number, since that reader
    // wants text. "3000000000" has only digits but exceeds the int32 maximum of 2147483647, so it
    // is reported as a format error instead of wrapping. "1,5" shows that a comma is no decimal
    // separator.
    const Case cases[] = {
        {[] { HashtableExtenstion::GetIntEntry(one(std::int32_t{4}), "k"); }, DataError::Kind::Type,
         "Key k holds a int32, not text"},
        {[] { HashtableExtenstion::GetIntEntry(one("4.5"), "k"); }, DataError::Kind::Format,
         "Key k holds \"4.5\", not a decimal integer"},
        {[] { HashtableExtenstion::GetIntEntry(one("3000000000"), "k"); }, DataError::Kind::Format,
         "Key k holds \"3000000000\", not a decimal integer"},
        {[] { HashtableExtenstion::GetFloatEntry(one(1.5f), "k"); }, DataError::Kind::Type,
         "Key k holds a float, not text"},
        {[] { HashtableExtenstion::GetFloatEntry(one("1,5"), "k"); }, DataError::Kind::Format,
         "Key k holds \"1,5\", not a decimal number"},
        {[] { HashtableExtenstion::GetBooleanEntry(one("yes"), "k"); }, DataError::Kind::Format,
         "Key k holds \"yes\", not true or false"},
        {[] { HashtableExtenstion::GetBooleanEntry(one(makeArrayList()), "k"); }, DataError::Kind::Type,
         "Key k holds a list, not boolean"},
        {[] { HashtableExtenstion::GetNullableEntry<std::string>(one(std::int32_t{1}), "k"); },
         DataError::Kind::Type, "Key k holds a int32, not text"},
        {[] { HashtableExtenstion::GetNullableEntry<Hashtable>(one("x"), "k"); }, DataError::Kind::Type,
         "Key k holds a text, not hashtable"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached only when the read returned normally, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const DataError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.message;
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(HashtableExtenstion, boolean_type_errors_are_logged_before_they_are_raised) {
    LogCapture log;
    // A date is neither flag, text nor number. The error must reach the log as well as the caller,
    // so a caller that swallows the exception still leaves a trace.
    EXPECT_THROW(HashtableExtenstion::GetBooleanEntry(one(PlistDate{}), "k"), DataError);
    EXPECT_TRUE(log.has(LogLevel::Error, "Key k holds a date, not boolean"));
}

// GetValueForKey differs from the typed readers above: a missing key or a null table gives a none
// value without a warning.
TEST(HashTableDB, reads_entries_silently_and_prints_tables) {
    LogCapture log;
    const Hashtable table = makeHashtable({{"b", "two"}, {"a", std::int32_t{1}}});
    EXPECT_EQ(HashTableDB::GetValueForKey(table, "a"), PlistValue(std::int32_t{1}));
    EXPECT_TRUE(HashTableDB::GetValueForKey(table, "missing").isNone());
    EXPECT_TRUE(HashTableDB::GetValueForKey(nullptr, "a").isNone());
    // Has to come before the printing below, which adds lines to this same capture.
    EXPECT_TRUE(log.lines().empty());

    HashTableDB::PrintHashTable(table);
    HashTableDB::PrintArrayList(makeArrayList({"x", true}));
    HashTableDB::PrintHashTable(nullptr);
    HashTableDB::PrintArrayList(nullptr);
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) {
        lines.push_back(line.text);
    }
    // The table was built with "b" first, yet "a" is printed first, so entries come out in key
    // order. The two null calls add no lines, which leaves two from the table and two from the
    // list.
    EXPECT_EQ(lines, (std::vector<std::string>{"a   1", "b   two", "x", "true"}));
}

TEST(LevelTypeEnumExtension, converts_mission_types_and_their_keys) {
    EXPECT_EQ(LevelTypeEnumExtension::GetEnumFromString("SideMissions"), LevelTypeEnum::SideMissions);
    // Only the exact spelling gives SideMissions; a different case, a trailing space or an empty
    // text falls back to MainMissions without an error.
    for (const char* other : {"MainMissions", "sidemissions", "SideMissions ", ""}) {
        EXPECT_EQ(LevelTypeEnumExtension::GetEnumFromString(other), LevelTypeEnum::MainMissions) << other;
    }
    EXPECT_EQ(LevelTypeEnumExtension::GetStringFromEnum(LevelTypeEnum::SideMissions), "SideMissions");
    EXPECT_EQ(LevelTypeEnumExtension::GetStringFromEnum(LevelTypeEnum::MainMissions), "MainMissions");
    // A value outside the two named types takes the same fallback on the way back to text.
    EXPECT_EQ(LevelTypeEnumExtension::GetStringFromEnum(static_cast<LevelTypeEnum>(7)), "MainMissions");
}

TEST(StringExtension, replaces_spaces_and_hyphens_with_underscores) {
    // Characters are replaced one for one and runs are not merged, so " - " becomes three
    // underscores.
    EXPECT_EQ(StringExtension::ReplaceSpaceWithUnderScore("Old Town - Night 2"), "Old_Town___Night_2");
}

}  // namespace
}  // namespace game
