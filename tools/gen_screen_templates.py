#!/usr/bin/env python3
"""Writes the mission screens' and popups' templates into assets/templates.

The screens are laid out on a 1920 x 1080 reference canvas from a few building blocks (panels, texts,
buttons), so every screen shares one look. Edit the layouts here, never the JSON files, then run:

    tools/gen_screen_templates.py [--out assets/templates]

Templates written: InfoPopUp, MessageBox, OnScreenMessages, EnergyPopup, EnergyPopupInGame,
IngameMessages, MissionSuccessPop, MissionFailPop, MissionInterface, MissionTutorial.
"""

import argparse
import json
import os

WHITE = [1, 1, 1, 1]
DIM = [0, 0, 0, 0.6]
WINDOW = [0.08, 0.1, 0.13, 0.95]
BUTTON = [0.2, 0.45, 0.75, 1]
GREEN = [0.2, 0.6, 0.3, 1]
RED = [0.75, 0.15, 0.12, 1]
YELLOW = [0.95, 0.75, 0.1, 0.9]
DANGER = [0.8, 0.1, 0.1, 0.9]
GOLD = [0.95, 0.8, 0.3, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None):
    fields = {
        "anchorMin": list(anchor_min),
        "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
    }
    if pivot is not None:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def obj(name, components, children=None, active=True):
    o = {"name": name, "layer": "UI"}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def image(colour, raycast=False, sprite=None):
    fields = {"color": colour, "raycastTarget": raycast}
    if sprite is not None:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def text_fields(content, size, colour=WHITE, align="MiddleCenter", bold=False):
    fields = {"text": content, "fontSize": size, "alignment": align, "color": colour, "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    return {"type": "Text", "fields": fields}


def text(name, content, size, placement, colour=WHITE, align="MiddleCenter", bold=False, active=True):
    return obj(name, [placement, text_fields(content, size, colour, align, bold)], active=active)


def button(name, label, placement, colour=BUTTON, kind="Button"):
    return obj(name, [placement, image(colour, raycast=True), {"type": kind}],
               [text("Label", label, 30, stretch(), bold=True)])


def backdrop():
    """A dim full-screen image that keeps taps from reaching what lies under a popup."""
    return obj("Backdrop", [stretch(), image(DIM, raycast=True)])


def window(children, size=(900, 560)):
    return obj("Window", [rect(size=size), image(WINDOW, raycast=True)], children)


# ---- popups ----------------------------------------------------------------------------------------

def info_popup():
    return obj("InfoPopUp", [stretch(), {"type": "CanvasGroup"}, {"type": "InfoPopUp", "fields": {
        "headingLbl": "/InfoPopUp/Window/Heading:Text",
        "messageLbl": "/InfoPopUp/Window/Message:Text",
        "yesButton": "/InfoPopUp/Window/Yes:Button",
        "noButton": "/InfoPopUp/Window/No:Button",
    }}], [backdrop(), window([
        text("Heading", "", 48, rect((0.5, 1), pos=(0, -70), size=(820, 80)), GOLD, bold=True),
        text("Message", "", 34, rect(pos=(0, 20), size=(820, 220))),
        button("Yes", "OK", rect((0.5, 0), pos=(-170, 90), size=(280, 100)), GREEN),
        button("No", "NO", rect((0.5, 0), pos=(170, 90), size=(280, 100)), RED),
    ])], active=False)


def energy_popup(name, kind):
    return obj(name, [stretch(), {"type": "CanvasGroup"}, {"type": kind, "fields": {
        "timer": f"/{name}/Window/Timer:Text",
        "energyRequired": f"/{name}/Window/Required:Text",
        "backButton": f"/{name}/Window/Back:Button",
        "watchVideoButton": f"/{name}/Window/WatchVideo:Button",
        "buyEnergyButton": f"/{name}/Window/BuyEnergy:Button",
    }}], [backdrop(), window([
        text("Title", "NOT ENOUGH ENERGY", 48, rect((0.5, 1), pos=(0, -70), size=(820, 80)), GOLD, bold=True),
        text("Required", "", 36, rect(pos=(0, 110), size=(820, 60))),
        text("NextLabel", "NEXT ENERGY IN", 28, rect(pos=(-120, 30), size=(400, 50))),
        text("Timer", "00:00", 36, rect(pos=(170, 30), size=(200, 50)), bold=True),
        button("WatchVideo", "WATCH VIDEO: +1", rect((0.5, 0), pos=(-210, 170), size=(380, 100)), GREEN),
        button("BuyEnergy", "REFILL: 5 GOLD", rect((0.5, 0), pos=(210, 170), size=(380, 100)), BUTTON),
        button("Back", "BACK", rect((0.5, 0), pos=(0, 55), size=(260, 80)), RED),
    ])], active=False)


def message_box():
    panel = obj("Panel", [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "CanvasGroup"}, image(WINDOW, True)], [
        obj("Character", [rect((0, 0.5), pos=(110, 0), size=(180, 180)),
                          image(WHITE, sprite="Popup_Pictures/Commander_Message_Pic")]),
        text("Title", "", 36, rect((0, 1), (1, 1), (100, -40), (-420, 60)), GOLD, "MiddleLeft", bold=True),
        text("Content", "", 28, rect((0, 0), (1, 1), (100, -20), (-420, -100)), WHITE, "UpperLeft"),
        obj("Item", [rect((1, 0.5), pos=(-230, 20), size=(200, 200))], [
            obj("ItemImage", [rect(pos=(0, 20), size=(140, 140)), image(WHITE, sprite="Popup_Pictures/support")]),
            text("ItemText", "", 24, rect((0.5, 0), pos=(0, 10), size=(200, 40)), bold=True),
        ]),
        button("OK", "OK", rect((1, 0), pos=(-90, 60), size=(140, 80)), GREEN),
    ], active=False)
    return obj("MessageBox", [stretch(), {"type": "AudioSource", "fields": {"playOnAwake": False}},
                              {"type": "MessageBox", "fields": {
                                  "title": "/MessageBox/Panel/Title:Text",
                                  "content": "/MessageBox/Panel/Content:Text",
                                  "itemText": "/MessageBox/Panel/Item/ItemText:Text",
                                  "itemImage": "/MessageBox/Panel/Item/ItemImage:Image",
                                  "characterImage": "/MessageBox/Panel/Character:Image",
                                  "itemPanel": "/MessageBox/Panel/Item",
                                  "MessagePanel": "/MessageBox/Panel",
                                  "audioSource": "/MessageBox:AudioSource",
                                  "okButton": "/MessageBox/Panel/OK:Button",
                              }}], [panel])


