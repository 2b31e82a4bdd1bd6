#!/usr/bin/env python3
"""Writes the main menu's shop windows, their showcases and the line-up scene.

Windows (assets/templates, one file each, placed by the main menu under its canvas):
  "Status Menu - Arsenal"   the seven rifles: stats, price offers (asked through the menu's confirm window), equip
  "Status Menu - Upgrades"  the equipped rifle's six parts, level by level, against the mission's needs
  "Vehicles Menu - Garage"  the seven cars in a snapping list: stats, price offers, equip
  "Vehicles Menu - Repair"  the equipped car's health and the price of a full repair

Showcases (assets/templates): "ArsenalShowcase" (the rifle carousel, "WP_HOLDER"), "GarageShowcase"
(the car carousel, "VH_HOLDER") and "StatusWeapons" (one large rifle per weapon key, which the
upgrade screen flies the camera around). A window's references to a showcase are set where both are
placed: tools/gen_menu_scene.py places them in the main menu with the edits of window_edits().

Scene (assets/scenes, outside the build order, loaded by name by pictures):
  "Lineup"    the seven rifles and the seven cars side by side

The windows are laid out on the 1920 x 1080 reference canvas, the models' free space on the right.
Edit the layouts here, never the JSON files, then run:

    tools/gen_arsenal_windows.py          # write
    tools/gen_arsenal_windows.py --check  # exit 1 when a written file differs
"""

import argparse
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from gen_screen_templates import obj, rect, stretch  # noqa: E402  (the interface's shared building blocks)

ROOT = Path(__file__).resolve().parent.parent

WHITE = [1, 1, 1, 1]
DIM = [0, 0, 0, 0.6]
PANEL = [0.06, 0.08, 0.11, 0.85]
BAR_BACK = [0.18, 0.2, 0.24, 1]
BLUE = [0.3, 0.62, 0.95, 1]
AMBER = [0.93, 0.69, 0.28, 1]
GREEN = [0.2, 0.62, 0.3, 1]
BRIGHT_GREEN = [0.35, 0.9, 0.45, 1]
RED = [0.78, 0.16, 0.12, 1]
BUTTON = [0.2, 0.45, 0.75, 1]
GOLD = [0.95, 0.8, 0.3, 1]

RIFLES = ["M24", "SV-98", "Barrett-88", "Fury07", "Seal570", "Thunder2000", "Blaze A80"]
CARS = ["Sedan", "SUV", "Coupe", "Taxi", "Limo", "Pickup", "CopCar"]
CAR_KEYS = {"Sedan": "sedan", "SUV": "suv", "Coupe": "coupe", "Taxi": "taxi", "Limo": "limo",
            "Pickup": "pickup", "CopCar": "copcar"}
STEP = 360.0 / 7.0


# ---- building blocks -------------------------------------------------------------------------------

def image(colour, raycast=False, fill=None):
    fields = {"color": colour, "raycastTarget": raycast}
    if fill is not None:
        fields.update({"type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": fill})
    return {"type": "Image", "fields": fields}


