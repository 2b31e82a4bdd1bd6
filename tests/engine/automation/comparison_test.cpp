/*
 * Checks the comparisons that scripts make on json values. The first table takes each operator
 * from its text form through parseOp and holds, and the second covers operand pairs that have no
 * answer. A false result alone is ambiguous, so the error text tells "does not hold" from "cannot
 * be compared".
 */
#include <gtest/gtest.h>

#include "engine/automation/comparison.h"

using engine::automation::CompareOp;
using engine::automation::Comparison;
using nlohmann::json;

namespace {

struct CompareCase {
    json found;
    const char* op;
    json expected;
    bool holds;
};

}  // namespace

TEST(Comparison, applies_every_operator_to_numbers_texts_booleans_and_lists) {
    // Integers and floats compare by value, also inside lists and objects, but a boolean never
    // equals a number or a text here: true against 1 fails. On an object, contains looks for a
    // key.
    const CompareCase cases[] = {
        {3, "==", 3.0, true},
        {0.1f, "==", 0.1, true},  // a float field read back as json matches the decimal in a script
        {3, "==", 4, false},
        {true, "==", true, true},
        {true, "==", 1, false},
        {"MainMenu", "==", "MainMenu", true},
        {nullptr, "==", nullptr, true},
        {json::array({1, 2}), "==", json::array({1.0, 2.0}), true},
        {json{{"x", 1}}, "==", json{{"x", 1.0}}, true},
        {json{{"x", 1}}, "==", json{{"y", 1}}, false},
        {3, "!=", 4, true},
        {"a", "!=", "a", false},
        {false, "!=", "false", true},
        {2, "<", 3, true},
        {3, "<", 3, false},
        {3, "<=", 3, true},
        {3.5, "<=", 3, false},
        {4, ">", 3.5, true},
        {3, ">", 3, false},
        {3, ">=", 3, true},
        {2, ">=", 3, false},
        {"apple", "<", "banana", true},
        {"Start the mission", "contains", "mission", true},
        {"Start", "contains", "Stop", false},
        {json::array({"Rifle", "Pistol"}), "contains", "Pistol", true},
        {json::array({1, 2}), "contains", 3, false},
        {json{{"gold", 5}}, "contains", "gold", true},
    };
    for (const CompareCase& c : cases) {
        // The rows share the same assertions, so the trace is what names the failing one.
        SCOPED_TRACE(c.found.dump() + " " + c.op + " " + c.expected.dump());
        CompareOp op;
        // A failed parse must end the test, because op has no initial value to go on with.
        ASSERT_TRUE(Comparison::parseOp(c.op, op));
        EXPECT_EQ(Comparison::opText(op), c.op);
        std::string error;
        EXPECT_EQ(Comparison::holds(c.found, op, c.expected, error), c.holds);
        // The error stays empty for rows that come out false too.
        EXPECT_EQ(error, "");
    }
}

TEST(Comparison, explains_values_that_cannot_be_compared) {
    // Booleans have no order even against each other, and a text is not converted to a number to
    // be ordered against one.
    const std::tuple<json, CompareOp, json, const char*> cases[] = {
        {true, CompareOp::Less, false, "cannot order boolean against boolean"},
        {"3", CompareOp::Greater, 2, "cannot order string against number"},
        {3, CompareOp::Contains, 3, "contains needs a text, a list or an object, not number"},
        {"abc", CompareOp::Contains, 1, "a text can only contain a text"},
    };
    for (const auto& [found, op, expected, message] : cases) {
        std::string error;
        EXPECT_FALSE(Comparison::holds(found, op, expected, error));
        EXPECT_EQ(error, message);
    }
    CompareOp op;
    // Near misses of == and >= are refused, not guessed at.
    EXPECT_FALSE(Comparison::parseOp("=", op));
    EXPECT_FALSE(Comparison::parseOp("=>", op));
}
