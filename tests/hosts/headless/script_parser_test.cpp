/*
 * Checks how script text becomes typed command lines, and how a malformed line becomes an error
 * that names its line and its fault. Commands are registered first, each with a usage whose words
 * set how many arguments there are and how each is read. Parsing then fills a list of lines and a
 * list of errors, and a bad line does not stop the ones after it. The tests read arguments back by
 * their position in the usage.
 */
#include <gtest/gtest.h>

#include "hosts/headless/script_parser.h"

using engine::automation::CompareOp;
using engine::automation::Target;
using hosts::Script;
using hosts::ScriptParser;
using nlohmann::json;

namespace {

// The argument words act as types: N is a whole number from 0 up, SECONDS a number from 0 up, DX
// and DY may be negative. Square brackets mark a group that may be left out and that starts with
// its own keyword.
ScriptParser parserWithCommands() {
    ScriptParser parser;
    parser.addCommand("frames", "N");
    parser.addCommand("wait", "SECONDS");
    parser.addCommand("tap", "PATH");
    parser.addCommand("drag", "PATH DX DY SECONDS");
    parser.addCommand("set", "TARGET VALUE");
    parser.addCommand("expect", "TARGET OP VALUE");
    parser.addCommand("until", "TARGET OP VALUE [timeout SECONDS]");
    parser.addCommand("aim-at", "PATH [offset X Y Z] [within SECONDS]");
    return parser;
}

}  // namespace

TEST(ScriptParser, reads_each_command_s_arguments_by_its_usage) {
    ScriptParser parser = parserWithCommands();
    Script script = parser.parse(
        "# a session\n"
        "frames 30\n"
        "\n"
        "wait 1.5   # game seconds\n"
        "tap \"/Canvas/Start Button\"\n"
        "drag Canvas/AimPad -40 +12.5 0.5\n"
        "set \"/Canvas/Name Field\":InputField.text \"a # is no comment in quotes\"\n"
        "expect GlobalGameController.currentEnergy >= 10\n"
        "until scene == \"MainMenu\" timeout 3\n"
        "until Player:Health.isDead() != true\n"
        "aim-at Target within 2 offset 0 1.5 0\n"
        "expect Stick:Joystick.axis() == [1, -0.5]\n");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(script.ok()) << script.errors.front().message;
    // Twelve lines of text, less the comment and the blank one.
    ASSERT_EQ(script.lines.size(), 10u);
    const auto& l = script.lines;

    EXPECT_EQ(l[0].number, 2);
    EXPECT_EQ(l[0].command, "frames");
    EXPECT_EQ(l[0].count(0), 30u);
    EXPECT_EQ(l[1].number, 4);
    // The stored text ends before the trailing comment and the spaces in front of it.
    EXPECT_EQ(l[1].text, "wait 1.5");
    EXPECT_DOUBLE_EQ(l[1].real(0), 1.5);
    EXPECT_EQ(l[2].word(0), "/Canvas/Start Button");
    EXPECT_EQ(l[3].word(0), "Canvas/AimPad");
    EXPECT_DOUBLE_EQ(l[3].real(1), -40);
    EXPECT_DOUBLE_EQ(l[3].real(2), 12.5);
    EXPECT_DOUBLE_EQ(l[3].real(3), 0.5);
    EXPECT_EQ(l[4].target(0).objectPath, "/Canvas/Name Field");
    EXPECT_EQ(l[4].target(0).member, "text");
    EXPECT_EQ(l[4].value(1), "a # is no comment in quotes");
    EXPECT_EQ(l[5].target(0).type, "GlobalGameController");
    EXPECT_EQ(l[5].op(1), CompareOp::GreaterEqual);
    EXPECT_EQ(l[5].value(2), 10);
    EXPECT_EQ(l[5].argumentText, "GlobalGameController.currentEnergy >= 10");
    EXPECT_EQ(l[6].target(0).kind, Target::Kind::Scene);
    EXPECT_EQ(l[6].value(2), "MainMenu");
    // An optional argument keeps its place in the usage: TARGET, OP and VALUE take 0 to 2, so the
    // timeout's seconds are 3. Ask has() first, as the next line of the script leaves them out.
    ASSERT_TRUE(l[6].has(3));
    EXPECT_DOUBLE_EQ(l[6].real(3), 3);
    EXPECT_EQ(l[7].target(0).kind, Target::Kind::Method);
    EXPECT_EQ(l[7].value(2), true);
    EXPECT_FALSE(l[7].has(3));
    // Optional groups come in any order.
    EXPECT_EQ(l[8].word(0), "Target");
    // Places follow the usage, not the script: X, Y and Z are 1 to 3 and the seconds are 4,
    // although the script writes "within" first.
    ASSERT_TRUE(l[8].has(1) && l[8].has(4));
    EXPECT_DOUBLE_EQ(l[8].real(2), 1.5);
    EXPECT_DOUBLE_EQ(l[8].real(4), 2);
    // A list is one argument even with a space inside it.
    EXPECT_EQ(l[9].value(2), json::array({1, -0.5}));
    EXPECT_EQ(l[9].args[2].text, "[1, -0.5]");
}

