/*
 * Flies the camera to one part of the equipped rifle and back. EnteringThisMenu prepares the scene
 * and frames the first part; later selections and purchases pass through framePart, which picks
 * the target piece and its offsets. update then eases the camera towards that target each frame,
 * for as long as READY is set and the piece exists. ResetCameraSettings ends this and restores the
 * pose recorded in awake. The selected part comes from the buttons panel, which registers itself
 * in upgradeMenu, while the rifle and its levels come from GlobalGameController.
 */
#include "game/menus/upgrade_showcase.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"
#include "game/gameplay/gun_visual_upgrader.h"
#include "game/menus/statusmenu_upgrades.h"
#include "game/menus/upgrades_menu_buttons_panel_ui.h"
#include "game/menus/weapons_how_case_ui_rotator.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

/// Where the camera stands for each part, by button: the piece under the rifle's model, whether a
/// level number follows the piece's name, and the offsets. The framings suit the menu's rifle models,
/// ten times life size and turned with their muzzle to the right: the camera stands in front of the
/// piece and looks a little to its left, so the piece shows right of the screen's panels.
struct Framing {
    const char* piece;
    bool numbered;
    float xPos, yPos, zPos, xRot, yRot;
};

// The row index is the part number, so the rows must keep the order of the buttons and of the
// level arrays in framePart and UpgradeToBlendNumber.
constexpr Framing kFramings[6] = {
    {"/muzzle_brakes/muzzle_brake", true, -6.5f, 1.0f, -10.0f, -3.0f, 0.0f},
    {"/bullet_case", false, -5.0f, 1.5f, -10.0f, -3.0f, 0.0f},
    {"/body", false, -5.5f, 2.0f, -16.0f, -4.5f, -0.3f},
    {"/trigger", false, -5.0f, 0.0f, -10.0f, -3.0f, 0.0f},
    {"/scopes/scope", true, -5.0f, 1.0f, -10.0f, -3.0f, 0.0f},
    {"/magazines/magazine", true, -5.0f, 0.0f, -10.0f, -3.0f, 0.0f},
};

/// Spherical interpolation of two points as vectors from the origin: the direction turns, the length
/// moves linearly.
glm::vec3 slerpPoint(glm::vec3 from, glm::vec3 to, float t) {
    // Clamped because the caller passes speed times frame time, which exceeds 1 on a long frame
    // and would overshoot.
    t = glm::clamp(t, 0.0f, 1.0f);
    const float a = glm::length(from);
    const float b = glm::length(to);
    // A point at the origin has no direction to turn, so the points are mixed linearly.
    if (a < 1e-5f || b < 1e-5f) {
        return glm::mix(from, to, t);
    }
    const glm::vec3 u = from / a;
    const glm::vec3 v = to / b;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float angle = std::acos(glm::clamp(glm::dot(u, v), -1.0f, 1.0f));
    const float length = glm::mix(a, b, t);
    // For nearly equal directions the sine below approaches zero, and dividing by it would spoil
    // the result.
    if (angle < 1e-4f) {
        return glm::normalize(glm::mix(u, v, t)) * length;
    }
    const float s = std::sin(angle);
    const glm::vec3 direction = (std::sin((1.0f - t) * angle) / s) * u + (std::sin(t * angle) / s) * v;
    return direction * length;
}

const WeaponUpgradeStatus* equippedStatus() {
    // The result points into the controller's own state, so callers here fetch it anew for each
    // use and do not store it.
    const GlobalGameController* controller = GlobalGameController::Instance();
    return controller->equippedWeaponState ? &controller->equippedWeaponState->myUpgradeStatus : nullptr;
}

}  // namespace

void UpgradeShowcase::awake() {
    // The pose is recorded before any framing moves the camera; ResetCameraSettings returns to
    // exactly this one.
    if (engine::scene::Camera* camera = engine::scene::Camera::main()) {
        cameraObj = &camera->transform();
        standardPosition = camera->transform().position();
        standardRotation = camera->transform().rotation();
    }
    if (!cityObj) {
        cityObj = engine::Engine::current().find("city");
    }
}

engine::Transform* UpgradeShowcase::equippedModel() const {
    engine::Transform* holder = statusWeapons.get();
    return holder != nullptr ? holder->find(GlobalGameController::Instance()->equippedWeaponKey) : nullptr;
}

