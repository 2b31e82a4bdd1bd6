#!/usr/bin/env python3
"""Writes one drivable car template per car of assets/StaticData.plist into assets/Resources/.

The driving mission loads the template named by the equipped car key, so each file is
assets/Resources/<carKey>.json. The car's figures come from its "Cars" record:

- speed (the garage's km/h figure) becomes the top speed in units per second (one unit is a metre);
- acceleration (garage scale 1-10) scales the engine force;
- steering (garage scale, roughly degrees of lock) becomes the front wheels' turn;
- durability is read by the driving rules from the data file itself, not from the template.

Body sizes and colours are per car kind and are the look of the car, not its handling.

Run from the repository root: python3 tools/gen_car_templates.py [--out assets/Resources]
"""
import argparse
import json
import plistlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Body length, width and height in units; body colour; mass in kilograms.
BODIES = {
    "sedan": ((4.6, 1.8, 1.2), "#3D5A80", 1300),
    "suv": ((4.8, 2.0, 1.6), "#2F3E46", 1900),
    "coupe": ((4.3, 1.8, 1.0), "#C1121F", 1200),
    "taxi": ((4.6, 1.8, 1.2), "#F4C20D", 1350),
    "limo": ((6.4, 1.9, 1.2), "#111111", 2300),
    "pickup": ((5.2, 2.0, 1.4), "#7F5539", 1800),
    "copcar": ((4.8, 1.9, 1.2), "#E0E0E0", 1500),
}


def wheel(name, x, z, radius):
    return {
        "name": name,
        "transform": {"position": [x, -0.25, z], "rotation": [0, 0, 90], "scale": [radius * 2, 0.15, radius * 2]},
        "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#1A1A1A"}}],
    }


def car_template(car):
    key = car["carKey"]
    (length, width, height), color, mass = BODIES[key]
    radius = 0.38
    half_w = width / 2 - 0.1
    axle = length / 2 - 0.8
    top_speed = float(car["speed"]) / 3.6
    # The body sits above the wheels, so only the wheels touch the road.
    body_y = -0.1 + height / 2
    engine_force = 2000.0 + 900.0 * float(car["acceleration"])
    return {
        "name": key,
        "tag": "Player",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": mass, "drag": 0.05, "angularDrag": 0.5}},
            {"type": "BoxCollider", "fields": {"size": [width, height, length], "center": [0, round(body_y, 3), 0]}},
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
        "children": [
            {
                "name": "Body",
                "transform": {"position": [0, round(body_y - height * 0.2, 3), 0], "scale": [width, height * 0.6, length]},
                "components": [{"type": "MeshRenderer", "fields": {"shape": "Box", "color": color}}],
            },
            {
                "name": "Cabin",
                "transform": {
                    "position": [0, round(body_y + height * 0.3, 3), -0.2],
                    "scale": [width * 0.9, height * 0.4, length * 0.5],
                },
                "components": [{"type": "MeshRenderer", "fields": {"shape": "Box", "color": "#9FB3C8", "material": "glass"}}],
            },
            wheel("Wheel FL", -half_w, axle, radius),
            wheel("Wheel FR", half_w, axle, radius),
            wheel("Wheel RL", -half_w, -axle, radius),
            wheel("Wheel RR", half_w, -axle, radius),
        ],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ROOT / "assets" / "Resources")
    out = parser.parse_args().out
    data = plistlib.loads((ROOT / "assets" / "StaticData.plist").read_bytes())
    for car in data["Cars"]["allCars"]:
        path = out / f"{car['carKey']}.json"
        path.write_text(json.dumps(car_template(car), indent=4) + "\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
