/*
 * Ties string names to the members of the shot's component types, so they can be reached through
 * the registry by name. The entry function hands addShot to the registry; addShot has the
 * characters' types registered first, then runs the bullet, bullet camera and spotter groups in
 * turn. It ends with steps that take no registry: two singletons are exposed to the automation
 * driver and the characters receive their link to the bullet. A preset's base type is registered
 * before the presets that name it.
 */
#include "game/gameplay/register_shot_components.h"

#include <memory>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/ui/canvas_group.h"
#include "game/characters/register_characters_components.h"
#include "game/gameplay/ap_bullet_follow_preset.h"
#include "game/gameplay/ap_hit_slow_preset.h"
#include "game/gameplay/ap_slow_hit_preset.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/as_action_preset.h"
#include "game/gameplay/as_bullet.h"
#include "game/gameplay/bullet_rotations.h"
#include "game/gameplay/constant_highlighting.h"
#include "game/gameplay/flashing_controller.h"
#include "game/gameplay/shooting_bullet_link.h"
#include "game/gameplay/slow_trigger.h"
#include "game/gameplay/spotter_effect.h"
#include "game/gameplay/wall_vision_outline_effect.h"

namespace game {

namespace {

using engine::content::ComponentRegistry;

// The lists use the members' C++ names exactly as declared, odd spellings such as hited and
// runningmMagnitude included, so renaming a member means changing its entry here too. velocity and
// ended go through methods because they are called, not read as stored values.
void addBullet(ComponentRegistry& registry) {
    registry.type<AS_Bullet>("AS_Bullet")
        .fields(ENGINE_MEMBERS(AS_Bullet, ParticleHit, range, Damage, MuzzleVelocity, HitForce, HitCountMax,
                               DestroyWhenHit, FirstRaylength, IgnoreTag, DestroyerTag, lineRenderer,
                               thisBulletClip, hited, firsthited, destroyed, detected, actionPreset,
                               runningLength, timeSinceBulletStarted, pointShoot, initialPosition,
                               initialVelocity, initialDirection, hittedList, actioncam, player, _rigidbody,
                               tempVelo, runningmMagnitude, latestPosition, hitcount))
        .methods(ENGINE_MEMBERS(AS_Bullet, velocity, ended));
    registry.type<BulletRotations>("BulletRotations").fields(ENGINE_MEMBERS(BulletRotations, rot));
}

void addBulletCamera(ComponentRegistry& registry) {
    // goHit is read through the class rather than an object, so all presets share one value. That
    // is why it has its own lambda, which ignores the preset it is given and returns a copy:
    // callers can read goHit this way but not set it.
    registry.type<AS_ActionPreset>("AS_ActionPreset")
        .fields(ENGINE_MEMBERS(AS_ActionPreset, ActionCam, transformPoint, distanceFromBody, finished,
                               canMoveTowards))
        .methods(ENGINE_MEMBERS(AS_ActionPreset, Initialize, OnBulletDestroy, LerpCameraToCriminal))
        .method("goHit", [](AS_ActionPreset&) { return AS_ActionPreset::goHit; });
    // The three presets list no members of their own and only name AS_ActionPreset as their base,
    // so a field added to one of them needs its own entry here.
    registry.type<AP_BulletFollowPreset>("AP_BulletFollowPreset").base<AS_ActionPreset>();
    registry.type<AP_HitSlowPreset>("AP_HitSlowPreset").base<AS_ActionPreset>();
    registry.type<AP_SlowHitPreset>("AP_SlowHitPreset").base<AS_ActionPreset>();

    // SlowTrigger drives this type through nearCriminalSlow, ClearTarget and ResetIfNotDead.
    // _SetNormalTime is listed under routines, apart from the plain methods.
    registry.type<AS_ActionCamera>("AS_ActionCamera")
        .fields(ENGINE_MEMBERS(AS_ActionCamera, ActionPresets, SlowTimeDuration, HitTarget, slowtimeTemp,
                               timeScaleTarget, cameraTemp, SpotLight, MainCamera, scopeCanvasGroup,
                               otherInGUI, bandageTimer, newFov, canReduceFov, r_gunEnd, viewPoint,
                               manualUpdate, myCam, canDoSlowMotion, finalCamDuration, startActionBOI,
                               staticFinalTime, nearCriminalSlow, cams))
        .methods(ENGINE_MEMBERS(AS_ActionCamera, ActionBullet, setTarget, CameraActive, CameraRestore,
                                ScopeStatus, ClearTarget, ResetIfNotDead))
        .routines(ENGINE_MEMBERS(AS_ActionCamera, _SetNormalTime))
        .methods(ENGINE_MEMBERS(AS_ActionCamera, AliveEnemyDistance));

    registry.type<SlowTrigger>("SlowTrigger").fields(ENGINE_MEMBERS(SlowTrigger, actionCam));
}

void addSpotter(ComponentRegistry& registry) {
    // upgradeActive is backed by a private member, so it is registered as a setter and getter pair
    // instead of a member pointer. markerCount reports the size of markerEnemy, which is not
    // registered itself: with three entries it returns 3, whether or not their markers are
    // currently shown.
    registry.type<SpotterEffect>("SpotterEffect")
        .fields(ENGINE_MEMBERS(SpotterEffect, markerOffset, markerTemplate))
        .field("upgradeActive", &SpotterEffect::setUpgradeActive, &SpotterEffect::upgradeActive)
        .fields(ENGINE_MEMBERS(SpotterEffect, isMarkerOn))
        .routines(ENGINE_MEMBERS(SpotterEffect, showMarkersForSeconds, test))
        .methods(ENGINE_MEMBERS(SpotterEffect, HideMarker, setMarkerState, destroyAllMarkers))
        .method("markerCount", [](SpotterEffect& s) { return static_cast<int>(s.markerEnemy.size()); });
    registry.type<ConstantHighlighting>("ConstantHighlighting")
        .fields(ENGINE_MEMBERS(ConstantHighlighting, color))
        .properties(ENGINE_PROPERTIES(ConstantHighlighting, (seeThrough, SeeThrough)));
    registry.type<FlashingController>("FlashingController")
        .fields(ENGINE_MEMBERS(FlashingController, flashingStartColor, flashingEndColor, flashingDelay,
                               flashingFrequency))
        .properties(ENGINE_PROPERTIES(FlashingController, (seeThrough, SeeThrough)));
    // Only OnPreRender is registered. OnRenderImage, whose result carries pointers to the
    // component's own two targets, stays a call for the host.
    registry.type<WallVisionOutlineEffect>("WallVisionOutlineEffect")
        .fields(ENGINE_MEMBERS(WallVisionOutlineEffect, occluderShader, color, glowStrength, patternTexture,
                               patternScale, patternWeight, occluderLayer, wallVisionLayer, visibilityCurve,
                               rampTexture))
        .methods(ENGINE_MEMBERS(WallVisionOutlineEffect, OnPreRender));
}

void addShot(ComponentRegistry& registry) {
    // The bullet's targets, the hit base and the body-part marker, are the characters'.
    registerCharactersComponents(registry);
    addBullet(registry);
    addBulletCamera(registry);
    addSpotter(registry);
    // The lambda reads the instance each time it is called, so it follows the current camera and
    // yields null when there is none. The cast gives the lambda the base pointer type as its
    // return type.
    engine::automation::Singletons::expose(
        "AS_ActionCamera", [] { return static_cast<engine::Component*>(AS_ActionCamera::instance.get()); });
    engine::automation::Singletons::expose<SpotterEffect>("SpotterEffect");
    // The link's ownership passes to BulletLink.
    BulletLink::install(std::make_unique<ShootingBulletLink>());
}

}  // namespace

// addShot has no guard of its own against running twice; that rests on include, so call this
// function rather than addShot. A second registry runs addShot again, which repeats the exposing
// and installs a new link.
void registerShotComponents(ComponentRegistry& registry) {
    registry.include(&addShot);
}

}  // namespace game
