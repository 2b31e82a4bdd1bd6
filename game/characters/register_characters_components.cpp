/*
 * Binds the character classes to text names, so that their fields, methods and enum values can be
 * reached through the component registry instead of through C++ types. One public function runs
 * the helpers in order: enums, the shared hit base, human characters, zombies, the scene-wide
 * trackers and then the criminal types. The same registry object is passed through all of them and
 * collects the entries. Last, five single-instance classes are exposed by name for automation.
 * Most entries point straight at a member; lambdas step in where a value must be converted or a
 * routine has to be started.
 */
#include "game/characters/register_characters_components.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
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
using engine::content::AssetRef;
using engine::content::ComponentRegistry;
using Clip = std::shared_ptr<const engine::audio::AudioClip>;

// Sound fields are written as resource paths and read back as the path the clip was loaded from.
Clip clipAt(const AssetRef& ref) {
    // An empty reference means no sound and gives a null clip without asking the loader for an
    // empty path.
    return ref.empty() ? nullptr : engine::content::Resources::load<engine::audio::AudioClip>(ref.path);
}

// The inverse of clipAt: a null clip becomes an empty reference, so a field without a sound reads
// back as it was written.
AssetRef pathOf(const Clip& clip) {
    return clip != nullptr ? AssetRef{clip->resourcePath()} : AssetRef{};
}

// Each pair ties a text name to an enum value. A value added to one of these enums in C++ has no
// name here until it gets a pair too, and changing a text breaks data or scripts that still use
// the old one.
void registerEnums(ComponentRegistry& registry) {
    registry.enumeration<NPCType>("NPCType",
                                  {{"citizen", NPCType::citizen}, {"criminal", NPCType::criminal}});
    // destinationReached keeps its name although NPC never enters that state; code that waits for
    // an arrival cannot rely on seeing it.
    registry.enumeration<NPCState>("NPCState", {{"idle", NPCState::idle},
                                                {"moving", NPCState::moving},
                                                {"destinationReached", NPCState::destinationReached},
                                                {"randomlyStopped", NPCState::randomlyStopped}});
    registry.enumeration<NPCMovementBehaviour>("NPCMovementBehaviour",
                                               {{"loopingPath", NPCMovementBehaviour::loopingPath},
                                                {"singlePath", NPCMovementBehaviour::singlePath},
                                                {"idlePath", NPCMovementBehaviour::idlePath},
                                                {"followNPCPath", NPCMovementBehaviour::followNPCPath}});
    registry.enumeration<NPCDefaultMovementStyle>(
        "NPCDefaultMovementStyle",
        {{"walk", NPCDefaultMovementStyle::walk}, {"run", NPCDefaultMovementStyle::run}});
    registry.enumeration<BulletDirection>("BulletDirection", {{"front", BulletDirection::front},
                                                              {"back", BulletDirection::back},
                                                              {"left", BulletDirection::left},
                                                              {"right", BulletDirection::right}});
    registry.enumeration<CitizenState>("CitizenState",
                                       {{"nothing", CitizenState::nothing},
                                        {"runningScaredToPoint", CitizenState::runningScaredToPoint},
                                        {"runningScaredInArea", CitizenState::runningScaredInArea},
                                        {"takenHostage", CitizenState::takenHostage},
                                        {"beingRobbed", CitizenState::beingRobbed}});
    registry.enumeration<ZombieCType>("ZombieCType",
                                      {{"walker", ZombieCType::walker}, {"driver", ZombieCType::driver}});
    // The spelling differs from the human enum: zombies have followPath, humans have
    // followNPCPath. Only idlePath is common to both, so names cannot be carried over from one to
    // the other.
    registry.enumeration<ZombieNPCMovementBehaviour>(
        "ZombieNPCMovementBehaviour", {{"idlePath", ZombieNPCMovementBehaviour::idlePath},
                                       {"followPath", ZombieNPCMovementBehaviour::followPath}});
    // A separate type from NPCState, with climbing as an extra state. Four names are the same in
    // both, but each enum needs its own table because the registration is per C++ type.
    registry.enumeration<ZombieNPCState>("ZombieNPCState",
                                         {{"idle", ZombieNPCState::idle},
                                          {"climbing", ZombieNPCState::climbing},
                                          {"moving", ZombieNPCState::moving},
                                          {"destinationReached", ZombieNPCState::destinationReached},
                                          {"randomlyStopped", ZombieNPCState::randomlyStopped}});
    registry.enumeration<ClimbDirection>("ClimbDirection", {{"left", ClimbDirection::left},
                                                            {"right", ClimbDirection::right},
                                                            {"centre", ClimbDirection::centre}});
}

