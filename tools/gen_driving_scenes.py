#!/usr/bin/env python3
"""Writes the driving-mission scenes of every region from compact route layouts.

A driving mission is one road through the region's streets, from the car's start point to a finish
line. Each layout gives the road as legs ("N 300" drives 300 m north, then "E 90" turns east), the
spacing of the cross streets and of the spots where zombies wait on the road, and the traffic. The
generator lays the road out: junction squares at the turns with a short run-on past each corner, the
cross streets with their traffic shuttling up to the junction and back, buildings in the region's
look along both sides (walls the car is hurt by, tagged "ZombieHit"), the centre line, the finish line
with its banner and the barrier behind it. The region's look and the mission's numbers (zombies to run
down) come from the layout and from assets/StaticData.plist.

The road is long enough for the mission's countdown: at two thirds of the starting car's top speed
the whole route takes less than 80 of the 100 seconds.

    python3 tools/gen_driving_scenes.py           # write the scenes, the traffic templates, the build order
    python3 tools/gen_driving_scenes.py --check   # fail when a written file is out of date
"""

import json
import plistlib
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
SCENES = ASSETS / "scenes"
TEMPLATES = ASSETS / "templates"

ROAD_WIDTH = 14.0
CROSS_WIDTH = 11.0
# How far a cross street reaches out from the road's edge, and how far past a corner the road runs on.
CROSS_REACH = 55.0
RUN_ON = 26.0
SIDEWALK = 3.5
GROUND_TILE = 100.0
# Zombie spots keep clear of the start and the finish.
SPOTS_FROM_START = 70.0
SPOTS_BEFORE_FINISH = 40.0
SPOTS_BEFORE_TURN = 40.0
SPOTS_AFTER_TURN = 30.0
# How far from the centre line a zombie may wait.
SPOT_SPREAD = 4.0
STARTING_CAR_TOP_SPEED = 130 / 3.6

HEADINGS = {"N": (0, 1), "E": (1, 0), "S": (0, -1), "W": (-1, 0)}

# Sky colour, ambient light, sun colour and intensity, fog colour per sky (as the shooting missions).
SKIES = ["skybox city", "skybox city afternoon", "skybox city cloudy", "skybox city night"]
CUBE_MAPS = ["cube city", "cube city afternoon", "cube city cloudy", "cube city night"]
LOOKS = {
    "skybox city": ("#80B3EB", "#8C939E", "#FFF4E0", 1.0, "#B8CCE0"),
    "skybox city afternoon": ("#EDAD73", "#9C8676", "#FFD2A0", 0.85, "#D9B090"),
    "skybox city cloudy": ("#99A1AB", "#858A90", "#E4E8EC", 0.7, "#A8AEB5"),
}

# Each region's streets: ground and road colours, building colours, heights (min, max), depths and
# fronts (min, max), and whether the blocks are glass.
REGIONS = {
    0: dict(ground="#6B6F5C", road="#38383C", line="#E8E2C8",
            colours=["#A06A55", "#8F5E4A", "#B5A58C", "#7A6E66", "#A89A80", "#94877A", "#9C6B4E"],
            heights=(7, 18), depths=(12, 22), fronts=(12, 24), glass=False),
    1: dict(ground="#77797A", road="#404246", line="#E0C040",
            colours=["#8C4A32", "#2F5D8A", "#6E7F5A", "#9A9A94", "#B5652E", "#4E5A66", "#7D3B30"],
            heights=(5, 13), depths=(14, 26), fronts=(16, 30), glass=False),
    2: dict(ground="#6C7075", road="#333539", line="#F2F2F2",
            colours=["#7FA6C2", "#9AAFBF", "#5E7E96", "#B8C4CC", "#6F8FA8", "#8896A0"],
            heights=(26, 70), depths=(16, 26), fronts=(18, 30), glass=True),
}

