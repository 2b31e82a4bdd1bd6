#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/camera.h"
#include "game/gameplay/gun.h"

namespace game {

/// The holder of the rifles on the player object. It picks the rifle of the equipped weapon, passes the
/// player's commands (fire, zoom, reload, zoom steps) to the current rifle, measures the distance to
/// whatever the view centre points at, and publishes the current damage.
class GunHanddle : public engine::Component {
public:
    ENGINE_CLONEABLE(GunHanddle)

    /// The current rifle's damage; the characters read it to tell whether a hit will be lethal.
    static inline float playerCurrentDmg = 0.0f;

    engine::Ref<engine::scene::Camera> FPScamera;
    /// The rifles; filled from the children when empty.
    std::vector<engine::Ref<Gun>> Guns;
    int GunIndex = 0;
    engine::Ref<Gun> CurrentGun;
    /// Whole units to what the view centre points at, or -10 when the ray meets nothing.
    int currentDistanceToThings = -10;

    /// Fires the current rifle while every citizen of the mission is alive.
    void Shoot();
    /// Toggles the scope of the current rifle unless its zoom animation still runs.
    void Zoom();
    void ZoomDirectAssign(int number);
    void incrementZoom();
    void decrementZoom();
    void Reload();
    void HoldBreath(int noiseMult);
    /// Makes the rifle at `index` the only active one; an index outside the list leaves none active.
    void SwitchGun(int index);
    /// The next rifle, wrapping to the first.
    void SwitchGun();
    /// Restarts the reloading effect on the rifle of the equipped weapon (the stability power-up).
    void ApplyReloadingEffect();
    /// Casts the distance ray; runs every frame.
    void updateDistance();

protected:
    void start() override;
    void update() override;

private:
    void tellTutorialZoomSliderDragged() const;
};

}  // namespace game