// Registers the two types that concern being hit. Each has its own check, so one that is already
// present does not keep the other from being added.
void registerHitBase(ComponentRegistry& registry) {
    // The check goes by text, so this name and the one given to the registration below have to
    // stay the same. If they differed, the check would no longer notice an earlier registration of
    // the type.
    if (registry.find("AS_BulletHiter") == nullptr) {
        registry.type<AS_BulletHiter>("AS_BulletHiter")
            .field("ParticleHit", &AS_BulletHiter::ParticleHit)
            .field("RootObject", &AS_BulletHiter::RootObject)
            .field("DecayFX", &AS_BulletHiter::DecayFX)
            .field("DecayDuration", &AS_BulletHiter::DecayDuration)
            .field(
                "Sounds",
                [](AS_BulletHiter& h, std::vector<AssetRef> paths) {
                    // Writing replaces the whole list; without the clear, a second write would
                    // append to the sounds of the first.
                    h.Sounds.clear();
                    for (const AssetRef& path : paths) {
                        // Empty references are added as null clips rather than dropped, so
                        // positions are kept: three references with an empty one in the middle
                        // give three entries, the second of them null.
                        h.Sounds.push_back(clipAt(path));
                    }
                },
                [](const AS_BulletHiter& h) {
                    // Builds a new list on each read, one reference per clip in the same order,
                    // with null clips as empty references. Changing the returned list does not
                    // change the character; it has to be written back through the setter.
                    std::vector<AssetRef> paths;
                    for (const Clip& clip : h.Sounds) {
                        paths.push_back(pathOf(clip));
                    }
                    return paths;
                });
    }
    if (registry.find("BodyCollider") == nullptr) {
        registry.type<BodyCollider>("BodyCollider").field("father", &BodyCollider::father);
    }
}