# The driving missions: region, sky, the route as legs, cross-street spacing, zombie-spot spacing and
# traffic cars (on a device with the high-quality settings; half on a weak one).
MISSIONS = {
    "0-MainMissions-4": dict(region=0, sky="skybox city afternoon",
                             route="N 300, E 96, S 300, E 96, N 320",
                             cross_every=120, spot_every=24, traffic=6),
    "0-SideMissions-2": dict(region=0, sky="skybox city",
                             route="E 260, N 200, W 140, N 240, E 340",
                             cross_every=110, spot_every=22, traffic=6),
    "1-MainMissions-3": dict(region=1, sky="skybox city cloudy",
                             route="N 280, E 110, N 220, W 240, N 200, E 240",
                             cross_every=130, spot_every=19, traffic=8),
    "1-SideMissions-1": dict(region=1, sky="skybox city afternoon",
                             route="E 340, N 120, W 220, N 160, E 300, N 120",
                             cross_every=120, spot_every=18, traffic=8),
    "2-MainMissions-3": dict(region=2, sky="skybox city",
                             route="N 300, E 120, S 240, E 120, N 380",
                             cross_every=140, spot_every=17, traffic=10),
    "2-SideMissions-0": dict(region=2, sky="skybox city cloudy",
                             route="S 280, E 160, N 200, E 140, S 360",
                             cross_every=130, spot_every=15, traffic=10),
}

# Traffic cars: body length, width, height and colour.
TRAFFIC = {
    "TrafficSedan": ((4.4, 1.8, 1.3), "#6A8CAF"),
    "TrafficVan": ((5.0, 2.0, 2.1), "#D8D4C8"),
    "TrafficTaxi": ((4.5, 1.8, 1.3), "#F2C230"),
}


def r3(values):
    return [round(v, 3) for v in values]


def box(name, position, size, colour, collider=True, tag=None, walkable=False, material=None, shadows=True):
    fields = {"shape": "Box", "color": colour}
    if material:
        fields["material"] = material
    if not shadows:
        fields["castShadows"] = False
    components = [{"type": "MeshRenderer", "fields": fields}]
    if collider:
        components.append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    if walkable:
        components.append({"type": "NavMark", "fields": {"area": "Walkable"}})
    obj = {"name": name, "transform": {"position": r3(position), "scale": r3(size)}, "components": components}
    if tag:
        obj["tag"] = tag
    return obj


# --- the route ---------------------------------------------------------------------------------


def parse_route(text):
    """The legs of a route text: (heading, length) pairs."""
    legs = []
    for part in text.split(","):
        heading, length = part.split()
        if heading not in HEADINGS:
            raise SystemExit(f"unknown heading {heading} in route {text!r}")
        legs.append((heading, float(length)))
    for (a, _), (b, _) in zip(legs, legs[1:]):
        da, db = HEADINGS[a], HEADINGS[b]
        if da[0] * db[0] + da[1] * db[1] != 0:
            raise SystemExit(f"route {text!r} must turn at every corner, not go on or back")
    return legs


def corners(legs):
    points = [(0.0, 0.0)]
    for heading, length in legs:
        dx, dz = HEADINGS[heading]
        x, z = points[-1]
        points.append((x + dx * length, z + dz * length))
    return points


class Rect:
    """An axis-aligned footprint: centre x, z and full sizes."""

    def __init__(self, x, z, w, d):
        self.x, self.z, self.w, self.d = x, z, w, d

    def overlaps(self, other, margin=0.0):
        return (abs(self.x - other.x) * 2 < self.w + other.w + 2 * margin and
                abs(self.z - other.z) * 2 < self.d + other.d + 2 * margin)


def segment_rect(a, b, width):
    (ax, az), (bx, bz) = a, b
    return Rect((ax + bx) / 2, (az + bz) / 2, abs(bx - ax) + width, abs(bz - az) + width)


