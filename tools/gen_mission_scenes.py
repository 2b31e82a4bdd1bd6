#!/usr/bin/env python3
"""Writes the shooting-mission scenes of Old Town (region 0) from compact layouts.

Each mission is a small city block seen from a rooftop: ground and streets the characters walk
on, buildings and props they walk around, the sky and light of the mission, the player's rig on
the vantage roof, the character registry with the mission's criminals, citizens or zombies, the
waypoints they walk, the spotter, the mission controller and the mission's screens.

The bullet camera that plays the last kill of a mission comes with the rig: the PlayerRig template
carries the ActionCamera template at the rig's camera rest point, so it turns with the view and
takes over from the scope exactly where the player was aiming.

Characters are the Citizen, Criminal and ZombieWalker templates placed with edits that write their
behaviour over the template's character component, so a changed character template reaches every
scene as it loads.

    python3 tools/gen_mission_scenes.py           # write the scenes, the build order and the bakes
    python3 tools/gen_mission_scenes.py --check   # fail when a written scene is out of date

Each scene's navigation mesh is baked beside it (<key>.navmesh) by the built baker, so a mission
takes its mesh from there instead of cutting it at every load: build first (./x build). The test
suite checks the bakes with the baker it builds (navigation_bakes_are_current).
"""

import json
import plistlib
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
SCENES = ASSETS / "scenes"

# Skies the sky matcher knows, in its order.
SKIES = ["skybox city", "skybox city afternoon", "skybox city cloudy", "skybox city night"]
CUBE_MAPS = ["cube city", "cube city afternoon", "cube city cloudy", "cube city night"]

# Sky colour, ambient light, sun colour and intensity, fog colour per sky.
LOOKS = {
    "skybox city": ("#80B3EB", "#8C939E", "#FFF4E0", 1.0, "#B8CCE0"),
    "skybox city afternoon": ("#EDAD73", "#9C8676", "#FFD2A0", 0.85, "#D9B090"),
    "skybox city cloudy": ("#99A1AB", "#858A90", "#E4E8EC", 0.7, "#A8AEB5"),
    "skybox city night": ("#0A0D1F", "#1C2233", "#8090C0", 0.25, "#10131F"),
}

# --- the city every mission shares -------------------------------------------------------------

# Streets (x, z, width, depth): two running east-west, two north-south, inside a 200 x 200 ground.
STREETS = [(0, -10, 200, 12), (0, 45, 200, 12), (-35, 0, 12, 200), (35, 0, 12, 200)]

# Buildings (name, x, z, width, height, depth, colour). The vantage building stands south of the
# first street; the square between the streets stays open for the missions' own set pieces.
BUILDINGS = [
    ("Vantage", 0, -70, 20, 22, 16, "#8A7F72"),
    ("Block SW1", -70, -45, 26, 14, 30, "#A06A55"),
    ("Block SW2", -70, -85, 24, 9, 20, "#B5A58C"),
    ("Block SE1", 70, -45, 26, 18, 28, "#7D8C99"),
    ("Block SE2", 72, -85, 22, 11, 20, "#9C9486"),
    ("Block W1", -70, 10, 26, 12, 30, "#8F5E4A"),
    ("Block E1", 70, 15, 24, 16, 34, "#6F7A86"),
    ("Block NW1", -70, 78, 26, 15, 30, "#A89A80"),
    ("Block N1", 0, 80, 36, 20, 26, "#7A6E66"),
    ("Block NE1", 70, 78, 26, 13, 30, "#94877A"),
]

# Props people walk around (name, x, z, width, height, depth, colour).
PROPS = [
    ("Parked Car 1", -20, -5.5, 4.4, 1.5, 2.0, "#3355AA"),
    ("Parked Car 2", 22, -14.5, 4.4, 1.5, 2.0, "#AA3333"),
    ("Parked Car 3", 39.5, 20, 2.0, 1.5, 4.4, "#DDDDDD"),
    ("Kiosk", -12, 30, 3, 2.6, 3, "#2E7D5B"),
    ("Fountain", 0, 17, 5, 1.0, 5, "#9AA5AD"),
]

TREES = [(-22, 2), (22, 2), (-22, 33), (22, 33)]

