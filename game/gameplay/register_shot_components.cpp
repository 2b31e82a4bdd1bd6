/*
 * Binds text names to the members of the bullet, its targets, its camera and the spotter's
 * effects. registerShotComponents checks for an earlier run, calls four helpers in turn and then
 * exposes the bullet camera and the spotter to the automation driver. Sounds are stored in the
 * components as loaded clips but pass through the registry as asset paths, with loadSound and
 * soundPath converting between the two. Where a member is a routine, a static or a nested size, a
 * small lambda adapts it.
 */
#include "game/gameplay/register_shot_components.h"

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/automation/singletons.h"
#include "engine/content/asset_ref.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/ui/canvas_group.h"
#include "game/characters/as_bullet_hiter.h"
#include "game/characters/body_collider.h"
#include "game/gameplay/ap_bullet_follow_preset.h"
#include "game/gameplay/ap_hit_slow_preset.h"
#include "game/gameplay/ap_slow_hit_preset.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/as_action_preset.h"
#include "game/gameplay/as_bullet.h"
#include "game/gameplay/bullet_rotations.h"
#include "game/gameplay/constant_highlighting.h"
#include "game/gameplay/flashing_controller.h"
#include "game/gameplay/slow_trigger.h"
#include "game/gameplay/spotter_effect.h"
#include "game/gameplay/wall_vision_outline_effect.h"