TEST(ScriptParser, names_every_malformed_line_and_what_is_wrong_with_it) {
    ScriptParser parser = parserWithCommands();
    // This second registration of "set" has to take over from the first. Its check reads the
    // parsed target, and the text it returns follows the usage in the error.
    parser.addCommand("set", "TARGET VALUE", [](const hosts::ScriptLine& line) {
        return line.target(0).kind == Target::Kind::Scene ? "scene cannot be set" : "";
    });
    // The first list must be turned down at the depth limit, since following 300000 levels by
    // recursion could exhaust the stack. The second sits exactly on the limit of 64 and must be
    // read: its case complains only of the word after it.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    const std::string deepest = std::string(64, '[') + std::string(64, ']');
    const std::pair<std::string, std::string> cases[] = {
        {"tapp Start", "unknown command 'tapp'"},
        {"frames", "frames N: N is missing"},
        {"frames -1", "frames N: N: expected a whole number from 0 up, found '-1'"},
        {"frames 2.5", "frames N: N: expected a whole number from 0 up, found '2.5'"},
        {"frames 3 4", "frames N: unexpected '4' after the arguments"},
        {"wait soon", "wait SECONDS: SECONDS: expected a number, found 'soon'"},
        {"wait -1", "wait SECONDS: SECONDS: expected seconds from 0 up, found -1"},
        {"tap \"/Canvas/Start", "tap PATH: PATH: unclosed double quote"},
        {"drag Pad 10 0", "drag PATH DX DY SECONDS: SECONDS is missing"},
        {"expect scene = \"MainMenu\"",
         "expect TARGET OP VALUE: OP: expected ==, !=, <, <=, >, >= or contains, found '='"},
        {"expect scene == MainMenu",
         "expect TARGET OP VALUE: VALUE: 'MainMenu' is not a value (a number, true, false, null, a "
         "double-quoted text or a [list])"},
        {"expect Canvas == 1",
         "expect TARGET OP VALUE: TARGET: 'Canvas' lacks '.': write Type.field or Type.method()"},
        {"until scene == 1 timeout", "until TARGET OP VALUE [timeout SECONDS]: timeout needs SECONDS"},
        {"until scene == 1 timeout 2 timeout 3",
         "until TARGET OP VALUE [timeout SECONDS]: 'timeout' is given twice"},
        {"until scene == 1 after 3",
         "until TARGET OP VALUE [timeout SECONDS]: unexpected 'after 3' after the arguments"},
        {"set scene \"MainMenu\"", "set TARGET VALUE: scene cannot be set"},
        {"expect scene == " + deep, "expect TARGET OP VALUE: VALUE: lists nest deeper than 64 levels"},
        {"expect scene == " + deepest + " extra",
         "expect TARGET OP VALUE: unexpected 'extra' after the arguments"},
    };
    std::string text;
    for (const auto& c : cases) {
        text += c.first + "\n";
    }
    Script script = parser.parse("frames 1\n" + text);
    EXPECT_EQ(script.lines.size(), 1u);
    // Fatal on a mismatch, because the loop below indexes the errors by case.
    ASSERT_EQ(script.errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(script.errors[i].line, static_cast<int>(i) + 2);
        EXPECT_EQ(script.errors[i].message, cases[i].second);
    }
}

TEST(ScriptParser, refuses_usages_it_cannot_read) {
    ScriptParser parser;
    // Each usage breaks one rule, in this order: an argument word the parser does not know, an
    // optional group without a keyword, a required argument after an optional group, a bracket
    // left open, and a capital letter in the command's name. The throw comes at registration,
    // before a script is read.
    EXPECT_THROW(parser.addCommand("go", "WHERE"), std::invalid_argument);
    EXPECT_THROW(parser.addCommand("go", "[SECONDS]"), std::invalid_argument);
    EXPECT_THROW(parser.addCommand("go", "[timeout SECONDS] PATH"), std::invalid_argument);
    EXPECT_THROW(parser.addCommand("go", "[timeout SECONDS"), std::invalid_argument);
    EXPECT_THROW(parser.addCommand("Go", "PATH"), std::invalid_argument);
    parser.addCommand("boot", "");
    EXPECT_TRUE(parser.parse("boot\n").ok());
    EXPECT_EQ(parser.usage("boot"), "boot");
}