def on_screen_messages():
    canvas = {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                           "matchWidthOrHeight": 0.5, "sortingOrder": 50}}
    return obj("OnScreenMessages", [{"type": "RectTransform"}, canvas, {"type": "OnScreenMessagesHandler", "fields": {
        "bottomPopupMessage": "/OnScreenMessages/BottomPopupMessage/MessageBox:MessageBox",
        "sideShortMessage": "/OnScreenMessages/SideShortMessage/MessageBox:MessageBox",
    }}], [
        obj("BottomPopupMessage", [rect((0.5, 0), pos=(0, 170), size=(1400, 300))],
            [{"name": "MessageBox", "template": "MessageBox"}]),
        obj("SideShortMessage", [rect((1, 1), pos=(-430, -260), size=(820, 260))],
            [{"name": "MessageBox", "template": "MessageBox"}]),
    ])


# ---- the mission's screens -------------------------------------------------------------------------

def ingame_messages():
    def warning(name, colour, heading):
        return obj(name, [rect((0.5, 1), pos=(0, -200), size=(900, 150)), image(colour)], [
            text("Heading", heading, 44, rect((0.5, 1), pos=(0, -40), size=(860, 60)), WHITE, bold=True),
            text("Content", "", 32, rect((0.5, 0), pos=(0, 40), size=(860, 60))),
        ], active=False)

    reload_text = text_fields("RELOADING", 40, [1, 1, 1, 0], bold=True)
    return obj("IngameMessages", [stretch(), {"type": "UIIngameMessagesHandler", "fields": {
        "yellowMessage": "/IngameMessages/YellowMessage",
        "yellowMessageHeading": "/IngameMessages/YellowMessage/Heading:Text",
        "yellowMessageContent": "/IngameMessages/YellowMessage/Content:Text",
        "redMessage": "/IngameMessages/RedMessage",
        "redMessageHeading": "/IngameMessages/RedMessage/Heading:Text",
        "redMessageContent": "/IngameMessages/RedMessage/Content:Text",
        "headShotMessage": "/IngameMessages/HeadShot:Text",
        "reloadMessage": "/IngameMessages/Reload",
        "bloodFx": "/IngameMessages/BloodFx:Image",
    }}], [
        obj("BloodFx", [stretch(), image([0.55, 0, 0, 0])], active=False),
        warning("YellowMessage", YELLOW, "CAUTION"),
        warning("RedMessage", DANGER, "DANGER!"),
        obj("HeadShot", [rect(pos=(0, 220), size=(800, 100)),
                         text_fields("HEAD SHOT!", 64, [1, 0.2, 0.15, 0], bold=True)], active=False),
        obj("Reload", [rect((0.5, 0), pos=(0, 300), size=(500, 80))],
            [obj("Text", [stretch(), reload_text])], active=False),
    ])


