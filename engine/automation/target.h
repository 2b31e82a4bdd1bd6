#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/automation/text_cursor.h"

namespace engine::automation {

/// Something a test, script or bot reads, writes or calls by name:
/// - `scene`: the active scene's name;
/// - `pref:KEY`: a stored preference;
/// - `OBJECTPATH:Component.field` or `OBJECTPATH:Component.method(ARGS)`: a member of a component on
///   an object (an object path with spaces is double-quoted: `"/Canvas/Start Button":Button.interactable`);
/// - `Type.field` or `Type.method(ARGS)`: a member of the registered instance of a singleton type.
/// ARGS are values separated by commas: numbers, true, false, null, double-quoted texts.
struct Target {
    enum class Kind { Scene, Preference, Field, Method };

    Kind kind = Kind::Scene;
    std::string objectPath;  ///< empty for a singleton's member
    std::string type;        ///< component or singleton type
    std::string member;      ///< field or method name; the key of a preference
    nlohmann::json args = nlohmann::json::array();

    /// Reads a target at the cursor; it ends at a space or the end of the text.
    static bool read(TextCursor& cursor, Target& out, std::string& error);
    /// Reads a whole text as a target.
    static bool parse(std::string_view text, Target& out, std::string& error);

    bool onSingleton() const { return objectPath.empty(); }
    /// The target written back in the form it is read in.
    std::string toString() const;
};

}  // namespace engine::automation
