#pragma once

#include <filesystem>
#include <iosfwd>

namespace game {

/// `stillshot plist dump FILE`: writes the property list as JSON to `out` (a dict is an object with
/// sorted keys, an array an array, each scalar a one-key object such as {"integer": 5}). On failure
/// nothing goes to `out` and the codec's messages go to `err`, one per line. Returns the exit code.
int plistDump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

/// `stillshot plist roundtrip IN OUT`: reads IN and writes it to OUT in the codec's own form. The
/// codec's messages go to `err`. Returns the exit code.
int plistRoundtrip(const std::filesystem::path& in, const std::filesystem::path& out, std::ostream& err);

}  // namespace game
