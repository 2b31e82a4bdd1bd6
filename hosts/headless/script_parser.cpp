/*
 * Turns script text into checked commands in two stages. Registering a command compiles its usage
 * string into a flat list of items, and parsing later walks that list beside the words of each
 * line, so commands must be added before a script that uses them is parsed. Mistakes in a usage
 * throw, since they come from the program, while mistakes in a script are collected with their
 * line numbers and parsing goes on. A reader for single arguments serves required and optional
 * arguments alike.
 */
#include "hosts/headless/script_parser.h"

#include <charconv>
#include <stdexcept>

#include "engine/automation/text_cursor.h"

namespace hosts {

namespace {

using engine::automation::TextCursor;

// Maps the placeholder names a usage may contain to the way their text is read. Several names
// share a kind, so that messages can say DX or PATH instead of a general word. A name missing here
// makes addCommand throw.
constexpr struct {
    std::string_view name;
    ScriptArgKind kind;
} kPlaceholders[] = {
    {"PATH", ScriptArgKind::Word},       {"SCENE", ScriptArgKind::Word},    {"NAME", ScriptArgKind::Word},
    {"KEY", ScriptArgKind::Word},        {"TEXT", ScriptArgKind::Word},     {"N", ScriptArgKind::Count},
    {"SECONDS", ScriptArgKind::Seconds}, {"NUMBER", ScriptArgKind::Number}, {"DX", ScriptArgKind::Number},
    {"DY", ScriptArgKind::Number},       {"X", ScriptArgKind::Number},      {"Y", ScriptArgKind::Number},
    {"Z", ScriptArgKind::Number},        {"VALUE", ScriptArgKind::Value},   {"TARGET", ScriptArgKind::Target},
    {"OP", ScriptArgKind::Op},
};

// Accepts only a to z and '-', which keeps command names and group keywords distinct from the
// upper-case placeholders. Empty text is refused.
bool isKeyword(std::string_view word) {
    if (word.empty()) {
        return false;
    }
    for (char c : word) {
        if (!((c >= 'a' && c <= 'z') || c == '-')) {
            return false;
        }
    }
    return true;
}

// The line up to a '#' that stands outside a double-quoted text.
std::string_view withoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Inside quotes a backslash hides the next character, so an escaped quote does not end the
        // text: in "a\"#b" the '#' is kept. Outside quotes a backslash has no effect here.
        if (quoted && c == '\\' && i + 1 < line.size()) {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string_view trimmed(std::string_view text) {
    // The '\r' matters for scripts with Windows line ends, because parse splits at '\n' alone.
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Reads one argument at the cursor and fills the fields of arg that its kind uses. On failure
// error holds the reason without the argument's name, which parseLine puts in front.
bool readArg(TextCursor& cursor, ScriptArgKind kind, ScriptArg& arg, std::string& error) {
    std::size_t start = cursor.position();
    switch (kind) {
        case ScriptArgKind::Word:
            if (!cursor.readText(arg.text, error)) {
                return false;
            }
            return true;
        case ScriptArgKind::Count: {
            std::string word = cursor.readWord();
            std::uint64_t count = 0;
            auto [stop, status] = std::from_chars(word.data(), word.data() + word.size(), count, 10);
            // The whole word must be digits that fit 64 bits: "-1" fails at the sign, "3x" leaves
            // the stop pointer before the end, and a number too large sets the status. The value
            // is stored unsigned, the type ScriptLine::count reads back.
            if (word.empty() || status != std::errc() || stop != word.data() + word.size()) {
                error = "expected a whole number from 0 up, found '" + word + "'";
                cursor.setPosition(start);
                return false;
            }
            arg.text = word;
            arg.value = count;
            return true;
        }
        case ScriptArgKind::Seconds:
        case ScriptArgKind::Number: {
            std::string word = cursor.readWord();
            if (!engine::automation::parseNumber(word, arg.value)) {
                error = "expected a number, found '" + word + "'";
                cursor.setPosition(start);
                return false;
            }
            // Both kinds share the number parser; only a duration also refuses values below 0, so
            // "-2" passes for DX but not for SECONDS.
            if (kind == ScriptArgKind::Seconds && arg.value.get<double>() < 0) {
                error = "expected seconds from 0 up, found " + word;
                cursor.setPosition(start);
                return false;
            }
            arg.text = word;
            return true;
        }
        case ScriptArgKind::Value:
            if (!cursor.readValue(arg.value, error)) {
                return false;
            }
            // Keeps the source text from the start of the argument, as the parsed value alone
            // would not show how it was written.
            arg.text = std::string(cursor.since(start));
            return true;
        case ScriptArgKind::Target:
            if (!engine::automation::Target::read(cursor, arg.target, error)) {
                return false;
            }
            arg.text = std::string(cursor.since(start));
            return true;
        case ScriptArgKind::Op: {
            arg.text = cursor.readWord();
            if (!engine::automation::Comparison::parseOp(arg.text, arg.op)) {
                error = "expected ==, !=, <, <=, >, >= or contains, found '" + arg.text + "'";
                cursor.setPosition(start);
                return false;
            }
            return true;
        }
    }
    return false;
}

}  // namespace

// Compiles the usage in one pass. "TARGET OP VALUE [timeout SECONDS]" becomes five items: three
// required ones with args 0 to 2, the keyword timeout in group 0, and SECONDS in group 0 with arg
// 3, so argCount is 4. A group's items stay next to each other behind their keyword, which
// parseLine relies on to find where a group ends.
void ScriptParser::addCommand(const std::string& name, std::string_view usage, Check check) {
    if (!isKeyword(name)) {
        throw std::invalid_argument("a script command's name is lower-case letters and '-': '" + name + "'");
    }
    Signature signature;
    signature.usage = std::string(trimmed(usage));
    signature.check = std::move(check);
    TextCursor cursor(usage);
    bool inGroup = false;
    bool groupHasKeyword = false;
    while (true) {
        cursor.skipSpaces();
        if (cursor.atEnd()) {
            break;
        }
        if (cursor.take('[')) {
            if (inGroup) {
                throw std::invalid_argument("nested '[' in the usage of " + name);
            }
            inGroup = true;
            groupHasKeyword = false;
            ++signature.groups;
            continue;
        }
        if (cursor.take(']')) {
            // Refuses a stray ']' and an empty "[]", which would leave a group that no word could
            // select.
            if (!inGroup || !groupHasKeyword) {
                throw std::invalid_argument("an optional group needs '[keyword ...]' in the usage of " +
                                            name);
            }
            inGroup = false;
            continue;
        }
        // Brackets are passed as extra delimiters because a usage writes them against the words,
        // as in "[timeout SECONDS]".
        std::string word = cursor.readWord("[]");
        Item item;
        item.name = word;
        item.group = inGroup ? signature.groups - 1 : -1;
        if (inGroup && !groupHasKeyword) {
            if (!isKeyword(word)) {
                throw std::invalid_argument("the optional group '" + word + "' of " + name +
                                            " must start with a lower-case keyword");
            }
            item.keyword = true;
            groupHasKeyword = true;
        } else {
            bool known = false;
            for (const auto& placeholder : kPlaceholders) {
                if (placeholder.name == word) {
                    item.kind = placeholder.kind;
                    known = true;
                }
            }
            if (!known) {
                throw std::invalid_argument("unknown placeholder '" + word + "' in the usage of " + name);
            }
            // parseLine stays in its group handling once it reaches the first keyword, so a
            // required item behind a group would never be read.
            if (!inGroup && signature.groups > 0) {
                throw std::invalid_argument("required arguments of " + name +
                                            " must come before optional groups");
            }
            // Only placeholders take an argument slot; a keyword selects a group and stores
            // nothing.
            item.arg = signature.argCount++;
        }
        signature.items.push_back(std::move(item));
    }
    if (inGroup) {
        throw std::invalid_argument("unclosed '[' in the usage of " + name);
    }
    // Stored last, after every check that can throw, so a bad usage leaves an earlier definition
    // of the command in place.
    m_commands.insert_or_assign(name, std::move(signature));
}

std::string ScriptParser::usage(std::string_view name) const {
    auto it = m_commands.find(name);
    if (it == m_commands.end()) {
        // An unknown name comes back unchanged, without an error.
        return std::string(name);
    }
    return it->second.usage.empty() ? it->first : it->first + " " + it->second.usage;
}

std::vector<std::string> ScriptParser::commands() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& entry : m_commands) {
        names.push_back(entry.first);
    }
    return names;
}

// Matches the argument text against the compiled items. Required items are read in order, one per
// pass; from the first keyword on, the words of the line decide which group is read next. Returns
// false with error set at the first mismatch.
bool ScriptParser::parseLine(const Signature& signature, ScriptLine& line, std::string& error) const {
    TextCursor cursor(line.argumentText);
    line.args.assign(signature.argCount, ScriptArg{});
    for (const Item& item : signature.items) {
        if (item.group >= 0) {
            line.args[item.arg].present = false;
        }
    }
    std::vector<bool> groupSeen(static_cast<std::size_t>(signature.groups), false);
    std::size_t i = 0;
    while (i < signature.items.size()) {
        cursor.skipSpaces();
        const Item* item = &signature.items[i];
        if (item->group >= 0 && item->keyword) {
            // Optional groups come in any order: the next word picks the group.
            if (cursor.atEnd()) {
                return true;
            }
            std::size_t at = cursor.position();
            std::string word = cursor.readWord();
            std::size_t found = signature.items.size();
            // The search starts at i, which stays on the first keyword while groups are read, so a
            // later group in the usage may come first in the line.
            for (std::size_t j = i; j < signature.items.size(); ++j) {
                if (signature.items[j].keyword && signature.items[j].name == word) {
                    found = j;
                }
            }
            if (found == signature.items.size()) {
                // Steps back before the unknown word so that the check after the loop reports it
                // together with all that follows.
                cursor.setPosition(at);
                break;
            }
            auto group = static_cast<std::size_t>(signature.items[found].group);
            // Without this a repeated group would silently overwrite the values read the first
            // time.
            if (groupSeen[group]) {
                error = "'" + word + "' is given twice";
                return false;
            }
            groupSeen[group] = true;
            // Reads the chosen group's placeholders up to the next keyword or the end of the
            // items. A group of a keyword alone reads nothing here.
            for (std::size_t j = found + 1; j < signature.items.size() && !signature.items[j].keyword; ++j) {
                cursor.skipSpaces();
                const Item& placeholder = signature.items[j];
                // A keyword at the end of the line is reported as, for example, "timeout needs
                // SECONDS".
                if (cursor.atEnd()) {
                    error = word + " needs " + placeholder.name;
                    return false;
                }
                std::string reason;
                if (!readArg(cursor, placeholder.kind, line.args[placeholder.arg], reason)) {
                    error = word + " " + placeholder.name + ": " + reason;
                    return false;
                }
                line.args[placeholder.arg].present = true;
            }
            continue;
        }
        if (cursor.atEnd()) {
            error = item->name + " is missing";
            return false;
        }
        std::string reason;
        if (!readArg(cursor, item->kind, line.args[item->arg], reason)) {
            error = item->name + ": " + reason;
            return false;
        }
        ++i;
    }
    // Reached when the required items are used up or a word matched no group; text still left is
    // an error.
    cursor.skipSpaces();
    if (!cursor.atEnd()) {
        error = "unexpected '" + std::string(cursor.rest()) + "' after the arguments";
        return false;
    }
    return true;
}

Script ScriptParser::parse(std::string_view text) const {
    Script script;
    int number = 0;
    // The first pass runs even for empty text. A final '\n' leaves nothing behind it, so it adds
    // no extra line.
    while (!text.empty() || number == 0) {
        // Counted before blank and comment lines are skipped, so the numbers match the script
        // file.
        ++number;
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::string_view content = trimmed(withoutComment(raw));
        if (content.empty()) {
            continue;
        }
        ScriptLine line;
        line.number = number;
        line.text = std::string(content);
        // Splits the name from its arguments at the first space or tab: "drag a 1 2 3 # slow"
        // gives the command "drag" and the argument text "a 1 2 3".
        std::size_t nameEnd = content.find_first_of(" \t");
        line.command = std::string(content.substr(0, nameEnd));
        line.argumentText =
            nameEnd == std::string_view::npos ? std::string() : std::string(trimmed(content.substr(nameEnd)));
        auto it = m_commands.find(line.command);
        if (it == m_commands.end()) {
            script.errors.push_back({number, "unknown command '" + line.command + "'"});
            // Goes on after a bad line so that one parse reports errors from the whole script.
            // Good lines are still kept, so callers need Script::ok() before running them.
            continue;
        }
        std::string error;
        bool ok = parseLine(it->second, line, error);
        // The command's own check runs only on a line that fits the usage, so it can rely on the
        // required arguments having been read.
        if (ok && it->second.check) {
            error = it->second.check(line);
            ok = error.empty();
        }
        if (!ok) {
            script.errors.push_back({number, usage(line.command) + ": " + error});
            continue;
        }
        script.lines.push_back(std::move(line));
    }
    return script;
}

}  // namespace hosts