namespace game {

namespace {

using engine::content::AssetRef;
using Sound = std::shared_ptr<const engine::audio::AudioClip>;

// Turns a path into a loaded clip. An empty reference means no sound and gives null without asking
// Resources, so users of the result have to allow for null.
Sound loadSound(const AssetRef& ref) {
    return ref.empty() ? nullptr : engine::content::Resources::load<engine::audio::AudioClip>(ref.path);
}
// The reverse of loadSound: a clip gives back the path it was loaded from, and null gives an empty
// path. Keep the two in step, since a field that is read and then written again passes through
// both.
AssetRef soundPath(const Sound& sound) {
    return AssetRef{sound ? sound->resourcePath() : ""};
}

// The characters register the same two types with theirs; whichever module comes first does it.
void registerTargets(engine::content::ComponentRegistry& registry) {
    // The two types are checked separately, since one being present does not show that the other
    // is.
    if (registry.find("BodyCollider") == nullptr) {
        registry.type<BodyCollider>("BodyCollider").field("father", &BodyCollider::father);
    }
    // This return leaves the whole function, so a further type added below would be skipped
    // whenever AS_BulletHiter is already there. Put such a type above this check.
    if (registry.find("AS_BulletHiter") != nullptr) {
        return;
    }
    registry.type<AS_BulletHiter>("AS_BulletHiter")
        .field("ParticleHit", &AS_BulletHiter::ParticleHit)
        .field("RootObject", &AS_BulletHiter::RootObject)
        .field("DecayFX", &AS_BulletHiter::DecayFX)
        .field("DecayDuration", &AS_BulletHiter::DecayDuration)
        .field(
            "Sounds",
            [](AS_BulletHiter& h, std::vector<AssetRef> refs) {
                // Setting the field replaces the list. Without the clear, a second write would
                // append: two sounds written twice would leave four.
                h.Sounds.clear();
                for (const AssetRef& ref : refs) {
                    // An empty reference still takes a slot, as null, so positions in Sounds match
                    // those in the given list. Three references with an empty second one give
                    // three entries with null in the middle.
                    h.Sounds.push_back(loadSound(ref));
                }
            },
            [](const AS_BulletHiter& h) {
                std::vector<AssetRef> refs;
                for (const Sound& sound : h.Sounds) {
                    // Null entries are written as empty paths and not dropped, so the list read
                    // back has the same length and order as Sounds.
                    refs.push_back(soundPath(sound));
                }
                return refs;
            })
        .method("npcTargetedGetNormalSpeed", &AS_BulletHiter::npcTargetedGetNormalSpeed)
        .method("npcTargetedGetSlower", &AS_BulletHiter::npcTargetedGetSlower);
}

// Registers the bullet and the spin component that goes with it. AS_Bullet is also the name
// registerShotComponents looks for to tell whether it has already run.
void registerBullet(engine::content::ComponentRegistry& registry) {
    // Spellings such as hited, hittedList and runningmMagnitude are the registered names as well
    // as the member names. Tidying a string here would cut off users of the present one.
    // thisBulletClip is the one field that needs a conversion, because the member holds a clip
    // while the registry deals in a path.
    registry.type<AS_Bullet>("AS_Bullet")
        .field("ParticleHit", &AS_Bullet::ParticleHit)
        .field("range", &AS_Bullet::range)
        .field("Damage", &AS_Bullet::Damage)
        .field("MuzzleVelocity", &AS_Bullet::MuzzleVelocity)
        .field("HitForce", &AS_Bullet::HitForce)
        .field("HitCountMax", &AS_Bullet::HitCountMax)
        .field("DestroyWhenHit", &AS_Bullet::DestroyWhenHit)
        .field("FirstRaylength", &AS_Bullet::FirstRaylength)
        .field("IgnoreTag", &AS_Bullet::IgnoreTag)
        .field("DestroyerTag", &AS_Bullet::DestroyerTag)
        .field("lineRenderer", &AS_Bullet::lineRenderer)
        .field(
            "thisBulletClip", [](AS_Bullet& b, AssetRef ref) { b.thisBulletClip = loadSound(ref); },
            [](const AS_Bullet& b) { return soundPath(b.thisBulletClip); })
        .field("hited", &AS_Bullet::hited)
        .field("firsthited", &AS_Bullet::firsthited)
        .field("destroyed", &AS_Bullet::destroyed)
        .field("detected", &AS_Bullet::detected)
        .field("actionPreset", &AS_Bullet::actionPreset)
        .field("runningLength", &AS_Bullet::runningLength)
        .field("timeSinceBulletStarted", &AS_Bullet::timeSinceBulletStarted)
        .field("pointShoot", &AS_Bullet::pointShoot)
        .field("initialPosition", &AS_Bullet::initialPosition)
        .field("initialVelocity", &AS_Bullet::initialVelocity)
        .field("initialDirection", &AS_Bullet::initialDirection)
        .field("hittedList", &AS_Bullet::hittedList)
        .field("actioncam", &AS_Bullet::actioncam)
        .field("player", &AS_Bullet::player)
        .field("_rigidbody", &AS_Bullet::_rigidbody)
        .field("tempVelo", &AS_Bullet::tempVelo)
        .field("runningmMagnitude", &AS_Bullet::runningmMagnitude)
        .field("latestPosition", &AS_Bullet::latestPosition)
        .field("hitcount", &AS_Bullet::hitcount)
        .method("velocity", &AS_Bullet::velocity)
        .method("ended", &AS_Bullet::ended);
    registry.type<BulletRotations>("BulletRotations").field("rot", &BulletRotations::rot);
}

void registerBulletCamera(engine::content::ComponentRegistry& registry) {
    // goHit is static and shared by all presets, so the lambda ignores the instance it is given
    // and returns the same object whichever preset is asked. ShootingMissionLink::setStruckPart is
    // where it gets written.
    registry.type<AS_ActionPreset>("AS_ActionPreset")
        .field("ActionCam", &AS_ActionPreset::ActionCam)
        .field("transformPoint", &AS_ActionPreset::transformPoint)
        .field("distanceFromBody", &AS_ActionPreset::distanceFromBody)
        .field("finished", &AS_ActionPreset::finished)
        .field("canMoveTowards", &AS_ActionPreset::canMoveTowards)
        .method("Initialize", &AS_ActionPreset::Initialize)
        .method("OnBulletDestroy", &AS_ActionPreset::OnBulletDestroy)
        .method("LerpCameraToCriminal", &AS_ActionPreset::LerpCameraToCriminal)
        .method("goHit", [](AS_ActionPreset&) { return AS_ActionPreset::goHit; });
    // The three presets name just their base, so the fields and methods listed above are not
    // repeated for them. The base is registered first; keep that order when adding another preset.
    registry.type<AP_BulletFollowPreset>("AP_BulletFollowPreset").base<AS_ActionPreset>();
    registry.type<AP_HitSlowPreset>("AP_HitSlowPreset").base<AS_ActionPreset>();
    registry.type<AP_SlowHitPreset>("AP_SlowHitPreset").base<AS_ActionPreset>();

    // _SetNormalTime is a routine, so the lambda starts it on the camera and the call returns
    // without handing the routine back. The other operations are bound directly.
    registry.type<AS_ActionCamera>("AS_ActionCamera")
        .field("ActionPresets", &AS_ActionCamera::ActionPresets)
        .field("SlowTimeDuration", &AS_ActionCamera::SlowTimeDuration)
        .field("HitTarget", &AS_ActionCamera::HitTarget)
        .field("slowtimeTemp", &AS_ActionCamera::slowtimeTemp)
        .field("timeScaleTarget", &AS_ActionCamera::timeScaleTarget)
        .field("cameraTemp", &AS_ActionCamera::cameraTemp)
        .field("SpotLight", &AS_ActionCamera::SpotLight)
        .field("MainCamera", &AS_ActionCamera::MainCamera)
        .field("scopeCanvasGroup", &AS_ActionCamera::scopeCanvasGroup)
        .field("otherInGUI", &AS_ActionCamera::otherInGUI)
        .field("bandageTimer", &AS_ActionCamera::bandageTimer)
        .field("newFov", &AS_ActionCamera::newFov)
        .field("canReduceFov", &AS_ActionCamera::canReduceFov)
        .field("r_gunEnd", &AS_ActionCamera::r_gunEnd)
        .field("viewPoint", &AS_ActionCamera::viewPoint)
        .field("manualUpdate", &AS_ActionCamera::manualUpdate)
        .field("myCam", &AS_ActionCamera::myCam)
        .field("canDoSlowMotion", &AS_ActionCamera::canDoSlowMotion)
        .field("finalCamDuration", &AS_ActionCamera::finalCamDuration)
        .field("startActionBOI", &AS_ActionCamera::startActionBOI)
        .field("staticFinalTime", &AS_ActionCamera::staticFinalTime)
        .field("nearCriminalSlow", &AS_ActionCamera::nearCriminalSlow)
        .field("cams", &AS_ActionCamera::cams)
        .method("ActionBullet", &AS_ActionCamera::ActionBullet)
        .method("setTarget", &AS_ActionCamera::setTarget)
        .method("CameraActive", &AS_ActionCamera::CameraActive)
        .method("CameraRestore", &AS_ActionCamera::CameraRestore)
        .method("ScopeStatus", &AS_ActionCamera::ScopeStatus)
        .method("ClearTarget", &AS_ActionCamera::ClearTarget)
        .method("ResetIfNotDead", &AS_ActionCamera::ResetIfNotDead)
        .method("_SetNormalTime",
                [](AS_ActionCamera& c, float delay) { c.startRoutine(c._SetNormalTime(delay)); })
        .method("AliveEnemyDistance", &AS_ActionCamera::AliveEnemyDistance);

    // Holds a link to the bullet camera, which is why it is registered here with the camera and
    // not with the targets.
    registry.type<SlowTrigger>("SlowTrigger").field("actionCam", &SlowTrigger::actionCam);
}

// Registers the spotter together with the highlighters and the wall-vision effect.
void registerSpotter(engine::content::ComponentRegistry& registry) {
    // upgradeActive goes through a setter and a getter, so writing it by name runs
    // setUpgradeActive, while isMarkerOn is bound to the member itself. showMarkersForSeconds and
    // test are routines and are started on the spotter. markerCount has no member behind it: it is
    // the size of markerEnemy at the time of the call, cast from the container's unsigned size to
    // int.
    registry.type<SpotterEffect>("SpotterEffect")
        .field("markerOffset", &SpotterEffect::markerOffset)
        .field("markerTemplate", &SpotterEffect::markerTemplate)
        .field("upgradeActive", &SpotterEffect::setUpgradeActive, &SpotterEffect::upgradeActive)
        .field("isMarkerOn", &SpotterEffect::isMarkerOn)
        .method("showMarkersForSeconds",
                [](SpotterEffect& s, float time) { s.startRoutine(s.showMarkersForSeconds(time)); })
        .method("test", [](SpotterEffect& s) { s.startRoutine(s.test()); })
        .method("HideMarker", &SpotterEffect::HideMarker)
        .method("setMarkerState", &SpotterEffect::setMarkerState)
        .method("destroyAllMarkers", &SpotterEffect::destroyAllMarkers)
        .method("markerCount", [](SpotterEffect& s) { return static_cast<int>(s.markerEnemy.size()); });
    // seeThrough is given as setter first, getter second, the order used for every such pair here.
    // A write therefore runs setSeeThrough instead of changing a member directly.
    registry.type<ConstantHighlighting>("ConstantHighlighting")
        .field("color", &ConstantHighlighting::color)
        .field("seeThrough", &ConstantHighlighting::setSeeThrough, &ConstantHighlighting::seeThrough);
    // Has its own seeThrough pair, separate from the one in ConstantHighlighting; setting one does
    // not set the other.
    registry.type<FlashingController>("FlashingController")
        .field("flashingStartColor", &FlashingController::flashingStartColor)
        .field("flashingEndColor", &FlashingController::flashingEndColor)
        .field("flashingDelay", &FlashingController::flashingDelay)
        .field("flashingFrequency", &FlashingController::flashingFrequency)
        .field("seeThrough", &FlashingController::setSeeThrough, &FlashingController::seeThrough);
    // Bound straight to members, with no setter in between, so a value written by name is simply
    // stored. OnPreRender is also listed as a method, which lets the driver call it by name.
    registry.type<WallVisionOutlineEffect>("WallVisionOutlineEffect")
        .field("occluderShader", &WallVisionOutlineEffect::occluderShader)
        .field("color", &WallVisionOutlineEffect::color)
        .field("glowStrength", &WallVisionOutlineEffect::glowStrength)
        .field("patternTexture", &WallVisionOutlineEffect::patternTexture)
        .field("patternScale", &WallVisionOutlineEffect::patternScale)
        .field("patternWeight", &WallVisionOutlineEffect::patternWeight)
        .field("occluderLayer", &WallVisionOutlineEffect::occluderLayer)
        .field("wallVisionLayer", &WallVisionOutlineEffect::wallVisionLayer)
        .field("visibilityCurve", &WallVisionOutlineEffect::visibilityCurve)
        .field("rampTexture", &WallVisionOutlineEffect::rampTexture)
        .method("OnPreRender", &WallVisionOutlineEffect::OnPreRender);
}

}  // namespace

// The four helpers run once per registry. Calls after the first return at the check and leave out
// the singleton exposures as well.
void registerShotComponents(engine::content::ComponentRegistry& registry) {
    // The marker has to be a type from registerBullet. AS_BulletHiter or BodyCollider would not
    // do, because the characters may have registered those already and the bullet, camera and
    // spotter would then be skipped.
    if (registry.find("AS_Bullet") != nullptr) {
        return;
    }
    registerTargets(registry);
    registerBullet(registry);
    registerBulletCamera(registry);
    registerSpotter(registry);
    // Reads AS_ActionCamera::instance each time the function is called, not once at registration,
    // so the driver gets the camera that is current then, or null while there is none. The cast
    // gives the lambda the base pointer type as its return type.
    engine::automation::Singletons::expose(
        "AS_ActionCamera", [] { return static_cast<engine::Component*>(AS_ActionCamera::instance.get()); });
    engine::automation::Singletons::expose<SpotterEffect>("SpotterEffect");
}

}  // namespace game
