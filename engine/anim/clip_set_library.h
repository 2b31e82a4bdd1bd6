#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/anim/clip_set.h"

namespace engine::anim {

/// The clip sets of the installed model kinds, read once from `<folder>/<kind>.json` and shared by
/// every animation player of that kind.
class ClipSetLibrary {
public:
    /// Where clip-set files live (the assets' clipsets folder); forgets what was read before. Until it
    /// is set, the clipsets folder beside the Resources installed on the engine is used.
    static void setFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();
    /// The clip set of a model kind; nullptr (and an error in the log) when it is missing or malformed.
    /// A kind is a plain file name: one with a path separator or "..", which scene data could use to
    /// reach files outside the folder, is refused.
    static std::shared_ptr<const ClipSet> get(std::string_view kind);
    /// Forgets every clip set read so far.
    static void clear();
};

}  // namespace engine::anim
