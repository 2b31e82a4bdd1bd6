#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/texture.h"
#include "engine/core/color.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/ui/rect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"
#include "hosts/desktop/draw_report.h"
#include "hosts/desktop/surface_library.h"

namespace hosts::desktop {

/// A primitive shape placed in the world, with its outline when it has one.
struct MeshInstance {
    engine::scene::PrimitiveShape shape = engine::scene::PrimitiveShape::Box;
    glm::mat4 model{1.0f};
    engine::Color color = engine::Color::white();
    bool outlined = false;
    engine::Color outlineColor = engine::Color::clear();
    bool seeThrough = false;  ///< the outline shows through whatever stands in front
    int layer = 0;            ///< the layer of the object it stands for
    /// The material's pictures when the renderer names a known one; the colour tints them.
    const SurfaceLook* surface = nullptr;
    float seed = 0.0f;  ///< tells one building's lit windows from another's
};

/// A soft round patch on the ground: a shadow under someone, or a pool of lamp light at night.
struct GroundPatch {
    glm::vec3 centre{0.0f};
    glm::vec2 halfSize{0.5f};  ///< along the world's X and Z
    engine::Color color = engine::Color::black();
    bool light = false;  ///< added to what lies under it, instead of darkening it
};

/// A particle: a camera-facing square `size` units across.
struct Sprite {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    engine::Color color = engine::Color::white();
};

/// A line renderer's points in world space with the width and colour at each point.
struct WorldLine {
    std::vector<glm::vec3> points;
    std::vector<float> widths;
    std::vector<engine::Color> colors;
};

/// Sky, light and fog of the frame.
struct WorldLook {
    engine::Color sky = engine::Color::black();
    engine::Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    /// The way the light travels (the directional light's forward axis).
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    engine::Color lightColor = engine::Color::white();
    float lightIntensity = 0.0f;  ///< 0 when the scene has no directional light
    bool fog = false;
    engine::Color fogColor = engine::Color::black();
    float fogDensity = 0.0f;
    /// The sky is a night sky: some windows are lit, street lamps throw light on the ground.
    bool night = false;
};

/// One camera's view of the world.
struct CameraPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};  ///< the camera's axes, for camera-facing quads
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    /// Pixels from the lower-left corner: x, y, width, height.
    glm::ivec4 viewport{0};
    std::vector<MeshInstance> meshes;
    /// Shapes drawn flat in their colour only where something nearer hides them (seeing through walls).
    std::vector<MeshInstance> silhouettes;
    std::vector<GroundPatch> patches;
    std::vector<Sprite> sprites;
    std::vector<WorldLine> lines;
};

/// One corner of a screen triangle: pixels from the lower-left corner, picture coordinates (rows
/// from the top) and colour.
struct ScreenVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    engine::Color color = engine::Color::white();
};

/// Screen triangles (three vertices each) sharing one picture and one clip area.
struct ScreenBatch {
    std::shared_ptr<const engine::content::Texture> texture;  ///< nullptr for plain colour
    std::optional<engine::ui::Rect> clip;
    std::vector<ScreenVertex> vertices;
};

/// A text the renderer lays out inside a box: wrapped at the box's width, aligned in it.
struct ScreenText {
    std::vector<engine::ui::TextRun> runs;  ///< colours as drawn; sizes in canvas units
    engine::ui::Rect box;                   ///< pixels
    float pixelsPerUnit = 1.0f;
    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    std::optional<engine::ui::Rect> clip;
};

using ScreenItem = std::variant<ScreenBatch, ScreenText>;

/// Everything one frame draws, from the back to the front: the camera passes over the sky, then the
/// screen items in order. Collected from the engine each frame; a renderer only reads it.
struct DrawList {
    glm::ivec2 size{1, 1};  ///< pixels
    WorldLook look;
    std::vector<CameraPass> passes;
    std::vector<ScreenItem> screen;
    DrawReport report;
};

}  // namespace hosts::desktop
