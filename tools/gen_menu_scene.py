#!/usr/bin/env python3
"""Writes the intro scene and the main-menu scene into assets/scenes.

"IntroScene" holds the game-wide objects that begin with the game (data store, controller, energy,
service hub, sound, the treasure chest's task counter) and the loading bar. "MainMenu" holds every
menu window on a 1920 x 1080 reference canvas: the title menu, the status and vehicle windows, the
missions screen with its region chains and info panel, the side missions, the top bar, the popups
(options, requirements, energy, level-up, daily reward, confirm, info), the treasure chest, the menu
tutorial and the mission loading screen, over a small 3D rooftop with the showcase of the equipped
rifle and car. Windows of their own templates ("Status Menu - Arsenal", "Status Menu - Upgrades",
"Vehicles Menu - Garage", "Vehicles Menu - Repair") are placed from assets/templates when the file
exists, with the showcases tools/gen_arsenal_windows.py writes for them (the rifle and car carousels
and the camera's StatusWeapons) and the references between the two; the buttons leading to them are
left out otherwise. Edit the layouts here, never the JSON
files, then run:

    tools/gen_menu_scene.py [--out assets/scenes] [--check]

With --check nothing is written; the run fails when a scene file differs from what the tool would
write (the test suite runs it so).
"""

import argparse
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
sys.path.insert(0, HERE)

import gen_arsenal_windows as shop  # noqa: E402
import gen_screen_templates as ui  # noqa: E402

from gen_screen_templates import BUTTON, DIM, GOLD, GREEN, RED, WHITE, WINDOW  # noqa: E402

GREY = [0.35, 0.37, 0.4, 1]
BLUE = [0.2, 0.45, 0.75, 1]
PANEL = [0.05, 0.07, 0.09, 0.82]
SOFT = [0.75, 0.8, 0.85, 1]
CLEAR = [1, 1, 1, 0]
MENU_PICTURES = "Menu_Pictures/"

CARS = ["pickup", "sedan", "suv", "taxi", "coupe", "limo", "copcar"]
REGIONS = ["OLD TOWN", "IRON DOCKS", "THE HEIGHTS"]

# Windows another part of the menus brings as templates of their own.
TEMPLATE_WINDOWS = ["Status Menu - Arsenal", "Status Menu - Upgrades", "Vehicles Menu - Garage",
                    "Vehicles Menu - Repair"]

rect = ui.rect
stretch = ui.stretch
obj = ui.obj
image = ui.image
text = ui.text
text_fields = ui.text_fields


def template_exists(name):
    return os.path.exists(os.path.join(ASSETS, "templates", name + ".json"))


def canvas(order):
    return {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                         "matchWidthOrHeight": 0.5, "sortingOrder": order}}


# The selected button (the keyboard's, or the last one pressed) is drawn brighter.
SELECTED_TINT = [1.4, 1.4, 1.4, 1]


def button(name, label, placement, colour=BUTTON, size=30, extra=None):
    components = [placement, image(colour, raycast=True), {"type": "Button", "fields": {"selectedColor": SELECTED_TINT}}]
    if extra:
        components.extend(extra)
    return obj(name, components, [text("Label", label, size, stretch(), bold=True)])


def nav_button(name, label, placement, operation, colour=BUTTON, size=30):
    return button(name, label, placement, colour, size,
                  [{"type": "NavigatorButton", "fields": {"operation": operation}}])


def picture(name, sprite, placement, colour=WHITE):
    return obj(name, [placement, {"type": "Image", "fields": {"color": colour, "raycastTarget": False,
                                                               "sprite": MENU_PICTURES + sprite.removesuffix(".png"),
                                                               "preserveAspect": True}}])


def window_root(name, children, extra=None, active=False):
    components = [stretch()]
    if extra:
        components.extend(extra)
    return obj(name, components, children, active=active)


def popup(name, components, window_children, size=(900, 560)):
    return obj(name, [stretch(), {"type": "CanvasGroup"}] + components,
               [ui.backdrop(), ui.window(window_children, size)], active=False)


def animated(kind="fadeIn", seconds=0.25):
    # Fades only: a window that moved or grew while it came in would move its buttons away from a
    # finger already on its way to them.
    return {"type": "UIAnimatorMaster", "fields": {"myTransitionType": kind, "timeDuration": seconds}}


def step(name, message, mask, text_rect, show="AlreadyShowing"):
    """A menu-tutorial step: what it highlights and where its text goes."""
    return obj(name, [rect(size=(10, 10)), {"type": "TutorialAsset", "fields": {
        "tutorialMessage": message, "rectToMask": mask, "textRect": text_rect, "stepType": "EventBased",
        "showType": show}}])


# ---- the 3D backdrop and the showcase -----------------------------------------------------------------

def box(name, position, scale, colour, rotation=None):
    transform = {"position": position, "scale": scale}
    if rotation is not None:
        transform["rotation"] = rotation
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer", "fields": {"shape": "Box", "color": colour}}]}


def rooftop():
    """A dusk rooftop over the city, seen by the menu camera looking along +x."""
    buildings = []
    shades = ["#3B4250", "#465063", "#2F3541", "#52596A", "#3A4456"]
    for i in range(14):
        z = -70 + i * 11
        height = 18 + (i * 37) % 40
        x = 70 + (i * 23) % 45
        buildings.append(box(f"Tower {i}", [x, height / 2, z], [12, height, 9], shades[i % len(shades)]))
        # Lit windows: a few narrow columns on each tower's face towards the camera.
        for j, dz in enumerate((-2.6, 0.0, 2.6)):
            lit = "#E9C46A" if (i + j) % 3 else "#8C7A52"
            buildings.append(box(f"Windows {i}-{j}", [x - 6.05, height * 0.55, z + dz], [0.1, height * 0.6, 0.9],
                                 lit))
    return {"name": "Rooftop", "children": [
        box("Roof", [10, -0.5, 0], [40, 1, 30], "#5A5650"),
        box("Ledge", [29, 0.2, 0], [1, 0.4, 30], "#6E6860"),
        # Clear of the garage's carousel, which turns on the roof in front of the camera.
        box("Water Tank", [24, 3, 13], [4, 6, 4], "#7A5A3C"),
        box("Vent", [2, 0.8, -10], [2, 1.6, 2], "#8A8A88"),
        box("Street", [60, -20, 0], [200, 0.2, 200], "#2E2E33"),
        # The upgrade screen hides the skyline ("city") while its camera flies around the rifle.
        {"name": "city", "children": buildings},
    ]}


def meshes_only(node):
    """A copy of a template's tree that keeps only what is drawn: transforms and mesh renderers."""
    out = {"name": node["name"]}
    if "transform" in node:
        out["transform"] = copy.deepcopy(node["transform"])
    renderers = [copy.deepcopy(c) for c in node.get("components", []) if c["type"] == "MeshRenderer"]
    if renderers:
        out["components"] = renderers
    children = [meshes_only(c) for c in node.get("children", []) if not c.get("components") or
                any(x["type"] == "MeshRenderer" for x in c.get("components", [])) or c.get("children")]
    children = [c for c in children if c.get("components") or c.get("children")]
    if children:
        out["children"] = children
    return out


def find_node(node, name):
    if node["name"] == name:
        return node
    for child in node.get("children", []):
        found = find_node(child, name)
        if found is not None:
            return found
    return None


def showcase():
    """The equipped car behind the vehicle windows, drawn from its own template, with the light and the
    backdrop the status windows share; the equipped rifle is the camera's StatusWeapons (shop_stage)."""
    cars = []
    for key in CARS:
        path = os.path.join(ASSETS, "Resources", key + ".json")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            car = json.load(f)
        shown = meshes_only(car)
        shown["name"] = key
        shown["active"] = False
        shown["transform"] = {"position": [0, 0, 0], "rotation": [0, 40, 0], "scale": [0.42, 0.42, 0.42]}
        cars.append(shown)
    # In front of the camera (which looks along +x from its rig), a little below the eye; the backdrop
    # stands beyond the rifle, which floats 28 m out.
    return {"name": "Status Showcase", "transform": {"position": [5.5, 1.1, -0.6]}, "children": [
        {"name": "Status Light", "active": False, "transform": {"position": [-2, 3, 2], "rotation": [30, 70, 0]},
         "components": [{"type": "Light", "fields": {"type": "Directional", "color": "#FFF1DC", "intensity": 1.2}}]},
        dict(box("Status Background", [55, 0, 0], [0.2, 60, 130], "#1D232C"), active=False),
        # Right of the screen's middle, clear of the vehicle windows' panels on the left even at 4:3.
        {"name": "Status Vehicles", "active": False, "transform": {"position": [1.2, -0.35, -0.6]}, "children": cars},
    ]}


