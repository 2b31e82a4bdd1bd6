#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::automation {

/// How an expectation compares the value found with the value expected.
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

/// Compares values read from the game with values written in a test or script.
///
/// Numbers compare as numbers whatever their kind, equal within a relative 1e-5 (fields hold
/// single-precision floats, so 0.1 written in a script is the 0.1 a field holds). Texts order by
/// their bytes; booleans and nulls only compare for (in)equality; values of different kinds are
/// never equal. `contains` finds a text in a text, an element in a list, or a key in an object.
class Comparison {
public:
    /// Reads "==", "!=", "<", "<=", ">", ">=" or "contains"; false for anything else.
    static bool parseOp(std::string_view text, CompareOp& out);
    static std::string_view opText(CompareOp op);
    /// Whether `found OP expected` holds; false with a reason in `error` when the values cannot be
    /// compared that way (ordering booleans, `contains` on a number).
    static bool holds(const nlohmann::json& found, CompareOp op, const nlohmann::json& expected,
                      std::string& error);
};

}  // namespace engine::automation