def text_fields(content, size, colour=WHITE, align="MiddleCenter", bold=False):
    fields = {"text": content, "fontSize": size, "alignment": align, "color": colour, "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    return {"type": "Text", "fields": fields}


def text(name, content, size, placement, colour=WHITE, align="MiddleCenter", bold=False, active=True):
    return obj(name, [placement, text_fields(content, size, colour, align, bold)], active=active)


def button(name, label, placement, colour=BUTTON, children=None, label_name="Label", size=30, active=True):
    return obj(name, [placement, image(colour, raycast=True), {"type": "Button"}],
               [text(label_name, label, size, stretch(), bold=True)] + (children or []), active=active)


# A choice among several (a rifle, a car, a part) shows dark, and lit while it is the selected one.
CHOICE = [0.9, 0.6, 0.2, 1]


def choice(placement):
    return [placement, image(CHOICE, raycast=True),
            {"type": "Button", "fields": {"normalColor": [0.18, 0.28, 0.9, 1], "pressedColor": [0.7, 0.7, 0.7, 1],
                                          "selectedColor": [1, 1, 1, 1]}}]


def window_root(name, kind, fields, children):
    return obj(name, [stretch(), {"type": "CanvasGroup"}, {"type": kind, "fields": fields}], children, active=False)


def title(words):
    """The window's name, under the main menu's top bar."""
    return text("Title", words, 48, rect((0, 1), pos=(330, -160), size=(600, 64)), GOLD, "MiddleLeft", bold=True)


def bar_row(name, label, y, cell_fields, bar_children, value_width=300):
    """A labelled stat row: label, a bar frame with its fills, and the figure's text."""
    return obj(name, [rect((0, 1), pos=(380, y), size=(640, 56)), cell_fields], [
        text("Label", label, 26, rect((0, 0.5), pos=(90, 12), size=(180, 30)), [0.8, 0.85, 0.9, 1], "MiddleLeft"),
        obj("Bar", [rect((0, 0.5), pos=(250, -14), size=(480, 14)), image(BAR_BACK)], bar_children),
        text("Value", "", 26, rect((1, 0.5), pos=(-value_width / 2, 12), size=(value_width, 30)), WHITE,
             "MiddleRight", bold=True),
    ])


def fill(name, colour, amount=0.0):
    return obj(name, [stretch(), image(colour, fill=amount)])


def price_button(name, label, colour, currency, placement):
    """A buy button with its price beside the currency sign; the price text is "Price"."""
    width = 20 + 18 * len(label)
    return obj(name, [placement, image(colour, raycast=True), {"type": "Button"}], [
        text("Label", label, 28, rect((0, 0.5), pos=(10 + width / 2, 0), size=(width, 60)), WHITE, bold=True),
        text("Currency", currency, 30, rect((1, 0.5), pos=(-190, 0), size=(60, 60)), GOLD, bold=True),
        text("Price", "0", 32, rect((1, 0.5), pos=(-85, 0), size=(150, 60)), WHITE, "MiddleLeft", bold=True),
    ])


def offers():
    """The five controls of a shop's action area, bottom right."""
    at = rect((1, 0), pos=(-260, 270), size=(400, 100))
    mix_at = rect((1, 0), pos=(-480, 270), size=(860, 100))
    return [
        button("Equip", "EQUIP", at, GREEN, active=False),
        obj("Equipped", [at, image([0.12, 0.3, 0.16, 0.9])], [text("Label", "EQUIPPED", 32, stretch(), BRIGHT_GREEN,
                                                                   bold=True)], active=False),
        price_button("MoneyButton", "BUY", BUTTON, "$", at) | {"active": False},
        price_button("GoldButton", "BUY", [0.6, 0.45, 0.1, 1], "G", at) | {"active": False},
        obj("MixButton", [mix_at], [
            price_button("Money", "BUY", BUTTON, "$", rect((0, 0.5), pos=(195, 0), size=(390, 100))),
            text("Or", "OR", 26, rect(pos=(0, 0), size=(80, 40)), WHITE, bold=True),
            price_button("Gold", "BUY", [0.6, 0.45, 0.1, 1], "G", rect((1, 0.5), pos=(-195, 0), size=(390, 100))),
        ], active=False),
    ]


def offer_fields(root):
    return {
        "equip": f"{root}/Equip:Button",
        "equipped": f"{root}/Equipped",
        "moneyButton": f"{root}/MoneyButton:Button",
        "goldButton": f"{root}/GoldButton:Button",
        "mixButton": f"{root}/MixButton",
        "mixMoneyButton": f"{root}/MixButton/Money:Button",
        "mixGoldButton": f"{root}/MixButton/Gold:Button",
        "moneyText": f"{root}/MoneyButton/Price:Text",
        "goldText": f"{root}/GoldButton/Price:Text",
        "mixMoneyText": f"{root}/MixButton/Money/Price:Text",
        "mixGoldText": f"{root}/MixButton/Gold/Price:Text",
    }


def badge(label_path, state="Buy"):
    return obj("Badge", [rect((0.5, 1), pos=(0, 8), size=(200, 34)), image([0.75, 0.15, 0.1, 0.95]),
                         {"type": "OwnedGraphic", "fields": {"initialState": state, "myText": label_path}}],
               [text("Text", "", 20, stretch(), WHITE, bold=True)])


# ---- the arsenal -----------------------------------------------------------------------------------

ARSENAL = "/Status Menu - Arsenal"
STAT_ROWS = [("Damage", "DAMAGE"), ("Range", "RANGE"), ("Stability", "STABILITY"), ("Zoom", "ZOOM"),
             ("Clip", "CLIP SIZE"), ("Reload", "RELOAD")]


def arsenal_window():
    panel = f"{ARSENAL}/Features"
    rows = []
    for i, (name, label) in enumerate(STAT_ROWS):
        path = f"{panel}/{name}"
        rows.append(bar_row(name, label, -150 - i * 70, {"type": "ArsenalCell", "fields": {
            "progressBar": f"{path}/Bar/Current:Image",
            "incProgressBar": f"{path}/Bar/Max:Image",
            "text": f"{path}/Value:Text",
        }}, [fill("Max", AMBER), fill("Current", BLUE)]))
    features = obj("Features", [rect((0, 1), pos=(400, -470), size=(720, 560)), image(PANEL),
                                {"type": "ArsenalFeaturesPanel", "fields": {
                                    "arsenalCells": [f"{panel}/{name}:ArsenalCell" for name, _ in STAT_ROWS],
                                    "gunName": f"{panel}/Gun Name:Text",
                                }}],
                   [text("Gun Name", "", 48, rect((0, 1), pos=(360, -60), size=(660, 70)), WHITE, "MiddleLeft",
                         bold=True),
                    text("Legend", "NOW  <color=#ECAF48>FULLY UPGRADED</color>", 22,
                         rect((0, 1), pos=(360, -105), size=(660, 30)), BLUE, "MiddleLeft")] + rows)

    weapons = f"{ARSENAL}/Weapons"
    buttons = []
    # Each button takes a seventh of the row, which spans the screen: all seven show at 4:3 as well.
    for i, key in enumerate(RIFLES):
        buttons.append(obj(key, choice(rect((i / 7, 0), ((i + 1) / 7, 1), (0, -10), (-20, -20))), [
            text("Label", key, 28, stretch(), WHITE, bold=True),
            badge(f"{weapons}/{key}/Label:Text", "NotOwned" if i >= 4 else "Buy"),
            obj("Selected", [rect((0, 0), (1, 0), (0, 4), (0, 8)), image(GOLD)], active=False),
        ]))
    weapon_row = obj("Weapons", [rect((0, 0), (1, 0), (0, 120), (-80, 130))], buttons)

    fields = offer_fields(ARSENAL) | {
        "arsenalScrollPanel": f"{weapons}:ArsenalScrollPanel",
    }
    weapon_row["components"].append({"type": "ArsenalScrollPanel", "fields": {
        "myFeaturesPanel": f"{panel}:ArsenalFeaturesPanel",
        "myArsenalMenu": f"{ARSENAL}:Arsenalmenu",
        "weaponButtons": [f"{weapons}/{key}:Button" for key in RIFLES],
        "ownedButtons": [f"{weapons}/{key}/Badge:OwnedGraphic" for key in RIFLES],
        "selectedBoxes": [f"{weapons}/{key}/Selected" for key in RIFLES],
    }})
    return window_root("Status Menu - Arsenal", "Arsenalmenu", fields,
                       [title("ARSENAL"), features, weapon_row] + offers())


# ---- the upgrade screen ----------------------------------------------------------------------------

UPGRADES = "/Status Menu - Upgrades"
PARTS = ["Muzzle", "Ammo", "Body", "Grip", "Scope", "Clip"]
REQUIREMENT_ROWS = [("Damage", "DAMAGE"), ("Range", "RANGE"), ("Stability", "STABILITY"), ("Reload", "RELOAD"),
                    ("Zoom", "ZOOM"), ("Clip", "CLIP")]


def upgrades_window():
    buttons_path = f"{UPGRADES}/Buttons panel"
    part_buttons = []
    for i, part in enumerate(PARTS):
        part_buttons.append(obj(f"{part} Button", choice(rect((0, 1), pos=(150, -50 - i * 92), size=(260, 80))),
                                [text("Label", part.upper(), 28, rect((0, 0.5), pos=(85, 0), size=(160, 60)),
                                      WHITE, "MiddleLeft", bold=True),
                                 text("Level", "Lvl 1", 24, rect((1, 0.5), pos=(-50, 0), size=(90, 60)), GOLD,
                                      "MiddleRight")]))
    at = rect((1, 0), pos=(-260, 110), size=(400, 100))
    price_area = [
        obj("Maximised", [at, image([0.12, 0.3, 0.16, 0.9])], [text("Label", "MAXED OUT", 32, stretch(),
                                                                    BRIGHT_GREEN, bold=True)], active=False),
        price_button("MoneyButton", "UPGRADE", BUTTON, "$", at) | {"active": False},
        obj("MixButton", [rect((1, 0), pos=(-480, 110), size=(860, 100))], [
            price_button("Money", "UPGRADE", BUTTON, "$", rect((0, 0.5), pos=(195, 0), size=(390, 100))),
            text("Or", "OR", 26, rect(pos=(0, 0), size=(80, 40)), WHITE, bold=True),
            price_button("Gold", "UPGRADE", [0.6, 0.45, 0.1, 1], "G", rect((1, 0.5), pos=(-195, 0), size=(390, 100))),
        ], active=False),
    ]
    buttons_panel = obj("Buttons panel", [rect((0, 1), pos=(200, -630), size=(300, 580)), image(PANEL),
                                          {"type": "UpgradesMenuButtonsPanelUI", "fields": {
                                              "upgradeLevelText": [f"{buttons_path}/{p} Button/Level:Text" for p in PARTS],
                                              "moneyForUpgrade": f"{UPGRADES}/MoneyButton/Price:Text",
                                              "mixMoneyForUpgrade": f"{UPGRADES}/MixButton/Money/Price:Text",
                                              "mixGoldForUpgrade": f"{UPGRADES}/MixButton/Gold/Price:Text",
                                              "maximisedButton": f"{UPGRADES}/Maximised",
                                              "moneyButton": f"{UPGRADES}/MoneyButton:Button",
                                              "mixMoneyGoldButton": f"{UPGRADES}/MixButton",
                                              "mixMoneyButton": f"{UPGRADES}/MixButton/Money:Button",
                                              "mixGoldButton": f"{UPGRADES}/MixButton/Gold:Button",
                                              "allUpgradeButtons": [f"{buttons_path}/{p} Button:Button" for p in PARTS],
                                              "myFeaturesPanel": f"{UPGRADES}/Stats:UpgradesMenuFeaturesPanelUI",
                                              "myRequirementsPanel": f"{UPGRADES}/Requirements:UpgradesMenuRequirementsPanel",
                                          }}], part_buttons)

    stats_path = f"{UPGRADES}/Stats"
    rows = []
    for i, (name, label) in enumerate(STAT_ROWS):
        path = f"{stats_path}/{name}"
        row = bar_row(name, label, -110 - i * 62, {"type": "UpgradesMenuUICell", "fields": {
            "original": f"{path}/Value:Text",
            "upgraded": f"{path}/Change:Text",
            "originalBar": f"{path}/Bar/Current:Image",
            "upgradedBar": f"{path}/Bar/Upgraded:Image",
            "increasedUpperArrow": f"{path}/Arrow:Image",
        }}, [fill("Upgraded", BRIGHT_GREEN), fill("Current", BLUE)], value_width=150)
        row["children"] += [
            text("Change", "", 26, rect((1, 0.5), pos=(-200, 12), size=(120, 30)), BRIGHT_GREEN, "MiddleRight",
                 bold=True, active=False),
            obj("Arrow", [rect((1, 0.5), pos=(-250, 12), size=(18, 24)), image(BRIGHT_GREEN)], active=False),
        ]
        rows.append(row)
    stats = obj("Stats", [rect((0, 1), pos=(740, -620), size=(720, 470)), image(PANEL),
                          {"type": "UpgradesMenuFeaturesPanelUI", "fields": {
                              "nameOfGun": f"{stats_path}/Gun Name:Text",
                              "cells": [f"{stats_path}/{name}:UpgradesMenuUICell" for name, _ in STAT_ROWS],
                          }}],
                [text("Gun Name", "", 40, rect((0, 1), pos=(360, -45), size=(660, 60)), WHITE, "MiddleLeft",
                      bold=True)] + rows)

    req_path = f"{UPGRADES}/Requirements"
    cells = []
    for i, (name, label) in enumerate(REQUIREMENT_ROWS):
        col, row = i % 3, i // 3
        cells.append(obj(name, [rect((0, 1), pos=(120 + col * 200, -105 - row * 70), size=(190, 60)),
                                {"type": "RequirementsCell", "fields": {
                                    "reqValue": f"{req_path}/Main/{name}/Value:Text",
                                    "tick": f"{req_path}/Main/{name}/Tick",
                                    "warningSign": f"{req_path}/Main/{name}/Warning:Image",
                                }}], [
            text("Label", label, 18, rect((0, 1), pos=(70, -12), size=(140, 24)), [0.75, 0.8, 0.85, 1], "MiddleLeft"),
            text("Value", "", 26, rect((0, 0), pos=(70, 18), size=(140, 32)), WHITE, "MiddleLeft", bold=True),
            obj("Tick", [rect((1, 0.5), pos=(-20, 0), size=(24, 24)), image(BRIGHT_GREEN)]),
            obj("Warning", [rect((1, 0.5), pos=(-20, 0), size=(24, 24)), image(RED)], active=False),
        ]))
    requirements = obj("Requirements", [rect((1, 1), pos=(-340, -260), size=(640, 230)),
                                        {"type": "UpgradesMenuRequirementsPanel", "fields": {
                                            "requirementsCells": [f"{req_path}/Main/{n}:RequirementsCell"
                                                                  for n, _ in REQUIREMENT_ROWS],
                                            "bgImage": f"{req_path}/Main:Image",
                                            "mainPanel": f"{req_path}/Main",
                                        }}], [
        obj("Main", [stretch(), image(PANEL)], [
            text("Heading", "MISSION RECOMMENDS", 26, rect((0, 1), pos=(320, -30), size=(600, 40)), GOLD,
                 "MiddleLeft", bold=True)] + cells),
    ])
    return window_root("Status Menu - Upgrades", "StatusmenuUpgrades", {"panel": f"{req_path}:UpgradesMenuRequirementsPanel"},
                       [title("UPGRADES"), buttons_panel, stats, requirements] + price_area)


# ---- the garage and the repair window ----------------------------------------------------------------

GARAGE = "/Vehicles Menu - Garage"
CAR_ROWS = [("Speed", "SPEED"), ("Acceleration", "0 - 60"), ("Steering", "STEERING"), ("Durability", "DURABILITY")]


def car_features(root, height=420, y=-420):
    path = f"{root}/Features"
    rows = []
    for i, (name, label) in enumerate(CAR_ROWS):
        row_path = f"{path}/{name}"
        rows.append(bar_row(name, label, -150 - i * 70, {"type": "VehicleCell", "fields": {
            "progressBar": f"{row_path}/Bar/Current:Image",
            "text": f"{row_path}/Value:Text",
        }}, [fill("Current", BLUE)]))
    return obj("Features", [rect((0, 1), pos=(400, y), size=(720, height)), image(PANEL),
                            {"type": "VehicleMenuFeaturesPanel", "fields": {
                                "vehicleAttributes": [f"{path}/{name}:VehicleCell" for name, _ in CAR_ROWS],
                                "vehicleName": f"{path}/Car Name:Text",
                                "healthNumber": f"{path}/Health:Text",
                            }}],
               [text("Car Name", "", 48, rect((0, 1), pos=(260, -60), size=(460, 70)), WHITE, "MiddleLeft", bold=True),
                text("Health", "", 32, rect((1, 1), pos=(-130, -60), size=(200, 70)), BRIGHT_GREEN, "MiddleRight",
                     bold=True)] + rows)


def garage_window():
    list_path = f"{GARAGE}/Garage List"
    gap = 300
    buttons = []
    for i, name in enumerate(CARS):
        buttons.append(obj(f"{CAR_KEYS[name]} Button", choice(rect(pos=(i * gap, 0), size=(260, 110))), [
            text("Text", name, 32, stretch(), WHITE, bold=True),
            badge(f"{list_path}/Vehicles/{CAR_KEYS[name]} Button/Text:Text",
                  "SpecialOffer" if CAR_KEYS[name] in ("coupe", "limo", "copcar") else "Buy"),
        ]))
    car_list = obj("Garage List", [rect((0.5, 0), pos=(0, 120), size=(1840, 150)), image([0, 0, 0, 0.35], raycast=True),
                                   {"type": "RectMask2D"},
                                   {"type": "ScrollRect", "fields": {"content": f"{list_path}/Vehicles", "horizontal": True,
                                                                     "vertical": False, "movementType": "Unrestricted",
                                                                     "inertia": False}},
                                   {"type": "ScrollRectSnap_CS", "fields": {
                                       "panel": f"{list_path}/Vehicles",
                                       "bttn": [f"{list_path}/Vehicles/{CAR_KEYS[n]} Button:Button" for n in CARS],
                                       "center": f"{list_path}/Center",
                                   }},
                                   {"type": "VehiclesMenuGarageScrollPanelButtons", "fields": {
                                       "carButtons": [f"{list_path}/Vehicles/{CAR_KEYS[n]} Button:Button" for n in CARS],
                                       "ownedButtons": [f"{list_path}/Vehicles/{CAR_KEYS[n]} Button/Badge:OwnedGraphic"
                                                        for n in CARS],
                                       "featuresPanel": f"{GARAGE}/Features:VehicleMenuFeaturesPanel",
                                       "garageMenu": f"{GARAGE}:VehiclesMenuGarage",
                                       "scrollRectRef": f"{list_path}:ScrollRectSnap_CS",
                                   }}], [
        obj("Vehicles", [rect(size=(100, 110))], buttons),
        obj("Center", [rect(size=(10, 10))]),
        obj("Marker", [rect((0.5, 1), pos=(0, -6), size=(280, 8)), image(GOLD)]),
    ])
    fields = offer_fields(GARAGE) | {
        "garagePanel": f"{list_path}:VehiclesMenuGarageScrollPanelButtons",
        "scrollRefRect": f"{list_path}:ScrollRectSnap_CS",
    }
    window = window_root("Vehicles Menu - Garage", "VehiclesMenuGarage", fields,
                         [title("GARAGE"), car_features(GARAGE), car_list] + offers())
    # The garage's action area stands above its taller list.
    for child in window["children"]:
        if child["name"] in ("Equip", "Equipped", "MoneyButton", "GoldButton", "MixButton"):
            child["components"][0]["fields"]["anchoredPosition"][1] = 300
    return window


REPAIR = "/Vehicles Menu - Repair"


def repair_window():
    fields = {
        "moneyText": f"{REPAIR}/Repair Panel/Price:Text",
        "noNeedRepairGr": f"{REPAIR}/Repair Panel/No Repair Needed",
        "repairButton": f"{REPAIR}/Repair Panel/Repair:Button",
    }
    panel = obj("Repair Panel", [rect((0, 1), pos=(400, -800), size=(720, 300)), image(PANEL)], [
        text("Heading", "FULL REPAIR", 34, rect((0, 1), pos=(200, -45), size=(360, 50)), GOLD, "MiddleLeft", bold=True),
        text("Currency", "$", 44, rect((0, 1), pos=(60, -120), size=(60, 70)), GOLD, bold=True),
        text("Price", "0", 48, rect((0, 1), pos=(260, -120), size=(340, 70)), WHITE, "MiddleLeft", bold=True),
        button("Repair", "REPAIR", rect((1, 0), pos=(-170, 70), size=(280, 100)), GREEN),
        obj("No Repair Needed", [rect((0, 0), pos=(230, 70), size=(380, 90)), image([0.12, 0.3, 0.16, 0.9])],
            [text("Label", "NO REPAIR NEEDED", 28, stretch(), BRIGHT_GREEN, bold=True)], active=False),
    ])
    return window_root("Vehicles Menu - Repair", "VehicleRpairMenu", fields,
                       [title("REPAIR"), car_features(REPAIR), panel])


# ---- showcases -------------------------------------------------------------------------------------

def around(index, radius):
    """The carousel spot of item `index`: the holder turned to index x STEP brings it to the front (-z)."""
    a = math.radians(-index * STEP)
    x, z = 0.0, -radius
    return [round(x * math.cos(a) + z * math.sin(a), 4), 0, round(-x * math.sin(a) + z * math.cos(a), 4)]


def arsenal_showcase():
    rifles = [{"name": key, "template": f"Rifle_{key}", "transform": {"position": around(i, 2.6)},
               "components": [{"type": "ShowCaseWeaponHandler", "fields": {"theType": "WEAPON"}}]}
              for i, key in enumerate(RIFLES)]
    return {"name": "ArsenalShowcase", "children": [
        {"name": "WP_HOLDER", "components": [{"type": "WeaponsHowCaseUIRotator"}], "children": rifles},
    ]}


def garage_showcase():
    cars = [{"name": name, "template": f"Car_{CAR_KEYS[name]}", "transform": {"position": around(i, 10.0)},
             "components": [{"type": "ShowCaseWeaponHandler", "fields": {"theType": "VEHICLE"}}]}
            for i, name in enumerate(CARS)]
    return {"name": "GarageShowcase", "children": [
        {"name": "Floor", "transform": {"position": [0, -0.05, 0], "scale": [30, 0.1, 30]},
         "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#2B2F36"}}]},
        {"name": "VH_HOLDER", "components": [{"type": "VehicleShowcaseUIRotator"}], "children": cars},
    ]}