# The shop's showcases: the camera's StatusWeapons (the equipped rifle, ten times life size, which the
# upgrade screen flies around) and the two carousels, each turned to face the camera along +x.
STATUS_WEAPONS = "/Camera Rig/Main Camera/StatusWeapons"
ARSENAL_CAROUSEL = "/ArsenalShowcase/WP_HOLDER"
GARAGE_CAROUSEL = "/GarageShowcase/VH_HOLDER"


def status_weapons():
    return {"name": "StatusWeapons", "template": "StatusWeapons", "active": False,
            "transform": {"position": [2.1, 0, 28]}}


def shop_stage():
    if not template_exists("ArsenalShowcase"):
        return []
    return [
        # The front rifle stands right of the arsenal's figures, at the eye's height.
        {"name": "ArsenalShowcase", "template": "ArsenalShowcase", "active": False,
         "transform": {"position": [7.6, 1.6, -0.85], "rotation": [0, 90, 0]}},
        # The cars turn on the roof; the front one stands above the garage's list.
        {"name": "GarageShowcase", "template": "GarageShowcase", "active": False,
         "transform": {"position": [16.5, 0.05, -1.5], "rotation": [0, 90, 0], "scale": [0.7, 0.7, 0.7]}},
        {"name": "UpgradeShowcase", "components": [{"type": "UpgradeShowcase", "fields": {
            "statusWeapons": STATUS_WEAPONS}}]},
    ]


# ---- the top bar ------------------------------------------------------------------------------------------

def top_bar():
    segments = []
    for i in range(10):
        segments.append(obj(f"Energy {i + 1}", [rect((0, 0.5), pos=(14 + i * 26, 0), size=(20, 34)),
                                                image([0.35, 0.75, 1.0, 1])]))
    bar = "/Menu Canvas/Top Bar"
    return obj("Top Bar", [rect((0, 1), (1, 1), (0, -55), (0, 110)), image([0, 0, 0, 0.6], raycast=True),
                           {"type": "TopBarUiManager", "fields": {
                               "energyBars": [f"{bar}/Energy/Segments/Energy {i + 1}" for i in range(10)],
                               "levelProgressBar": f"{bar}/Level/Progress/Fill:Image",
                               "levelNumber": f"{bar}/Level/Number:Text",
                               "goldLabel": f"{bar}/Gold/Amount:Text",
                               "moneyLabel": f"{bar}/Money/Amount:Text",
                               "energyCount": f"{bar}/Energy/Count:Text",
                               "energyTimer": f"{bar}/Energy/Timer:Text",
                           }}], [
        nav_button("BackButton", "<", rect((0, 0.5), pos=(70, 0), size=(90, 80)), "topBarBackButtonPressed",
                   [0.15, 0.17, 0.2, 1], 44),
        obj("Divider 1", [rect((0, 0.5), pos=(135, 0), size=(4, 70)), image(GREY)]),
        obj("Level", [rect((0, 0.5), pos=(300, 0), size=(280, 90))], [
            text("Number", "LV.1", 34, rect((0, 1), (1, 1), (0, -25), (0, 44)), GOLD, "MiddleLeft", bold=True),
            obj("Progress", [rect((0, 0), (1, 0), (0, 22), (0, 18)), image([0.2, 0.22, 0.25, 1])], [
                obj("Fill", [stretch(), {"type": "Image", "fields": {
                    "color": GOLD, "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
                    "raycastTarget": False}}]),
            ]),
        ]),
        obj("Divider 2", [rect((0, 0.5), pos=(465, 0), size=(4, 70)), image(GREY)]),
        obj("Energy", [rect((0.5, 0.5), pos=(-40, 0), size=(560, 90))], [
            picture("Icon", "reward_energy.png", rect((0, 0.5), pos=(30, 0), size=(64, 64))),
            obj("Segments", [rect((0, 0.5), pos=(210, 0), size=(270, 40)), image([0.1, 0.12, 0.15, 1])],
                segments),
            text("Count", "10/10", 30, rect((1, 0.5), pos=(-110, 14), size=(120, 40)), WHITE, "MiddleLeft",
                 bold=True),
            text("Timer", "FULL", 24, rect((1, 0.5), pos=(-110, -20), size=(120, 34)), SOFT, "MiddleLeft"),
        ]),
        obj("Money", [rect((1, 0.5), pos=(-520, 0), size=(260, 80))], [
            picture("Icon", "reward_cash.png", rect((0, 0.5), pos=(36, 0), size=(70, 70))),
            text("Amount", "0", 34, rect((0, 0.5), pos=(170, 0), size=(180, 60)), WHITE, "MiddleLeft",
                 bold=True),
        ]),
        obj("Gold", [rect((1, 0.5), pos=(-200, 0), size=(240, 80))], [
            picture("Icon", "reward_gold.png", rect((0, 0.5), pos=(36, 0), size=(70, 70))),
            text("Amount", "0", 34, rect((0, 0.5), pos=(160, 0), size=(160, 60)), GOLD, "MiddleLeft",
                 bold=True),
        ]),
    ])


# ---- windows --------------------------------------------------------------------------------------------------

def title_menu():
    return window_root("Main Menu", [
        text("Title", "STILLSHOT", 120, rect((0.5, 1), pos=(0, -260), size=(1400, 160)), WHITE, bold=True),
        text("Tagline", "ONE CITY. ONE RIFLE. NO SECOND SHOT.", 32, rect((0.5, 1), pos=(0, -360),
                                                                        size=(1400, 60)), GOLD),
        obj("Buttons", [rect((0.5, 0), pos=(0, 330), size=(520, 420))], [
            nav_button("Play", "PLAY", rect((0.5, 1), pos=(0, -70), size=(460, 130)), "playButtonPressed",
                       GREEN, 52),
            nav_button("Options", "OPTIONS", rect((0.5, 1), pos=(0, -215), size=(460, 100)),
                       "optionsButtonPressed", BUTTON, 36),
            nav_button("Quit", "QUIT", rect((0.5, 1), pos=(0, -335), size=(460, 100)), "quitButtonPressed",
                       RED, 36),
        ]),
        obj("Lets Play", [rect((0.5, 0), pos=(390, 400), size=(300, 90)), image([0, 0, 0, 0.6])], [
            text("Text", "START HERE", 34, stretch(), GOLD, bold=True),
        ], active=False),
    ], active=True)


def status_window():
    buttons = [nav_button("Missions", "MISSIONS", rect((1, 0), pos=(-230, 90), size=(380, 110)),
                          "missionsButtonPressed", GREEN, 40),
               nav_button("Vehicles", "VEHICLES", rect((0, 0), pos=(230, 90), size=(380, 110)),
                          "vehiclesButtonPressed", BUTTON, 36)]
    if template_exists("Status Menu - Arsenal"):
        buttons.append(nav_button("Arsenal", "ARSENAL", rect((0, 0), pos=(230, 230), size=(380, 100)),
                                  "arsenalButtonPressed"))
    if template_exists("Status Menu - Upgrades"):
        buttons.append(nav_button("Upgrades", "UPGRADES", rect((0, 0), pos=(230, 360), size=(380, 100)),
                                  "weaponUpgradesButtonPressed"))
    return window_root("Status Menu", [
        obj("Panel", [rect((0, 1), pos=(330, -430), size=(560, 560)), image(PANEL)], [
            text("Heading", "YOUR RIFLE", 34, rect((0.5, 1), pos=(0, -45), size=(520, 50)), SOFT, bold=True),
            text("Name", "", 52, rect((0.5, 1), pos=(0, -110), size=(520, 70)), GOLD, bold=True),
            text("Labels", "DAMAGE\nZOOM\nCLIP\nRANGE\nSTABILITY\nRELOAD", 30,
                 rect((0.5, 1), pos=(0, -330), size=(460, 340)), SOFT, "UpperLeft"),
            text("Stats", "", 30, rect((0.5, 1), pos=(0, -330), size=(460, 340)), WHITE, "UpperRight", bold=True),
        ]),
    ] + buttons, [{"type": "EquipmentStatusUI", "fields": {
        "rifleName": "/Menu Canvas/Status Menu/Panel/Name:Text",
        "rifleStats": "/Menu Canvas/Status Menu/Panel/Stats:Text"}}, {"type": "CanvasGroup"}, animated()])