// Registers NPC with its citizen subclass, then the small helper types and the two path holders.
// The criminal types come from registerCriminalComponents, which runs later, when NPC is already
// in the registry.
void registerCharacterBase(ComponentRegistry& registry) {
    // The two routine handles, startFollowingRoutine and randomStopRoutine, are left out because
    // they are run-time state and not settings. Init, pauseNPC and pauseEverything are virtual, so
    // a call through this entry on a derived character runs its override. The argument of
    // stopEverything is inverted in sense: true leaves the idle clip out. doesAnimExist takes a
    // std::string here, which owns the text while the method looks at it through a string_view.
    registry.type<NPC>("NPC")
        .base<AS_BulletHiter>()
        .field("navAgent", &NPC::navAgent)
        .field("myAnim", &NPC::myAnim)
        .field("citizens", &NPC::citizens)
        .field("criminals", &NPC::criminals)
        .field("targetObjects", &NPC::targetObjects)
        .field("currentMovementTarget", &NPC::currentMovementTarget)
        .field("myNPCstate", &NPC::myNPCstate)
        .field("npcType", &NPC::npcType)
        .field("pathType", &NPC::pathType)
        .field("enemyMovementStyle", &NPC::enemyMovementStyle)
        .field("randomlyPickAPath", &NPC::randomlyPickAPath)
        .field("bloodFxObject", &NPC::bloodFxObject)
        .field("bloodPoolFxObject", &NPC::bloodPoolFxObject)
        .field("fixedPathNumber", &NPC::fixedPathNumber)
        .field("doesStopRandomly", &NPC::doesStopRandomly)
        .field("isRandomNPCModel", &NPC::isRandomNPCModel)
        .field("fixedNpcModelIndex", &NPC::fixedNpcModelIndex)
        .field("accessories", &NPC::accessories)
        .field("hitPoints", &NPC::hitPoints)
        .field("startingDelay", &NPC::startingDelay)
        .field("minRandomStopTime", &NPC::minRandomStopTime)
        .field("maxRandomStopTime", &NPC::maxRandomStopTime)
        .field("minTimeBeforeStop", &NPC::minTimeBeforeStop)
        .field("maxTimeBeforeStop", &NPC::maxTimeBeforeStop)
        .field("isDead", &NPC::isDead)
        .field("isInControl", &NPC::isInControl)
        .field("idleAnimName", &NPC::idleAnimName)
        .field("moveAnimName", &NPC::moveAnimName)
        .field("speed", &NPC::speed)
        .field("lastAnimBeingPlayed", &NPC::lastAnimBeingPlayed)
        .method("Init", [](NPC& n) { n.Init(); })
        .method("pauseNPC", [](NPC& n, bool paused) { n.pauseNPC(paused); })
        .method("pauseEverything", [](NPC& n) { n.pauseEverything(); })
        .method("resumeEverything", &NPC::resumeEverything)
        .method("overrideControl", &NPC::overrideControl)
        .method("doDeath", &NPC::doDeath)
        .method("stopEverything", &NPC::stopEverything)
        .method("GetCurrentPlayingClipName", &NPC::GetCurrentPlayingClipName)
        .method("doesAnimExist", [](NPC& n, std::string name) { return n.doesAnimExist(name); })
        .method("startFollowingPath", [](NPC& n, float delay) {
            // Calling startFollowingPath only creates the routine; startRoutine is what runs it.
            // The handle goes into the member that stands for the pending path start, so the
            // character's own code finds this start there like any other.
            n.startFollowingRoutine = n.startRoutine(n.startFollowingPath(delay));
        });

    // Only what Citizen adds is listed; the rest comes through the NPC base. runAwayAfterTime and
    // runInCircles are routines, so the lambdas start them on the citizen itself. Unlike the path
    // start above, their handles are not kept, so a caller gets nothing back with which to stop
    // just that one.
    registry.type<Citizen>("Citizen")
        .base<NPC>()
        .field("myCitizenState", &Citizen::myCitizenState)
        .field("doesFollowRandomRunAwayPath", &Citizen::doesFollowRandomRunAwayPath)
        .field("fixedRunAwayPathNumber", &Citizen::fixedRunAwayPathNumber)
        .method("stopStuff", &Citizen::stopStuff)
        .method("killCitizen", &Citizen::killCitizen)
        .method("runAwayAfterTime", [](Citizen& c, float time) { c.startRoutine(c.runAwayAfterTime(time)); })
        .method("runInCircles", [](Citizen& c, float time) { c.startRoutine(c.runInCircles(time)); });

    registry.type<Runner>("Runner")
        .field("speed", &Runner::speed)
        .field("acceleration", &Runner::acceleration);
    registry.type<Target>("Target").field("angle", &Target::angle);
    // These four lists are the whole input of the path lookups. Fixed path numbers are positions
    // in them, taken modulo the length, so reordering or shortening a list changes which path a
    // character with a fixed number gets.
    registry.type<PathMaster>("PathMaster")
        .field("idlePoints", &PathMaster::idlePoints)
        .field("singlePathTargets", &PathMaster::singlePathTargets)
        .field("loopPaths", &PathMaster::loopPaths)
        .field("scarePoints", &PathMaster::scarePoints);
    // allPaths can be read and written here, but PathsHandler clears and refills it from its
    // children in awake, so values set before that are lost.
    registry.type<PathsHandler>("PathsHandler").field("allPaths", &PathsHandler::allPaths);
}