LAMPS = [(-29, -4), (29, -4), (-29, 39), (29, 39), (-41, 25), (41, 25)]

# The player stands on the vantage roof, facing north over the square.
RIG_POSITION = [0, 23.75, -63]

# Waypoints shared by every mission (x, z). Looping paths go round the square and along the
# streets; scare points are the ways out of the map.
LOOPS = [
    [(-20, 6), (20, 6), (20, 30), (-20, 30)],
    [(-80, -10), (-10, -10), (60, -10), (90, -10)],
    [(35, -50), (35, -10), (35, 45), (35, 85)],
    [(-35, 85), (-35, 45), (-35, -10), (-35, -50)],
]
SCARE_POINTS = [(-96, 45), (96, 45), (-96, -10), (96, -10)]


def box(name, position, size, colour, area=None, collider=True, tag=None):
    """A coloured box with its collider and, when given, its navigation mark."""
    components = [{"type": "MeshRenderer", "fields": {"shape": "Box", "color": colour}}]
    if collider:
        components.append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    if area:
        components.append({"type": "NavMark", "fields": {"area": area}})
    obj = {"name": name, "transform": {"position": position, "scale": size}, "components": components}
    if tag:
        obj["tag"] = tag
    return obj


def environment(mission):
    children = [box("Ground", [0, -0.5, 0], [200, 1, 200], mission["ground"], "Walkable")]
    for i, (x, z, w, d) in enumerate(STREETS):
        children.append(box(f"Street {i}", [x, 0.01, z], [w, 0.02, d], "#3A3A3E", "Walkable", collider=False))
    for name, x, z, w, h, d, colour in BUILDINGS + mission.get("buildings", []):
        children.append(box(name, [x, h / 2, z], [w, h, d], colour, "Obstacle"))
    children.append(box("Vantage Parapet", [0, 22.5, -62.3], [20, 1, 0.6], "#6E655B", "Obstacle"))
    for name, x, z, w, h, d, colour in PROPS + mission.get("props", []):
        children.append(box(name, [x, h / 2, z], [w, h, d], colour, "Obstacle"))
    for i, (x, z) in enumerate(TREES):
        children.append({
            "name": f"Tree {i}",
            "transform": {"position": [x, 1.5, z], "scale": [0.5, 3, 0.5]},
            "components": [
                {"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#5B4030"}},
                {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                {"type": "NavMark", "fields": {"area": "Obstacle"}},
            ],
            "children": [{
                "name": "Crown",
                "transform": {"position": [0, 0.9, 0], "scale": [6, 1, 6]},
                "components": [{"type": "MeshRenderer", "fields": {"shape": "Sphere", "color": "#3F7A3A"}}],
            }],
        })
    for i, (x, z) in enumerate(LAMPS):
        lamp = {
            "name": f"Lamp {i}",
            "transform": {"position": [x, 2.5, z], "scale": [0.2, 5, 0.2]},
            "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#303030"}}],
        }
        if mission["night"]:
            lamp["children"] = [{
                "name": "Lamp Light",
                "transform": {"position": [0, 0.55, 0]},
                "components": [{"type": "Light", "fields": {
                    "type": "Point", "color": "#FFC878", "intensity": 1.6, "range": 18}}],
            }]
        children.append(lamp)
    return {"name": "Environment", "children": children}


def look(mission):
    sky = mission["sky"]
    sky_colour, ambient, sun, intensity, fog = LOOKS[sky]
    return [
        {"name": "SceneLook", "components": [{"type": "SceneLook", "fields": {
            "skyboxName": sky, "skyColor": sky_colour, "ambientLight": ambient, "fog": True,
            "fogColor": fog, "fogDensity": 0.004 if mission["night"] else 0.002}}]},
        {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "Light", "fields": {
             "type": "Directional", "color": sun, "intensity": intensity, "shadows": True}}]},
        {"name": "LightMapHandler", "components": [{"type": "LightMapHandler", "fields": {
            "CubeMaps": CUBE_MAPS, "SkyBoxes": SKIES}}]},
    ]


# --- waypoints ---------------------------------------------------------------------------------


def waypoint(name, x, z, angle=None):
    fields = {} if angle is None else {"angle": angle}
    return {
        "name": name,
        "transform": {"position": [x, 0, z]},
        "components": [
            {"type": "Target", "fields": fields},
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.6, "center": [0, 1, 0]}},
        ],
    }


