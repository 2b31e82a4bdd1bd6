/*
 * Checks how marked-up text becomes styled runs and plain text, and how colour strings are read. A
 * table feeds the parser directly with a fixed base style; a second test goes through a Text
 * component, whose own settings supply the base. The last test covers the colour reader alone. The
 * common rule is that markup which cannot be understood stays in the text as ordinary characters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_colors.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Color;
using engine::ui::parseRichText;
using engine::ui::TextRun;
using engine::ui::TextStyle;

namespace {

// The style outside any tag, in the order bold, italic, colour, size. Expected runs are written as
// differences from it.
const TextStyle kBase{false, false, Color::white(), 20.0f};
const Color kGold{0xEC / 255.0f, 0xAF / 255.0f, 0x48 / 255.0f, 1.0f};

TextStyle bold() {
    TextStyle s = kBase;
    s.bold = true;
    return s;
}
// The default size repeats the base style's 20, so a run that changes only colour needs no second
// argument.
TextStyle coloured(Color c, float size = 20.0f) {
    TextStyle s = kBase;
    s.color = c;
    s.size = size;
    return s;
}

void expectRuns(const std::vector<TextRun>& actual, const std::vector<TextRun>& expected) {
    // A fatal check here leaves only this helper, which keeps the loop from indexing past a
    // shorter list. The calling test carries on to its plain-text check.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text) << "run " << i;
        EXPECT_EQ(actual[i].style.bold, expected[i].style.bold) << "run " << i;
        EXPECT_EQ(actual[i].style.italic, expected[i].style.italic) << "run " << i;
        EXPECT_FLOAT_EQ(actual[i].style.size, expected[i].style.size) << "run " << i;
        // Channels come from dividing bytes by 255, so they are compared with a small tolerance.
        EXPECT_NEAR(actual[i].style.color.r, expected[i].style.color.r, 1e-5f) << "run " << i;
        EXPECT_NEAR(actual[i].style.color.g, expected[i].style.color.g, 1e-5f) << "run " << i;
        EXPECT_NEAR(actual[i].style.color.b, expected[i].style.color.b, 1e-5f) << "run " << i;
        EXPECT_NEAR(actual[i].style.color.a, expected[i].style.color.a, 1e-5f) << "run " << i;
    }
}

}  // namespace

// Input markup with its two expected results. The plain form is stored separately instead of being
// joined from the runs, so the second function is checked on its own.
struct RichCase {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
    std::string plain;
};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, splits_text_into_styled_runs) {
    const RichCase& c = GetParam();
    expectRuns(parseRichText(c.text, kBase), c.runs);
    EXPECT_EQ(engine::ui::richTextToPlain(c.text), c.plain);
}

// Tags nest: closing size in the red example returns to 20 but keeps red for "c". A doubled hash
// and quotes around a colour are accepted, and the alpha byte 80 is 128 / 255. Unknown tags,
// unreadable values and a closing tag that does not match the open one stay as text, so "</color>"
// appears inside the bold run, which goes on until "</b>". A tag that is never closed lasts to the
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichText,
    ::testing::Values(
        RichCase{"plain", "Lets Start", {{"Lets Start", kBase}}, "Lets Start"},
        RichCase{"bold_span",
                 "This is the <b>M24</b>.",
                 {{"This is the ", kBase}, {"M24", bold()}, {".", kBase}},
                 "This is the M24."},
        RichCase{"hex_colour_with_a_doubled_hash",
                 "85<color=##ECAF48> /100</color>",
                 {{"85", kBase}, {" /100", coloured(kGold)}},
                 "85 /100"},
        RichCase{
            "named_colour_and_size_nested",
            "<color=red>a<size=30>b</size>c</color>",
            {{"a", coloured({1, 0, 0, 1})}, {"b", coloured({1, 0, 0, 1}, 30)}, {"c", coloured({1, 0, 0, 1})}},
            "abc"},
        RichCase{"colour_with_alpha_in_quotes",
                 "<color=\"#ff000080\">x</color>",
                 {{"x", coloured({1, 0, 0, 128 / 255.0f})}},
                 "x"},
        RichCase{"unknown_tag_stays", "<u>x</u>", {{"<u>x</u>", kBase}}, "<u>x</u>"},
        RichCase{
            "bad_value_stays", "<size=big>x</size>", {{"<size=big>x</size>", kBase}}, "<size=big>x</size>"},
        RichCase{"wrong_closing_tag_stays", "<b>x</color>y</b>", {{"x</color>y", bold()}}, "x</color>y"},
        RichCase{"open_tag_runs_to_the_end", "a <b>b", {{"a ", kBase}, {"b", bold()}}, "a b"},
        RichCase{"less_than_sign", "1 < 2 > 0", {{"1 < 2 > 0", kBase}}, "1 < 2 > 0"}),
    [](const auto& info) { return std::string(info.param.name); });

using Texts = testing_ui::UiTest;

TEST_F(Texts, a_text_starts_its_runs_from_its_own_style_and_can_turn_tags_off) {
    auto& text = element("label", {400, 300}, {200, 50}).addComponent<engine::ui::Text>();
    text.setText("Mission <b>01</b> Cleared");
    text.setColor({0, 1, 0, 1});
    text.setFontSize(32);
    text.setFontStyle(engine::ui::FontStyle::Italic);
    std::vector<TextRun> runs = text.runs();
    // The runs are "Mission ", "01" and " Cleared". The check is fatal because the lines below
    // index the second one.
    ASSERT_EQ(runs.size(), 3u);
    // The tag adds bold on top of the component's italic, and colour and size pass through
    // unchanged.
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_TRUE(runs[1].style.italic);
    EXPECT_EQ(runs[1].style.color, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(runs[1].style.size, 32.0f);
    EXPECT_EQ(text.plainText(), "Mission 01 Cleared");

    // With tags off the markup is ordinary text: one run, with the tags kept in the plain form as
    // well.
    text.setRichText(false);
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.plainText(), "Mission <b>01</b> Cleared");
}

TEST(UiColors, reads_hex_and_named_colours_and_refuses_the_rest) {
    // In the short form each digit is doubled, so f stands for ff.
    EXPECT_EQ(engine::ui::parseColor("#fff"), (Color{1, 1, 1, 1}));
    // Names are matched without regard to case.
    EXPECT_EQ(engine::ui::parseColor("Orange"), (Color{1, 0xa5 / 255.0f, 0, 1}));
    // Eight digits end with alpha. A fully transparent colour is still a valid result, distinct
    // from the empty optional that means refusal.
    EXPECT_EQ(engine::ui::parseColor("#00ff0000"), (Color{0, 1, 0, 0}));
    // Five digits fit no accepted length, and the next input has the right length but holds
    // letters that are not hex digits.
    EXPECT_FALSE(engine::ui::parseColor("#12345").has_value());
    EXPECT_FALSE(engine::ui::parseColor("#gg0000").has_value());
    EXPECT_FALSE(engine::ui::parseColor("reddish").has_value());
    EXPECT_FALSE(engine::ui::parseColor("").has_value());
}