def end_screen(name, heading, colour):
    return obj(name, [stretch(), {"type": "missionEndPop", "fields": {
        "scores": f"/{name}/Window/Scores:Text",
        "totalScore": f"/{name}/Window/Total:Text",
        "goldGiven": f"/{name}/Window/Gold:Text",
        "missionEndLine": f"/{name}/Window/Line:Text",
        "nextButton": f"/{name}/Window/Next:Button",
        "restartButton": f"/{name}/Window/Restart:Button",
    }}], [backdrop(), window([
        text("Heading", heading, 56, rect((0.5, 1), pos=(0, -70), size=(1000, 90)), colour, bold=True),
        text("Line", "", 32, rect((0.5, 1), pos=(0, -150), size=(1000, 60))),
        text("Labels", "OBJECTIVE\n\nHEAD SHOTS\n\nMULTI KILL", 30,
             rect(pos=(-180, 40), size=(400, 260)), WHITE, "MiddleLeft"),
        text("Scores", "0\n\n0\n\n0", 30, rect(pos=(200, 40), size=(300, 260)), WHITE, "MiddleRight"),
        text("TotalLabel", "TOTAL", 36, rect(pos=(-180, -130), size=(400, 60)), GOLD, "MiddleLeft", bold=True),
        text("Total", "0", 40, rect(pos=(200, -130), size=(300, 60)), GOLD, "MiddleRight", bold=True),
        text("GoldLabel", "GOLD", 30, rect(pos=(-180, -190), size=(400, 50)), GOLD, "MiddleLeft"),
        text("Gold", "0", 30, rect(pos=(200, -190), size=(300, 50)), GOLD, "MiddleRight"),
        button("Restart", "RESTART", rect((0.5, 0), pos=(-350, 70), size=(300, 100)), BUTTON),
        save_replay_button(name, rect((0.5, 0), pos=(0, 70), size=(300, 100))),
        button("Next", "NEXT", rect((0.5, 0), pos=(350, 70), size=(300, 100)), GREEN),
    ], size=(1100, 760))], active=False)


def save_replay_button(screen, placement):
    """Keeps the mission as a replay in the data folder; its label says whether it did."""
    saver = button("SaveReplay", "SAVE REPLAY", placement, BUTTON)
    saver["components"].append({"type": "SaveReplayButton", "fields": {"label": f"/{screen}/Window/SaveReplay/Label:Text"}})
    return saver