def path_master(mission):
    idle = [waypoint(f"Idle {i}", x, z, a) for i, (x, z, a) in enumerate(mission["idle"])]
    single = [waypoint(f"Single {i}", x, z) for i, (x, z) in enumerate(mission["single"])]
    loops = []
    for i, points in enumerate(LOOPS):
        loops.append({"name": f"Loop {i}",
                      "children": [waypoint(f"Point {j}", x, z) for j, (x, z) in enumerate(points)]})
    scares = [waypoint(f"Scare {i}", x, z) for i, (x, z) in enumerate(SCARE_POINTS)]
    # Criminals whose victim is a citizen walk to the citizen itself: its trigger is their last point.
    single_refs = [f"/PathMaster/Single Paths/Single {i}" for i in range(len(single))]
    single_refs += [f"/GlobalNPCHolder/{victim}" for victim in mission.get("victims", [])]
    return {
        "name": "PathMaster",
        "components": [{"type": "PathMaster", "fields": {
            "idlePoints": [f"/PathMaster/Idle Points/Idle {i}" for i in range(len(idle))],
            "singlePathTargets": single_refs,
            "loopPaths": [f"/PathMaster/Loop Paths/Loop {i}" for i in range(len(loops))],
            "scarePoints": [f"/PathMaster/Scare Points/Scare {i}" for i in range(len(scares))],
        }}],
        "children": [
            {"name": "Idle Points", "children": idle},
            {"name": "Single Paths", "children": single},
            {"name": "Loop Paths", "children": loops},
            {"name": "Scare Points", "children": scares},
        ],
    }


# --- characters --------------------------------------------------------------------------------

def character(template_name, component, name, position, fields, extra_children=()):
    """The character template placed as `name`, with `fields` written over its character component's."""
    placed = {"name": name, "template": template_name, "transform": {"position": [position[0], 0, position[1]]},
              "edits": [{"type": component, "fields": fields}]}
    if extra_children:
        placed["children"] = list(extra_children)
    return placed


def citizen(name, position, fields):
    fields = {"npcType": "citizen", "startingDelay": 2, **fields}
    return character("Citizen", "Citizen", name, position, fields)


def criminal(name, position, fields, extra_children=()):
    # A criminal's root keeps the template's name "criminals" (comrades know each other by it), so
    # each one stands inside a holder of its own that gives it a unique path.
    fields = {"startingDelay": 3, **fields}
    inner = character("Criminal", "Criminal", "criminals", (0, 0), fields, extra_children)
    return {"name": name, "transform": {"position": [position[0], 0, position[1]]}, "children": [inner]}


def zombie(name, position, target):
    return character("ZombieWalker", "ZombieWalker", name, position,
                     {"currentMovementTarget": target, "startingDelay": 2})


def crowd(count, night=False):
    """`count` passers-by: most on the looping paths, every third stopping now and then."""
    people = []
    for i in range(count):
        loop = i % len(LOOPS)
        start = LOOPS[loop][(i // len(LOOPS)) % len(LOOPS[loop])]
        fields = {"pathType": "loopingPath", "fixedPathNumber": loop, "doesStopRandomly": i % 3 == 0,
                  "doesFollowRandomRunAwayPath": i % 2 == 0, "fixedRunAwayPathNumber": i % len(SCARE_POINTS),
                  "startingDelay": 1 + (i % 4)}
        if night and i % 2 == 1:
            fields["enemyMovementStyle"] = "run"
        people.append(citizen(f"Passer-by {i}", start, fields))
    return people


def idle_citizen(name, idle_index, idle_points):
    x, z, _ = idle_points[idle_index]
    return citizen(name, (x, z), {"pathType": "idlePath", "fixedPathNumber": idle_index,
                                  "doesFollowRandomRunAwayPath": True})


# Walking characters keep a few metres from one another, so a robber or hostage-taker closing in on
# a standing victim halts two metres or so short of it. The victim's volume reaches out that far, so
# the criminal's arrival at its victim still starts the robbery or the hostage-taking.
VICTIM_REACH = 3.0


def reach_out(victim):
    victim["edits"].append({"type": "SphereCollider", "fields": {"radius": VICTIM_REACH}})


def single_citizen(name, single_index, start, stops=True):
    return citizen(name, start, {"pathType": "singlePath", "fixedPathNumber": single_index,
                                 "doesStopRandomly": stops, "fixedRunAwayPathNumber": 1})


# --- missions ----------------------------------------------------------------------------------


def tutorial_mark():
    """The box the first lesson asks the player to look at."""
    return {"name": "TutorialCollider", "transform": {"position": [0, 1, 0]},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.2, 2.2, 1.2]}}]}