class Layout:
    """Every road footprint of a mission, with the cross streets and where traffic runs on them."""

    def __init__(self, legs, cross_every):
        self.points = corners(legs)
        self.legs = legs
        self.roads = []       # (name, Rect, width) drawn road pieces
        self.crossings = []   # (outer end, stop point) of each cross street's traffic
        for i, (a, b) in enumerate(zip(self.points, self.points[1:])):
            self.roads.append((f"Road {i}", segment_rect(a, b, ROAD_WIDTH)))
        # The road runs on past each corner, so every turn reads as a junction.
        for i, (heading, _) in enumerate(self.legs[:-1]):
            dx, dz = HEADINGS[heading]
            x, z = self.points[i + 1]
            end = (x + dx * RUN_ON, z + dz * RUN_ON)
            self.roads.append((f"Run-on {i}", segment_rect((x, z), end, ROAD_WIDTH)))
        # Past the finish the road goes on to the barrier.
        heading = self.legs[-1][0]
        dx, dz = HEADINGS[heading]
        x, z = self.points[-1]
        self.roads.append(("Road End", segment_rect((x, z), (x + dx * RUN_ON, z + dz * RUN_ON), ROAD_WIDTH)))
        self.add_cross_streets(cross_every)

    def along(self):
        """(position, heading, distance from start) every metre of the route, for placing things."""
        travelled = 0.0
        for (heading, length), start in zip(self.legs, self.points):
            dx, dz = HEADINGS[heading]
            for s in range(int(length)):
                yield (start[0] + dx * s, start[1] + dz * s), heading, travelled + s
            travelled += length

    def total(self):
        return sum(length for _, length in self.legs)

    def add_cross_streets(self, every):
        count = 0
        travelled = 0.0
        for (heading, length), start in zip(self.legs, self.points):
            dx, dz = HEADINGS[heading]
            s = every * 0.6
            while s < length - 45.0:
                cx, cz = start[0] + dx * s, start[1] + dz * s
                # Perpendicular: to the left and to the right of the road.
                for side in (1, -1):
                    px, pz = -dz * side, dx * side
                    edge = ROAD_WIDTH / 2
                    a = (cx + px * edge, cz + pz * edge)
                    b = (cx + px * (edge + CROSS_REACH), cz + pz * (edge + CROSS_REACH))
                    street = segment_rect(a, b, CROSS_WIDTH)
                    street = Rect(street.x, street.z, street.w - (CROSS_WIDTH if px else 0),
                                  street.d - (CROSS_WIDTH if pz else 0))
                    # A cross street must not run into another part of the route.
                    if any(street.overlaps(r, 4.0) for name, r in self.roads if not self.is_leg_at(name, cx, cz)):
                        continue
                    self.roads.append((f"Cross Street {count}", street))
                    lane = CROSS_WIDTH / 4
                    outer = (b[0] - px * 4 + dx * lane * side, b[1] - pz * 4 + dz * lane * side)
                    stop = (a[0] + px * 9 + dx * lane * side, a[1] + pz * 9 + dz * lane * side)
                    self.crossings.append((outer, stop))
                    count += 1
                s += every
            travelled += length

    def is_leg_at(self, name, x, z):
        rect = dict(self.roads)[name]
        return abs(rect.x - x) * 2 <= rect.w and abs(rect.z - z) * 2 <= rect.d

    def bounds(self, margin):
        xs = [r.x - r.w / 2 for _, r in self.roads] + [r.x + r.w / 2 for _, r in self.roads]
        zs = [r.z - r.d / 2 for _, r in self.roads] + [r.z + r.d / 2 for _, r in self.roads]
        return min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin


# --- the scene ---------------------------------------------------------------------------------