def status_weapons():
    # Ten times life size: the upgrade screen's camera framings are measured for rifles this large.
    rifles = [{"name": key, "template": f"Rifle_{key}", "active": key == "M24", "transform": {"scale": [10, 10, 10]},
               "components": [{"type": "ShowCaseWeaponHandler", "fields": {"theType": "WEAPON"}}]}
              for key in RIFLES]
    return {"name": "StatusWeapons", "children": rifles}


# ---- scenes ----------------------------------------------------------------------------------------

def canvas(name, children, order=10):
    return {"name": name, "layer": "UI", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                      "sortingOrder": order}}], "children": children}


def look(sky="#1B2330"):
    return [
        {"name": "SceneLook", "components": [{"type": "SceneLook", "fields": {
            "skyColor": sky, "ambientLight": "#7A8090", "fog": False}}]},
        {"name": "Key Light", "transform": {"rotation": [40, -35, 0]},
         "components": [{"type": "Light", "fields": {"type": "Directional", "color": "#FFF4E0", "intensity": 1.1,
                                                     "shadows": True}}]},
    ]


def window_edits(arsenal_carousel, garage_carousel):
    """The references each placed window needs to its carousel, by window name: the carousels' paths are
    those of the scene that places windows and showcases (the main menu)."""
    return {
        "Status Menu - Arsenal": [
            {"type": "Arsenalmenu", "fields": {"showCase": f"{arsenal_carousel}:WeaponsHowCaseUIRotator"}},
            {"path": "Weapons", "type": "ArsenalScrollPanel",
             "fields": {"weaponShowCase": f"{arsenal_carousel}:WeaponsHowCaseUIRotator"}},
        ],
        "Vehicles Menu - Garage": [
            {"type": "VehiclesMenuGarage",
             "fields": {"vehicleShowcase": f"{garage_carousel}:VehicleShowcaseUIRotator"}},
            {"path": "Garage List", "type": "VehiclesMenuGarageScrollPanelButtons",
             "fields": {"showCase": f"{garage_carousel}:VehicleShowcaseUIRotator"}},
        ],
    }


