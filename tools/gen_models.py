#!/usr/bin/env python3
"""Writes the rifle and car models from the figures of assets/StaticData.plist.

Rifles: one template per weapon, assets/templates/Rifle_<gunKey>.json. The same model is the
arsenal's showcase piece and the rifle in the player's hands (the player rig places it under each
rifle of "Rifles"; this tool rewrites those placements and the muzzle flash's spot at the barrel's
end). A model is built from parts whose sizes follow the weapon's figures:

- the barrel's length follows the range, its bore the damage;
- the scope's tube follows the maximum zoom; each scope level is a larger optic;
- the magazine's depth follows the clip size; each clip level is a longer magazine;
- each muzzle level is a larger brake at the barrel's end;
- the stock's kind, the colours and the extras (bipod, monopod, rail) are each rifle's own.

The part lists GunVisualUpgrader shows by upgrade level sit under
<gunKey>/player_weapon/sniper<n>/muzzle_brakes, .../scopes and .../magazines, the first of each list
being the part of a rifle with nothing bought.

Cars: one drivable template per car, assets/Resources/<carKey>.json, loaded by the driving mission
by the equipped car key, and one showcase model per car, assets/templates/Car_<carKey>.json, for the
garage. Both carry the same body. From the car's record:

- speed (the garage's km/h figure) becomes the top speed in units per second (one unit is a metre);
- acceleration (garage scale 1-10) scales the engine force;
- steering (garage scale, roughly degrees of lock) becomes the front wheels' turn;
- durability is read by the driving rules from the data file itself; the body's ground clearance
  follows it, so the tougher cars stand taller.

Besides the body and wheels each drivable car carries what the driving rules look for: the three
trigger volumes tagged "Car" that driving zombies climb by (named as the zombies expect, on the
bonnet and both doors), a trigger on the roof that is occupied only when the car lies on its back,
and the crash damage against walls and obstacles.

Body shapes (cabin, bonnet, boot, bed), lengths, colours and the cop car's light bar are each car
kind's look.

Run from the repository root: python3 tools/gen_models.py [--check]
With --check nothing is written; the exit code is 1 when a file differs from what would be written.
"""
import argparse
import copy
import json
import plistlib
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RIG = ROOT / "assets" / "templates" / "PlayerRig.json"

# ---- rifles ---------------------------------------------------------------------------------------

# Stock kind, main colour, metal colour, accent colour, extras.
RIFLE_LOOKS = {
    "M24": ("sporter", "#6B4A2B", "#1C1C1C", "#8A6A45", []),
    "SV-98": ("thumbhole", "#4B5A3A", "#222222", "#6C7A52", ["rail"]),
    "Barrett-88": ("heavy", "#B49A6A", "#2A2A2A", "#8C7550", ["bipod"]),
    "Fury07": ("skeleton", "#3A3D42", "#151515", "#E07A1F", ["rail"]),
    "Seal570": ("chassis", "#26324A", "#121212", "#5D7090", ["rail", "bipod"]),
    "Thunder2000": ("bullpup", "#A9B0B8", "#2B2E33", "#5E6A76", ["rail"]),
    "Blaze A80": ("precision", "#7A1C1C", "#141414", "#C23B22", ["bipod", "rail", "monopod"]),
}

BRASS = "#C9A227"
GLASS = "#4C86B8"


def part(name, shape, position, scale, colour, rotation=None, material=None):
    transform = {"position": [round(v, 4) for v in position], "scale": [round(v, 4) for v in scale]}
    if rotation is not None:
        transform["rotation"] = rotation
    fields = {"shape": shape, "color": colour, "castShadows": False}
    if material:
        fields["material"] = material
    return {"name": name, "layer": "Ignore Raycast", "transform": transform,
            "components": [{"type": "MeshRenderer", "fields": fields}]}


def tube(name, z_from, z_to, diameter, colour, y=0.0, x=0.0):
    """A cylinder lying along z from z_from to z_to (the primitive is two units tall along y)."""
    length = z_to - z_from
    return part(name, "Cylinder", (x, y, z_from + length / 2), (diameter, length / 2, diameter), colour,
                rotation=[90, 0, 0])