GunVisualUpgrader* UpgradeShowcase::equippedUpgrader() const {
    engine::Transform* model = equippedModel();
    return model != nullptr ? model->gameObject().getComponent<GunVisualUpgrader>() : nullptr;
}

void UpgradeShowcase::stopSpinning() {
    canRotateWeapon = false;
    if (engine::Transform* model = equippedModel()) {
        // The turning child is preferred, with the whole model as fallback. A fixed yaw of 90
        // degrees gives every framing the same starting angle, however far the model had spun.
        engine::Transform* turning = model->find("player_weapon");
        engine::Transform& turned = turning != nullptr ? *turning : *model;
        glm::vec3 angles = turned.localEulerAngles();
        angles.y = 90.0f;
        turned.setLocalEulerAngles(angles);
    }
}

void UpgradeShowcase::showEquippedModel() {
    engine::Transform* holder = statusWeapons.get();
    if (holder == nullptr) {
        return;
    }
    holder->gameObject().setActive(true);
    const std::string& key = GlobalGameController::Instance()->equippedWeaponKey;
    for (int i = 0; i < holder->childCount(); ++i) {
        engine::GameObject& model = holder->child(i).gameObject();
        // Only the child named exactly like the equipped key stays active; if none matches, all
        // are hidden.
        model.setActive(model.name() == key);
    }
}

void UpgradeShowcase::EnteringThisMenu() {
    showEquippedModel();
    stopSpinning();
    if (engine::GameObject* city = cityObj.get()) {
        city->setActive(false);
    }
    if (!firstButton) {
        if (const StatusmenuUpgrades* window =
                engine::Engine::current().findObjectOfType<StatusmenuUpgrades>(true)) {
            if (engine::Transform* muzzle = window->transform().find("Buttons panel/Muzzle Button")) {
                firstButton = muzzle->gameObject().getComponent<engine::ui::Button>();
            }
        }
    }
    currentB = firstButton;
    SetCorrectVisualUpgrade();
    // Frames the first part directly, whatever the panel has selected.
    framePart(0);
    // The holder rides under the camera, so it is detached before the flight. Otherwise the rifle
    // would move along and the camera could never get closer to it.
    if (engine::Transform* holder = statusWeapons.get()) {
        holder->setParent(nullptr, true);
    }
    READY = true;
}

void UpgradeShowcase::SetCorrectPieceData() {
    // Without a panel UpgradeNumber is 0, which gives part -1 and ends in the error branch below.
    const int part = UpgradeNumber() - 1;
    if (part == currentUpgSelected) {
        return;
    }
    if (part < 0 || part >= 6) {
        engine::Log::error("UPGRADE NAME NOT IMPLEMENTED");
        return;
    }
    stopSpinning();
    framePart(part);
    READY = true;
}

void UpgradeShowcase::framePart(int part) {
    const Framing& framing = kFramings[part];
    xPos = framing.xPos;
    yPos = framing.yPos;
    zPos = framing.zPos;
    xRot = framing.xRot;
    yRot = framing.yRot;
    zRot = 0.0f;
    currentUpgSelected = part;
    engine::Transform* model = equippedModel();
    if (model == nullptr) {
        theObj = nullptr;
        return;
    }
    // Builds the piece's path inside the model. For rifle number 3 with scope level 1, part 4
    // gives "player_weapon/sniper3/scopes/scope2", since piece names count from 1 and levels from
    // 0.
    std::string path = "player_weapon/sniper" + std::to_string(EquippedSniperID()) + framing.piece;
    if (framing.numbered) {
        // The camera frames the piece the rifle shows: the one of the part's bought level.
        const WeaponUpgradeStatus* status = equippedStatus();
        // Only the numbered rows 0, 4 and 5 read this array; the zeros merely hold the places of
        // the other parts.
        const int levels[6] = {status ? status->barrelUpgrade : 0, 0, 0, 0, status ? status->scopeUpgrade : 0,
                               status ? status->clipUpgrade : 0};
        path += std::to_string(levels[part] + 1);
    }
    theObj = model->find(path);
}

void UpgradeShowcase::SetCorrectVisualUpgrade() {
    const WeaponUpgradeStatus* status = equippedStatus();
    if (GunVisualUpgrader* upgrader = equippedUpgrader(); upgrader != nullptr && status != nullptr) {
        upgrader->updateGunWithUpgrades(*status);
    }
}