def streets(layout, region):
    look = REGIONS[region]
    x0, x1, z0, z1 = layout.bounds(60.0)
    children = [box("Ground", [(x0 + x1) / 2, -0.5, (z0 + z1) / 2], [x1 - x0, 1, z1 - z0], look["ground"],
                    collider=False)]
    # The ground the wheels stand on is tiles of a modest size: the wheels' rays lose a box that is
    # hundreds of metres across.
    tiles = 0
    z = z0
    while z < z1:
        x = x0
        while x < x1:
            w, d = min(GROUND_TILE, x1 - x), min(GROUND_TILE, z1 - z)
            children.append({"name": f"Ground Tile {tiles}",
                             "transform": {"position": r3([x + w / 2, -0.5, z + d / 2]), "scale": r3([w, 1, d])},
                             "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]})
            tiles += 1
            x += GROUND_TILE
        z += GROUND_TILE
    for name, r in layout.roads:
        # Roads are drawn and walked on; the ground under them carries the car.
        children.append(box(name, [r.x, 0.01, r.z], [r.w, 0.02, r.d], look["road"], collider=False,
                            walkable=True, shadows=False))
    # A dashed centre line along the route.
    dash = 0
    for (x, z), heading, s in layout.along():
        if s % 16 == 0 and s > 8:
            dx, dz = HEADINGS[heading]
            size = [0.3, 0.02, 4.0] if dz else [4.0, 0.02, 0.3]
            children.append(box(f"Line {dash}", [x + dx * 2, 0.03, z + dz * 2], size, look["line"],
                                collider=False, shadows=False))
            dash += 1
    return {"name": "Streets", "children": children}


def buildings(layout, region, rng):
    look = REGIONS[region]
    placed = []
    children = []
    roads = [r for _, r in layout.roads]
    for (heading, length), start in zip(layout.legs, layout.points):
        dx, dz = HEADINGS[heading]
        for side in (1, -1):
            px, pz = -dz * side, dx * side
            s = -RUN_ON
            while s < length + RUN_ON:
                front = rng.uniform(*look["fronts"])
                depth = rng.uniform(*look["depths"])
                height = rng.uniform(*look["heights"])
                offset = ROAD_WIDTH / 2 + SIDEWALK + depth / 2
                cx = start[0] + dx * (s + front / 2) + px * offset
                cz = start[1] + dz * (s + front / 2) + pz * offset
                w, d = (front, depth) if dx else (depth, front)
                rect = Rect(cx, cz, w, d)
                s += front + rng.uniform(1.0, 4.0)
                if any(rect.overlaps(r, SIDEWALK - 0.5) for r in roads) or any(rect.overlaps(p, 0.5) for p in placed):
                    continue
                placed.append(rect)
                colour = rng.choice(look["colours"])
                children.append(box(f"Building {len(children)}", [cx, height / 2, cz], [w, height, d], colour,
                                    tag="ZombieHit", material="glass" if look["glass"] else None))
    return {"name": "Buildings", "children": children}


def finish(layout, region):
    """The finish trigger across the road, its chequered stripe, the banner over it and the barrier."""
    heading = layout.legs[-1][0]
    dx, dz = HEADINGS[heading]
    x, z = layout.points[-1]
    across = [ROAD_WIDTH, 4.0, 3.0] if dz else [3.0, 4.0, ROAD_WIDTH]
    children = [{
        "name": "FinishLine", "transform": {"position": [x, 2.0, z]},
        "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": across}},
                       {"type": "FinishLineScript"}],
    }]
    squares = 8
    for i in range(squares):
        for row in range(2):
            t = -ROAD_WIDTH / 2 + ROAD_WIDTH / squares * (i + 0.5)
            colour = "#F4F4F4" if (i + row) % 2 == 0 else "#151515"
            along = (row - 0.5) * ROAD_WIDTH / squares
            px, pz = (t, along) if dz else (along, t)
            size = [ROAD_WIDTH / squares, 0.02, ROAD_WIDTH / squares]
            children.append(box(f"Chequer {i}-{row}", [x + px, 0.035, z + pz], size, colour, collider=False,
                                shadows=False))
    for side in (-1, 1):
        px, pz = (side * (ROAD_WIDTH / 2 + 0.6), 0) if dz else (0, side * (ROAD_WIDTH / 2 + 0.6))
        children.append(box(f"Banner Pole {side}", [x + px, 3.0, z + pz], [0.4, 6.0, 0.4], "#C0C0C0", tag="ZombieHit"))
    bar = [ROAD_WIDTH + 1.6, 1.2, 0.3] if dz else [0.3, 1.2, ROAD_WIDTH + 1.6]
    children.append(box("Banner", [x, 6.2, z], bar, "#D03030", collider=False))
    wall = [ROAD_WIDTH + 4, 2.5, 1.0] if dz else [1.0, 2.5, ROAD_WIDTH + 4]
    children.append(box("Barrier", [x + dx * (RUN_ON - 1), 1.25, z + dz * (RUN_ON - 1)], wall, "#E0A020",
                        tag="ZombieHit"))
    return {"name": "Finish", "children": children}