def mission_first_light():
    idle = [(-8, 12, 90), (10, 28, 200), (26, 38, 270)]
    single = [(-96, 20), (30, 40)]
    npcs = [
        criminal("Red Jacket", (20, 6), {
            "criminalBehaviour": "endGame", "pathType": "singlePath", "fixedPathNumber": 0,
            "myWeaponType": "gun", "startingDelay": 6, "isRandomNPCModel": False, "fixedNpcModelIndex": 1},
            [tutorial_mark()]),
        idle_citizen("Vendor", 0, idle),
        idle_citizen("Reader", 1, idle),
        single_citizen("Shopper", 1, (-25, 20)),
    ] + crowd(6)
    return {"idle": idle, "single": single, "npcs": npcs, "tutorial": True}


def mission_corner_store():
    idle = [(10, 24, 180), (-15, 14, 90), (26, 36, 0)]
    single = [(-96, 45)]
    npcs = [
        criminal("Robber", (-30, -6), {
            "criminalBehaviour": "robbing", "criminalBehaviourAfterRobbing": "killCitizen",
            "pathType": "singlePath", "fixedPathNumber": 1, "myWeaponType": "gun",
            "criminalDoesBehaviourForTime": 12}),
        idle_citizen("Clerk", 0, idle),
        idle_citizen("Regular", 1, idle),
        single_citizen("Jogger", 0, (30, 6)),
    ] + crowd(8)
    store = [("Corner Store", 10, 30, 12, 5, 8, "#C8A050")]
    return {"idle": idle, "single": single, "victims": ["Clerk"], "npcs": npcs, "buildings": store}


def mission_open_season():
    idle = [(-6, 10, 180), (-4, 10, 200), (4, 28, 10), (-18, 40, 90)]
    single = [(-2, 12), (96, 45)]
    npcs = [
        criminal("Shooter", (-30, 40), {
            "criminalBehaviour": "randomShooting", "pathType": "singlePath", "fixedPathNumber": 0,
            "myWeaponType": "gun", "criminalDoesBehaviourForTime": 14, "randomShootingAimingTimeMin": 3,
            "randomShootingAimingTimeMax": 5}),
        idle_citizen("Commuter 1", 0, idle),
        idle_citizen("Commuter 2", 1, idle),
        idle_citizen("Bench Sitter", 2, idle),
        single_citizen("Cyclist", 1, (-30, 45)),
    ] + crowd(8)
    shelter = [("Bus Shelter", -5, 8, 6, 2.6, 1.2, "#5F8FA8")]
    return {"idle": idle, "single": single, "npcs": npcs, "props": shelter}


def mission_glass_box():
    idle = [(14, 22, 270), (-20, 14, 90), (0, 38, 180)]
    single = [(96, 45)]
    npcs = [
        criminal("Hostage Taker", (35, 10), {
            "criminalBehaviour": "takingHostage", "pathType": "singlePath", "fixedPathNumber": 1,
            "myWeaponType": "gun", "criminalDoesBehaviourForTime": 20}),
        idle_citizen("Hostage", 0, idle),
        idle_citizen("Guard", 1, idle),
        single_citizen("Courier", 0, (-20, 30)),
    ] + crowd(8)
    lobby = [("Glass Box", 14, 30, 10, 6, 6, "#9CC8DC")]
    return {"idle": idle, "single": single, "victims": ["Hostage"], "npcs": npcs, "buildings": lobby}


