#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/menu_screen.h"

namespace game {

class UpgradesMenuRequirementsPanel;

/// The upgrade screen's window ("Status Menu - Upgrades"). Showing it brings the camera to the
/// equipped rifle and fills the requirements panel; hiding it gives the camera back.
class StatusmenuUpgrades : public engine::ui::MenuScreen {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<StatusmenuUpgrades>(*this);
    }

    engine::Ref<UpgradesMenuRequirementsPanel> panel;

    /// Shows the requirements panel, filled for the selected mission.
    void displayReqPanel();
    void unDisplayReqPanel();

protected:
    void onShow() override;
    void onHide() override;
};

}  // namespace game