def group(name, children, active=True, position=(0, 0, 0)):
    """An object holding parts. Given a position, the group stands there and its parts keep their place."""
    if any(position):
        children = copy.deepcopy(children)
        for child in children:
            t = child.setdefault("transform", {})
            p = t.get("position", [0, 0, 0])
            t["position"] = [round(p[i] - position[i], 4) for i in range(3)]
    o = {"name": name, "layer": "Ignore Raycast"}
    if not active:
        o["active"] = False
    if any(position):
        o["transform"] = {"position": list(position)}
    o["children"] = children
    return o


def rifle_shape(weapon):
    """The sizes of a rifle's parts from its figures, in metres."""
    rng = float(weapon["range"])
    damage = float(weapon["damage"])
    zoom = float(weapon["maxZoom"])
    clip = float(weapon["clipSize"])
    return {
        "barrel": 0.36 + (rng - 600.0) / 1600.0 * 0.42,
        "bore": 0.018 + damage / 850.0 * 0.022,
        "receiver_h": 0.055 + damage / 850.0 * 0.03,
        "scope_len": 0.16 + zoom / 16.0 * 0.2,
        "scope_d": 0.026 + zoom / 16.0 * 0.02,
        "mag_depth": 0.03 + clip * 0.009,
    }


def stock_parts(kind, main, accent, h):
    """The stock behind the receiver (z < -0.1) and the fore-end; each kind is its own silhouette."""
    back = -0.1
    if kind == "sporter":
        return [part("stock", "Box", (0, -0.02, back - 0.17), (0.045, h * 1.5, 0.34), main),
                part("comb", "Box", (0, 0.025, back - 0.2), (0.04, 0.03, 0.24), accent),
                part("fore_end", "Box", (0, -0.01, 0.32), (0.05, h * 0.9, 0.3), main)]
    if kind == "thumbhole":
        return [part("stock_top", "Box", (0, 0.015, back - 0.17), (0.045, 0.035, 0.34), main),
                part("stock_bottom", "Box", (0, -0.065, back - 0.2), (0.045, 0.035, 0.28), main),
                part("butt", "Box", (0, -0.02, back - 0.33), (0.05, 0.13, 0.04), accent),
                part("fore_end", "Box", (0, -0.01, 0.3), (0.05, h, 0.26), main)]
    if kind == "heavy":
        return [part("stock", "Box", (0, -0.01, back - 0.2), (0.06, h * 1.4, 0.4), main),
                part("butt", "Box", (0, -0.01, back - 0.41), (0.065, h * 1.9, 0.05), accent),
                part("cheek", "Box", (0, 0.04, back - 0.18), (0.05, 0.03, 0.18), accent),
                part("fore_end", "Box", (0, 0.0, 0.34), (0.075, h * 1.1, 0.36), main)]
    if kind == "skeleton":
        return [part("frame_top", "Box", (0, 0.02, back - 0.17), (0.02, 0.02, 0.34), main),
                part("frame_bottom", "Box", (0, -0.07, back - 0.15), (0.02, 0.02, 0.3), main),
                part("butt", "Box", (0, -0.025, back - 0.34), (0.035, 0.14, 0.03), accent),
                part("fore_end", "Box", (0, -0.005, 0.28), (0.045, h * 0.8, 0.22), main)]
    if kind == "chassis":
        return [part("buffer_tube", "Cylinder", (0, 0.0, back - 0.14), (0.03, 0.14, 0.03), main,
                     rotation=[90, 0, 0]),
                part("stock_frame", "Box", (0, -0.03, back - 0.27), (0.03, 0.1, 0.08), main),
                part("butt", "Box", (0, -0.03, back - 0.32), (0.045, 0.14, 0.025), accent),
                part("fore_end", "Box", (0, 0.0, 0.33), (0.055, h * 1.2, 0.34), main)]
    if kind == "bullpup":
        # The action sits in the stock, behind the grip: a short, tall rifle.
        return [part("stock", "Box", (0, -0.01, back - 0.12), (0.055, h * 1.9, 0.32), main),
                part("butt", "Box", (0, -0.01, back - 0.29), (0.06, h * 2.2, 0.03), accent),
                part("fore_end", "Box", (0, -0.02, 0.28), (0.06, h * 1.6, 0.3), main)]
    # precision: a long adjustable stock with a tall cheek piece and a deep fore-end
    return [part("stock", "Box", (0, -0.02, back - 0.21), (0.05, h * 1.3, 0.42), main),
            part("cheek", "Box", (0, 0.05, back - 0.2), (0.045, 0.045, 0.2), accent),
            part("butt", "Box", (0, -0.025, back - 0.43), (0.055, h * 2.0, 0.035), accent),
            part("fore_end", "Box", (0, -0.005, 0.36), (0.06, h * 1.25, 0.4), main)]