def mission_rabbit():
    idle = [(-12, 20, 90), (12, 20, 270)]
    single = [(-96, 45), (96, -10)]
    npcs = [
        criminal("Runner", (30, 30), {
            "criminalBehaviour": "endGame", "pathType": "singlePath", "fixedPathNumber": 0,
            "enemyMovementStyle": "run", "myWeaponType": "gun", "startingDelay": 8}),
        idle_citizen("Witness 1", 0, idle),
        idle_citizen("Witness 2", 1, idle),
        single_citizen("Delivery", 1, (-30, -10)),
    ] + crowd(8)
    return {"idle": idle, "single": single, "npcs": npcs}


def mission_heavy_weather():
    idle = [(-16, 10, 160), (16, 12, 200), (0, 36, 180), (-40, 30, 120), (40, 30, 240)]
    single = [(-96, -10)]
    crew = [
        criminal(f"Gunman {i}", (x, z), {
            "criminalBehaviour": "nothing", "pathType": "idlePath", "fixedPathNumber": i,
            "myWeaponType": "assaultRifle", "bulletDamage": 5, "doesDuckRandomly": i % 2 == 0,
            "searchAnimationTime": 3})
        for i, (x, z, _) in enumerate(idle[:4])
    ]
    npcs = crew + [
        criminal("Lookout", (-60, -10), {
            "criminalBehaviour": "nothing", "pathType": "loopingPath", "fixedPathNumber": 1,
            "myWeaponType": "assaultRifle", "bulletDamage": 5}),
        idle_citizen("Bystander", 4, idle),
    ] + crowd(6)
    cover = [("Crate Stack 1", -16, 13, 3, 1.4, 1.5, "#7A5A3A"), ("Crate Stack 2", 16, 15, 3, 1.4, 1.5, "#7A5A3A")]
    return {"idle": idle, "single": single, "npcs": npcs, "props": cover}


def zombie_defence(target_name, target_pos, starts):
    target = {"name": target_name, "template": "ZombieTarget",
              "transform": {"position": [target_pos[0], 0, target_pos[1]]}}
    walkers = [zombie(f"Walker {i}", p, f"/{target_name}") for i, p in enumerate(starts)]
    return target, walkers


def mission_clinic_wall():
    idle = [(-10, 36, 180)]
    single = [(96, 45)]
    starts = [(-90, -10), (-70, -10), (90, -10), (70, -10), (-35, 80), (35, 80), (-35, -40), (35, -40),
              (-90, 45), (90, 45)]
    target, walkers = zombie_defence("Clinic Door", (0, 36), starts)
    clinic = [("Clinic", 0, 42, 16, 7, 8, "#E0E0D8")]
    return {"idle": idle, "single": single, "npcs": walkers, "extra": [target], "buildings": clinic,
            "zombies": True}


def mission_blackout():
    idle = [(-14, 24, 90), (14, 24, 270), (-26, 38, 0), (26, 8, 180)]
    single = [(-96, 45), (96, 45)]
    npcs = [
        criminal("Looter 1", (-30, -10), {
            "criminalBehaviour": "robbing", "criminalBehaviourAfterRobbing": "runAway",
            "pathType": "singlePath", "fixedPathNumber": 2, "myWeaponType": "gun",
            "criminalDoesBehaviourForTime": 10}),
        criminal("Looter 2", (30, 45), {
            "criminalBehaviour": "robbing", "criminalBehaviourAfterRobbing": "killCitizen",
            "pathType": "singlePath", "fixedPathNumber": 3, "myWeaponType": "bat",
            "criminalDoesBehaviourForTime": 14}),
        criminal("Looter 3", (-20, 6), {
            "criminalBehaviour": "nothing", "pathType": "loopingPath", "fixedPathNumber": 0,
            "doesStopRandomly": True, "myWeaponType": "gun"}),
        idle_citizen("Resident 1", 0, idle),
        idle_citizen("Resident 2", 1, idle),
        idle_citizen("Night Guard", 2, idle),
        single_citizen("Late Walker", 1, (-35, 20)),
    ] + crowd(5, night=True)
    return {"idle": idle, "single": single, "victims": ["Resident 1", "Resident 2"], "npcs": npcs}


