#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/services/i_handler.h"

namespace game::QuorvanePackage {

/// The device's share sheet. Its set-up phases do nothing.
class SharingHandler : public IHandler {
public:
    /// Opens the share sheet with `title` as subject and title, `content` as text, and the file
    /// attached when one is given.
    void ShowSharingDialogue(const std::string& title, const std::string& content,
                             const std::optional<std::filesystem::path>& filePathToAttach);
};

}  // namespace game::QuorvanePackage