def rifle_template(weapon, number):
    key = weapon["gunKey"]
    kind, main, metal, accent, extras = RIFLE_LOOKS[key]
    s = rifle_shape(weapon)
    h = s["receiver_h"]
    ups = weapon["Upgrades"]
    muzzle_levels = len(ups["BarrelUpgrade"]) + 1
    scope_levels = len(ups["ScopeUpgrades"]) + 1
    magazine_levels = len(ups["ClipUpgrade"]) + 1
    barrel_start = 0.2
    barrel_end = barrel_start + s["barrel"]
    mag_z = -0.02 if kind != "bullpup" else -0.2
    scope_y = h / 2 + 0.045 + s["scope_d"] / 2
    sniper = f"sniper{number}"
    root_path = f"/{key}/player_weapon/{sniper}"

    muzzles = []
    for level in range(muzzle_levels):
        length = 0.03 + level * 0.018
        diameter = s["bore"] * (1.35 + level * 0.16)
        colour = metal if level == 0 else (accent if level % 2 else "#3E3E3E")
        brake = tube("brake", barrel_end, barrel_end + length, diameter, colour)
        children = [brake]
        if level >= 2:
            # ports cut across the brake
            children.append(part("ports", "Box", (0, 0, barrel_end + length * 0.5),
                                 (diameter * 1.25, diameter * 0.35, length * 0.35), "#0A0A0A"))
        muzzles.append(group(f"muzzle_brake{level + 1}", children, active=level == 0,
                             position=(0, 0, round(barrel_end + length / 2, 4))))

    scopes = []
    for level in range(scope_levels):
        grow = 1.0 + level * 0.07
        length = s["scope_len"] * grow
        d = s["scope_d"] * (1.0 + level * 0.05)
        z0 = -0.06 - length * 0.35
        z1 = z0 + length
        bell = d * (1.45 + level * 0.12)
        children = [
            tube("tube", z0 + 0.04, z1 - 0.05, d, metal, y=scope_y),
            tube("eyepiece", z0, z0 + 0.05, d * 1.3, metal, y=scope_y),
            tube("objective", z1 - 0.07, z1, bell, metal, y=scope_y),
            tube("lens", z1 - 0.004, z1 + 0.002, bell * 0.85, GLASS, y=scope_y),
            part("turret", "Cylinder", (0, scope_y + d * 0.6, (z0 + z1) / 2), (d * 0.55, d * 0.35, d * 0.55), accent),
            part("mount_front", "Box", (0, h / 2 + 0.022, z1 - 0.12), (0.02, 0.045, 0.02), metal),
            part("mount_back", "Box", (0, h / 2 + 0.022, z0 + 0.07), (0.02, 0.045, 0.02), metal),
        ]
        scopes.append(group(f"scope{level + 1}", children, active=level == 0,
                            position=(0, round(scope_y, 4), round((z0 + z1) / 2, 4))))

    magazines = []
    for level in range(magazine_levels):
        depth = s["mag_depth"] * (1.0 + level * 0.18)
        colour = metal if level < 2 else accent
        magazines.append(group(f"magazine{level + 1}", [
            part("magazine", "Box", (0, -h / 2 - depth / 2, mag_z), (0.035, depth, 0.075), colour),
        ], active=level == 0, position=(0, round(-h / 2 - depth / 2, 4), mag_z)))

    pieces = [
        part("body", "Box", (0, 0, 0.05), (0.05, h, 0.3), metal),
        tube("barrel", barrel_start, barrel_end, s["bore"], metal, y=0.005),
        part("bolt", "Cylinder", (0.035, 0.01, -0.02), (0.012, 0.025, 0.012), metal, rotation=[0, 0, 90]),
        part("bullet_case", "Cylinder", (0.0, h / 2 + 0.004, 0.08), (0.012, 0.022, 0.012), BRASS,
             rotation=[90, 0, 0]),
        part("trigger", "Box", (0, -h / 2 - 0.015, -0.07 if kind != "bullpup" else 0.06),
             (0.008, 0.03, 0.012), metal),
        part("trigger_guard", "Box", (0, -h / 2 - 0.033, -0.07 if kind != "bullpup" else 0.06),
             (0.012, 0.006, 0.06), metal),
        part("grip", "Box", (0, -h / 2 - 0.05, -0.12 if kind != "bullpup" else 0.01), (0.035, 0.09, 0.04),
             main, rotation=[-18, 0, 0]),
    ] + stock_parts(kind, main, accent, h)

    if "rail" in extras:
        pieces.append(part("rail", "Box", (0, h / 2 + 0.006, 0.12), (0.026, 0.012, 0.5), "#101010"))
    if "bipod" in extras:
        leg_z = barrel_start + min(0.22, s["barrel"] * 0.4)
        for side, x in (("left", -0.035), ("right", 0.035)):
            pieces.append(part(f"bipod_{side}", "Cylinder", (x, -0.11, leg_z), (0.012, 0.1, 0.012), metal,
                               rotation=[-20, 0, 12 if x > 0 else -12]))
    if "monopod" in extras:
        pieces.append(part("monopod", "Cylinder", (0, -0.1, -0.32), (0.014, 0.06, 0.014), metal))

    pieces += [group("muzzle_brakes", muzzles), group("scopes", scopes), group("magazines", magazines)]
    upgrader = {
        "type": "GunVisualUpgrader",
        "fields": {
            "gunKey": key,
            "scopeUpgrades": [f"{root_path}/scopes/scope{i + 1}" for i in range(scope_levels)],
            "muzzleUpgrades": [f"{root_path}/muzzle_brakes/muzzle_brake{i + 1}" for i in range(muzzle_levels)],
            "magazineUpgrades": [f"{root_path}/magazines/magazine{i + 1}" for i in range(magazine_levels)],
        },
    }
    model = {
        "name": key,
        "layer": "Ignore Raycast",
        "components": [upgrader],
        "children": [group("player_weapon", [group(sniper, pieces)])],
    }
    # The muzzle flash of the rifle in the player's hands belongs at the barrel's end.
    muzzle_tip = barrel_end + 0.03
    return model, muzzle_tip