def vehicles_window():
    buttons = []
    if template_exists("Vehicles Menu - Garage"):
        buttons.append(nav_button("Garage", "GARAGE", rect((0, 0), pos=(230, 90), size=(380, 110)),
                                  "garageButtonPressed", GREEN, 36))
    if template_exists("Vehicles Menu - Repair"):
        buttons.append(nav_button("Repair", "REPAIR", rect((0, 0), pos=(230, 230), size=(380, 100)),
                                  "repairButtonPressed"))
    return window_root("Vehicles Menu", [
        obj("Panel", [rect((0, 1), pos=(330, -300), size=(560, 300)), image(PANEL)], [
            text("Heading", "YOUR CAR", 34, rect((0.5, 1), pos=(0, -45), size=(520, 50)), SOFT, bold=True),
            text("Name", "", 52, rect((0.5, 1), pos=(0, -120), size=(520, 70)), GOLD, bold=True),
            text("Note", "Driving missions take this car.", 28, rect((0.5, 1), pos=(0, -210), size=(520, 80))),
        ]),
    ] + buttons, [{"type": "EquipmentStatusUI", "fields": {
        "carName": "/Menu Canvas/Vehicles Menu/Panel/Name:Text"}}, {"type": "CanvasGroup"}, animated()])


def mission_button(name, colour, state):
    """A template of one chain button; the region's chain copies it for each mission."""
    return obj(name, [rect(size=(170, 170)), image(colour, raycast=True), {"type": "Button"},
                      {"type": "MissionButtons", "fields": {
                          "bottomCircle": "Bottom Circle",
                          "levelNum": "Number:Text", "bottomTextLine": "State:Text",
                          "sideMainTextLine": "Money:Text", "sideLowerTextLine": "Xp:Text",
                          "arrowSign": "Arrow", "tutorialTarget": "Tutorial:TutorialAsset",
                          "lockState": state}}], [
        text("Number", "01", 64, rect((0.5, 1), pos=(0, -62), size=(160, 80)), WHITE, bold=True),
        text("State", "", 22, rect((0.5, 0), pos=(0, 58), size=(160, 30)), WHITE, bold=True),
        text("Money", "", 22, rect((0.5, 0), pos=(0, 30), size=(160, 28)), GOLD),
        text("Xp", "", 20, rect((0.5, 0), pos=(0, 8), size=(160, 24)), SOFT),
        obj("Bottom Circle", [rect((0.5, 0.5), size=(10, 10))]),
        obj("Arrow", [rect((0.5, 1), pos=(0, 40), size=(80, 60)), text_fields("\u25bc", 56, GOLD, bold=True)],
            active=False),
        obj("Tutorial", [rect(size=(10, 10)), {"type": "TutorialAsset", "fields": {
            "tutorialMessage": "This is your next contract, with its pay and the experience it gives. Tap it.",
            "rectToMask": "", "stepType": "EventBased", "showType": "AlreadyShowing"}}]),
    ], active=False)


def fix_template_refs(template, path):
    """Points a button template's references at its own children (the scene's paths are absolute)."""
    fields = template["components"][3]["fields"]
    for key, value in list(fields.items()):
        if isinstance(value, str) and key != "lockState":
            fields[key] = f"{path}/{value}"
    tutorial = template["children"][-1]["components"][1]["fields"]
    tutorial["rectToMask"] = f"{path}:RectTransform"
    return template


def region_view(number, name, custom=False):
    root = f"/Menu Canvas/Missions Menu/Chains/{name}"
    templates = []
    for template_name, colour, state in (("Cleared Template", BLUE, "Cleared"),
                                         ("Current Template", GREEN, "Unlocked"),
                                         ("Locked Template", GREY, "Locked")):
        templates.append(fix_template_refs(mission_button(template_name, colour, state),
                                           f"{root}/{template_name}"))
    view = f"{root}/View"
    return obj(name, [stretch(), {"type": "MissionMenuRegionUi", "fields": {
        "regionNumber": number,
        "customMissions": custom,
        "clearedButtonTemplate": f"{root}/Cleared Template:MissionButtons",
        "currentButtonTemplate": f"{root}/Current Template:MissionButtons",
        "lockedButtonTemplate": f"{root}/Locked Template:MissionButtons",
        "missionsButtonScrollView": f"{view}:ScrollRect",
        "uiLineRenderer": f"{view}/Viewport/Content/Line:UiLine",
    }}], [
        obj("View", [stretch(), image([0, 0, 0, 0.35], raycast=True), {"type": "ScrollRect", "fields": {
            "content": f"{view}/Viewport/Content", "viewport": f"{view}/Viewport",
            "horizontal": True, "vertical": False}}], [
            obj("Viewport", [stretch(), image([1, 1, 1, 0], raycast=True), {"type": "RectMask2D"}], [
                obj("Content", [rect((0, 0), (0, 1), (0, 0), (1200, 0), pivot=(0, 0.5))], [
                    obj("Line", [rect(size=(10, 10)), {"type": "UiLine", "fields": {
                        "width": 8, "color": [0.9, 0.85, 0.6, 0.8]}}]),
                ]),
            ]),
        ]),
    ] + templates, active=number == 0)


def requirement_rows(root, prefix, width):
    names = ["DAMAGE", "RANGE", "STABILITY", "RELOAD", "ZOOM", "CLIP"]
    rows = []
    for i, label in enumerate(names):
        x = -width / 4 if i < 3 else width / 4
        y = 45 - (i % 3) * 45
        rows.append(obj(f"{prefix} {i + 1}", [rect(pos=(x, y), size=(width / 2 - 10, 40)), {
            "type": "RequirementsCell", "fields": {
                "reqValue": f"{root}/{prefix} {i + 1}/Value:Text",
                "tick": f"{root}/{prefix} {i + 1}/Tick",
                "warningSign": f"{root}/{prefix} {i + 1}/Warning:Image"}}], [
            text("Label", label, 24, rect((0, 0.5), pos=(90, 0), size=(170, 40)), SOFT, "MiddleLeft"),
            text("Value", "", 26, rect((1, 0.5), pos=(-110, 0), size=(130, 40)), WHITE, "MiddleRight", bold=True),
            obj("Tick", [rect((1, 0.5), pos=(-20, 0), size=(34, 34)), text_fields("\u2713", 30, [0.4, 0.9, 0.4, 1],
                                                                                   bold=True)]),
            obj("Warning", [rect((1, 0.5), pos=(-20, 0), size=(30, 30)), image(RED)], [
                text("Mark", "!", 26, stretch(), WHITE, bold=True)]),
        ]))
    return rows


