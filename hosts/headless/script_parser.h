#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/comparison.h"
#include "engine/automation/target.h"

namespace hosts {

/// What a placeholder of a command's usage reads.
enum class ScriptArgKind {
    Word,     ///< PATH, SCENE, NAME, KEY, TEXT: a bare word or a double-quoted text
    Count,    ///< N: a whole number from 0 up
    Seconds,  ///< SECONDS: a number from 0 up
    Number,   ///< NUMBER, DX, DY, X, Y, Z: any number
    Value,    ///< VALUE: a number, true, false, null or a double-quoted text
    Target,   ///< TARGET: see engine::automation::Target
    Op,       ///< OP: ==, !=, <, <=, >, >=, contains
};

/// One argument of a parsed line, in the order of its command's placeholders.
struct ScriptArg {
    bool present = true;   ///< false for a placeholder of an optional group left out
    std::string text;      ///< words as read; numbers and values as written
    nlohmann::json value;  ///< Count, Seconds, Number and Value
    engine::automation::Target target;
    engine::automation::CompareOp op = engine::automation::CompareOp::Equal;
};

/// One command of a script, checked against its command's usage.
struct ScriptLine {
    int number = 0;  ///< 1-based line in the script file
    std::string command;
    std::string text;          ///< the line without its comment and outer spaces
    std::string argumentText;  ///< the text after the command's name
    std::vector<ScriptArg> args;

    const std::string& word(std::size_t i) const { return args.at(i).text; }
    double real(std::size_t i) const { return args.at(i).value.get<double>(); }
    std::uint64_t count(std::size_t i) const { return args.at(i).value.get<std::uint64_t>(); }
    const nlohmann::json& value(std::size_t i) const { return args.at(i).value; }
    const engine::automation::Target& target(std::size_t i) const { return args.at(i).target; }
    engine::automation::CompareOp op(std::size_t i) const { return args.at(i).op; }
    bool has(std::size_t i) const { return i < args.size() && args[i].present; }
};

/// A line the parser refused and why.
struct ScriptError {
    int line = 0;
    std::string message;
};

/// A parsed script: its lines, or the errors that make it malformed.
struct Script {
    std::vector<ScriptLine> lines;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
};

/// Reads script text line by line against a table of commands. `#` outside a double-quoted text starts a
/// comment; blank lines are skipped. A command's usage names its arguments, e.g.
/// "TARGET OP VALUE [timeout SECONDS]": upper-case placeholders (see ScriptArgKind), and optional groups
/// in brackets that start with a lower-case keyword and may come in any order after the others.
class ScriptParser {
public:
    /// Checks a parsed line further; returns why it is malformed, or an empty text.
    using Check = std::function<std::string(const ScriptLine&)>;

    /// Adds a command, or replaces the usage of one already known. Throws std::invalid_argument for a
    /// usage it cannot read (an unknown placeholder, a group without its keyword).
    void addCommand(const std::string& name, std::string_view usage, Check check = {});
    bool hasCommand(std::string_view name) const { return m_commands.find(name) != m_commands.end(); }
    /// The command's name and usage as a script would write it ("drag PATH DX DY SECONDS").
    std::string usage(std::string_view name) const;
    std::vector<std::string> commands() const;

    Script parse(std::string_view text) const;

private:
    struct Item {
        std::string name;  ///< the placeholder ("SECONDS") or the group's keyword ("timeout")
        bool keyword = false;
        ScriptArgKind kind = ScriptArgKind::Word;
        int group = -1;       ///< -1 for a required placeholder
        std::size_t arg = 0;  ///< index into ScriptLine::args
    };
    struct Signature {
        std::string usage;
        std::vector<Item> items;
        std::size_t argCount = 0;
        int groups = 0;
        Check check;
    };

    bool parseLine(const Signature& signature, ScriptLine& line, std::string& error) const;

    std::map<std::string, Signature, std::less<>> m_commands;
};

}  // namespace hosts