def mission_red_dot():
    idle = [(0, 58, 180), (-10, 36, 180), (10, 36, 180)]
    single = [(96, 45)]
    npcs = [
        criminal("Sniper", (0, 66), {
            "criminalBehaviour": "nothing", "pathType": "idlePath", "fixedPathNumber": 0,
            "myWeaponType": "sniperGun", "laserPointObj": "LaserPointObject", "searchAnimationTime": 2}),
        criminal("Spotter", (-10, 36), {
            "criminalBehaviour": "nothing", "pathType": "idlePath", "fixedPathNumber": 1,
            "myWeaponType": "assaultRifle", "bulletDamage": 5}),
        idle_citizen("Street Sweeper", 2, idle),
    ] + crowd(8)
    return {"idle": idle, "single": single, "npcs": npcs}


def mission_parking_deck():
    idle = [(-25, -5.5, 90), (26, -14.5, 270), (-10, 20, 0)]
    single = [(24, -8)]
    npcs = [
        criminal("Car Thief", (-60, -10), {
            "criminalBehaviour": "robbing", "criminalBehaviourAfterRobbing": "killCitizen",
            "pathType": "singlePath", "fixedPathNumber": 1, "myWeaponType": "gun",
            "criminalDoesBehaviourForTime": 12}),
        criminal("Window Smasher", (60, -10), {
            "criminalBehaviour": "randomShootingAtSomething", "pathType": "singlePath",
            "fixedPathNumber": 0, "myWeaponType": "gun", "firingAt": "/Environment/Parked Car 2",
            "criminalDoesBehaviourForTime": 30}),
        idle_citizen("Car Owner", 0, idle),
        idle_citizen("Attendant", 2, idle),
    ] + crowd(8)
    return {"idle": idle, "single": single, "victims": ["Car Owner"], "npcs": npcs}


def mission_rooftop_party():
    idle = [(-6, 20, 90), (6, 20, 270), (0, 26, 180), (-4, 12, 0), (4, 12, 0)]
    single = [(-12, 18)]
    npcs = [
        criminal("Gatecrasher", (-30, 30), {
            "criminalBehaviour": "randomShooting", "pathType": "singlePath", "fixedPathNumber": 0,
            "myWeaponType": "gun", "criminalDoesBehaviourForTime": 12, "randomShootingAimingTimeMin": 2,
            "randomShootingAimingTimeMax": 4}),
    ] + [idle_citizen(f"Guest {i}", i, idle) for i in range(len(idle))] + crowd(6)
    return {"idle": idle, "single": single, "npcs": npcs}


def mission_graveyard_shift():
    idle = [(0, 36, 180)]
    single = [(96, 45)]
    starts = [(-90, 45), (-60, 45), (90, 45), (60, 45), (-35, 90), (35, 90), (-90, -10), (90, -10),
              (-35, -45), (35, -45)]
    target, walkers = zombie_defence("Chapel Door", (0, 36), starts)
    chapel = [("Chapel", 0, 42, 12, 9, 8, "#B0A898")]
    return {"idle": idle, "single": single, "npcs": walkers, "extra": [target], "buildings": chapel,
            "zombies": True}


def mission_loose_ends():
    idle = [(-14, 30, 90), (14, 30, 270)]
    single = [(96, -10)]
    npcs = [
        criminal("Kidnapper", (-35, 10), {
            "criminalBehaviour": "takingHostage", "pathType": "singlePath", "fixedPathNumber": 1,
            "myWeaponType": "gun", "criminalDoesBehaviourForTime": 18}),
        criminal("Getaway Driver", (-35, -40), {
            "criminalBehaviour": "endGame", "pathType": "singlePath", "fixedPathNumber": 0,
            "myWeaponType": "gun", "startingDelay": 20}),
        idle_citizen("Witness", 0, idle),
        idle_citizen("Bystander", 1, idle),
    ] + crowd(8)
    return {"idle": idle, "single": single, "victims": ["Witness"], "npcs": npcs}


# Level key, layout, sky. Driving missions have scenes of their own elsewhere.
MISSIONS = [
    ("0-MainMissions-0", mission_first_light, "skybox city"),
    ("0-MainMissions-1", mission_corner_store, "skybox city afternoon"),
    ("0-MainMissions-2", mission_open_season, "skybox city"),
    ("0-MainMissions-3", mission_glass_box, "skybox city cloudy"),
    ("0-MainMissions-5", mission_rabbit, "skybox city afternoon"),
    ("0-MainMissions-6", mission_heavy_weather, "skybox city cloudy"),
    ("0-MainMissions-7", mission_clinic_wall, "skybox city cloudy"),
    ("0-MainMissions-8", mission_blackout, "skybox city night"),
    ("0-MainMissions-9", mission_red_dot, "skybox city afternoon"),
    ("0-SideMissions-0", mission_parking_deck, "skybox city"),
    ("0-SideMissions-1", mission_rooftop_party, "skybox city afternoon"),
    ("0-SideMissions-3", mission_graveyard_shift, "skybox city night"),
    ("0-SideMissions-4", mission_loose_ends, "skybox city cloudy"),
]