def info_panel():
    root = "/Menu Canvas/Missions Menu/Info Panel"
    rec = f"{root}/Recommended"
    return obj("Info Panel", [rect((1, 0), (1, 1), (-330, 70), (640, -350)), image(PANEL, raycast=True),
                              {"type": "MissionInfoPanel", "fields": {
                                  "missionText": f"{root}/Description:Text",
                                  "xpRewardText": f"{root}/Rewards/Xp/Amount:Text",
                                  "moneyRewardText": f"{root}/Rewards/Money/Amount:Text",
                                  "goldRewardText": f"{root}/Rewards/Gold/Amount:Text",
                                  "energyRequirement": f"{root}/Energy/Amount:Text",
                                  "levelName": f"{root}/Name:Text",
                                  "startButton": f"{root}/Start Button:Button",
                                  "specialTutorialMenu": f"{root}/Pick",
                                  "rewardsPanel": f"{root}/Rewards",
                                  "recommenationsPanel": f"{root}/Recommended",
                                  "missionRecommendationsUi": f"{rec}:MissionRecommendationsUI",
                                  "moneyRewardGroup": f"{root}/Rewards/Money",
                                  "xpRewardGroup": f"{root}/Rewards/Xp",
                                  "goldRewardGroup": f"{root}/Rewards/Gold",
                              }}], [
        text("Name", "", 44, rect((0.5, 1), (0.5, 1), (0, -45), (600, 60)), GOLD, bold=True),
        text("Description", "", 24, rect((0.5, 1), pos=(0, -150), size=(590, 140)), WHITE, "UpperLeft"),
        # Until a mission is shown, the panel asks for one; the briefing's parts come with the mission.
        text("Pick", "Pick a contract from the chain to read its briefing.", 30, rect(size=(560, 200)), SOFT),
        obj("Rewards", [rect((0.5, 1), pos=(0, -240), size=(600, 60))], [
            obj("Money", [rect((0, 0.5), pos=(100, 0), size=(190, 60))], [
                picture("Icon", "reward_cash.png", rect((0, 0.5), pos=(25, 0), size=(50, 50))),
                text("Amount", "", 28, rect((0, 0.5), pos=(115, 0), size=(120, 50)), WHITE, "MiddleLeft",
                     bold=True)]),
            obj("Gold", [rect((0, 0.5), pos=(290, 0), size=(150, 60))], [
                picture("Icon", "reward_gold.png", rect((0, 0.5), pos=(25, 0), size=(50, 50))),
                text("Amount", "", 28, rect((0, 0.5), pos=(95, 0), size=(80, 50)), GOLD, "MiddleLeft", bold=True)]),
            obj("Xp", [rect((0, 0.5), pos=(470, 0), size=(200, 60))], [
                text("Amount", "", 28, rect(size=(200, 50)), SOFT, bold=True)]),
        ], active=False),
        obj("Energy", [rect((0, 0), pos=(110, 60), size=(180, 60))], [
            picture("Icon", "reward_energy.png", rect((0, 0.5), pos=(25, 0), size=(50, 50))),
            text("Amount", "", 34, rect((0, 0.5), pos=(95, 0), size=(80, 50)), WHITE, "MiddleLeft", bold=True),
        ], active=False),
        obj("Recommended", [rect((0.5, 0), pos=(0, 240), size=(600, 190)), {"type": "MissionRecommendationsUI",
                                                                            "fields": {"requirementsCells": [
                                                                                f"{rec}/Row {i + 1}:RequirementsCell"
                                                                                for i in range(6)]}}], [
            text("Heading", "RECOMMENDED", 24, rect((0.5, 1), pos=(0, -10), size=(600, 30)), SOFT, bold=True),
        ] + requirement_rows(rec, "Row", 600), active=False),
        # The sound manager plays the start sound for a button of this name.
        dict(button("Start Button", "START", rect((1, 0), pos=(-165, 60), size=(280, 90)), GREEN, 40), active=False),
    ])


def missions_window():
    root = "/Menu Canvas/Missions Menu"
    return window_root("Missions Menu", [
        obj("Region", [rect((0, 1), pos=(420, -165), size=(720, 80))], [
            button("Previous Region", "<", rect((0, 0.5), pos=(45, 0), size=(80, 70)), GREY, 40),
            text("Name", "OLD TOWN", 44, rect(size=(520, 70)), GOLD, bold=True),
            button("Next Region", ">", rect((1, 0.5), pos=(-45, 0), size=(80, 70)), GREY, 40),
        ]),
        obj("Chains", [rect((0, 0), (1, 1), (-335, -50), (-710, -400))],
            [region_view(i, f"Region {i + 1}") for i in range(len(REGIONS))]
            # Missions made by players: shown after the regions when any are installed.
            + [region_view(len(REGIONS), "Custom", custom=True)]),
        button("Side Missions", "SIDE MISSIONS", rect((0, 0), pos=(210, 70), size=(340, 90)), BUTTON, 32),
        info_panel(),
    ], [{"type": "MissionsMenuUI", "fields": {
        "regionsUi": [f"{root}/Chains/Region {i + 1}:MissionMenuRegionUi" for i in range(len(REGIONS))],
        "customRegionUi": f"{root}/Chains/Custom:MissionMenuRegionUi",
        "missionInfoPanel": f"{root}/Info Panel:MissionInfoPanel",
        "sideMissionUi": "/Menu Canvas/SideMissionsMenu:SideMissionUI",
        "sideMissionsButton": f"{root}/Side Missions:Button",
        "previousRegionButton": f"{root}/Region/Previous Region:Button",
        "nextRegionButton": f"{root}/Region/Next Region:Button",
        "regionTitle": f"{root}/Region/Name:Text",
        "regionNames": REGIONS,
    }}])


def side_missions_window():
    root = "/Menu Canvas/SideMissionsMenu"
    info = f"{root}/Info Panel"
    rec = f"{info}/Recommended"
    cell = f"{root}/List/Cell Template"
    return window_root("SideMissionsMenu", [
        text("Heading", "SIDE MISSIONS", 44, rect((0, 1), pos=(330, -165), size=(600, 70)), GOLD, bold=True),
        obj("List", [rect((0, 0), (0, 1), (330, 10), (600, -400)), image(PANEL, raycast=True),
                     {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}},
                     {"type": "SideMissionsListUi", "fields": {
                         "cellTemplate": f"{cell}:SideMissionCellUi",
                         "scrollRect": f"{root}/List/View:ScrollRect",
                         "toggleGroup": f"{root}/List:ToggleGroup",
                         "sideMissionInfoPanel": f"{info}:SideMissionInfoPanel"}}], [
            obj("View", [stretch(), {"type": "ScrollRect", "fields": {
                "content": f"{root}/List/View/Viewport/Content", "viewport": f"{root}/List/View/Viewport",
                "horizontal": False, "vertical": True}}], [
                obj("Viewport", [stretch(), image(CLEAR, raycast=True), {"type": "RectMask2D"}], [
                    obj("Content", [rect((0, 1), (1, 1), (0, 0), (0, 600), pivot=(0.5, 1)),
                                    {"type": "GridLayoutGroup", "fields": {
                                        "cellSize": [560, 90], "spacing": [0, 10], "constraint": "FixedColumnCount",
                                        "constraintCount": 1, "paddingLeft": 20, "paddingTop": 10}}]),
                ]),
            ]),
            obj("Cell Template", [rect(size=(560, 90)), image(WHITE, raycast=True),
                                  {"type": "Toggle", "fields": {"graphic": f"{cell}/Chosen:Image"}},
                                  {"type": "SideMissionCellUi", "fields": {
                                      "toggleButton": f"{cell}:Toggle", "titleText": f"{cell}/Title:Text",
                                      "stateImage": f"{cell}/Chosen:Image", "bgImage": f"{cell}:Image"}}], [
                obj("Chosen", [rect((0, 0.5), pos=(12, 0), size=(10, 70)), image(GOLD)]),
                text("Title", "", 32, rect((0, 0), (1, 1), (20, 0), (-60, 0)), [0.1, 0.1, 0.12, 1], "MiddleLeft",
                     bold=True),
                obj("Tutorial", [rect(size=(10, 10)), {"type": "TutorialAsset", "fields": {
                    "tutorialMessage": "Each side mission pays in its own right. Pick one to see its briefing.",
                    "rectToMask": f"{cell}:RectTransform", "stepType": "EventBased",
                    "showType": "AlreadyShowing"}}]),
            ], active=False),
        ]),
        obj("Info Panel", [rect((1, 0), (1, 1), (-330, 70), (640, -350)), image(PANEL, raycast=True),
                           {"type": "CanvasGroup"},
                           {"type": "SideMissionInfoPanel", "fields": {
                               "titleText": f"{info}/Name:Text",
                               "descriptionText": f"{info}/Description:Text",
                               "energyRequirement": f"{info}/Energy/Amount:Text",
                               "recommendationsUi": f"{rec}:MissionRecommendationsUI",
                               "moneyCell": f"{info}/Rewards/Money", "goldCell": f"{info}/Rewards/Gold",
                               "xpCell": f"{info}/Rewards/Xp",
                               "moneyReward": f"{info}/Rewards/Money/Amount:Text",
                               "goldReward": f"{info}/Rewards/Gold/Amount:Text",
                               "xpReward": f"{info}/Rewards/Xp/Amount:Text",
                               "canvasGroup": f"{info}:CanvasGroup"}}], [
            text("Name", "", 44, rect((0.5, 1), pos=(0, -45), size=(600, 60)), GOLD, bold=True),
            text("Description", "", 24, rect((0.5, 1), pos=(0, -150), size=(590, 140)), WHITE, "UpperLeft"),
            obj("Rewards", [rect((0.5, 1), pos=(0, -240), size=(600, 60))], [
                obj("Money", [rect((0, 0.5), pos=(100, 0), size=(190, 60))], [
                    picture("Icon", "reward_cash.png", rect((0, 0.5), pos=(25, 0), size=(50, 50))),
                    text("Amount", "", 28, rect((0, 0.5), pos=(115, 0), size=(120, 50)), WHITE, "MiddleLeft",
                         bold=True)]),
                obj("Gold", [rect((0, 0.5), pos=(290, 0), size=(150, 60))], [
                    picture("Icon", "reward_gold.png", rect((0, 0.5), pos=(25, 0), size=(50, 50))),
                    text("Amount", "", 28, rect((0, 0.5), pos=(95, 0), size=(80, 50)), GOLD, "MiddleLeft",
                         bold=True)]),
                obj("Xp", [rect((0, 0.5), pos=(470, 0), size=(200, 60))], [
                    text("Amount", "", 28, rect((0, 0.5), pos=(60, 0), size=(110, 50)), SOFT, "MiddleRight",
                         bold=True),
                    text("Label", "XP", 28, rect((0, 0.5), pos=(150, 0), size=(50, 50)), SOFT, "MiddleLeft",
                         bold=True)]),
            ]),
            obj("Energy", [rect((0, 0), pos=(110, 60), size=(180, 60))], [
                picture("Icon", "reward_energy.png", rect((0, 0.5), pos=(25, 0), size=(50, 50))),
                text("Amount", "", 34, rect((0, 0.5), pos=(95, 0), size=(80, 50)), WHITE, "MiddleLeft",
                     bold=True),
            ]),
            obj("Recommended", [rect((0.5, 0), pos=(0, 240), size=(600, 190)),
                                {"type": "MissionRecommendationsUI", "fields": {"requirementsCells": [
                                    f"{rec}/Row {i + 1}:RequirementsCell" for i in range(6)]}}], [
                text("Heading", "RECOMMENDED", 24, rect((0.5, 1), pos=(0, -10), size=(600, 30)), SOFT, bold=True),
            ] + requirement_rows(rec, "Row", 600)),
            button("Start Button", "START", rect((1, 0), pos=(-165, 60), size=(280, 90)), GREEN, 40),
        ]),
        # Not "Close": the desktop's back key presses a widget of that name, and Esc is the navigator's.
        button("To Missions", "MISSIONS", rect((0, 0), pos=(210, 70), size=(340, 90)), BUTTON, 32),
    ], [{"type": "SideMissionUI", "fields": {
        "sideMissionInfoPanel": f"{info}:SideMissionInfoPanel",
        "sideMissionsListUi": f"{root}/List:SideMissionsListUi",
        "startButton": f"{info}/Start Button:Button",
        "closeButton": f"{root}/To Missions:Button"}}, {"type": "CanvasGroup"}, animated()])