def rifle_templates(data):
    out = {}
    tips = {}
    for number, weapon in enumerate(data["Weapons"]["allWeapons"], start=1):
        model, tip = rifle_template(weapon, number)
        out[f"Rifle_{weapon['gunKey']}"] = model
        tips[weapon["gunKey"]] = tip
    return out, tips


def placed_rig(text, tips):
    """The player rig's text with each rifle showing its own model and flashing at its own muzzle.

    The rig is written by hand, so only two things are rewritten in place: the model placed under each
    rifle and the position of its "shoot FX"."""
    for key, tip in tips.items():
        head = f'"name": "{key}",'
        at = text.index(head)
        children = text.index('"children": [', at)
        spawn = text.index('"name": "ShellSpawn"', children)
        spawn_open = text.rindex("{", children, spawn)
        indent = text[text.rindex("\n", 0, spawn_open) + 1:spawn_open]
        model = f'{{"name": "Model", "template": "Rifle_{key}"}},\n{indent}'
        text = text[:children] + '"children": [\n' + indent + model + text[spawn_open:]
        fx = text.index('"name": "shoot FX"', at)
        line = re.compile(r'"transform": \{"position": \[[^\]]*\]\}')
        match = line.search(text, fx)
        text = text[:match.start()] + f'"transform": {{"position": [0, 0.005, {round(tip, 4)}]}}' + text[match.end():]
    return text


# ---- cars -----------------------------------------------------------------------------------------

# Body length, width, height (of the lower body) in units; body colour; mass in kilograms; shape.
BODIES = {
    "sedan": ((4.6, 1.8, 0.7), "#3D5A80", 1300, "sedan"),
    "suv": ((4.8, 2.0, 0.95), "#2F3E46", 1900, "suv"),
    "coupe": ((4.3, 1.85, 0.6), "#C1121F", 1200, "coupe"),
    "taxi": ((4.6, 1.8, 0.7), "#F4C20D", 1350, "taxi"),
    "limo": ((6.6, 1.9, 0.7), "#111111", 2300, "limo"),
    "pickup": ((5.3, 2.0, 0.85), "#7F5539", 1800, "pickup"),
    "copcar": ((4.8, 1.9, 0.72), "#F2F2F2", 1500, "copcar"),
}

