/*
 * Copies its arguments into a ShareContent and hands that to the engine's share sheet.
 */
#include "game/services/sharing_handler.h"

#include "engine/sdk/services.h"
#include "engine/sdk/share_sheet.h"

namespace game::QuorvanePackage {

void SharingHandler::ShowSharingDialogue(const std::string& title, const std::string& content,
                                         const std::optional<std::filesystem::path>& filePathToAttach) {
    engine::sdk::ShareContent share;
    share.subject = title;
    share.title = title;
    share.text = content;
    // With no path the attachment is left as ShareContent initialises it.
    if (filePathToAttach) {
        share.attachment = *filePathToAttach;
    }
    engine::sdk::Services::shareSheet().share(share);
}

}  // namespace game::QuorvanePackage