def template_window(name):
    window = {"name": name, "template": name, "active": False}
    edits = shop.window_edits(ARSENAL_CAROUSEL, GARAGE_CAROUSEL).get(name)
    if edits:
        window["edits"] = edits
    return window


def menu_canvas():
    windows = [title_menu(), status_window(), vehicles_window(), missions_window(), side_missions_window()]
    windows += [template_window(name) for name in TEMPLATE_WINDOWS if template_exists(name)]
    return obj("Menu Canvas", [{"type": "RectTransform"}, canvas(0)], [
        obj("Shade", [stretch(), image([0.02, 0.03, 0.05, 0.25])]),
    ] + windows + [top_bar()])


# ---- popups ------------------------------------------------------------------------------------------------

def options_popup():
    root = "/Popup Canvas/Options"
    labels = ["MUSIC", "SOUND", "NOTIFICATIONS", "BLOOD", "GRAPHICS"]
    rows = []
    for i, label in enumerate(labels):
        rows.append(obj(f"Row {i + 1}", [rect((0.5, 1), pos=(0, -170 - i * 95), size=(780, 80)),
                                        {"type": "OptionsMenuCell", "fields": {
                                            "yesButton": f"{root}/Window/Row {i + 1}/Yes:Button",
                                            "noButton": f"{root}/Window/Row {i + 1}/No:Button"}}], [
            text("Label", label, 34, rect((0, 0.5), pos=(170, 0), size=(340, 70)), WHITE, "MiddleLeft", bold=True),
            button("Yes", "ON", rect((1, 0.5), pos=(-260, 0), size=(160, 70)), WHITE, 30),
            button("No", "OFF", rect((1, 0.5), pos=(-85, 0), size=(160, 70)), WHITE, 30),
        ]))
    return popup("Options", [{"type": "OptionsMenuUI", "fields": {
        "selectedColor": GREEN, "deselctedColor": [0.25, 0.27, 0.3, 1],
        "allCells": [f"{root}/Window/Row {i + 1}:OptionsMenuCell" for i in range(5)],
        "closeButton": f"{root}/Window/Done:Button"}}, animated("fadeIn", 0.2)], [
        text("Heading", "OPTIONS", 52, rect((0.5, 1), pos=(0, -70), size=(820, 80)), GOLD, bold=True),
    ] + rows + [button("Done", "DONE", rect((0.5, 0), pos=(0, 70), size=(300, 90)), GREEN, 34)], size=(900, 760))


def requirements_popup():
    root = "/Popup Canvas/Requirements"
    children = [
        text("Heading", "YOUR RIFLE FALLS SHORT", 46, rect((0.5, 1), pos=(0, -70), size=(1000, 80)), GOLD, bold=True),
        text("Message", "This contract recommends more than your rifle has.", 30,
             rect((0.5, 1), pos=(0, -140), size=(1000, 50))),
        obj("Rows", [rect(pos=(0, 20), size=(900, 190))], requirement_rows(f"{root}/Window/Rows", "Row", 900)),
        button("Start", "START ANYWAY", rect((0.5, 0), pos=(-250, 80), size=(360, 100)), GREEN, 32),
        button("Cancel", "CANCEL", rect((0.5, 0), pos=(250, 80), size=(360, 100)), RED, 32),
    ]
    fields = {"requirementsCells": [f"{root}/Window/Rows/Row {i + 1}:RequirementsCell" for i in range(6)],
              "startButton": f"{root}/Window/Start:Button", "cancelButton": f"{root}/Window/Cancel:Button"}
    if template_exists("Status Menu - Arsenal"):
        children.append(button("Arsenal", "ARSENAL", rect((0.5, 0), pos=(0, 200), size=(360, 90)), BUTTON, 32))
        fields["arsenalButton"] = f"{root}/Window/Arsenal:Button"
    return popup("Requirements", [{"type": "MissionRequirementsPop", "fields": fields}, animated("fadeIn", 0.2)],
                 children, size=(1100, 640))


def energy_popup():
    root = "/Popup Canvas/Energy"
    return popup("Energy", [{"type": "EnergyConsumedUI", "fields": {
        "timer": f"{root}/Window/Timer:Text", "energyRequired": f"{root}/Window/Required:Text",
        "backButton": f"{root}/Window/Later:Button", "watchVideoButton": f"{root}/Window/WatchVideo:Button",
        "buyEnergyButton": f"{root}/Window/BuyEnergy:Button", "infoPop": "/Popup Canvas/InfoPopUp:InfoPopUp"}},
        animated("fadeIn", 0.2)], [
        picture("Icon", "reward_energy.png", rect((0.5, 1), pos=(-330, -75), size=(90, 90))),
        text("Title", "NOT ENOUGH ENERGY", 48, rect((0.5, 1), pos=(40, -75), size=(700, 80)), GOLD, bold=True),
        text("Required", "", 36, rect(pos=(0, 110), size=(820, 60))),
        text("NextLabel", "NEXT ENERGY IN", 28, rect(pos=(-120, 30), size=(400, 50))),
        text("Timer", "00:00", 36, rect(pos=(170, 30), size=(200, 50)), bold=True),
        button("WatchVideo", "WATCH VIDEO: +1", rect((0.5, 0), pos=(-210, 170), size=(380, 100)), GREEN),
        button("BuyEnergy", "REFILL: 5 GOLD", rect((0.5, 0), pos=(210, 170), size=(380, 100)), BUTTON),
        button("Later", "LATER", rect((0.5, 0), pos=(0, 55), size=(260, 80)), RED),
    ])