TYRE = "#1A1A1A"
WINDOW = "#9FB3C8"


def box(name, position, scale, colour, material=None):
    fields = {"shape": "Box", "color": colour}
    if material:
        fields["material"] = material
    return {"name": name, "transform": {"position": [round(v, 3) for v in position],
                                        "scale": [round(v, 3) for v in scale]},
            "components": [{"type": "MeshRenderer", "fields": fields}]}


def wheel(name, x, y, z, radius):
    return {
        "name": name,
        "transform": {"position": [round(x, 3), round(y, 3), round(z, 3)], "rotation": [0, 0, 90],
                      "scale": [radius * 2, 0.15, radius * 2]},
        "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": TYRE}}],
        "children": [{"name": "Hub", "transform": {"scale": [0.55, 1.05, 0.55]},
                      "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#B0B0B0"}}]}],
    }


def car_geometry(car):
    (length, width, height), colour, mass, shape = BODIES[car["carKey"]]
    # Tougher cars stand taller: durability 110 to 235 lifts the body by up to 0.2.
    clearance = 0.18 + (float(car["durability"]) - 100.0) / 150.0 * 0.2
    return length, width, height, colour, mass, shape, clearance


def car_body(car):
    """The body parts, above a road at y = -0.63 (wheel centres at -0.25)."""
    length, width, height, colour, _, shape, clearance = car_geometry(car)
    radius = 0.38
    base = -0.25 - radius + clearance  # underside of the body
    body_y = base + height / 2
    top = base + height
    parts = [box("Body", (0, body_y, 0), (width, height, length), colour)]
    cabin_h = 0.55 if shape != "suv" else 0.7

    def cabin(z, cab_len, h=cabin_h, w=width * 0.88):
        return [box("Cabin", (0, top + h / 2, z), (w, h, cab_len), colour),
                box("Windows", (0, top + h * 0.52, z), (w * 1.02, h * 0.62, cab_len * 0.96), WINDOW, "glass")]

    if shape in ("sedan", "taxi", "copcar"):
        parts += cabin(-0.15, length * 0.45)
    elif shape == "suv":
        parts += cabin(-0.45, length * 0.62)
        parts.append(box("Roof Rack", (0, top + cabin_h + 0.06, -0.45), (width * 0.8, 0.06, length * 0.5), "#222222"))
    elif shape == "coupe":
        parts += cabin(-0.35, length * 0.34, h=0.42, w=width * 0.84)
        parts.append(box("Spoiler", (0, top + 0.12, -length / 2 + 0.15), (width * 0.9, 0.05, 0.25), "#111111"))
    elif shape == "limo":
        parts += cabin(-0.3, length * 0.62, h=0.5)
    elif shape == "pickup":
        parts += cabin(length * 0.12, length * 0.28)
        bed_z = -length * 0.27
        bed_len = length * 0.42
        for side, x in (("Left", -width / 2 + 0.05), ("Right", width / 2 - 0.05)):
            parts.append(box(f"Bed {side}", (x, top + 0.15, bed_z), (0.1, 0.3, bed_len), colour))
        parts.append(box("Tailgate", (0, top + 0.15, -length / 2 + 0.05), (width, 0.3, 0.1), colour))
    if shape == "taxi":
        parts.append(box("Taxi Sign", (0, top + cabin_h + 0.1, -0.15), (0.6, 0.2, 0.25), "#FFFFFF"))
    if shape == "copcar":
        parts.append(box("Doors", (0, body_y, -0.15), (width * 1.01, height * 0.9, length * 0.4), "#111111"))
        parts.append(box("Light Bar Red", (-0.3, top + cabin_h + 0.07, -0.15), (0.55, 0.14, 0.3), "#E01010"))
        parts.append(box("Light Bar Blue", (0.3, top + cabin_h + 0.07, -0.15), (0.55, 0.14, 0.3), "#1030E0"))
    # Lights: head lights at the front (+z), tail lights at the back.
    for side, x in (("Left", -width * 0.35), ("Right", width * 0.35)):
        parts.append(box(f"Head Light {side}", (x, body_y + height * 0.15, length / 2), (0.35, 0.14, 0.04), "#FFF5C0"))
        parts.append(box(f"Tail Light {side}", (x, body_y + height * 0.15, -length / 2), (0.35, 0.12, 0.04), "#B00000"))
    return parts