def zombie_spots(layout, every, rng):
    """Zombies wait on the straights, where a car comes by at speed, never in the turns."""
    spots = []
    total = layout.total()
    turns = []
    travelled = 0.0
    for _, length in layout.legs[:-1]:
        travelled += length
        turns.append(travelled)
    for (x, z), heading, s in layout.along():
        if s < SPOTS_FROM_START or s > total - SPOTS_BEFORE_FINISH or (s - SPOTS_FROM_START) % every != 0:
            continue
        if any(-SPOTS_BEFORE_TURN < s - turn < SPOTS_AFTER_TURN for turn in turns):
            continue
        dx, dz = HEADINGS[heading]
        side = rng.uniform(-SPOT_SPREAD, SPOT_SPREAD)
        spots.append({"name": f"Spot {len(spots)}",
                      "transform": {"position": r3([x + (-dz) * side, 0, z + dx * side])},
                      "components": [{"type": "ZombiePlaceHolderScript"}]})
    return spots


# Solid body parts would make the car strike each zombie like a post, and a zombie riding the car would
# add them to the car's shape; the driving zombies carry them as triggers (nothing shoots in a car), which
# still give the drawing the zombie's body.
ZOMBIE_PARTS = [
    "Zombie:Hips/Zombie:Spine/Zombie:Chest",
    "Zombie:Hips/Zombie:Spine/Zombie:Chest/Zombie:Head",
    "Zombie:Hips/Zombie:Spine/Zombie:Chest/Zombie:LBicep",
    "Zombie:Hips/Zombie:Spine/Zombie:Chest/Zombie:LBicep/Zombie:LForearm",
    "Zombie:Hips/Zombie:Spine/Zombie:Chest/Zombie:RBicep",
    "Zombie:Hips/Zombie:Spine/Zombie:Chest/Zombie:RBicep/Zombie:RForearm",
    "Zombie:Hips/Zombie:LThigh",
    "Zombie:Hips/Zombie:LThigh/Zombie:LShin",
    "Zombie:Hips/Zombie:RThigh",
    "Zombie:Hips/Zombie:RThigh/Zombie:RShin",
]


def zombies(layout, every, rng):
    pool = {
        "name": "DrivingZombies",
        "components": [{"type": "ObjectPool", "fields": {
            "poolName": "DrivingZombies", "prefab": "/DrivingZombies/Prefab", "preloadAmount": 8}}],
        "children": [{"name": "Prefab", "template": "ZombieDriver", "active": False,
                      "edits": [{"path": part, "type": "BoxCollider", "fields": {"isTrigger": True}}
                                for part in ZOMBIE_PARTS]}],
    }
    holder = {"name": "ZombieHolder", "children": zombie_spots(layout, every, rng)}
    spawner = {"name": "ZombieSpawner", "components": [{"type": "ZombieSpawner", "fields": {
        "zombieTemplate": "ZombieDriver", "zombieHolderParent": "/ZombieHolder"}}]}
    return [pool, holder, spawner]


def traffic(layout, cars):
    paths = []
    for i, (outer, stop) in enumerate(layout.crossings):
        paths.append({"name": f"Traffic Path {i}", "components": [
            {"type": "WaypointPath", "fields": {"closed": True}}], "children": [
            {"name": "Far End", "transform": {"position": r3([outer[0], 0, outer[1]])}},
            {"name": "Junction", "transform": {"position": r3([stop[0], 0, stop[1]])}},
        ]})
    handler = {"name": "PathsHandler", "components": [{"type": "PathsHandler"}], "children": paths}
    spawner = {"name": "CarSpawner", "components": [{"type": "CarSpawner", "fields": {
        "delayBetweenCars": 2, "numberofCarsToSpawn": cars if paths else 0,
        "carsList": sorted(TRAFFIC)}}]}
    return [handler, spawner]


