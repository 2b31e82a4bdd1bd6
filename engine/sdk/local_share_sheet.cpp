/*
 * Shares by offering the text to the host's clipboard hook, then logging and keeping the content,
 * with an attachment that does not exist cleared from the kept copy.
 */
#include "engine/sdk/local_share_sheet.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine::sdk {

void LocalShareSheet::share(const ShareContent& content) {
    ShareContent kept = content;
    if (!kept.attachment.empty() && !io::fileExists(kept.attachment)) {
        Log::warning(fmt::format("Share sheet: the attachment {} does not exist and is left out",
                                 kept.attachment.string()));
        kept.attachment.clear();
    }
    // The hook is tested first because calling an empty std::function throws. Without a copy the
    // share still counts; just the log text differs.
    const bool copied = m_clipboard && m_clipboard(kept.text);
    Log::info(fmt::format("Shared \"{}\": {}{}{}", kept.title, kept.text,
                          kept.attachment.empty() ? "" : " with " + kept.attachment.string(),
                          copied ? " (copied to the clipboard)" : ""));
    m_shared.push_back(std::move(kept));
}

}  // namespace engine::sdk
