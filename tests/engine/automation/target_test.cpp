/*
 * Checks how a target text is split into kind, object path, type, member and JSON arguments, and
 * which reason each malformed text gets. The valid forms sit in a table and are also written out
 * and parsed again; the malformed ones are paired with their exact message. Both tests name the
 * text in a scoped trace, so a failing row can be found.
 */
#include <gtest/gtest.h>

#include "engine/automation/target.h"

using engine::automation::Target;
using Kind = engine::automation::Target::Kind;

namespace {

// Parts that a kind does not use stay empty, and args is then an empty list. A preference keeps
// its key in member.
struct TargetCase {
    const char* text;
    Kind kind;
    const char* objectPath;
    const char* type;
    const char* member;
    const char* args;  // json
};

// Quotes are needed only where a name or path has a space, and they are not part of the parsed
// result. A comma inside a quoted argument does not split it: "Rifle, long" is one of four
// arguments to buy.
const TargetCase kTargets[] = {
    {"scene", Kind::Scene, "", "", "", "[]"},
    {"pref:music", Kind::Preference, "", "", "music", "[]"},
    {"pref:\"Tutorial 1\"", Kind::Preference, "", "", "Tutorial 1", "[]"},
    {"GlobalGameController.currentEnergy", Kind::Field, "", "GlobalGameController", "currentEnergy", "[]"},
    {"/Canvas/Panel:Slider.value", Kind::Field, "/Canvas/Panel", "Slider", "value", "[]"},
    {"Canvas/Panel:Slider.value", Kind::Field, "Canvas/Panel", "Slider", "value", "[]"},
    {"\"/Canvas/Start Button\":Button.interactable", Kind::Field, "/Canvas/Start Button", "Button",
     "interactable", "[]"},
    {"Player:Health.isDead()", Kind::Method, "Player", "Health", "isDead", "[]"},
    {"GlobalGameController.isEnoughGold(25)", Kind::Method, "", "GlobalGameController", "isEnoughGold",
     "[25]"},
    {"Shop:Store.buy(\"Rifle, long\", 2.5, true, null)", Kind::Method, "Shop", "Store", "buy",
     R"(["Rifle, long", 2.5, true, null])"},
    {"\"/A B\":C.d( 1 ,-2 )", Kind::Method, "/A B", "C", "d", "[1, -2]"},
    {"Aim:Pad.look([1, [2.5]], [])", Kind::Method, "Aim", "Pad", "look", "[[1, [2.5]], []]"},
};

}  // namespace

TEST(Target, reads_every_form_of_target) {
    for (const TargetCase& c : kTargets) {
        SCOPED_TRACE(c.text);
        Target target;
        std::string error;
        ASSERT_TRUE(Target::parse(c.text, target, error)) << error;
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.objectPath, c.objectPath);
        EXPECT_EQ(target.type, c.type);
        EXPECT_EQ(target.member, c.member);
        // Both sides are compared as parsed JSON, so spacing in the target such as "( 1 ,-2 )"
        // makes no difference.
        EXPECT_EQ(target.args, nlohmann::json::parse(c.args));
        // toString() may differ from the input in spaces or quotes, so its output is not compared
        // with c.text. It must parse again, though, and give the same text the second time.
        Target again;
        ASSERT_TRUE(Target::parse(target.toString(), again, error)) << target.toString() << ": " << error;
        EXPECT_EQ(again.toString(), target.toString());
    }
}

TEST(Target, refuses_malformed_targets_with_the_reason) {
    // The messages are compared whole, so a change of wording in the parser has to be made here
    // too. Errors within an argument begin with "in the arguments:", while a missing ')' or ',' of
    // the call itself is reported without it.
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected a target"},
        {"pref:", "pref: needs a key"},
        {"Canvas/Button", "'Canvas/Button' lacks '.': write Type.field or Type.method()"},
        {":Button.value", "the object path before ':' is empty"},
        {"Canvas:Button.", "'Button.' is not Type.member (letters, digits and '_')"},
        {"Canvas:1Button.value", "'1Button.value' is not Type.member (letters, digits and '_')"},
        {"\"/Canvas/Start Button\".value", "a quoted object path must be followed by ':Component.member'"},
        {"\"/Canvas/Start Button:Button.value", "unclosed double quote"},
        {"X.f(1", "the arguments lack their closing ')'"},
        {"X.f(1 2)", "expected ',' or ')' after an argument"},
        {"X.f(yes)",
         "in the arguments: 'yes' is not a value (a number, true, false, null, a double-quoted text or a "
         "[list])"},
        {"X.f()x", "unexpected 'x' in the target"},
        {"X.f([1, 2)", "in the arguments: expected ',' or ']' in the list"},
        {"X.f([1", "in the arguments: the list lacks its closing ']'"},
        {"scene extra", "unexpected text after the target: 'extra'"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        Target target;
        std::string error;
        EXPECT_FALSE(Target::parse(text, target, error));
        EXPECT_EQ(error, message);
    }
}
