#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/asset_ref.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace engine::scene {
class Camera;
}

namespace game {

/// A temporary render target of the wall-vision pass, as the host takes it from its pool.
struct WallVisionTarget {
    int width = 0;
    int height = 0;
    int depthBits = 16;
    /// Held this frame; the host may hand the memory back once it is released.
    bool inUse = false;
};

/// What an auxiliary camera of the pass draws this frame.
struct WallVisionPass {
    engine::Ref<engine::scene::Camera> camera;
    /// The shader every object is drawn with.
    std::string replacementShader;
    /// The camera renders depth and normals (true) or depth only.
    bool depthNormals = false;
};

/// The values the host sets on the effect material when the carrying camera's image is final.
struct WallVisionMaterial {
    engine::Color color;                           ///< "_Color"
    const WallVisionTarget* silhouette = nullptr;  ///< "_Silhouette"
    const WallVisionTarget* occluder = nullptr;    ///< "_Occluder"
    engine::content::AssetRef patternTexture;      ///< "_PatternTex"
    float patternScale = 1.0f;                     ///< "_PatternScale"
    float patternWeight = 1.0f;                    ///< "_PatternWeight"
    float glowStrength = 1.0f;                     ///< "_GlowStrength"
    float aspect = 1.0f;                           ///< "_Aspect"
    engine::content::AssetRef rampTexture;         ///< "_RampTex"
};

/// An image effect on a camera that draws silhouettes of chosen layers where walls hide them. The
/// component keeps the pass's set-up and state; the host renders it: before the carrying camera
/// renders it calls OnPreRender and draws the two auxiliary passes into their targets, and once the
/// image is final it calls OnRenderImage and copies the image through the effect material.
class WallVisionOutlineEffect : public engine::Component {
public:
    static constexpr const char* kSilhouetteCameraName = "SilhouetteCamera";
    static constexpr const char* kOccluderCameraName = "OccluderCamera";
    static constexpr const char* kSilhouetteShader = "Hidden/Camera-DepthNormalTexture";

    /// Draws the occluder layers.
    std::string occluderShader = "Hidden/WallVisionOccluder";
    engine::Color color = engine::Color::white();
    float glowStrength = 1.0f;
    engine::content::AssetRef patternTexture;
    float patternScale = 1.0f;
    float patternWeight = 1.0f;
    /// Layers that hide things (walls).
    std::uint32_t occluderLayer = 0;
    /// Layers seen through walls.
    std::uint32_t wallVisionLayer = 0;
    /// Keys (time, value) eased in and out between; the pass does not read it.
    std::vector<glm::vec2> visibilityCurve{{0.0f, 1.0f}, {1.0f, 0.0f}};
    engine::content::AssetRef rampTexture;

    /// Sets up this frame's passes: fresh targets of the camera's pixel size, the auxiliary cameras
    /// (made once) copying the carrying camera and culling to their layers. Does nothing while the
    /// component or its object is inactive.
    void OnPreRender();
    /// The effect material's values for this frame; releases both targets.
    WallVisionMaterial OnRenderImage();

    const WallVisionTarget& silhouetteTexture() const { return m_silhouetteTexture; }
    const WallVisionTarget& occluderTexture() const { return m_occluderTexture; }
    const WallVisionPass& silhouettePass() const { return m_silhouettePass; }
    const WallVisionPass& occluderPass() const { return m_occluderPass; }
    /// The carrying camera asks for depth and normals.
    bool wantsDepthNormals() const { return m_wantsDepthNormals; }
    engine::GameObject* silhouetteCamObject() const { return m_silhouetteCamObject.get(); }
    engine::GameObject* occluderCamObject() const { return m_occluderCamObject.get(); }

protected:
    void onDisable() override;

private:
    engine::scene::Camera* carryingCamera() const;
    engine::scene::Camera& auxiliaryCamera(engine::Ref<engine::GameObject>& holder, const char* name);

    WallVisionTarget m_silhouetteTexture;
    WallVisionTarget m_occluderTexture;
    WallVisionPass m_silhouettePass;
    WallVisionPass m_occluderPass;
    bool m_wantsDepthNormals = false;
    engine::Ref<engine::GameObject> m_silhouetteCamObject;
    engine::Ref<engine::GameObject> m_occluderCamObject;
};

}  // namespace game