// Registers the zombie base before the walker and the driver that build on it, then the target,
// placeholder and spawner types, which are registered without a base.
void registerZombies(ComponentRegistry& registry) {
    // ZombieNPC builds on AS_BulletHiter and not on NPC, so nothing registered for NPC carries
    // over. Fields with the same names, such as navAgent, hitPoints or isInControl, are listed
    // again with ZombieNPC's own members, and a field added to NPC does not appear here by itself.
    // The two sound fields use the same conversion as Sounds: writing a path loads the clip at
    // once, and writing an empty reference stores null.
    registry.type<ZombieNPC>("ZombieNPC")
        .base<AS_BulletHiter>()
        .field("navAgent", &ZombieNPC::navAgent)
        .field("myAnim", &ZombieNPC::myAnim)
        .field("zombies", &ZombieNPC::zombies)
        .field("currentMovementTarget", &ZombieNPC::currentMovementTarget)
        .field("myNPCstate", &ZombieNPC::myNPCstate)
        .field("npcType", &ZombieNPC::npcType)
        .field("pathType", &ZombieNPC::pathType)
        .field("bloodFxObject", &ZombieNPC::bloodFxObject)
        .field("bloodPoolFxObject", &ZombieNPC::bloodPoolFxObject)
        .field("isRandomNPCModel", &ZombieNPC::isRandomNPCModel)
        .field("fixedNpcModelIndex", &ZombieNPC::fixedNpcModelIndex)
        .field("hitPoints", &ZombieNPC::hitPoints)
        .field("startingDelay", &ZombieNPC::startingDelay)
        .field("isDead", &ZombieNPC::isDead)
        .field("isInControl", &ZombieNPC::isInControl)
        .field("idleAnimName", &ZombieNPC::idleAnimName)
        .field("moveAnimName", &ZombieNPC::moveAnimName)
        .field("speed", &ZombieNPC::speed)
        .field(
            "thisDeathSound", [](ZombieNPC& z, AssetRef path) { z.thisDeathSound = clipAt(path); },
            [](const ZombieNPC& z) { return pathOf(z.thisDeathSound); })
        .field(
            "thisZombieSound", [](ZombieNPC& z, AssetRef path) { z.thisZombieSound = clipAt(path); },
            [](const ZombieNPC& z) { return pathOf(z.thisZombieSound); })
        .field("thisAudioSource", &ZombieNPC::thisAudioSource)
        .field("_stdFloat", &ZombieNPC::_stdFloat)
        .method("Init", [](ZombieNPC& z) { z.Init(); })
        .method("doDeath", &ZombieNPC::doDeath)
        .method("overrideControl", &ZombieNPC::overrideControl);

    registry.type<ZombieWalker>("ZombieWalker")
        .base<ZombieNPC>()
        .field("attackDamage", &ZombieWalker::attackDamage)
        .field("attackRate", &ZombieWalker::attackRate);
    // The base given is ZombieNPC and not ZombieWalker, so the attack fields are listed again
    // here; a change to the walker's entry does not reach the driver.
    registry.type<ZombieDriver>("ZombieDriver")
        .base<ZombieNPC>()
        .field("attackDamage", &ZombieDriver::attackDamage)
        .field("attackRate", &ZombieDriver::attackRate)
        .field("climbDir", &ZombieDriver::climbDir)
        .field("shadow", &ZombieDriver::shadow);
    registry.type<ZombieTarget>("ZombieTarget")
        .field("hitPoints", &ZombieTarget::hitPoints)
        .field("currentHitPoints", &ZombieTarget::currentHitPoints)
        .field("smokeEffect", &ZombieTarget::smokeEffect)
        .field("isDestroyed", &ZombieTarget::isDestroyed)
        .field("zombieCollider", &ZombieTarget::zombieCollider);
    registry.type<ZombiePlaceHolderScript>("ZombiePlaceHolderScript")
        .field("isEmpty", &ZombiePlaceHolderScript::isEmpty)
        .field("zombie", &ZombiePlaceHolderScript::zombie)
        .field("didZombieDie", &ZombiePlaceHolderScript::didZombieDie);
    registry.type<ZombieSpawner>("ZombieSpawner")
        .field("zombieTemplate", &ZombieSpawner::zombieTemplate)
        .field("zombieHolderParent", &ZombieSpawner::zombieHolderParent)
        .field("allZombies", &ZombieSpawner::allZombies)
        .field("allTransforms", &ZombieSpawner::allTransforms)
        .field("startSpawning", &ZombieSpawner::startSpawning)
        .method("Init", &ZombieSpawner::Init);
}