def level_up_popup():
    root = "/Popup Canvas/Level Up"
    return popup("Level Up", [{"type": "NewLevelWindow", "fields": {
        "okButton": f"{root}/Window/OK:Button", "levelText": f"{root}/Window/Level:Text"}}, animated("fadeIn", 0.25)], [
        text("Heading", "LEVEL UP!", 64, rect((0.5, 1), pos=(0, -80), size=(820, 100)), GOLD, bold=True),
        text("Level", "LEVEL 2", 52, rect(pos=(0, 60), size=(820, 80)), WHITE, bold=True),
        picture("Gold", "reward_gold.png", rect(pos=(-150, -40), size=(90, 90))),
        picture("Energy", "reward_energy.png", rect(pos=(150, -40), size=(90, 90))),
        text("Gift", "+1 GOLD BAR          FULL ENERGY", 28, rect(pos=(0, -110), size=(820, 50)), SOFT),
        button("OK", "OK", rect((0.5, 0), pos=(0, 70), size=(300, 100)), GREEN, 40),
    ], size=(900, 600))


def confirm_popup():
    return popup("Confirm", [{"type": "ConfirmWindow"}], [
        text("Question", "ARE YOU SURE?", 44, rect(pos=(0, 80), size=(820, 120)), WHITE, bold=True),
        button("Yes", "YES", rect((0.5, 0), pos=(-170, 90), size=(280, 100)), GREEN),
        button("No", "NO", rect((0.5, 0), pos=(170, 90), size=(280, 100)), RED),
    ], size=(900, 420))


DAILY_REWARDS = [("Money", 250), ("Gold", 1), ("Money", 500), ("Gold", 2), ("Money", 1000), ("Gold", 3),
                 ("Money", 2500)]


def reward_name(kind, amount):
    if kind == "Money":
        return "Cash"
    return "Gold Bar" if amount == 1 else "Gold Bars"


def reward_sprite(kind):
    return MENU_PICTURES + ("reward_cash" if kind == "Money" else "reward_gold")


def daily_reward():
    root = "/Popup Canvas/Daily Reward"
    claim = f"{root}/Claim Panel"
    cell = f"{claim}/Window/Days/Viewport/Content/Day Cell"
    claimed = f"{root}/Reward Claimed"
    steps = [{"rewardName": reward_name(kind, amount), "rewardAmount": amount, "rewardSprite": reward_sprite(kind),
              "dailyRewardType": kind} for kind, amount in DAILY_REWARDS]
    day_cell = obj("Day Cell", [rect(size=(165, 230)), image([0.16, 0.19, 0.23, 1], raycast=True),
                                {"type": "Button"},
                                {"type": "DailyRewardUI", "fields": {
                                    "textDay": f"{cell}/Day:Text", "textReward": f"{cell}/Reward:Text",
                                    "imageRewardBackground": f"{cell}:Image", "imageReward": f"{cell}/Picture:Image",
                                    "imgCurrentDay": f"{cell}/Today", "glowObject": f"{cell}/Glow",
                                    "claimedMark": f"{cell}/Claimed",
                                    "colorClaim": [0.14, 0.35, 0.2, 1], "colorUnclaimed": [0.16, 0.19, 0.23, 1],
                                    "colorUnclaimedUnavailable": [0.1, 0.11, 0.13, 1]}}], [
        obj("Glow", [rect((0, 0), (1, 1), (0, 0), (12, 12)), image([0.95, 0.8, 0.3, 0.5])]),
        text("Day", "Day : 1", 28, rect((0.5, 1), pos=(0, -28), size=(160, 40)), SOFT, bold=True),
        obj("Picture", [rect(pos=(0, 10), size=(110, 110)), {"type": "Image", "fields": {
            "color": WHITE, "raycastTarget": False, "preserveAspect": True}}]),
        text("Reward", "", 26, rect((0.5, 0), pos=(0, 34), size=(166, 40)), WHITE, bold=True),
        obj("Today", [rect((0.5, 0), pos=(0, 4), size=(120, 8)), image(GOLD)]),
        obj("Claimed", [rect(pos=(0, 10), size=(150, 44)), image([0.14, 0.55, 0.25, 0.9])], [
            text("Label", "CLAIMED", 26, stretch(), WHITE, bold=True)], active=False),
    ], active=False)
    return obj("Daily Reward", [stretch(),
                                {"type": "RewardsMeta", "fields": {"rewardMetas": steps}},
                                {"type": "TimeChecker", "fields": {
                                    "rewardShowDayDuration": 79200,
                                    "dailyRewardUserInterface": f"{root}:DailyRewardUserInterface"}},
                                {"type": "DailyRewardUserInterface", "fields": {
                                    "dailyRewards": f"{root}:RewardsMeta",
                                    "dailyRewardPrefab": f"{cell}:DailyRewardUI",
                                    "panalClaimReward": claim,
                                    "mgClaimReward": f"{claim}/Window/Today/Picture:Image",
                                    "btnClaimReward": f"{claim}/Window/Claim:Button",
                                    "btnClaimRewardClose": f"{claim}/Window/Later:Button",
                                    "textClaimRewardTimeDue": f"{claim}/Window/Time Due:Text",
                                    "scrollRect": f"{claim}/Window/Days:ScrollRect",
                                    "panalRewaredClaimed": claimed,
                                    "textRewardClaimed": f"{claimed}/Window/Name:Text",
                                    "imgRewardClaimed": f"{claimed}/Window/Picture:Image",
                                    "btnRewardClaimed": f"{claimed}/Window/Collect:Button",
                                    "topBarGold": "/Menu Canvas/Top Bar/Gold/Amount:Text",
                                    "topBarMoney": "/Menu Canvas/Top Bar/Money/Amount:Text"}}], [
        obj("Claim Panel", [stretch()], [ui.backdrop(), ui.window([
            text("Heading", "DAILY REWARDS", 56, rect((0.5, 1), pos=(0, -65), size=(1000, 80)), GOLD, bold=True),
            text("Time Due", "Come back every day: each day pays more.", 28,
                 rect((0.5, 1), pos=(0, -125), size=(1000, 40)), SOFT),
            obj("Days", [rect((0.5, 1), pos=(0, -290), size=(1240, 250)), {"type": "ScrollRect", "fields": {
                "content": f"{claim}/Window/Days/Viewport/Content", "viewport": f"{claim}/Window/Days/Viewport",
                "horizontal": True, "vertical": False}}], [
                obj("Viewport", [stretch(), image(CLEAR, raycast=True), {"type": "RectMask2D"}], [
                    obj("Content", [rect((0, 0), (0, 1), (0, 0), (1240, 0), pivot=(0, 0.5)),
                                    {"type": "GridLayoutGroup", "fields": {
                                        "cellSize": [165, 230], "spacing": [8, 0], "constraint": "FixedRowCount",
                                        "constraintCount": 1, "paddingLeft": 6, "paddingTop": 10}}], [day_cell]),
                ]),
            ]),
            obj("Today", [rect((0.5, 0), pos=(-300, 110), size=(160, 160))], [
                obj("Picture", [stretch(), {"type": "Image", "fields": {
                    "color": WHITE, "raycastTarget": False, "preserveAspect": True,
                    "sprite": MENU_PICTURES + "reward_cash"}}]),
            ]),
            button("Claim", "CLAIM", rect((0.5, 0), pos=(50, 110), size=(340, 110)), GREEN, 44),
            button("Later", "LATER", rect((0.5, 0), pos=(370, 110), size=(240, 90)), GREY, 32),
        ], size=(1300, 720))], active=False),
        obj("Reward Claimed", [stretch()], [ui.backdrop(), ui.window([
            text("Heading", "REWARD CLAIMED!", 52, rect((0.5, 1), pos=(0, -70), size=(820, 80)), GOLD, bold=True),
            obj("Picture", [rect(pos=(0, 40), size=(180, 180)), {"type": "Image", "fields": {
                "color": WHITE, "raycastTarget": False, "preserveAspect": True}}]),
            text("Name", "", 48, rect((0.5, 0), pos=(0, 170), size=(820, 70)), WHITE, bold=True),
            button("Collect", "COLLECT", rect((0.5, 0), pos=(0, 70), size=(340, 100)), GREEN, 40),
        ], size=(900, 620))], active=False),
    ])


