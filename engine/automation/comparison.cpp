/*
 * Turns operator text into a CompareOp and evaluates it on two json values. Equality and contains
 * go to their own helpers, while the four orderings share one three-way result from order.
 * Equality and ordering use the same number tolerance, so two numbers that count as equal are not
 * also less or greater. A comparison that is merely false leaves the error text empty.
 */
#include "engine/automation/comparison.h"

#include <algorithm>
#include <cmath>

namespace engine::automation {

namespace {

// One table serves both parseOp and opText, so a new operator needs one row here to be read and
// printed alike.
constexpr struct {
    CompareOp op;
    std::string_view text;
} kOps[] = {
    {CompareOp::Equal, "=="},          {CompareOp::NotEqual, "!="}, {CompareOp::Less, "<"},
    {CompareOp::LessEqual, "<="},      {CompareOp::Greater, ">"},   {CompareOp::GreaterEqual, ">="},
    {CompareOp::Contains, "contains"},
};

bool nearlyEqual(double a, double b) {
    // The floor of 1 makes the tolerance absolute near zero: 0 and 0.000005 are equal. Larger
    // values widen it: at 1000 it is about 0.01, so 1000 and 1000.02 differ.
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-5 * scale;
}

bool valuesEqual(const nlohmann::json& a, const nlohmann::json& b) {
    // Has to come before the type check, because the json library gives integers and floats
    // different types and 1 must equal 1.0.
    if (a.is_number() && b.is_number()) {
        return nearlyEqual(a.get<double>(), b.get<double>());
    }
    if (a.type() != b.type()) {
        return false;
    }
    if (a.is_array()) {
        // Recursing keeps the tolerance for nested numbers. The size test goes first, as this form
        // of std::equal would read past the end of a shorter b.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), valuesEqual);
    }
    if (a.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        // With equal sizes, finding each key of a in b is enough to prove that the key sets match.
        for (const auto& [key, value] : a.items()) {
            if (!b.contains(key) || !valuesEqual(value, b.at(key))) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

// -1, 0 or 1; false when the two cannot be ordered.
bool order(const nlohmann::json& a, const nlohmann::json& b, int& out) {
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>();
        double y = b.get<double>();
        // Closeness is tested first, so a field holding 0.1f, slightly above 0.1, still satisfies
        // "<= 0.1" and fails "> 0.1".
        out = nearlyEqual(x, y) ? 0 : (x < y ? -1 : 1);
        return true;
    }
    if (a.is_string() && b.is_string()) {
        int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        out = c == 0 ? 0 : (c < 0 ? -1 : 1);
        return true;
    }
    return false;
}

bool contains(const nlohmann::json& found, const nlohmann::json& expected, std::string& error) {
    if (found.is_string()) {
        if (!expected.is_string()) {
            error = "a text can only contain a text";
            return false;
        }
        return found.get_ref<const std::string&>().find(expected.get_ref<const std::string&>()) !=
               std::string::npos;
    }
    if (found.is_array()) {
        // Elements are matched with valuesEqual, so [1, 2] contains 1.0.
        return std::any_of(found.begin(), found.end(),
                           [&](const nlohmann::json& element) { return valuesEqual(element, expected); });
    }
    if (found.is_object()) {
        if (!expected.is_string()) {
            error = "an object's keys are texts";
            return false;
        }
        return found.contains(expected.get_ref<const std::string&>());
    }
    error = std::string("contains needs a text, a list or an object, not ") + found.type_name();
    return false;
}

}  // namespace

bool Comparison::parseOp(std::string_view text, CompareOp& out) {
    for (const auto& entry : kOps) {
        if (entry.text == text) {
            out = entry.op;
            return true;
        }
    }
    return false;
}

std::string_view Comparison::opText(CompareOp op) {
    for (const auto& entry : kOps) {
        if (entry.op == op) {
            return entry.text;
        }
    }
    return "==";
}

bool Comparison::holds(const nlohmann::json& found, CompareOp op, const nlohmann::json& expected,
                       std::string& error) {
    // Cleared up front so that a message left from an earlier call is not taken for this one's.
    error.clear();
    switch (op) {
        case CompareOp::Equal:
            return valuesEqual(found, expected);
        case CompareOp::NotEqual:
            return !valuesEqual(found, expected);
        case CompareOp::Contains:
            return contains(found, expected, error);
        case CompareOp::Less:
        case CompareOp::LessEqual:
        case CompareOp::Greater:
        case CompareOp::GreaterEqual:
            break;
    }
    int c = 0;
    if (!order(found, expected, c)) {
        error = std::string("cannot order ") + found.type_name() + " against " + expected.type_name();
        return false;
    }
    switch (op) {
        case CompareOp::Less:
            return c < 0;
        case CompareOp::LessEqual:
            return c <= 0;
        case CompareOp::Greater:
            return c > 0;
        // Only GreaterEqual is left here; the first switch has already returned for the operators
        // that need no ordering.
        default:
            return c >= 0;
    }
}

}  // namespace engine::automation
