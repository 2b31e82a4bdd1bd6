/*
 * Pins down how times are written as text and read back, in a fixed month-first form and in the
 * device's own form. A text may fit both forms with different dates, so parse also takes a
 * reference time and uses it to choose between the readings. The device form is shared static
 * state that tests may replace.
 */
#include "game/progression/date_time_text.h"

#include <gtest/gtest.h>

#include <tuple>

namespace game {
namespace {

using engine::CivilTime;

// Leaves out the part below a second, which the written texts do not carry.
auto fields(const CivilTime& t) {
    return std::make_tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

class DateTimeTextTest : public ::testing::Test {
protected:
    // Puts the device's own form back, or a form set by one test would leak into the next.
    void TearDown() override { DateTimeText::setDeviceForm(std::nullopt); }
};

TEST_F(DateTimeTextTest, writes_the_invariant_form_with_a_24_hour_clock) {
    EXPECT_EQ(DateTimeText::formatInvariant({2026, 3, 4, 17, 5, 9, 250}), "03/04/2026 17:05:09");
    EXPECT_EQ(DateTimeText::formatInvariant({2026, 12, 31, 0, 0, 0, 0}), "12/31/2026 00:00:00");
}

TEST_F(DateTimeTextTest, reads_both_forms_back) {
    const CivilTime time{2026, 11, 28, 23, 59, 58, 0};
    for (const std::string& text :
         {DateTimeText::formatInvariant(time), DateTimeText::formatLocaleDefault(time)}) {
        const auto read = DateTimeText::parse(text, {2027, 1, 1, 0, 0, 0, 0});
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(fields(*read), fields(time)) << text;
    }
    // The form of another device's locale reads back too.
    DateTimeText::setDeviceForm(DateTimeText::LocaleForm{std::locale::classic(), "%d.%m.%Y %H:%M:%S"});
    EXPECT_EQ(DateTimeText::formatLocaleDefault(time), "28.11.2026 23:59:58");
    EXPECT_EQ(fields(*DateTimeText::parse("28.11.2026 23:59:58", time)), fields(time));
    // The invariant form stays readable whatever device form is set.
    EXPECT_EQ(fields(*DateTimeText::parse("11/28/2026 23:59:58", time)), fields(time));
}

TEST_F(DateTimeTextTest, refuses_texts_of_no_form) {
    // Besides nonsense, this covers a month of 13, an hour of 25, fields without their leading
    // zero, a day February lacks, and text after a valid time.
    for (const char* text : {"", "yesterday", "13/40/2026 10:00:00", "03/04/2026 25:00:00",
                             "3/4/2026 10:00:00", "02/30/2026 10:00:00", "03/04/2026 10:00:00 tomorrow"}) {
        EXPECT_FALSE(DateTimeText::parse(text, {2026, 3, 4, 0, 0, 0, 0}).has_value()) << text;
    }
}

TEST_F(DateTimeTextTest, a_day_first_locale_text_is_read_as_the_reading_in_the_past) {
    // "04/03/2026" is 4 March in a day-first locale and 3 April in the invariant form.
    DateTimeText::setDeviceForm(DateTimeText::LocaleForm{std::locale::classic(), "%d/%m/%Y %H:%M:%S"});
    const std::string text = "04/03/2026 10:00:00";
    EXPECT_EQ(DateTimeText::readings(text).size(), 2u);
    // On 5 March the March reading is past and the April one still ahead, so the past one wins. On
    // 1 May both are past and 3 April is the later; on 1 January both are ahead and 4 March is the
    // earlier.
    EXPECT_EQ(fields(*DateTimeText::parse(text, {2026, 3, 5, 0, 0, 0, 0})),
              fields({2026, 3, 4, 10, 0, 0, 0}));
    EXPECT_EQ(fields(*DateTimeText::parse(text, {2026, 5, 1, 0, 0, 0, 0})), fields({2026, 4, 3, 10, 0, 0, 0}))
        << "both past: the latest";
    EXPECT_EQ(fields(*DateTimeText::parse(text, {2026, 1, 1, 0, 0, 0, 0})), fields({2026, 3, 4, 10, 0, 0, 0}))
        << "both ahead: the earliest";
}

}  // namespace
}  // namespace game