void UpgradeShowcase::doAnUpgradeNinjaStyle() {
    const WeaponUpgradeStatus* status = equippedStatus();
    const int part = UpgradeNumber() - 1;
    // The level is read from the weapon's state, so the purchase must already be entered there;
    // the panel's buy does that before calling.
    if (GunVisualUpgrader* upgrader = equippedUpgrader();
        upgrader != nullptr && status != nullptr && part >= 0) {
        upgrader->updateGunWithUpgrade(static_cast<Utilities::UpgradeType>(part), *status);
    }
    if (part >= 0 && part < 6) {
        // Calls framePart directly because SetCorrectPieceData returns early for the part already
        // framed, while a numbered piece has a new name after the upgrade.
        framePart(part);
    }
}

void UpgradeShowcase::ResetCameraSettings() {
    theObj = nullptr;
    // Stops update from pulling the camera away again after the pose is restored below.
    READY = false;
    // Forgetting the framed part makes the next SetCorrectPieceData frame it again, even if the
    // selection is the same.
    currentUpgSelected = kNoPart;
    if (engine::Transform* camera = cameraObj.get()) {
        camera->setPosition(standardPosition);
        camera->setRotation(standardRotation);
    }
    canRotateWeapon = true;
    if (engine::GameObject* city = cityObj.get()) {
        city->setActive(true);
    }
    engine::Transform* holder = statusWeapons.get();
    engine::Transform* camera = cameraObj.get();
    // The camera is already back in its standard pose here, so the holder is not carried along by
    // that jump.
    if (holder != nullptr && camera != nullptr && holder->parent() != camera) {
        holder->setParent(camera, true);
    }
}

void UpgradeShowcase::update() {
    engine::Transform* target = theObj.get();
    engine::Transform* camera = cameraObj.get();
    if (!READY || target == nullptr || camera == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // The goal is worked out anew each frame, so the camera follows a piece that is still moving.
    const glm::vec3 goal = target->position() + glm::vec3(xPos, yPos, zPos);
    // Covers a share of the remaining way each frame: at 60 frames a second and speed 4 that is
    // about 0.067, so the flight is fast at first and slows near the goal. The path bends around
    // the world origin, as slerpPoint treats positions as vectors from there.
    camera->setPosition(
        slerpPoint(camera->position(), goal + target->forward() * kForwardDistance, repositionSpeed * dt));
    // Uses the camera position just set. Despite their names, xRot, yRot and zRot are distances
    // added to the looked-at point, not angles.
    const glm::vec3 look = target->position() + glm::vec3(xRot, yRot, zRot) - camera->position();
    // Normalising a vector of almost no length would give an invalid rotation, so the old one is
    // kept.
    if (glm::length(look) > 1e-4f) {
        const glm::quat wanted = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f));
        camera->setRotation(
            glm::slerp(camera->rotation(), wanted, glm::clamp(dt * rotationSpeed, 0.0f, 1.0f)));
    }
}

int UpgradeShowcase::EquippedSniperID() const {
    const std::string& key = GlobalGameController::Instance()->equippedWeaponKey;
    // The number is the key's place in kWeaponOrder plus one, so reordering that list would make
    // framePart look for the wrong "sniper" node.
    for (std::size_t i = 0; i < WeaponsHowCaseUIRotator::kWeaponOrder.size(); ++i) {
        if (WeaponsHowCaseUIRotator::kWeaponOrder[i] == key) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int UpgradeShowcase::UpgradeNumber() const {
    const UpgradesMenuButtonsPanelUI* panel = upgradeMenu.get();
    // Counting from 1 leaves 0 free for "no panel"; callers subtract 1 and test for a negative
    // part.
    return panel != nullptr ? panel->currentSelectedUpgradeNumber + 1 : 0;
}

int UpgradeShowcase::UpgradeToBlendNumber() const {
    const WeaponUpgradeStatus* status = equippedStatus();
    const int part = UpgradeNumber() - 1;
    if (status == nullptr || part < 0) {
        return 1;
    }
    // Same order as the buttons. With button 4 selected and scopeUpgrade at 2 the result is 3;
    // without a weapon state or panel it is 1.
    const int levels[6] = {status->barrelUpgrade, status->ammoUpgrade,  status->stockUpgrade,
                           status->pistolUpgrade, status->scopeUpgrade, status->clipUpgrade};
    return levels[part] + 1;
}

std::string UpgradeShowcase::UpgradeName() const {
    return GunVisualUpgrader::UpgradeName(UpgradeNumber() - 1);
}

}  // namespace game
