#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::scene {

/// The primitive shapes a host can draw, centred on their transform at scale 1: a box and a sphere one
/// unit across, a cylinder and a capsule one unit across and two tall, a plane ten units square facing
/// up, and a quad one unit square facing back along -Z.
enum class PrimitiveShape { Box, Plane, Cylinder, Capsule, Sphere, Quad };

/// Draws a primitive with a colour at its transform.
class MeshRenderer : public Component {
public:
    ENGINE_CLONEABLE(MeshRenderer)

    PrimitiveShape shape = PrimitiveShape::Box;
    Color color = Color::white();
    /// Name of a look the host may know (for example "glass" or "asphalt"); the colour is used otherwise.
    std::string material;
    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace engine::scene