def popup_canvas():
    return obj("Popup Canvas", [{"type": "RectTransform"}, canvas(10)], [
        daily_reward(),
        options_popup(),
        requirements_popup(),
        energy_popup(),
        level_up_popup(),
        confirm_popup(),
        {"name": "InfoPopUp", "template": "InfoPopUp"},
    ])


# ---- the treasure chest ------------------------------------------------------------------------------------------

def treasure_chest():
    root = "/Treasure Chest"
    return obj("Treasure Chest", [{"type": "RectTransform"}, canvas(1),
                                  {"type": "TreasureChestController"},
                                  {"type": "TreasureChestView", "fields": {
                                      "treasureChestPanel": f"{root}/Widget/Chest",
                                      "treasureProgressPanel": f"{root}/Widget/Progress",
                                      "tasksCompletionCount": f"{root}/Widget/Progress/Count:Text",
                                      "fillBar": f"{root}/Widget/Progress/Bar/Fill:RectTransform",
                                      "leftCap": f"{root}/Widget/Progress/Bar/Left Cap:RectTransform",
                                      "rightCap": f"{root}/Widget/Progress/Bar/Right Cap:RectTransform",
                                      "chestButton": f"{root}/Widget/Chest:Button"}}], [
        obj("Widget", [rect((1, 1), pos=(-200, -230), size=(340, 170))], [
            obj("Chest", [stretch(), image([0.55, 0.35, 0.12, 1], raycast=True), {"type": "Button"}], [
                picture("Gold", "reward_gold.png", rect(pos=(0, 20), size=(100, 100))),
                text("Label", "OPEN THE CHEST!", 28, rect((0.5, 0), pos=(0, 25), size=(320, 40)), GOLD, bold=True),
            ], active=False),
            obj("Progress", [stretch(), image(PANEL)], [
                text("Title", "DAILY TASKS", 26, rect((0.5, 1), pos=(0, -25), size=(320, 40)), SOFT, bold=True),
                text("Hint", "Wins, head shots, daily rewards", 20, rect((0.5, 1), pos=(0, -60), size=(320, 30)),
                     WHITE),
                text("Count", "0/3", 30, rect((0.5, 0), pos=(0, 70), size=(320, 40)), WHITE, bold=True),
                obj("Bar", [rect((0.5, 0), pos=(0, 28), size=(300, 24)), image([0.15, 0.17, 0.2, 1])], [
                    obj("Left Cap", [rect((0, 0.5), pos=(4, 0), size=(8, 24)), image(GOLD)]),
                    obj("Fill", [rect((0, 0), (0, 1), (8, 0), (1, 0), pivot=(0, 0.5)), image(GOLD)]),
                    obj("Right Cap", [rect((1, 0.5), pos=(-4, 0), size=(8, 24)), image([0.3, 0.3, 0.3, 1])]),
                ]),
            ]),
        ]),
    ])


# ---- the menu tutorial and the loading screen --------------------------------------------------------------

def tutorials():
    missions = "/Menu Canvas/Missions Menu"
    side = "/Menu Canvas/SideMissionsMenu"
    text_low = "/Tutorial Canvas/Text Spots/Low"
    text_high = "/Tutorial Canvas/Text Spots/High"
    text_left = "/Tutorial Canvas/Text Spots/Left"

    def tutorial(name, key, steps):
        path = f"/Tutorial Canvas/Tutorials/{name}"
        return obj(name, [rect(size=(10, 10)), {"type": "MenuTutorial", "fields": {
            "TutorialFinishKey": key,
            "tutorialAssets": [f"{path}/{s['name']}:TutorialAsset" for s in steps]}}], steps)

    chain = f"{missions}/Chains:RectTransform"
    info = f"{missions}/Info Panel:RectTransform"
    rec = f"{missions}/Info Panel/Recommended:RectTransform"
    start = f"{missions}/Info Panel/Start Button:RectTransform"
    all_tutorials = [
        tutorial("Missions", "MainMenuMissionsTutorial", [
            step("Chain", "These are your contracts. Clear one and the next one opens.", chain, f"{text_high}:RectTransform"),
            step("Briefing", "The briefing: what the contract pays, the energy it takes and what it asks of your rifle.",
                 info, f"{text_left}:RectTransform"),
            step("Start", "Press START when you are ready.", start, f"{text_left}:RectTransform"),
        ]),
        tutorial("Weapon Panel", "MainMenuWeaponPanelTutorial", [
            step("Rows", "Each row sets a figure the contract recommends against your rifle's.", rec,
                 f"{text_left}:RectTransform"),
        ]),
        tutorial("Requirements Met", "MainMenuReqCompleteTutorial", [
            step("Ticks", "All green: your rifle is up to this job.", rec, f"{text_left}:RectTransform"),
        ]),
        tutorial("Side Missions Button", "MainMenuSideButtonTutorial", [
            step("Button", "Side missions have opened. Play them in any order for extra pay.",
                 f"{missions}/Side Missions:RectTransform", f"{text_low}:RectTransform"),
        ]),
        tutorial("Side Missions", "MainMenuSideMissionsTutorial", [
            step("List", "The side missions of this region.", f"{side}/List:RectTransform", f"{text_low}:RectTransform"),
            step("Start", "Start the chosen one here.", f"{side}/Info Panel/Start Button:RectTransform",
                 f"{text_left}:RectTransform"),
        ]),
        tutorial("Info Panel", "MainMenuInfoPanelTutorial", [
            step("Short", "Red marks: your rifle falls short of this contract. Upgrade it, or take the risk.", rec,
                 f"{text_left}:RectTransform"),
        ]),
        tutorial("Challenging", "MainMenuChallengingTutorial", [
            step("Rows", "A weak rifle makes a hard job. You may still go in.",
                 "/Popup Canvas/Requirements/Window/Rows:RectTransform", f"{text_high}:RectTransform"),
        ]),
    ]
    overlay = "/Tutorial Canvas/Overlay"
    names = {"missionsTutorial": "Missions", "sideMissionsTutorial": "Side Missions",
             "sideMissionsButtonTutorial": "Side Missions Button", "missionInfoPanelTutorial": "Info Panel",
             "challengingMissionInfoPanelTutorial": "Challenging", "weaponPanelTutorial": "Weapon Panel",
             "missionsScreenReqCompleteTutorial": "Requirements Met"}
    fields = {field: f"/Tutorial Canvas/Tutorials/{name}:MenuTutorial" for field, name in names.items()}
    fields.update({
        "unmaskScript": f"{overlay}/Cover:CutoutMask",
        "tutorialMessageText": f"{overlay}/Message:Text",
        "tutorialCanvasParent": overlay,
        "dummyRect": f"{overlay}/Hole:RectTransform",
        "continueButton": f"{overlay}/Continue:Button",
        "menuRegionUi": f"{missions}/Chains/Region 1:MissionMenuRegionUi",
        "SideMissionsListUi": f"{side}/List:SideMissionsListUi",
    })
    return obj("Tutorial Canvas", [{"type": "RectTransform"}, canvas(20),
                                   {"type": "MainMenuCanvasTutorialUI", "fields": fields},
                                   {"type": "TutorialMainMenu", "fields": {
                                       "tutorialCanvas": overlay,
                                       "letsPlayCanvas": "/Menu Canvas/Main Menu/Lets Play",
                                       "m1": "/Menu Canvas/Main Menu/Lets Play"}}], [
        obj("Tutorials", [stretch()], all_tutorials),
        obj("Text Spots", [stretch()], [
            obj("Low", [rect((0.5, 0), pos=(0, 260), size=(1100, 120))]),
            obj("High", [rect((0.5, 1), pos=(0, -300), size=(1100, 120))]),
            obj("Left", [rect((0, 0.5), pos=(520, -60), size=(900, 160))]),
        ]),
        obj("Overlay", [stretch()], [
            obj("Hole", [rect(size=(10, 10))]),
            obj("Cover", [stretch(), {"type": "CutoutMask", "fields": {"color": [0, 0, 0, 0.7], "padding": 12}}]),
            obj("Message", [rect(size=(900, 160)), image([0.05, 0.07, 0.09, 0.92]),
                            text_fields("", 34, WHITE, bold=True)]),
            button("Continue", "GOT IT", rect((1, 0), pos=(-180, 80), size=(260, 90)), GREEN, 34),
        ], active=False),
    ])