def look(sky):
    sky_colour, ambient, sun, intensity, fog = LOOKS[sky]
    return [
        {"name": "SceneLook", "components": [{"type": "SceneLook", "fields": {
            "skyboxName": sky, "skyColor": sky_colour, "ambientLight": ambient, "fog": True,
            "fogColor": fog, "fogDensity": 0.0025}}]},
        {"name": "Sun", "transform": {"rotation": [52, -35, 0]},
         "components": [{"type": "Light", "fields": {
             "type": "Directional", "color": sun, "intensity": intensity, "shadows": True}}]},
        {"name": "LightMapHandler", "components": [{"type": "LightMapHandler", "fields": {
            "CubeMaps": CUBE_MAPS, "SkyBoxes": SKIES}}]},
    ]


def start_pose(layout):
    heading = layout.legs[0][0]
    yaw = {"N": 0, "E": 90, "S": 180, "W": 270}[heading]
    dx, dz = HEADINGS[heading]
    return [dx * 12.0, 0.9, dz * 12.0], yaw


def camera(position, yaw):
    dx, dz = {0: (0, 1), 90: (1, 0), 180: (0, -1), 270: (-1, 0)}[yaw]
    at = [position[0] - dx * 8, 3.8, position[2] - dz * 8]
    return {"name": "Main Camera", "transform": {"position": r3(at), "rotation": [12, yaw, 0]}, "components": [
        {"type": "Camera", "fields": {"fieldOfView": 62, "nearClipPlane": 0.3, "farClipPlane": 900}},
        {"type": "AudioListener"},
        {"type": "FollowCamera", "fields": {"distance": 8.5, "height": 3.6, "lookHeight": 1.4,
                                            "positionDamping": 5.0, "rotationDamping": 4.5}},
    ]}


# --- the heads-up display and the touch controls ----------------------------------------------

WHITE = [1, 1, 1, 1]
GOLD = [0.95, 0.8, 0.3, 1]
PANEL = [0, 0, 0, 0.55]


def rect(anchor, pos, size, pivot=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
              "sizeDelta": list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}


def ui(name, components, children=None, rotation=None):
    o = {"name": name, "layer": "UI", "components": components}
    if rotation is not None:
        o["transform"] = {"rotation": rotation}
    if children:
        o["children"] = children
    return o


def image(colour, raycast=False, **fields):
    return {"type": "Image", "fields": {"color": colour, "raycastTarget": raycast, **fields}}