GROUNDS = ["#6E7A5E", "#76705E", "#6A6E66"]


def region_missions():
    """Level key -> the mission's record, for region 0's shooting missions."""
    data = plistlib.loads((ASSETS / "StaticData.plist").read_bytes())
    region = data["Levels"]["allLevels"][0]
    found = {}
    for kind in ("MainMissions", "SideMissions"):
        for i, level in enumerate(region[kind]):
            if not level["levelInfo"]["isCarLevel"]:
                found[f"0-{kind}-{i}"] = level
    return found


def scene(key, layout, sky, record, index):
    mission = layout()
    night = record["levelInfo"]["isNightMission"]
    if night != (sky == SKIES[3]):
        raise SystemExit(f"{key}: the night flag and the sky disagree")
    if record["levelInfo"]["isTutorialLevel"] != mission.get("tutorial", False):
        raise SystemExit(f"{key}: the tutorial flag and the layout disagree")
    mission.update(sky=sky, night=night, ground=GROUNDS[index % len(GROUNDS)])
    for victim in mission.get("victims", []):
        matches = [npc for npc in mission["npcs"] if npc["name"] == victim]
        if len(matches) != 1:
            raise SystemExit(f"{key}: the victim {victim} is not one citizen of the cast")
        reach_out(matches[0])
    objects = [environment(mission)] + look(mission)
    objects.append({"name": "PlayerRig", "template": "PlayerRig", "transform": {"position": RIG_POSITION}})
    objects.append({"name": "GlobalNPCHolder", "components": [{"type": "GlobalNPCHolder"}],
                    "children": mission["npcs"]})
    objects.extend(mission.get("extra", []))
    objects.append(path_master(mission))
    objects.append({"name": "SpotterEffect", "components": [
        {"type": "SpotterEffect", "fields": {"markerTemplate": "SpotterMarker"}}]})
    objects.append({"name": "GameController", "components": [{"type": "GameController"}]})
    objects.append({"name": "UI InGame", "template": "MissionInterface"})
    if mission.get("tutorial"):
        objects.append({"name": "MissionTutorial", "template": "MissionTutorial"})
    return {"objects": objects}


def render(document):
    return json.dumps(document, indent=1, ensure_ascii=False) + "\n"


def bake_navigation():
    """Bakes every scene's navigation mesh beside it with the built baker."""
    baker = ROOT / "build" / "default" / "tools" / "stillshot-bake-navigation"
    if not baker.exists():
        raise SystemExit(f"{baker.relative_to(ROOT)} is not built: run ./x build first")
    if subprocess.run([str(baker), str(ASSETS)]).returncode != 0:
        raise SystemExit("navigation bakes not written")


def main():
    check = "--check" in sys.argv[1:]
    records = region_missions()
    keys = [key for key, _, _ in MISSIONS]
    if sorted(keys) != sorted(records):
        raise SystemExit(f"region 0's shooting missions are {sorted(records)}, the layouts {sorted(keys)}")
    stale = []
    for index, (key, layout, sky) in enumerate(MISSIONS):
        text = render(scene(key, layout, sky, records[key], index))
        path = SCENES / f"{key}.scene.json"
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    build_path = SCENES / "build.json"
    build = json.loads(build_path.read_text())
    order = build["scenes"][:2] + [s for s in build["scenes"][2:] if s not in keys]
    order[2:2] = keys
    build_text = json.dumps({"scenes": order}, indent=4) + "\n"
    if check:
        if json.loads(build_path.read_text())["scenes"] != order:
            stale.append("build.json")
        if stale:
            raise SystemExit("out of date: " + ", ".join(stale))
    else:
        build_path.write_text(build_text)
        bake_navigation()


if __name__ == "__main__":
    main()
