/*
 * Passes the player's commands to one current rifle and measures what the view centre points at.
 * Start-up collects the rifles, gives each the shared camera and a link back to this holder, then
 * activates the one whose weapon key is equipped. Later commands reach the rifle through
 * CurrentGun and leave the rifles alone while it is unset. In the tutorial mission, shooting and
 * some of the zoom calls are also reported to the tutorial's event object.
 */
#include "game/gameplay/gun_handdle.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/physics_world.h"
#include "game/characters/global_npc_holder.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun_values.h"
#include "game/gameplay/mission_tutorial_events.h"

namespace game {

namespace {

// The scene is searched only in the tutorial mission; elsewhere the result is null, so callers
// test it before use.
MissionTutorialEvents* tutorial() {
    return GameController::isTutorialMission()
               ? engine::Engine::current().findObjectOfType<MissionTutorialEvents>()
               : nullptr;
}

// A rifle without a GunValues component has no key to compare and counts as not equipped.
bool isEquipped(const Gun& gun) {
    const GunValues* values = gun.gameObject().getComponent<GunValues>();
    return values != nullptr && values->gunKey == GameController::equippedWeaponKey();
}

}  // namespace

void GunHanddle::start() {
    if (Guns.empty()) {
        for (Gun* gun : getComponentsInChildren<Gun>(true)) {
            Guns.emplace_back(gun);
        }
    }
    // The list may hold empty entries, so each loop over it tests the reference first.
    for (const auto& gun : Guns) {
        if (!gun) {
            continue;
        }
        gun->NormalCamera = FPScamera;
        if (FPScamera) {
            gun->fovTemp = FPScamera->fieldOfView;
        }
        gun->myGunHandle = this;
    }
    // If several rifles carry the equipped key, the last match stays active, because each
    // SwitchGun call deactivates the earlier ones.
    for (int i = 0; i < static_cast<int>(Guns.size()); ++i) {
        if (Guns[i] && isEquipped(*Guns[i])) {
            SwitchGun(i);
        }
    }
    if (CurrentGun) {
        // The starting zoom factor equals the floor that decrementZoom keeps.
        CurrentGun->IndexZoom = 2.0f;
    }
    tellTutorialZoomSliderDragged();
}

void GunHanddle::update() {
    updateDistance();
}

void GunHanddle::tellTutorialZoomSliderDragged() const {
    if (MissionTutorialEvents* events = tutorial()) {
        events->ZoomSliderDragged();
    }
}

void GunHanddle::Shoot() {
    // A scene without characters (a driving mission) has no registry and nobody to protect.
    GlobalNPCHolder* registry = GlobalNPCHolder::Instance();
    // One dead citizen blocks the shot and also the tutorial report below, since the method
    // returns before both.
    if (registry != nullptr && !registry->areAllCitizensAlive()) {
        return;
    }
    if (CurrentGun) {
        CurrentGun->Shoot();
    }
    // Reported for the button press itself, even when the rifle was not ready to fire.
    if (MissionTutorialEvents* events = tutorial()) {
        events->ButtonShootPressed();
    }
}

void GunHanddle::Zoom() {
    if (!CurrentGun || CurrentGun->isZooming) {
        return;
    }
    CurrentGun->Zooming = !CurrentGun->Zooming;
    // The holder runs the animation, so switching rifles mid-way cannot leave a rifle stuck in it.
    startRoutine(CurrentGun->Zoom());
}

// Sets the factor without the range check of changeZoom, so the caller must keep number within 0
// and the rifle's maxZoomValue.
void GunHanddle::ZoomDirectAssign(int number) {
    if (CurrentGun) {
        CurrentGun->IndexZoom = static_cast<float>(number);
    }
    tellTutorialZoomSliderDragged();
}

void GunHanddle::incrementZoom() {
    if (CurrentGun) {
        CurrentGun->changeZoom(1);
    }
    tellTutorialZoomSliderDragged();
}

void GunHanddle::decrementZoom() {
    // Stepping down stops at 2: a factor of 3 becomes 2, and a further call changes nothing.
    if (CurrentGun && CurrentGun->IndexZoom > 2.0f) {
        CurrentGun->changeZoom(-1);
    }
}

void GunHanddle::Reload() {
    if (CurrentGun) {
        CurrentGun->Reload();
    }
}

void GunHanddle::HoldBreath(int noiseMult) {
    if (CurrentGun && CurrentGun->FPSmotor) {
        CurrentGun->FPSmotor->Holdbreath(static_cast<float>(noiseMult));
    }
}

void GunHanddle::SwitchGun(int index) {
    // A disabled camera refuses the switch before any rifle is deactivated, so the current one
    // stays active.
    if (FPScamera && !FPScamera->enabled()) {
        return;
    }
    for (const auto& gun : Guns) {
        if (gun) {
            gun->SetActive(false);
        }
    }
    // For a rejected index, GunIndex and CurrentGun keep their old values although that rifle is
    // now inactive.
    if (index >= 0 && index < static_cast<int>(Guns.size()) && Guns[index]) {
        GunIndex = index;
        CurrentGun = Guns[index];
        CurrentGun->SetActive(true);
    }
}

void GunHanddle::SwitchGun() {
    int next = GunIndex + 1;
    // With three rifles, index 2 gives 3, which wraps to 0. An empty list also gives 0, which the
    // bounds test in SwitchGun(int) rejects.
    if (next >= static_cast<int>(Guns.size())) {
        next = 0;
    }
    SwitchGun(next);
}

void GunHanddle::ApplyReloadingEffect() {
    for (const auto& gun : Guns) {
        if (!gun || !isEquipped(*gun)) {
            continue;
        }
        if (engine::Transform* fx = gun->transform().find("reload FX")) {
            for (auto* effect :
                 fx->gameObject().getComponentsInChildren<engine::effects::ParticleEffect>(true)) {
                // Stopping first lets an effect that is still playing begin again from its start.
                effect->stop(true);
                effect->play();
            }
        }
    }
}

void GunHanddle::updateDistance() {
    if (!FPScamera) {
        return;
    }
    const engine::Transform& camera = FPScamera->transform();
    // The player's own body sits on "Ignore Raycast" around the camera, and trigger volumes (the
    // player's, slow-motion zones) are no surfaces to range on.
    const std::uint32_t layers = ~engine::Layers::getMask({"Ignore Raycast"});
    auto hit = engine::physics::PhysicsWorld::get().raycast(camera.position(), camera.forward(), 10000.0f,
                                                            layers, engine::physics::QueryTriggers::Ignore);
    // The cast drops the fraction, so 57.9 units reads as 57. A surface beyond the 10000-unit ray
    // counts as no hit.
    currentDistanceToThings = hit ? static_cast<int>(hit->distance) : -10;
}

}  // namespace game