def loading_screen():
    root = "/Loading Canvas/Loading Screen"
    return obj("Loading Canvas", [{"type": "RectTransform"}, canvas(30)], [
        obj("Loading Screen", [stretch(), image([0.04, 0.05, 0.07, 1], raycast=True),
                               {"type": "LoadingScreenUIHandler", "fields": {
                                   "recText": f"{root}/Tip:Text", "dayImage": f"{root}/Day",
                                   "nightImage": f"{root}/Night", "delayTimeForCarLoading": 1.0}}], [
            obj("Day", [stretch(), image([0.55, 0.42, 0.3, 1])], [
                obj("Sun", [rect((0.75, 0.7), size=(220, 220)), image([0.98, 0.8, 0.45, 1])])]),
            obj("Night", [stretch(), image([0.06, 0.08, 0.16, 1])], [
                obj("Moon", [rect((0.75, 0.7), size=(160, 160)), image([0.85, 0.88, 0.95, 1])])]),
            obj("City", [rect((0, 0), (1, 0), (0, 160), (0, 320)), image([0.03, 0.03, 0.05, 1])]),
            text("Title", "LOADING CONTRACT...", 64, rect((0.5, 0.5), pos=(0, 80), size=(1400, 100)), WHITE,
                 bold=True),
            obj("Tip Box", [rect((0.5, 0), pos=(0, 120), size=(1400, 110)), image([0, 0, 0, 0.6])]),
            text("Tip", "", 32, rect((0.5, 0), pos=(0, 120), size=(1360, 100)), GOLD),
        ], active=False),
    ])


# ---- the scenes --------------------------------------------------------------------------------------------------

def navigator():
    canvas_root = "/Menu Canvas"
    popups = "/Popup Canvas"
    return {"name": "MainMenuUINavigator", "components": [{"type": "MainMenuUINavigator", "fields": {
        "mainMenu": f"{canvas_root}/Main Menu",
        "statusMenu": f"{canvas_root}/Status Menu",
        "statusUpgrades": f"{canvas_root}/Status Menu - Upgrades" if template_exists("Status Menu - Upgrades") else None,
        "arsenalMenu": f"{canvas_root}/Status Menu - Arsenal" if template_exists("Status Menu - Arsenal") else None,
        "missionsMenu": f"{canvas_root}/Missions Menu",
        "sideMissionsMenu": f"{canvas_root}/SideMissionsMenu",
        "vehiclesMenu": f"{canvas_root}/Vehicles Menu",
        "vehiclesMenuGarage": f"{canvas_root}/Vehicles Menu - Garage" if template_exists("Vehicles Menu - Garage") else None,
        "vehiclesMenuRepair": f"{canvas_root}/Vehicles Menu - Repair" if template_exists("Vehicles Menu - Repair") else None,
        "missionLoadingScreen": "/Loading Canvas/Loading Screen",
        "confirmWindow": f"{popups}/Confirm",
        "yesButton": f"{popups}/Confirm/Window/Yes:Button",
        "noButton": f"{popups}/Confirm/Window/No:Button",
        "confirmWindowText": f"{popups}/Confirm/Window/Question:Text",
        "topBar": f"{canvas_root}/Top Bar",
        "optionsPop": f"{popups}/Options",
        "missionReqPop": f"{popups}/Requirements",
        "energyPop": f"{popups}/Energy",
        "lvlupPop": f"{popups}/Level Up",
        "infoPop": f"{popups}/InfoPopUp:InfoPopUp",
        "dailyRewardPop": f"{popups}/Daily Reward",
        "statusLight": "/Status Showcase/Status Light",
        "statusWeapons": STATUS_WEAPONS,
        "statusBackground": "/Status Showcase/Status Background",
        "statusVehicles": "/Status Showcase/Status Vehicles",
        "topbarGC": f"{canvas_root}/Top Bar/BackButton",
        "topBarDivider1": f"{canvas_root}/Top Bar/Divider 1",
        "mainCamObj": "/Camera Rig/Main Camera",
        "mainCamPanoramic": "/Camera Rig:MenuCameraPanorama",
        # The rifles and cars are modelled nose along +z: a quarter turn shows them side on at first.
        "globalYRotWeapon": 90,
        "globalYrotVehicle": 40,
    }}]}


def main_menu_scene():
    objects = [
        {"name": "SceneLook", "components": [{"type": "SceneLook", "fields": {
            "skyColor": "#2B3550", "ambientLight": "#6A6A78", "fog": True, "fogColor": "#3A4258",
            "fogDensity": 0.006}}]},
        {"name": "Sun", "transform": {"rotation": [25, 60, 0]}, "components": [
            {"type": "Light", "fields": {"type": "Directional", "color": "#FFB27A", "intensity": 0.7}}]},
        {"name": "Camera Rig", "transform": {"position": [0, 1.6, 0]},
         "components": [{"type": "MenuCameraPanorama", "fields": {"swingDegrees": 4, "periodSeconds": 24}}],
         "children": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"rotation": [0, 90, 0]},
                       "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.1,
                                                                    "farClipPlane": 2000}},
                                      {"type": "MenuCameraFix"}],
                       "children": [status_weapons()]}]},
        rooftop(),
        showcase(),
    ] + shop_stage() + [
        navigator(),
        {"name": "SelectedButtonManager", "components": [{"type": "SelectedButtonManager"}]},
        menu_canvas(),
        treasure_chest(),
        popup_canvas(),
        tutorials(),
        loading_screen(),
    ]
    return {"objects": [strip_none(o) for o in objects]}


def strip_none(value):
    if isinstance(value, dict):
        return {k: strip_none(v) for k, v in value.items() if v is not None}
    if isinstance(value, list):
        return [strip_none(v) for v in value]
    return value


def intro_scene():
    intro = "/Intro Canvas"
    return {"objects": [
        {"name": "GlobalDataHandler", "components": [{"type": "GlobalDataHandler"}]},
        {"name": "GlobalGameController", "components": [{"type": "GlobalGameController"}]},
        {"name": "GlobalEnergyHandler", "components": [{"type": "GlobalEnergyHandler", "fields": {
            "energyBarFillRate": 60, "energyBarsToFillAfterTimer": 1}}]},
        {"name": "GameFactory", "components": [{"type": "GameFactory"}]},
        {"name": "ServiceManager", "components": [{"type": "AnalyticService"}, {"type": "ServiceManager"}]},
        # Sound and the chest's task counting begin with the game, so the intro and the first menu sound.
        {"name": "SoundManager", "components": [{"type": "SoundManager"}]},
        {"name": "TreasureTaskCounter", "components": [{"type": "TreasureTaskCounter"}]},
        obj("Intro Canvas", [stretch(), canvas(0),
                             {"type": "IntroSceneUIController", "fields": {"myFillImage": f"{intro}/Loading Bar/Fill:Image"}}], [
            obj("Background", [stretch(), image([0.06, 0.08, 0.1, 1])]),
            text("Title", "STILLSHOT", 120, rect((0.1, 0.55), (0.9, 0.8), (0, 0), (0, 0)), WHITE, bold=True),
            text("Loading Text", "Loading...", 32, rect((0.3, 0.3), (0.7, 0.38), (0, 0), (0, 0))),
            obj("Loading Bar", [rect((0.25, 0.2), (0.75, 0.26), (0, 0), (0, 0)), image([0.16, 0.19, 0.23, 1])], [
                obj("Fill", [stretch(), {"type": "Image", "fields": {
                    "color": [0.88, 0.65, 0.15, 1], "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
                    "raycastTarget": False}}]),
            ]),
        ]),
    ]}


SCENES = {"MainMenu": main_menu_scene, "IntroScene": intro_scene}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ASSETS, "scenes"))
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = parser.parse_args()
    stale = []
    for name, build in SCENES.items():
        path = os.path.join(args.out, name + ".scene.json")
        content = json.dumps(build(), indent=1) + "\n"
        if args.check:
            try:
                with open(path) as existing:
                    if existing.read() != content:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        with open(path, "w") as out:
            out.write(content)
    if stale:
        print("out of date (run tools/gen_menu_scene.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
