#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace game {

class UpgradesMenuButtonsPanelUI;
class GunVisualUpgrader;

/// The upgrade screen's camera work: it flies the main camera to the selected part of the equipped
/// rifle's model, stops the showcase models' spin meanwhile, and puts everything back afterwards.
class UpgradeShowcase : public engine::ExpiringSingleton<UpgradeShowcase> {
public:
    ENGINE_CLONEABLE(UpgradeShowcase)

    /// No part framed.
    static constexpr int kNoPart = 99;
    /// The camera stands this far along the framed piece's forward axis, beyond its offset.
    static constexpr float kForwardDistance = 5.0f;

    float rotationSpeed = 6.0f;
    float repositionSpeed = 4.0f;
    /// The camera's offset from the framed piece, and where it looks relative to the piece.
    float xPos = 0.0f;
    float yPos = 0.0f;
    float zPos = 0.0f;
    float xRot = 0.0f;
    float yRot = 0.0f;
    float zRot = 0.0f;
    /// The Muzzle part button; "Buttons panel/Muzzle Button" under the upgrades window when not set.
    engine::Ref<engine::ui::Button> firstButton;
    /// The framed piece.
    engine::Ref<engine::Transform> theObj;
    /// The main camera (tagged "MainCamera"), found when created.
    engine::Ref<engine::Transform> cameraObj;
    /// The city around the menu, hidden while the camera is close to the rifle.
    engine::Ref<engine::GameObject> cityObj;
    /// Holds one rifle model per weapon key, named by the key; it rides under the main camera.
    engine::Ref<engine::Transform> statusWeapons;
    bool READY = false;
    bool alreadySet = false;
    glm::quat standardRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 standardPosition{0.0f};
    int currentUpgSelected = kNoPart;
    /// Showcase models may spin.
    static inline bool canRotateWeapon = true;
    glm::vec3 thePosOffset{0.0f};
    engine::Ref<UpgradesMenuButtonsPanelUI> upgradeMenu;
    /// The part button kept selected.
    engine::Ref<engine::ui::Button> currentB;

    /// The upgrades window opens: the camera goes to the equipped rifle's muzzle.
    void EnteringThisMenu();
    /// Any other window: the camera and the models go back to how they were.
    void ResetCameraSettings();
    /// Frames the selected part (nothing when it is the framed one).
    void SetCorrectPieceData();
    /// Shows every bought piece of the equipped rifle on its model.
    void SetCorrectVisualUpgrade();
    /// After a purchase: the new piece slides into place and becomes the framed one.
    void doAnUpgradeNinjaStyle();
    /// The model number of the equipped rifle: 1 for the M24 to 7 for the Blaze A80, 0 for any other.
    int EquippedSniperID() const;
    /// The selected part's button number + 1; 0 without a buttons panel.
    int UpgradeNumber() const;
    /// The selected part's level + 1.
    int UpgradeToBlendNumber() const;
    std::string UpgradeName() const;

protected:
    void awake() override;
    void update() override;

private:
    /// The equipped rifle's model under statusWeapons; null when there is none.
    engine::Transform* equippedModel() const;
    GunVisualUpgrader* equippedUpgrader() const;
    /// Frames a part: its piece as the target and its row of offsets.
    void framePart(int part);
    void stopSpinning();
    /// Shows the rifle models' holder with only the equipped rifle's model in it.
    void showEquippedModel();
};

}  // namespace game
