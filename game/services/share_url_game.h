#pragma once

#include "engine/core/component.h"

namespace game {

/// The share popup: shares an invitation with the game's store page, or closes.
class ShareUrlGame : public engine::Component {
public:
    static constexpr const char* kTitle = "Epic Game!";
    static constexpr const char* kInvitation = "Check out this new Sniper Game im playing : ";

    /// Opens the share sheet with the invitation and the store page address, then hides the popup.
    void Share();
    /// Hides the popup.
    void Cancle();
};

}  // namespace game
