/*
 * Prepares each frame of an effect that shows chosen layers through walls, while the host does the
 * drawing. OnPreRender must run first: it describes two targets, lines up two helper cameras with
 * the carrying camera and records a pass for each. OnRenderImage then bundles those targets with
 * the tuning values and releases them. The helper cameras are kept between frames until onDisable
 * destroys them.
 */
#include "game/gameplay/wall_vision_outline_effect.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/camera.h"

namespace game {

namespace {

// The auxiliary camera sees what the carrying camera sees, from where it stands.
void copyCamera(const engine::scene::Camera& from, engine::scene::Camera& to) {
    to.fieldOfView = from.fieldOfView;
    to.nearClipPlane = from.nearClipPlane;
    to.farClipPlane = from.farClipPlane;
    to.depth = from.depth;
    to.rect = from.rect;
    to.transform().setPosition(from.transform().position());
    to.transform().setRotation(from.transform().rotation());
}

// The values follow the field order of WallVisionTarget: a 1920 by 1080 camera gives width 1920,
// height 1080, 16 depth bits and inUse true.
WallVisionTarget takeTarget(const engine::scene::Camera& camera) {
    return {static_cast<int>(camera.pixelWidth()), static_cast<int>(camera.pixelHeight()), 16, true};
}

}  // namespace

engine::scene::Camera* WallVisionOutlineEffect::carryingCamera() const {
    return getComponent<engine::scene::Camera>();
}

engine::scene::Camera& WallVisionOutlineEffect::auxiliaryCamera(engine::Ref<engine::GameObject>& holder,
                                                                const char* name) {
    // A filled holder returns early, so a camera is created only when the holder is empty.
    if (engine::GameObject* existing = holder.get()) {
        return *existing->getComponent<engine::scene::Camera>();
    }
    // Hidden so it is neither saved nor drawn by the host's own camera walk; disabled so it renders
    // only when the pass asks it to.
    engine::GameObject& object = engine::Engine::current().createObject(name);
    object.setHidden(true);
    auto& camera = object.addComponent<engine::scene::Camera>();
    camera.setEnabled(false);
    holder = &object;
    return camera;
}

void WallVisionOutlineEffect::OnPreRender() {
    engine::scene::Camera* camera = carryingCamera();
    if (!isActiveAndEnabled() || camera == nullptr) {
        return;
    }
    m_silhouetteTexture = takeTarget(*camera);
    m_occluderTexture = takeTarget(*camera);

    engine::scene::Camera& silhouette = auxiliaryCamera(m_silhouetteCamObject, kSilhouetteCameraName);
    copyCamera(*camera, silhouette);
    // copyCamera leaves the background and culling mask alone, so each pass sets its own after the
    // copy.
    silhouette.backgroundColor = engine::Color::clear();
    silhouette.cullingMask = wallVisionLayer;
    m_silhouettePass = {&silhouette, kSilhouetteShader, true};

    engine::scene::Camera& occluder = auxiliaryCamera(m_occluderCamObject, kOccluderCameraName);
    copyCamera(*camera, occluder);
    occluder.backgroundColor = engine::Color::clear();
    occluder.cullingMask = occluderLayer;
    m_occluderPass = {&occluder, occluderShader, false};

    m_wantsDepthNormals = true;
}

WallVisionMaterial WallVisionOutlineEffect::OnRenderImage() {
    engine::scene::Camera* camera = carryingCamera();
    // The initialisers must follow the field order of WallVisionMaterial. Both targets are passed
    // as pointers into this component, so the material is usable only while the component lives,
    // and the next OnPreRender overwrites what they point to.
    WallVisionMaterial material{
        color,        &m_silhouetteTexture, &m_occluderTexture, patternTexture,
        patternScale, patternWeight,        glowStrength,       camera != nullptr ? camera->aspect() : 1.0f,
        rampTexture};
    m_silhouetteTexture.inUse = false;
    m_occluderTexture.inUse = false;
    return material;
}

void WallVisionOutlineEffect::onDisable() {
    for (engine::Ref<engine::GameObject>* holder : {&m_silhouetteCamObject, &m_occluderCamObject}) {
        if (engine::GameObject* object = holder->get()) {
            engine::Engine::current().destroy(*object);
        }
        // Emptying the holder makes the next OnPreRender create a new camera instead of reaching
        // for the destroyed one.
        holder->reset();
    }
    m_silhouettePass = {};
    m_occluderPass = {};
}

}  // namespace game
