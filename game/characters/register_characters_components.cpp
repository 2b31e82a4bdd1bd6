/*
 * Describes the character components to the content registry under text names, so that their
 * fields, methods and enumerators can be reached by name. registerCharactersComponents hands over
 * one function, addCharacters, which runs the grouped helpers: enumerations first, then the shared
 * bases with people, paths, zombies and the scene-wide trackers. Within the groups a base type is
 * described before the types that name it in base. The criminal types are added by their own
 * function, and at the end five of the components are exposed as singletons.
 */
#include "game/characters/register_characters_components.h"

#include <string>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "game/characters/as_bullet_hiter.h"
#include "game/characters/body_collider.h"
#include "game/characters/citizen.h"
#include "game/characters/criminal_tracking.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/npc.h"
#include "game/characters/path_master.h"
#include "game/characters/paths_handler.h"
#include "game/characters/register_criminal_components.h"
#include "game/characters/runner.h"
#include "game/characters/target.h"
#include "game/characters/zombie_driver.h"
#include "game/characters/zombie_npc.h"
#include "game/characters/zombie_place_holder_script.h"
#include "game/characters/zombie_spawner.h"
#include "game/characters/zombie_target.h"
#include "game/characters/zombie_walker.h"

namespace game {

namespace {

using engine::automation::Singletons;
using engine::content::ComponentRegistry;

// The enumerator lists are written by hand, so a value added to one of these enums has to be added
// here too before it is known by name.
void addEnums(ComponentRegistry& registry) {
    registry.enumeration<NPCType>("NPCType", ENGINE_ENUMERATORS(NPCType, citizen, criminal));
    registry.enumeration<NPCState>(
        "NPCState", ENGINE_ENUMERATORS(NPCState, idle, moving, destinationReached, randomlyStopped));
    registry.enumeration<NPCMovementBehaviour>(
        "NPCMovementBehaviour",
        ENGINE_ENUMERATORS(NPCMovementBehaviour, loopingPath, singlePath, idlePath, followNPCPath));
    registry.enumeration<NPCDefaultMovementStyle>("NPCDefaultMovementStyle",
                                                  ENGINE_ENUMERATORS(NPCDefaultMovementStyle, walk, run));
    registry.enumeration<BulletDirection>("BulletDirection",
                                          ENGINE_ENUMERATORS(BulletDirection, front, back, left, right));
    registry.enumeration<CitizenState>(
        "CitizenState", ENGINE_ENUMERATORS(CitizenState, nothing, runningScaredToPoint, runningScaredInArea,
                                           takenHostage, beingRobbed));
    registry.enumeration<ZombieCType>("ZombieCType", ENGINE_ENUMERATORS(ZombieCType, walker, driver));
    registry.enumeration<ZombieNPCMovementBehaviour>(
        "ZombieNPCMovementBehaviour", ENGINE_ENUMERATORS(ZombieNPCMovementBehaviour, idlePath, followPath));
    // A separate enumeration from NPCState: it has climbing as well, so the two lists must not be
    // merged or swapped.
    registry.enumeration<ZombieNPCState>(
        "ZombieNPCState",
        ENGINE_ENUMERATORS(ZombieNPCState, idle, climbing, moving, destinationReached, randomlyStopped));
    registry.enumeration<ClimbDirection>("ClimbDirection",
                                         ENGINE_ENUMERATORS(ClimbDirection, left, right, centre));
}

// AS_BulletHiter comes first because NPC names it as its base here, and Citizen in turn names NPC;
// a type lists just what it adds to its base.
void addCharacterBase(ComponentRegistry& registry) {
    registry.type<AS_BulletHiter>("AS_BulletHiter")
        .fields(ENGINE_MEMBERS(AS_BulletHiter, ParticleHit, RootObject, DecayFX, DecayDuration, Sounds))
        .methods(ENGINE_MEMBERS(AS_BulletHiter, npcTargetedGetNormalSpeed, npcTargetedGetSlower));
    registry.type<BodyCollider>("BodyCollider").fields(ENGINE_MEMBERS(BodyCollider, father));
    // The list also holds members that NPC inherits, such as navAgent and currentMovementTarget,
    // because the base named here is AS_BulletHiter and the class between them has no entry of its
    // own in this group. The routine handles are left out, as they only mean something while the
    // game runs.
    registry.type<NPC>("NPC")
        .base<AS_BulletHiter>()
        .fields(ENGINE_MEMBERS(
            NPC, navAgent, myAnim, citizens, criminals, targetObjects, currentMovementTarget, myNPCstate,
            npcType, pathType, enemyMovementStyle, randomlyPickAPath, bloodFxObject, bloodPoolFxObject,
            fixedPathNumber, doesStopRandomly, isRandomNPCModel, fixedNpcModelIndex, accessories, hitPoints,
            startingDelay, minRandomStopTime, maxRandomStopTime, minTimeBeforeStop, maxTimeBeforeStop, isDead,
            isInControl, idleAnimName, moveAnimName, speed, lastAnimBeingPlayed))
        .method("Init", [](NPC& n) { n.Init(); })
        .method("pauseNPC", [](NPC& n, bool paused) { n.pauseNPC(paused); })
        .method("pauseEverything", [](NPC& n) { n.pauseEverything(); })
        .methods(ENGINE_MEMBERS(NPC, resumeEverything, overrideControl, doDeath, stopEverything,
                                GetCurrentPlayingClipName))
        .methods(ENGINE_MEMBERS(NPC, doesAnimExist))
        .method("startFollowingPath", [](NPC& n, float delay) {
            // Calling startFollowingPath only yields a routine, so the entry has to start it on
            // the character. Storing the handle lets a later waypoint contact or random stop
            // cancel this start like one made by Init.
            n.startFollowingRoutine = n.startRoutine(n.startFollowingPath(delay));
        });
    // Fields and methods of NPC are reached through the base. The last two entries are listed as
    // routines rather than plain methods, apart from stopStuff and killCitizen, which are called
    // directly.
    registry.type<Citizen>("Citizen")
        .base<NPC>()
        .fields(ENGINE_MEMBERS(Citizen, myCitizenState, doesFollowRandomRunAwayPath, fixedRunAwayPathNumber))
        .methods(ENGINE_MEMBERS(Citizen, stopStuff, killCitizen))
        .routines(ENGINE_MEMBERS(Citizen, runAwayAfterTime, runInCircles));
}

// These types hold the route data of a scene. For an idle path, NPC takes its standing point from
// PathMaster and its facing from the angle of the Target on that point, so both must be filled in
// for a posted character to face the right way.
void addPaths(ComponentRegistry& registry) {
    registry.type<Runner>("Runner").fields(ENGINE_MEMBERS(Runner, speed, acceleration));
    registry.type<Target>("Target").fields(ENGINE_MEMBERS(Target, angle));
    registry.type<PathMaster>("PathMaster")
        .fields(ENGINE_MEMBERS(PathMaster, idlePoints, singlePathTargets, loopPaths, scarePoints));
    registry.type<PathsHandler>("PathsHandler").fields(ENGINE_MEMBERS(PathsHandler, allPaths));
}

void addZombies(ComponentRegistry& registry) {
    // Zombies share AS_BulletHiter with NPC but don't descend from NPC here, so navAgent,
    // hitPoints, isInControl and the like are listed again. A field added to the NPC entry doesn't
    // reach them.
    registry.type<ZombieNPC>("ZombieNPC")
        .base<AS_BulletHiter>()
        .fields(ENGINE_MEMBERS(ZombieNPC, navAgent, myAnim, zombies, currentMovementTarget, myNPCstate,
                               npcType, pathType, bloodFxObject, bloodPoolFxObject, isRandomNPCModel,
                               fixedNpcModelIndex, hitPoints, startingDelay, isDead, isInControl,
                               idleAnimName, moveAnimName, speed, thisDeathSound, thisZombieSound,
                               thisAudioSource, _stdFloat))
        .method("Init", [](ZombieNPC& z) { z.Init(); })
        .methods(ENGINE_MEMBERS(ZombieNPC, doDeath, overrideControl));
    // The walker and the driver both name ZombieNPC as their base, so its fields and its Init
    // entry apply to them, and only their own attack and climbing values are listed.
    registry.type<ZombieWalker>("ZombieWalker")
        .base<ZombieNPC>()
        .fields(ENGINE_MEMBERS(ZombieWalker, attackDamage, attackRate));
    registry.type<ZombieDriver>("ZombieDriver")
        .base<ZombieNPC>()
        .fields(ENGINE_MEMBERS(ZombieDriver, attackDamage, attackRate, climbDir, shadow));
    registry.type<ZombieTarget>("ZombieTarget")
        .fields(ENGINE_MEMBERS(ZombieTarget, hitPoints, currentHitPoints, smokeEffect, isDestroyed,
                               zombieCollider));
    registry.type<ZombiePlaceHolderScript>("ZombiePlaceHolderScript")
        .fields(ENGINE_MEMBERS(ZombiePlaceHolderScript, isEmpty, zombie, didZombieDie));
    registry.type<ZombieSpawner>("ZombieSpawner")
        .fields(ENGINE_MEMBERS(ZombieSpawner, zombieTemplate, zombieHolderParent, allZombies, allTransforms,
                               startSpawning))
        .methods(ENGINE_MEMBERS(ZombieSpawner, Init));
}

// Both types keep track of the characters across the scene. NPC code calls GlobalNPCHolder
// directly, for example to alarm the citizens; these entries add access by name.
void addRegistry(ComponentRegistry& registry) {
    registry.type<GlobalNPCHolder>("GlobalNPCHolder")
        .fields(ENGINE_MEMBERS(GlobalNPCHolder, allCitizens, allCriminals, allZombies))
        .methods(ENGINE_MEMBERS(GlobalNPCHolder, startLevel, areAllCitizensAlive, areAllCriminalsAreDead,
                                areAllZombiesAreDead, sendRandomShootSignalToAllCitizens,
                                SendFireSignalToAllCitizens, sendFireSignalToAllCriminals, togglePauseNPC));
    registry.type<CriminalTracking>("CriminalTracking")
        .fields(ENGINE_MEMBERS(CriminalTracking, criminalsAlive, zombiesAlive, criminalsInScene,
                               zombiesInScene, giveStatus, isDecisiveShot))
        .methods(ENGINE_MEMBERS(CriminalTracking, OnlyOneEnemyLeft, Reset));
}

// A new component belongs in the group that holds its base, after that base. A new enumeration
// goes into addEnums, which runs before any type with a field of it is described.
void addCharacters(ComponentRegistry& registry) {
    addEnums(registry);
    addCharacterBase(registry);
    addPaths(registry);
    addZombies(registry);
    addRegistry(registry);
    registerCriminalComponents(registry);
    // Exposing is separate from describing the type: each of these five was registered above under
    // the same name, and the two strings should be changed together.
    Singletons::expose<GlobalNPCHolder>("GlobalNPCHolder");
    Singletons::expose<CriminalTracking>("CriminalTracking");
    Singletons::expose<PathMaster>("PathMaster");
    Singletons::expose<PathsHandler>("PathsHandler");
    Singletons::expose<ZombieSpawner>("ZombieSpawner");
}

}  // namespace

void registerCharactersComponents(ComponentRegistry& registry) {
    // Passes the function itself instead of calling it, leaving it to the registry to run the
    // registration.
    registry.include(&addCharacters);
}

}  // namespace game
