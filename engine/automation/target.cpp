/*
 * Turns automation text into a Target and back. The start of the text decides the kind: a quote
 * opens an object path, "scene" and "pref:" are kinds of their own, and the rest goes to
 * readMember, which splits Type.member and reads arguments if a '(' follows. One TextCursor moves
 * along through the helpers; a failure returns false with a message and may leave the target half
 * filled.
 */
#include "engine/automation/target.h"

namespace engine::automation {

namespace {

// Digits may stand inside but not in front, so "a1" passes and "1a" does not.
bool isIdentifier(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return !(text.front() >= '0' && text.front() <= '9');
}

std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// These characters could end a bare word early or be taken for syntax when the text is read back.
bool needsQuotes(std::string_view text) {
    return text.empty() || text.find_first_of(" \t\":(") != std::string_view::npos;
}

// Starts just past the '('. The empty list is settled before the loop, so inside it a value must
// follow each comma: "(1, 2)" gives two arguments, while "(1,)" fails with "expected a value".
bool readArgs(TextCursor& cursor, nlohmann::json& args, std::string& error) {
    args = nlohmann::json::array();
    cursor.skipSpaces();
    if (cursor.take(')')) {
        return true;
    }
    while (true) {
        cursor.skipSpaces();
        nlohmann::json value;
        // The stops end a bare value at ',' or ')', so "(1,true)" is read as the words "1" and
        // "true".
        if (!cursor.readValue(value, error, ",)")) {
            error = "in the arguments: " + error;
            return false;
        }
        args.push_back(std::move(value));
        cursor.skipSpaces();
        if (cursor.take(')')) {
            return true;
        }
        if (!cursor.take(',')) {
            error = cursor.atEnd() ? "the arguments lack their closing ')'"
                                   : "expected ',' or ')' after an argument";
            return false;
        }
    }
}

// A space or tab may follow, so a target can be read from the front of a longer line; parse checks
// the remaining text itself.
bool endsHere(const TextCursor& cursor, std::string& error) {
    if (!cursor.atEnd() && cursor.peek() != ' ' && cursor.peek() != '\t') {
        error = "unexpected '" + std::string(1, cursor.peek()) + "' in the target";
        return false;
    }
    return true;
}

// "Type.member" with optional "(args)"; the cursor is just past the object part or at the type.
bool readMember(TextCursor& cursor, std::string_view typeAndMember, Target& out, std::string& error) {
    // Splitting at the first dot leaves a later one in the member, where isIdentifier refuses it:
    // "A.b.c" gives the member "b.c".
    std::size_t dot = typeAndMember.find('.');
    if (dot == std::string_view::npos) {
        error = "'" + std::string(typeAndMember) + "' lacks '.': write Type.field or Type.method()";
        return false;
    }
    out.type = std::string(typeAndMember.substr(0, dot));
    out.member = std::string(typeAndMember.substr(dot + 1));
    if (!isIdentifier(out.type) || !isIdentifier(out.member)) {
        error = "'" + std::string(typeAndMember) + "' is not Type.member (letters, digits and '_')";
        return false;
    }
    out.kind = Target::Kind::Field;
    if (cursor.take('(')) {
        out.kind = Target::Kind::Method;
        if (!readArgs(cursor, out.args, error)) {
            return false;
        }
    }
    return endsHere(cursor, error);
}

}  // namespace

bool Target::read(TextCursor& cursor, Target& out, std::string& error) {
    // Clears what an earlier read left, so a reused Target keeps no old path or arguments.
    out = Target{};
    if (cursor.peek() == '"') {
        if (!cursor.readQuoted(out.objectPath, error)) {
            return false;
        }
        if (!cursor.take(':')) {
            error = "a quoted object path must be followed by ':Component.member'";
            return false;
        }
        if (out.objectPath.empty()) {
            error = "the object path is empty";
            return false;
        }
        // The word is a temporary that lives until readMember returns; readMember copies the parts
        // it keeps.
        return readMember(cursor, cursor.readWord("(\""), out, error);
    }
    // Stops at '(' or a quote: "Door.open(1)" yields "Door.open" with the cursor at the '(', and a
    // preference with a quoted key yields just "pref:" with the cursor at the quote.
    std::string word = cursor.readWord("(\"");
    if (word.empty()) {
        error = "expected a target";
        return false;
    }
    if (word == "scene") {
        out.kind = Kind::Scene;
        return endsHere(cursor, error);
    }
    if (word.rfind("pref:", 0) == 0) {
        out.kind = Kind::Preference;
        out.member = word.substr(5);
        // A quoted key must start right after the colon. If bare characters come first they are
        // the key, and endsHere then refuses the quote.
        if (out.member.empty() && cursor.peek() == '"' && !cursor.readQuoted(out.member, error)) {
            return false;
        }
        if (out.member.empty()) {
            error = "pref: needs a key";
            return false;
        }
        return endsHere(cursor, error);
    }
    // Component and member names hold no ':', so the last one ends the object path.
    std::size_t colon = word.rfind(':');
    if (colon == std::string::npos) {
        return readMember(cursor, word, out, error);
    }
    out.objectPath = word.substr(0, colon);
    if (out.objectPath.empty()) {
        error = "the object path before ':' is empty";
        return false;
    }
    return readMember(cursor, std::string_view(word).substr(colon + 1), out, error);
}

bool Target::parse(std::string_view text, Target& out, std::string& error) {
    TextCursor cursor(text);
    cursor.skipSpaces();
    if (!read(cursor, out, error)) {
        return false;
    }
    cursor.skipSpaces();
    if (!cursor.atEnd()) {
        error = "unexpected text after the target: '" + std::string(cursor.rest()) + "'";
        return false;
    }
    return true;
}

std::string Target::toString() const {
    switch (kind) {
        case Kind::Scene:
            return "scene";
        case Kind::Preference:
            return "pref:" + (needsQuotes(member) ? quoteText(member) : member);
        case Kind::Field:
        case Kind::Method:
            break;
    }
    std::string out;
    if (!objectPath.empty()) {
        out = (needsQuotes(objectPath) ? quoteText(objectPath) : objectPath) + ":";
    }
    out += type + "." + member;
    if (kind == Kind::Method) {
        out += "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            out += (i ? ", " : "") + args[i].dump();
        }
        out += ")";
    }
    return out;
}

}  // namespace engine::automation
