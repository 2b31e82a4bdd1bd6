#pragma once

#include "hosts/desktop/firing_shake.h"

namespace hosts::desktop {

class FrameBuilder;

/// Teaches the host what the game's own components mean on screen: body parts are the colliders
/// marked as the game's body colliders, and zombies have a look of their own; a camera with the
/// wall-vision effect shows the objects of its wall-vision layers through whatever hides them, in the
/// effect's colour; a raised scope shows the world through a round field of view, through night optics
/// in a night mission, with a lens edge and a darkened rim, and the bullet camera does not draw the rifle
/// held at the view but shows the bullet's short trail. People dress by their part in the mission
/// (clerk, passer-by, guard, robber in a mask or a hood, armed crew, boss), soft shadows lie under them
/// and under parked cars, shots that land show hit markers (a head shot also a flash), and the view
/// jolts as the rifle fires unless `shake` is off.
void installGameDrawing(FrameBuilder& frames, FiringShake shake = FiringShake());

}  // namespace hosts::desktop