def lineup():
    objects = look("#20262F")
    # Rifles: two columns, muzzles to the right, a name beside each.
    rifle_rows = []
    labels = []
    distance = 4.4
    half_height = distance * math.tan(math.radians(15))
    for i, key in enumerate(RIFLES):
        col, row = divmod(i, 4)
        x = -1.05 + col * 2.1
        y = 0.75 - row * 0.5
        rifle_rows.append({"name": key, "template": f"Rifle_{key}",
                           "transform": {"position": [x, y, distance], "rotation": [0, 90, 0]}})
        sy = 0.5 + (y + 0.13) / (2 * half_height)
        sx = 0.5 + (x - 0.35) / (2 * half_height * 16 / 9)
        labels.append(text(f"{key} Label", key, 28, rect((sx, sy), pos=(0, 0), size=(360, 40)), GOLD, bold=True))
    objects.append({"name": "Rifles", "children": rifle_rows})
    objects.append({"name": "Rifle Camera", "tag": "MainCamera",
                    "components": [{"type": "Camera", "fields": {"fieldOfView": 30, "nearClipPlane": 0.1,
                                                                 "farClipPlane": 200, "backgroundColor": "#20262F"}}]})
    # Cars: two rows seen from the front left and above, on a floor, far from the rifles.
    cars = []
    for i, name in enumerate(CARS):
        row, col = divmod(i, 4)
        x = -10.5 + col * 7.0 + row * 3.5
        z = 0 + row * 7.5
        cars.append({"name": name, "template": f"Car_{CAR_KEYS[name]}",
                     "transform": {"position": [x, 0, z], "rotation": [0, 140, 0]}})
    objects.append({"name": "Cars", "transform": {"position": [200, 0, 0]}, "children": [
        {"name": "Floor", "transform": {"position": [0, -0.05, 4], "scale": [60, 0.1, 40]},
         "components": [{"type": "MeshRenderer", "fields": {"shape": "Box", "color": "#3A3F47"}}]}] + cars})
    objects.append({"name": "Car Camera", "tag": "MainCamera", "active": False,
                    "transform": {"position": [200, 12.5, -22], "rotation": [25, 0, 0]},
                    "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.3,
                                                                 "farClipPlane": 300, "backgroundColor": "#20262F"}}]})
    objects.append(canvas("Rifle Labels", labels))
    return {"objects": objects}


def outputs():
    templates = ROOT / "assets" / "templates"
    scenes = ROOT / "assets" / "scenes"
    files = {
        templates / "Status Menu - Arsenal.json": arsenal_window(),
        templates / "Status Menu - Upgrades.json": upgrades_window(),
        templates / "Vehicles Menu - Garage.json": garage_window(),
        templates / "Vehicles Menu - Repair.json": repair_window(),
        templates / "ArsenalShowcase.json": arsenal_showcase(),
        templates / "GarageShowcase.json": garage_showcase(),
        templates / "StatusWeapons.json": status_weapons(),
        scenes / "Lineup.scene.json": lineup(),
    }
    return {path: json.dumps(content, indent=1) + "\n" for path, content in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only report files that differ")
    args = parser.parse_args()
    stale = []
    for path, content in outputs().items():
        if path.exists() and path.read_text() == content:
            continue
        if args.check:
            stale.append(path)
        else:
            path.write_text(content)
            print("wrote", path.relative_to(ROOT))
    for path in stale:
        print("out of date:", path.relative_to(ROOT))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
