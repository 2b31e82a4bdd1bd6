#pragma once

#include <filesystem>
#include <string>

namespace engine::sdk {

/// What the player shares: a subject and title, the text, and an optional file attached.
struct ShareContent {
    std::string subject;
    std::string title;
    std::string text;
    std::filesystem::path attachment;  ///< empty for none
};

/// The device's share sheet.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual void share(const ShareContent& content) = 0;
};

}  // namespace engine::sdk
