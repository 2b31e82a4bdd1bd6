#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/share_sheet.h"

namespace engine::sdk {

/// The local share sheet: the shared text goes to the clipboard when the host gave a clipboard (the
/// desktop window does), and every share is written to the log and kept in a list.
class LocalShareSheet : public ShareSheet {
public:
    /// Puts text on the system clipboard; returns false when that failed.
    using Clipboard = std::function<bool(const std::string& text)>;

    void share(const ShareContent& content) override;

    /// The host's clipboard; an empty hook means there is no window and so no clipboard.
    void setClipboard(Clipboard clipboard) { m_clipboard = std::move(clipboard); }
    /// Everything shared in this run, in order.
    const std::vector<ShareContent>& shared() const { return m_shared; }

private:
    Clipboard m_clipboard;
    std::vector<ShareContent> m_shared;
};

}  // namespace engine::sdk
