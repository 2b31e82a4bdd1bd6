#pragma once

namespace hosts::desktop {

class FrameBuilder;

/// Teaches the host what the game's own components mean on screen: body parts are the colliders
/// marked as the game's body colliders, and zombies have a look of their own; a camera with the
/// wall-vision effect shows the objects of its wall-vision layers through whatever hides them, in the
/// effect's colour; a raised scope shows the world through a round field of view, through night optics
/// in a night mission, and the bullet camera does not draw the rifle held at the view.
void installGameDrawing(FrameBuilder& frames);

}  // namespace hosts::desktop