def car_wheels(car):
    length, width, _, _, _, _, _ = car_geometry(car)
    radius = 0.38
    half_w = width / 2 - 0.1
    axle = length / 2 - (0.8 if length < 6 else 1.0)
    return [wheel("Wheel FL", -half_w, -0.25, axle, radius), wheel("Wheel FR", half_w, -0.25, axle, radius),
            wheel("Wheel RL", -half_w, -0.25, -axle, radius), wheel("Wheel RR", half_w, -0.25, -axle, radius)]


def trigger(name, position, size, tag=None, components=()):
    obj = {
        "name": name,
        "transform": {"position": [round(v, 3) for v in position]},
        "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [round(v, 3) for v in size]}}]
        + list(components),
    }
    if tag:
        obj["tag"] = tag
    return obj


def zombie_colliders(length, width, body_y, height):
    """Where a zombie touching the car clings on: the bonnet, or the left or right door."""
    side = 0.3
    return [
        trigger("ZombieColliderCentre(Clone)", (0, body_y, length / 2 - 0.2), (width, height, 0.8), "Car"),
        trigger("ZombieColliderLeft(Clone)", (-width / 2 - side / 2, body_y, 0), (side, height, length - 1.2), "Car"),
        trigger("ZombieColliderRight(Clone)", (width / 2 + side / 2, body_y, 0), (side, height, length - 1.2), "Car"),
    ]


def car_template(car):
    key = car["carKey"]
    length, width, height, _, mass, _, clearance = car_geometry(car)
    radius = 0.38
    top_speed = float(car["speed"]) / 3.6
    base = -0.25 - radius + clearance
    engine_force = 2000.0 + 900.0 * float(car["acceleration"])
    body_y = base + height / 2
    return {
        "name": key,
        "tag": "Player",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": mass, "drag": 0.05, "angularDrag": 0.5}},
            # The collider is the lower body only, so only the wheels touch the road.
            {"type": "BoxCollider", "fields": {"size": [width, height, length],
                                               "center": [0, round(body_y, 3), 0]}},
            {"type": "CarCityDamage"},
            {
                "type": "VehicleController",
                "fields": {
                    "mass": mass,
                    "maxSpeed": round(top_speed, 2),
                    "engineForce": engine_force,
                    "maxSteeringAngle": float(car["steering"]),
                    "brakeForce": mass * 9.0,
                    "wheelRadius": radius,
                    "frontWheels": [f"/{key}/Wheel FL", f"/{key}/Wheel FR"],
                    "rearWheels": [f"/{key}/Wheel RL", f"/{key}/Wheel RR"],
                },
            },
        ],
        "children": car_body(car)
        + zombie_colliders(length, width, body_y, height)
        + [trigger("RoofCheck", (0, body_y + height / 2 + 0.2, 0), (width * 0.7, 0.3, length * 0.5),
                   components=[{"type": "CarRolledOver"}])]
        + car_wheels(car),
    }


def car_showcase(car):
    # The garage model stands on the floor: its wheels rest at y = 0.
    return {"name": car["name"].replace(" ", ""), "children": [
        {"name": "Model", "transform": {"position": [0, 0.63, 0]}, "children": car_body(car) + car_wheels(car)},
    ]}


# ---- output ---------------------------------------------------------------------------------------

def outputs():
    data = plistlib.loads((ROOT / "assets" / "StaticData.plist").read_bytes())
    files = {}
    rifles, tips = rifle_templates(data)
    for name, model in rifles.items():
        files[ROOT / "assets" / "templates" / f"{name}.json"] = json.dumps(model, indent=1) + "\n"
    files[RIG] = placed_rig(RIG.read_text(), tips)
    for car in data["Cars"]["allCars"]:
        files[ROOT / "assets" / "Resources" / f"{car['carKey']}.json"] = json.dumps(car_template(car), indent=4) + "\n"
        files[ROOT / "assets" / "templates" / f"Car_{car['carKey']}.json"] = json.dumps(car_showcase(car), indent=1) + "\n"
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only report files that differ")
    args = parser.parse_args()
    stale = []
    for path, text in outputs().items():
        current = path.read_text() if path.exists() else None
        if current == text:
            continue
        if args.check:
            stale.append(path.relative_to(ROOT))
        else:
            path.write_text(text)
            print("wrote", path.relative_to(ROOT))
    for path in stale:
        print("out of date:", path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