def mission_interface():
    canvas = {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                           "matchWidthOrHeight": 0.5, "sortingOrder": 10}}
    # The bullet camera finds the interface it fades by these two names.
    root = "/UI InGame"
    screens = {
        "missionSuccessPop": f"{root}/MissionSuccessPop:missionEndPop",
        "missionFailPop": f"{root}/MissionFailPop:missionEndPop",
        "rateUsPopup": f"{root}/RateUsPopup",
        "pop": f"{root}/InfoPopUp:InfoPopUp",
        "energyPopup": f"{root}/EnergyPopupInGame",
        "pauseMenu": f"{root}/PauseMenu",
        "confirmWindow": f"{root}/ConfirmWindow",
        "topBar": f"{root}/TopBar",
        "startMenu": f"{root}/StartMenu",
        "ingameUI": f"{root}/Ingame GUI",
        "levelTagLineBotbar": f"{root}/StartMenu/Objective/TagLine:Text",
        "levelTagLinePauseMenu": f"{root}/PauseMenu/Window/TagLine:Text",
        "missionObjectiveScreenText": f"{root}/StartMenu/Objective/ObjectiveText:Text",
        "startButton": f"{root}/StartMenu/Start:Button",
        "pauseButton": f"{root}/Ingame GUI/PauseButton:Button",
        "resumeButton": f"{root}/PauseMenu/Window/Resume:Button",
        "restartButton": f"{root}/PauseMenu/Window/Restart:Button",
        "quitButton": f"{root}/PauseMenu/Window/Quit:Button",
        "yesButton": f"{root}/ConfirmWindow/Window/Yes:Button",
        "noButton": f"{root}/ConfirmWindow/Window/No:Button",
        "addEnergyButton": f"{root}/TopBar/AddEnergy:Button",
        "rateAppButton": f"{root}/RateUsPopup/Window/Rate:Button",
        "closeRateUsButton": f"{root}/RateUsPopup/Window/Later:Button",
    }
    # Later siblings draw and take touches above earlier ones, so every popup comes after each screen
    # that opens it: the end screens and the pause menu open the confirmation and the energy popup, the
    # end screens and the energy popup open the info popup.
    return obj("UI InGame", [{"type": "RectTransform"}, canvas, {"type": "OtherUiController", "fields": screens}], [
        {"name": "IngameMessages", "template": "IngameMessages"},
        obj("TopBar", [rect((0, 1), (1, 1), (0, -50), (0, 100)), image([0, 0, 0, 0.5])], [
            text("Energy", "ENERGY", 30, rect((1, 0.5), pos=(-300, 0), size=(240, 60)), GOLD, "MiddleRight"),
            button("AddEnergy", "+", rect((1, 0.5), pos=(-110, 0), size=(80, 80)), GREEN),
        ]),
        # The briefing keeps to one panel in the middle, clear of the move stick and the zoom slider in
        # the lower left and of the buttons on the right, on wide and on squarer screens alike.
        obj("StartMenu", [stretch()], [
            obj("Objective", [rect(pos=(0, 90), size=(1180, 440)), image(WINDOW)], [
                text("Heading", "OBJECTIVE", 40, rect((0.5, 1), pos=(0, -45), size=(1100, 60)), GOLD, bold=True),
                text("ObjectiveText", "", 38, rect((0.5, 1), pos=(0, -150), size=(1100, 130))),
                text("TagLine", "", 28, rect((0.5, 0), pos=(0, 85), size=(1100, 130))),
            ]),
            button("Start", "START", rect((0.5, 0), pos=(0, 110), size=(360, 120)), GREEN),
        ]),
        obj("Ingame GUI", [stretch()], [
            button("PauseButton", "II", rect((0, 1), pos=(80, -80), size=(100, 100)), [0, 0, 0, 0.6]),
        ], active=False),
        obj("PauseMenu", [stretch()], [backdrop(), window([
            text("Title", "PAUSED", 56, rect((0.5, 1), pos=(0, -70), size=(820, 90)), GOLD, bold=True),
            text("TagLine", "", 30, rect((0.5, 1), pos=(0, -160), size=(820, 80))),
            button("Resume", "RESUME", rect(pos=(0, 10), size=(400, 90)), GREEN),
            button("Restart", "RESTART", rect(pos=(0, -100), size=(400, 90))),
            button("Quit", "QUIT", rect(pos=(0, -210), size=(400, 90)), RED),
        ], size=(900, 640))], active=False),
        {"name": "MissionSuccessPop", "template": "MissionSuccessPop"},
        {"name": "MissionFailPop", "template": "MissionFailPop"},
        obj("RateUsPopup", [stretch()], [backdrop(), window([
            text("Heading", "ENJOYING THE HUNT?", 48, rect((0.5, 1), pos=(0, -80), size=(820, 80)), GOLD, bold=True),
            text("Message", "Tell other snipers what you think of the game.", 32, rect(pos=(0, 30), size=(820, 160))),
            button("Rate", "RATE US", rect((0.5, 0), pos=(-170, 90), size=(280, 100)), GREEN),
            button("Later", "LATER", rect((0.5, 0), pos=(170, 90), size=(280, 100)), RED),
        ])], active=False),
        obj("ConfirmWindow", [stretch(), {"type": "CanvasGroup"}, {"type": "ConfirmWindow"}], [backdrop(), window([
            text("Question", "ARE YOU SURE?", 44, rect(pos=(0, 80), size=(820, 120)), WHITE, bold=True),
            button("Yes", "YES", rect((0.5, 0), pos=(-170, 90), size=(280, 100)), GREEN),
            button("No", "NO", rect((0.5, 0), pos=(170, 90), size=(280, 100)), RED),
        ], size=(900, 420))], active=False),
        {"name": "EnergyPopupInGame", "template": "EnergyPopupInGame"},
        {"name": "InfoPopUp", "template": "InfoPopUp"},
    ])