// Registers the two scene-wide types that keep track of characters: the holder with its lists and
// the signals sent to whole groups, and the tracker with its counts. Their methods are bound
// directly, since none needs a conversion or a routine start.
void registerRegistry(ComponentRegistry& registry) {
    registry.type<GlobalNPCHolder>("GlobalNPCHolder")
        .field("allCitizens", &GlobalNPCHolder::allCitizens)
        .field("allCriminals", &GlobalNPCHolder::allCriminals)
        .field("allZombies", &GlobalNPCHolder::allZombies)
        .method("startLevel", &GlobalNPCHolder::startLevel)
        .method("areAllCitizensAlive", &GlobalNPCHolder::areAllCitizensAlive)
        .method("areAllCriminalsAreDead", &GlobalNPCHolder::areAllCriminalsAreDead)
        .method("areAllZombiesAreDead", &GlobalNPCHolder::areAllZombiesAreDead)
        .method("sendRandomShootSignalToAllCitizens", &GlobalNPCHolder::sendRandomShootSignalToAllCitizens)
        .method("SendFireSignalToAllCitizens", &GlobalNPCHolder::SendFireSignalToAllCitizens)
        .method("sendFireSignalToAllCriminals", &GlobalNPCHolder::sendFireSignalToAllCriminals)
        .method("togglePauseNPC", &GlobalNPCHolder::togglePauseNPC);
    registry.type<CriminalTracking>("CriminalTracking")
        .field("criminalsAlive", &CriminalTracking::criminalsAlive)
        .field("zombiesAlive", &CriminalTracking::zombiesAlive)
        .field("criminalsInScene", &CriminalTracking::criminalsInScene)
        .field("zombiesInScene", &CriminalTracking::zombiesInScene)
        .field("giveStatus", &CriminalTracking::giveStatus)
        .field("isDecisiveShot", &CriminalTracking::isDecisiveShot)
        .method("OnlyOneEnemyLeft", &CriminalTracking::OnlyOneEnemyLeft)
        .method("Reset", &CriminalTracking::Reset);
}

}  // namespace

// The order puts enums ahead of the types with enum fields, and bases ahead of the types that name
// them: AS_BulletHiter comes before NPC and ZombieNPC, and NPC before the criminal types.
void registerCharactersComponents(ComponentRegistry& registry) {
    registerEnums(registry);
    registerHitBase(registry);
    registerCharacterBase(registry);
    registerZombies(registry);
    registerRegistry(registry);
    registerCriminalComponents(registry);
    // The exposed names repeat the registry names of the same five classes, so one spelling works
    // in both places; a rename has to be made in both.
    Singletons::expose<GlobalNPCHolder>("GlobalNPCHolder");
    Singletons::expose<CriminalTracking>("CriminalTracking");
    Singletons::expose<PathMaster>("PathMaster");
    Singletons::expose<PathsHandler>("PathsHandler");
    Singletons::expose<ZombieSpawner>("ZombieSpawner");
}

}  // namespace game
