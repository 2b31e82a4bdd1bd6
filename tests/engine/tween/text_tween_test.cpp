/*
 * Checks tweens that produce strings: typing, replacing one text by another, scrambling and
 * counting. Each tween hands its current text to a setter that stores it in the fixture, and the
 * tests read it after a number of eighth-second frames. Progress here is linear without setting an
 * ease, so half the time means half the characters or half the count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/random.h"
#include "engine/tween/value_tweens.h"

using engine::Engine;
using engine::tween::ScrambleMode;
using testing::MatchesRegex;

namespace {

struct TextTweenTest : testing::Test {
    Engine engine;
    engine::FixedStepRunner host{engine, 0.125f};
    std::string shown = "untouched";

    // A fixed seed makes the scrambled characters repeat from run to run.
    TextTweenTest() { engine::Random::seed(7); }
    engine::tween::TextTween::Setter setter() {
        return [this](const std::string& text) { shown = text; };
    }
};

}  // namespace

TEST_F(TextTweenTest, typed_text_reveals_characters_evenly) {
    struct Case {
        std::string text;
        int frames;  // of an eighth of a second, over one second
        std::string expected;
    };
    // The number of characters is rounded: a quarter of five is 1.25 and shows one, half of five
    // is 2.5 and shows three. Half of the three visible characters in the bold text is 1.5 and
    // shows two.
    const Case cases[] = {
        {"Hello", 2, "H"},
        {"Hello", 4, "Hel"},
        {"Hello", 8, "Hello"},
        {"h\xC3\xA9llo", 4, "h\xC3\xA9l"},            // a two-byte letter is one character
        {"<b>Go</b>!", 4, "<b>Go</b>"},               // tags take no time
        {"<color=red>Hi</color>", 1, "<color=red>"},  // a tag shows with the character after it
    };
    for (const Case& c : cases) {
        engine::tween::Tween typing = engine::tween::typeText(setter(), c.text, 1.0f);
        host.runFrames(c.frames);
        EXPECT_EQ(shown, c.expected) << c.text << " after " << c.frames;
        // Cases that stop before the full second leave a running tween, which would write over the
        // next case's text.
        typing.kill();
    }
}

TEST_F(TextTweenTest, changed_text_replaces_the_old_one_from_the_left) {
    engine::tween::text(setter(), "1111", "2222", 1.0f);
    host.runFrames(4);
    EXPECT_EQ(shown, "2211");
    host.runFrames(4);
    EXPECT_EQ(shown, "2222");
}

TEST_F(TextTweenTest, scrambled_text_shows_random_numerals_until_it_settles) {
    engine::tween::text(setter(), "1,150", "2,300", 1.0f, ScrambleMode::Numerals);
    host.runFrames(4);
    // Half of five characters rounds to three settled ones, the comma included, and the other two
    // are random digits.
    EXPECT_THAT(shown, MatchesRegex("2,3[0-9][0-9]"));
    host.runFrames(4);
    EXPECT_EQ(shown, "2,300");
}

TEST_F(TextTweenTest, counted_numbers_pass_through_their_values_in_the_given_format) {
    auto withSeparators = [](long long value) {
        std::string digits = std::to_string(value);
        std::string out;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // A comma goes before a digit when the digits left, itself included, are a multiple of
            // three: in 1438 that is the 4, with three left.
            if (i > 0 && (digits.size() - i) % 3 == 0) {
                out += ',';
            }
            out += digits[i];
        }
        return out;
    };
    engine::tween::countNumber(setter(), 1150, 2300, 2.0f, withSeparators);
    host.runFrames(4);
    EXPECT_EQ(shown, "1,438");  // 1150 + 1150 / 4, rounded
    host.runFrames(12);
    EXPECT_EQ(shown, "2,300");
}

TEST_F(TextTweenTest, scrambled_counts_settle_their_digits_from_the_left) {
    engine::tween::countNumber(setter(), 0, 1000, 1.0f, {}, true);
    host.runFrames(4);
    EXPECT_THAT(shown, MatchesRegex("5[0-9][0-9]"));
    // A scripted 0.95 comes out as the digit 9, which makes the one scrambled place predictable.
    // It is set just before the frames that use it.
    engine::Random::script({0.95f, 0.95f, 0.95f});
    host.runFrames(2);
    EXPECT_EQ(shown, "759");  // 750, two of its three digits settled, the last one scrambled
    host.runFrames(2);
    EXPECT_EQ(shown, "1000");
}