def mission_tutorial():
    steps = [
        ("m1", "LOOK AT THE TARGET: DRAG ANYWHERE TO TURN"),
        ("m2", "RAISE THE SCOPE: PRESS ZOOM"),
        ("m3", "SET THE ZOOM WITH THE SLIDER"),
        ("m4", "KEEP THE OUTLINED TARGET IN THE CROSS"),
        ("m5", "PRESS FIRE"),
    ]
    # Under the mission interface (10): the end screens and their popups cover a lesson still showing.
    canvas = {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                           "matchWidthOrHeight": 0.5, "sortingOrder": 5}}
    fields = {name: f"/MissionTutorial/{name}" for name, _ in steps}
    children = []
    for name, words in steps:
        # The last two instructions show together, one under the other.
        y = -420 if name == "m5" else -330
        children.append(obj(name, [rect((0.5, 1), pos=(0, y), size=(1300, 80)),
                                   image([0, 0, 0, 0.6]), text_fields(words, 38, GOLD, bold=True)], active=False))
    return obj("MissionTutorial", [{"type": "RectTransform"}, canvas, {"type": "MissionTut_01", "fields": fields}],
               children)


TEMPLATES = {
    "InfoPopUp": info_popup,
    "MessageBox": message_box,
    "OnScreenMessages": on_screen_messages,
    "EnergyPopup": lambda: energy_popup("EnergyPopup", "EnergyConsumedUI"),
    "EnergyPopupInGame": lambda: energy_popup("EnergyPopupInGame", "EnergyConsumedUIInGame"),
    "IngameMessages": ingame_messages,
    "MissionSuccessPop": lambda: end_screen("MissionSuccessPop", "MISSION COMPLETE", GOLD),
    "MissionFailPop": lambda: end_screen("MissionFailPop", "MISSION FAILED", RED),
    "MissionInterface": mission_interface,
    "MissionTutorial": mission_tutorial,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "templates"))
    args = parser.parse_args()
    for name, build in TEMPLATES.items():
        with open(os.path.join(args.out, name + ".json"), "w") as out:
            json.dump(build(), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