def label(name, content, size, placement, colour=WHITE, align="MiddleCenter", bold=True):
    fields = {"text": content, "fontSize": size, "alignment": align, "color": colour, "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    return ui(name, [placement, {"type": "Text", "fields": fields}])


def driving_interface(zombies_to_kill):
    root = "/DrivingUI"
    canvas = {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                           "matchWidthOrHeight": 0.5, "sortingOrder": 5}}
    hud = ui("HUD", [stretch()], [
        ui("TimePanel", [rect((0.5, 1), (0, -60), (300, 90)), image(PANEL)], [
            label("Time", "01:40", 56, stretch()),
        ]),
        ui("HealthPanel", [rect((0.5, 1), (0, -140), (520, 50)), image(PANEL)], [
            label("HealthLabel", "CAR", 28, rect((0, 0.5), (50, 0), (90, 44)), GOLD),
            ui("HealthBack", [rect((0, 0.5), (300, 0), (400, 26)), image([0.25, 0.05, 0.05, 1])]),
            ui("HealthBar", [rect((0, 0.5), (300, 0), (400, 26)),
                             image([0.3, 0.85, 0.3, 1], type="Filled", fillMethod="Horizontal", fillOrigin=0)]),
        ]),
        ui("KillsPanel", [rect((1, 1), (-190, -60), (320, 90)), image(PANEL)], [
            label("KillsLabel", "ZOMBIES", 26, rect((0.5, 1), (0, -20), (300, 34)), GOLD),
            label("Kills", "0", 44, rect((0.5, 0), (-62, 30), (110, 54)), WHITE, "MiddleRight"),
            label("KillsGoal", f"/ {zombies_to_kill}", 44, rect((0.5, 0), (62, 30), (110, 54)), WHITE, "MiddleLeft"),
        ]),
        ui("ArrowPanel", [rect((1, 1), (-190, -190), (140, 140)), image(PANEL)], [
            ui("DirectionArrow", [rect((0.5, 0.5), (0, 0), (120, 120)), image([0, 0, 0, 0])], [
                ui("Shaft", [rect((0.5, 0.5), (0, -12), (16, 70)), image([0.95, 0.3, 0.2, 1])]),
                ui("Head", [rect((0.5, 0.5), (0, 22), (40, 40)), image([0.95, 0.3, 0.2, 1])], rotation=[0, 0, 45]),
            ]),
        ]),
    ])
    controls = ui("EasyTouchControlDriver", [stretch(), {"type": "VehicleTouchControls", "fields": {
        "joystick": f"{root}/EasyTouchControlDriver/Joystick:Joystick",
        "throttlePedal": f"{root}/EasyTouchControlDriver/Throttle:Button",
        "brakePedal": f"{root}/EasyTouchControlDriver/Brake:Button",
    }}], [
        ui("Joystick", [rect((0, 0), (250, 250), (320, 320)), image([1, 1, 1, 0.18], raycast=True),
                        {"type": "Joystick", "fields": {"knob": f"{root}/EasyTouchControlDriver/Joystick/Knob",
                                                        "radius": 120, "deadZone": 0.08}}], [
            ui("Knob", [rect((0.5, 0.5), (0, 0), (130, 130)), image([1, 1, 1, 0.55])]),
        ]),
        ui("Brake", [rect((1, 0), (-430, 150), (200, 200)), image([0.75, 0.15, 0.12, 0.85], raycast=True),
                     {"type": "Button"}], [label("Label", "BRAKE", 34, stretch())]),
        ui("Throttle", [rect((1, 0), (-180, 190), (220, 300)), image([0.2, 0.6, 0.3, 0.85], raycast=True),
                        {"type": "Button"}], [label("Label", "GAS", 40, stretch())]),
    ])
    handler = {"type": "DrivingLevelUIHandler", "fields": {
        "healthBar": f"{root}/HUD/HealthPanel/HealthBar:Image",
        "zombiesKilled": f"{root}/HUD/KillsPanel/Kills:Text",
        "timeString": f"{root}/HUD/TimePanel/Time:Text",
        "directionArrow": f"{root}/HUD/ArrowPanel/DirectionArrow:Image",
        "easyTouchDriverCvas": f"{root}/EasyTouchControlDriver",
    }}
    return ui("DrivingUI", [{"type": "RectTransform"}, canvas, handler], [hud, controls])


# --- traffic car templates --------------------------------------------------------------------


def traffic_template(name, body):
    (length, width, height), colour = body
    half_w, axle, radius = width / 2 - 0.1, length / 2 - 0.8, 0.36
    wheels = []
    for wname, x, z in (("Wheel FL", -half_w, axle), ("Wheel FR", half_w, axle),
                        ("Wheel RL", -half_w, -axle), ("Wheel RR", half_w, -axle)):
        wheels.append({"name": wname, "transform": {"position": r3([x, radius, z]), "rotation": [0, 0, 90],
                                                     "scale": r3([radius * 2, 0.15, radius * 2])},
                       "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#1A1A1A"}}]})
    body_y = radius + height * 0.3
    return {
        "name": name, "tag": "ZombieHit",
        "components": [
            {"type": "BoxCollider", "fields": {"size": r3([width, height, length]),
                                               "center": r3([0, radius + height / 2 - 0.1, 0])}},
            {"type": "PathMover", "fields": {"speed": 9, "loop": True, "faceDirection": True, "turnSpeed": 120}},
            {"type": "AutoCar"},
        ],
        "children": [
            {"name": "Body", "transform": {"position": r3([0, body_y, 0]), "scale": r3([width, height * 0.6, length])},
             "components": [{"type": "MeshRenderer", "fields": {"shape": "Box", "color": colour}}]},
            {"name": "Cabin", "transform": {"position": r3([0, body_y + height * 0.5, -0.2]),
                                             "scale": r3([width * 0.9, height * 0.4, length * 0.55])},
             "components": [{"type": "MeshRenderer", "fields": {"shape": "Box", "color": "#9FB3C8",
                                                                  "material": "glass"}}]},
        ] + wheels,
    }


# --- missions ----------------------------------------------------------------------------------


def driving_missions():
    """Level key -> the mission's record, for every driving mission of the data file."""
    data = plistlib.loads((ASSETS / "StaticData.plist").read_bytes())
    found = {}
    for region, levels in enumerate(data["Levels"]["allLevels"]):
        for kind in ("MainMissions", "SideMissions"):
            for i, level in enumerate(levels[kind]):
                if level["levelInfo"]["isCarLevel"]:
                    found[f"{region}-{kind}-{i}"] = level
    return found


def scene(key, mission, record):
    if int(key[0]) != mission["region"]:
        raise SystemExit(f"{key}: the layout is of region {mission['region']}")
    if record["levelInfo"]["isNightMission"]:
        raise SystemExit(f"{key}: driving missions are day missions")
    layout = Layout(parse_route(mission["route"]), mission["cross_every"])
    seconds = layout.total() / (STARTING_CAR_TOP_SPEED * 2 / 3)
    if not 40 <= seconds <= 80:
        raise SystemExit(f"{key}: the route takes {seconds:.0f} s at two thirds of the starting car's speed")
    wanted = int(record["levelSpecs"]["zombiesToKill"])
    rng = random.Random(key)
    objects = [streets(layout, mission["region"]), buildings(layout, mission["region"], rng),
               finish(layout, mission["region"])] + look(mission["sky"])
    position, yaw = start_pose(layout)
    objects.append({"name": "CarStartPoint", "transform": {"position": position, "rotation": [0, yaw, 0]}})
    objects.append(camera(position, yaw))
    made = zombies(layout, mission["spot_every"], rng)
    spots = len(made[1]["children"])
    if spots < 2 * wanted:
        raise SystemExit(f"{key}: {spots} zombie spots for {wanted} zombies to run down")
    objects.extend(made)
    objects.extend(traffic(layout, mission["traffic"]))
    objects.append({"name": "GameController", "components": [{"type": "GameController"}]})
    objects.append({"name": "UI InGame", "template": "MissionInterface"})
    objects.append(driving_interface(wanted))
    objects.append({"name": "DrivingGameController", "components": [{"type": "DrivingGameController", "fields": {
        "carStartPoint": "/CarStartPoint", "zombieSpawner": "/ZombieSpawner:ZombieSpawner",
        "mainCamera": "/Main Camera", "joyStick": "/DrivingUI/EasyTouchControlDriver/Joystick"}}]})
    return {"objects": objects}


def render(document):
    return json.dumps(document, indent=1, ensure_ascii=False) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    records = driving_missions()
    if sorted(MISSIONS) != sorted(records):
        raise SystemExit(f"the driving missions are {sorted(records)}, the layouts {sorted(MISSIONS)}")
    outputs = {SCENES / f"{key}.scene.json": render(scene(key, MISSIONS[key], records[key])) for key in MISSIONS}
    for name, body in TRAFFIC.items():
        outputs[TEMPLATES / f"{name}.json"] = render(traffic_template(name, body))
    build_path = SCENES / "build.json"
    order = [s for s in json.loads(build_path.read_text())["scenes"] if s not in MISSIONS] + sorted(MISSIONS)
    outputs[build_path] = json.dumps({"scenes": order}, indent=4) + "\n"
    stale = []
    for path, text in outputs.items():
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    if stale:
        raise SystemExit("out of date: " + ", ".join(stale))


if __name__ == "__main__":
    main()
