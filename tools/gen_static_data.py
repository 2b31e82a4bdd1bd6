#!/usr/bin/env python3
"""Writes assets/StaticData.plist and assets/GameStateData.plist from the tables below.

    python3 tools/gen_static_data.py            write both files, then check them
    python3 tools/gen_static_data.py --check    only check the files already written (and that they
                                                are what the tables write)
    python3 tools/gen_static_data.py --report   check and print the campaign walk-through

The check reads the written XML back (it does not trust the tables), tests every element kind the
game's typed readers expect, the cross references between sections, and walks the campaign as a
player who clears the main missions in order and buys only what the next mission recommends.
Python 3 standard library only.
"""

import argparse
import math
import plistlib
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
STATIC_PATH = ROOT / "assets" / "StaticData.plist"
STATE_PATH = ROOT / "assets" / "GameStateData.plist"

PLIST_HEADER = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
    '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
)

INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1

# Full scales of the arsenal bars; no rifle may pass them even fully upgraded.
MAX_DAMAGE, MAX_STABILITY, MAX_ZOOM, MAX_CLIP, MAX_RANGE = 850, 100, 25, 20, 3000
# The rifle plays its reload animation for (reload time - 1.5) seconds.
RELOAD_OFFSET = 1.5
MIN_RELOAD_ANIMATION = 0.3
# Car scales of the garage bars.
MAX_SPEED, MAX_ACCELERATION, MAX_STEERING, MAX_DURABILITY = 400, 11, 60, 250

START_MONEY = 1000
START_GOLD = 10
START_ENERGY = 10
STARTING_RIFLE = "M24"
STARTING_CAR = "pickup"
POWERUP_START = 3

# Player level curve of the game controller, used by the walk-through for level-up gold.
XP_FIRST_LEVEL, XP_PER_LEVEL = 320, 300
# Worst case the walk-through assumes for a driving mission: half the car's health to repair.
REPAIR_AFTER_DRIVE = 750


class Text(str):
    """A number the game keeps as a string element (decimal text)."""


def dec(value):
    """Decimal text of a number: no exponent, no trailing zeros."""
    if isinstance(value, int) or float(value).is_integer():
        return Text(str(int(value)))
    return Text(f"{value:.3f}".rstrip("0").rstrip("."))


# ---------------------------------------------------------------------------------------------
# Rifles

# key, display name, damage, zoom, clip, range, stability, reload (s), fire rate, kick,
# money price, gold price, upgrade price unit
RIFLES = [
    ("M24", "M24", 60, 6, 5, 650, 40, 3.2, 1, 8, 2500, 0, 150),
    ("SV-98", "SV-98", 110, 8, 5, 900, 45, 3.1, 1, 9, 8000, 60, 350),
    ("Barrett-88", "Barrett-88", 170, 9, 6, 1150, 50, 3.0, 2, 10, 15000, 100, 650),
    ("Fury07", "Fury07", 240, 11, 7, 1400, 55, 2.9, 2, 11, 26000, 170, 1000),
    ("Seal570", "Seal570", 320, 12, 8, 1650, 60, 2.8, 2, 12, 38000, 250, 1500),
    ("Thunder2000", "Thunder2000", 410, 14, 9, 1900, 64, 2.7, 3, 13, 60000, 400, 2100),
    ("Blaze A80", "Blaze A80", 520, 16, 10, 2200, 68, 2.6, 3, 14, 90000, 600, 2900),
]

# Price of upgrade level k is unit x LEVEL_PRICE[k-1]; the last two levels of every part also
# take gold at GOLD_RATE money per bar.
LEVEL_PRICE = [1.0, 1.6, 2.4, 3.4, 4.6, 6.0]
GOLD_RATE = 150

# Upgrade list, code, level names, and the stat change of one level as a function of the base
# stats. Every level of a part changes the same stats by the same amount; the price climbs.
UPGRADE_PARTS = [
    (
        "AmmoUpgrade",
        "au",
        ["Match Rounds", "Hollow Points", "Boat Tails", "Steel Core", "Tungsten Core", "Breaker Rounds"],
        lambda r: {"damage": round(0.06 * r["damage"])},
    ),
    (
        "ClipUpgrade",
        "cu",
        ["Extended Mag", "Stiff Spring", "Quick Feed", "Twin Stack"],
        lambda r: {"clip": 1, "reload": -0.05},
    ),
    ("SilencerUpgrade", "sp", [], None),
    (
        "StockUpgrade",
        "su",
        ["Padded Stock", "Cheek Riser", "Weighted Stock", "Carbon Stock", "Skeleton Stock"],
        lambda r: {"stability": 3},
    ),
    (
        "BarrelUpgrade",
        "bu",
        ["Muzzle Brake", "Fluted Barrel", "Compensator", "Heavy Barrel", "Long Barrel"],
        lambda r: {"damage": round(0.04 * r["damage"]), "range": round(0.03 * r["range"])},
    ),
    (
        "ScopeUpgrades",
        "sc",
        ["Clear Glass", "Mil-Dot Reticle", "Ranging Optic", "Hawk Eye", "Long Watch"],
        lambda r: {"zoom": 1, "range": round(0.04 * r["range"])},
    ),
    ("NightVisionUpgrade", "nv", [], None),
    (
        "PistolGrip",
        "pu",
        ["Rubber Grip", "Palm Shelf", "Thumbhole Grip", "Match Trigger"],
        lambda r: {"stability": 2, "reload": -0.05},
    ),
]


def rifle_record(row):
    key, name, damage, zoom, clip, rng, stab, reload_s, fire, kick, price, gold, unit = row
    base = {"damage": damage, "range": rng}
    upgrades = {}
    for list_name, code, names, change in UPGRADE_PARTS:
        levels = []
        for level, level_name in enumerate(names, start=1):
            money = int(round(unit * LEVEL_PRICE[level - 1] / 10.0) * 10)
            rec = {
                "name": level_name,
                "uniqueName": f"{code}{level}",
                "price": dec(money),
            }
            if level > len(names) - 2:
                rec["priceGold"] = math.ceil(money / GOLD_RATE)
            rec["stats"] = {k: dec(v) for k, v in change(base).items()}
            levels.append(rec)
        upgrades[list_name] = levels
    rec = {
        "name": name,
        "gunKey": key,
        "damage": damage,
        "fireRate": fire,
        "clipSize": clip,
        "kickPower": kick,
        "maxZoom": zoom,
        "reloadTime": dec(reload_s),
        "stability": dec(stab),
        "range": dec(rng),
        "price": price,
    }
    if gold:
        rec["priceGold"] = gold
    rec["Upgrades"] = upgrades
    return rec


# ---------------------------------------------------------------------------------------------
# Cars: key, name, money price, gold price, durability, speed, steering, acceleration

CARS = [
    ("sedan", "Sedan", 6000, 0, 120, 150, 40, 5),
    ("suv", "SUV", 15000, 0, 200, 140, 30, 4),
    ("coupe", "Coupe", 26000, 160, 110, 210, 50, 8),
    ("taxi", "Taxi", 9000, 0, 140, 160, 42, 5),
    ("limo", "Limo", 38000, 240, 235, 170, 28, 6),
    ("pickup", "Pickup", 3000, 0, 160, 130, 35, 4),
    ("copcar", "Cop Car", 70000, 450, 220, 240, 55, 9),
]


def car_record(row):
    key, name, price, gold, durability, speed, steering, accel = row
    rec = {"name": name, "carKey": key, "price": price}
    if gold:
        rec["priceGold"] = gold
    rec.update(
        {"durability": durability, "speed": speed, "steering": steering, "acceleration": accel}
    )
    return rec


# ---------------------------------------------------------------------------------------------
# Missions
#
# One row per mission. Figures: criminal hit points, then the recommended damage, range, zoom,
# clip, stability (0 hides the figure) and reload time (0 hides it), the energy a start costs,
# and the pay: money, xp, gold (0 pays none), bonus per head shot. Driving missions carry the
# zombies to run down instead of hit points and recommend nothing about the rifle.


def shoot(kind, hp, dmg, rng, zoom, clip, stab, reload_s, energy, money, xp, gold, hs, **kw):
    return dict(kind=kind, hp=hp, req=(dmg, rng, zoom, clip, stab, reload_s), energy=energy,
                money=money, xp=xp, gold=gold, hs=hs, **kw)


def drive(zombies, energy, money, xp, gold, **kw):
    return dict(kind="drive", zombies=zombies, req=(0, 0, 0, 0, 0, 0), energy=energy,
                money=money, xp=xp, gold=gold, hs=0, **kw)


def texts(name, unlocked, description, objective, end):
    return dict(name=name, unlocked=unlocked, description=description, objective=objective, end=end)


REGIONS = []

# Region 0, Old Town: the M24 with a handful of cheap upgrades clears all of it.
REGIONS.append({
    "MainMissions": [
        dict(shoot("tutorial", 1, 30, 300, 4, 3, 0, 0, 1, 300, 60, 2, 25, tutorial=True),
             **texts("First Light",
                     "The precinct has a rifle and a rooftop for you.",
                     "New badge, old rifle. Climb the water tower on Mercer Street, find the man in the red jacket and drop him before he reaches the alley.",
                     "Take out the marked target.",
                     "Clean shot. The precinct will call again.")),
        dict(shoot("robbery", 40, 40, 350, 4, 3, 0, 0, 1, 400, 80, 0, 30),
             **texts("Corner Store",
                     "A hold-up on Clay Street needs a rifle.",
                     "A thug is emptying the register at the corner store on Clay Street. The clerk is on his knees. Drop the robber before he decides he doesn't need a witness.",
                     "Kill the robber. Keep the clerk alive.",
                     "The clerk goes home tonight. The robber doesn't.")),
        dict(shoot("shooter", 45, 45, 400, 5, 4, 0, 0, 1, 450, 90, 0, 30, unlock="0-SideMissions-0"),
             **texts("Open Season",
                     "Shots fired near the Fifth Street bus stop.",
                     "Somebody with a hunting rifle is taking shots at the bus stop on Fifth. Nobody knows why. Nobody needs to. End it.",
                     "Stop the shooter before he hits a civilian.",
                     "The bus stop is quiet again.")),
        dict(shoot("hostage", 50, 50, 450, 5, 4, 40, 0, 2, 500, 100, 1, 35),
             **texts("Glass Box",
                     "A hostage stand-off at the all-night diner.",
                     "A cornered gang runner grabbed a waitress and backed into the diner's front window. He can see every cop on the street. He can't see you.",
                     "Free the hostage with one clean shot.",
                     "She walked out on her own feet. Good work.")),
        dict(drive(8, 2, 550, 110, 0, unlock="0-SideMissions-1"),
             **texts("Dead Mile",
                     "The freight road needs a driver with nerve.",
                     "The old freight road is crawling with the dead. The precinct needs the pickup at the far checkpoint. Drive fast and flatten anything that shambles.",
                     "Reach the checkpoint. Run down 8 zombies on the way.",
                     "Checkpoint reached. Hose the grille down later.")),
        dict(shoot("fleeing", 55, 55, 550, 6, 4, 40, 0, 2, 600, 120, 0, 35),
             **texts("Rabbit",
                     "A bail jumper is running for the rail yard.",
                     "A bail jumper spotted the squad cars and is sprinting for the rail yard. Once he's over the fence, he's gone for good.",
                     "Stop the runner before he escapes.",
                     "He won't be jumping anything again.")),
        dict(shoot("heavy", 60, 60, 600, 6, 5, 42, 0, 2, 700, 130, 2, 40, unlock="0-SideMissions-2"),
             **texts("Heavy Weather",
                     "An armed crew is holding the pawn shop.",
                     "Three crew members with automatic rifles are holding the pawn shop on Dock Lane. They spray every rooftop they see. Keep your head down between shots.",
                     "Eliminate the armed crew. Stay alive.",
                     "Three rifles down. The block can breathe.")),
        dict(shoot("zombies", 60, 62, 500, 6, 6, 0, 3.12, 2, 750, 140, 0, 40),
             **texts("Clinic Wall",
                     "The dead are at St. Ann's clinic.",
                     "The dead are pushing on the doors of St. Ann's clinic. The barricade won't hold long. You're the only thing between them and the ward.",
                     "Kill every zombie before the clinic door breaks.",
                     "The ward is safe. For tonight.")),
        dict(shoot("night", 64, 65, 650, 7, 5, 44, 0, 2, 800, 150, 0, 45, night=True, unlock="0-SideMissions-3"),
             **texts("Blackout",
                     "Old Town lost power. The looters came out.",
                     "The grid is down in Old Town and the looters came out with the dark. Switch to night optics and pick them off before they torch the block.",
                     "Take out the looters. Spare the residents.",
                     "The lights come back on a quieter street.")),
        dict(shoot("sniper", 70, 70, 700, 8, 5, 46, 0, 3, 1000, 200, 5, 50,
                   unlock="1-MainMissions-0", gun="SV-98", mandatory=True),
             **texts("Red Dot",
                     "Someone is painting rooftops with a laser.",
                     "A hired gun has been sweeping Old Town's rooftops with a laser sight all week. Tonight he's sweeping yours. Find him before his dot finds you.",
                     "Kill the enemy sniper before he kills you.",
                     "His rifle is yours now. The Iron Docks are calling.")),
    ],
    "SideMissions": [
        dict(shoot("robbery", 45, 45, 400, 5, 4, 0, 0, 1, 450, 80, 0, 30),
             **texts("Parking Deck",
                     "Car thieves on level three of the city garage.",
                     "Two car thieves are stripping a sedan on level three of the city garage, and the owner just walked in on them.",
                     "Kill both thieves before they hurt the owner.",
                     "The owner keeps his car and his life.")),
        dict(shoot("shooter", 52, 55, 500, 6, 4, 0, 0, 2, 550, 100, 1, 30),
             **texts("Rooftop Party",
                     "A party on Vine Street turned ugly.",
                     "Some drunk is firing a pistol off a rooftop party into the street below. Sober him up for good.",
                     "Stop the gunman. Don't touch the guests.",
                     "Party's over.")),
        dict(drive(10, 2, 650, 110, 0),
             **texts("Milk Run",
                     "The clinic is out of blood bags.",
                     "The clinic needs blood bags from the depot across town. Every street between here and there is full of walkers.",
                     "Deliver the supplies. Run down 10 zombies.",
                     "Delivered, with a few dents.")),
        dict(shoot("zombies", 62, 65, 550, 6, 6, 0, 3.12, 2, 750, 140, 0, 40, night=True, unlock="0-SideMissions-4"),
             **texts("Graveyard Shift",
                     "Something is digging out of Holloway Cemetery.",
                     "The dead are clawing their way out of Holloway Cemetery. The caretaker locked himself in the chapel. Keep them off the door until dawn.",
                     "Kill every zombie before they break into the chapel.",
                     "Dawn, and the caretaker is still breathing.")),
        dict(shoot("hostage", 68, 70, 650, 7, 5, 44, 0, 2, 900, 160, 3, 45),
             **texts("Loose Ends",
                     "The pawn shop crew left one man standing.",
                     "The last man of the pawn shop crew has the owner's daughter and a car idling at the curb. He thinks the job isn't over.",
                     "Free the hostage before the getaway.",
                     "Job's over. For him, anyway.")),
    ],
})

# Region 1, Iron Docks: the SV-98 from Old Town opens it; the Barrett-88 is the buy of the region.
REGIONS.append({
    "MainMissions": [
        dict(shoot("robbery", 90, 90, 700, 8, 5, 45, 0, 2, 2400, 220, 0, 60),
             **texts("Salt and Rust",
                     "The fish market is being shaken down.",
                     "Two collectors from the harbor gang are squeezing the fish market for protection money. One of the vendors said no.",
                     "Kill the collectors before they make an example of him.",
                     "The market pays nobody this week.")),
        dict(shoot("shooter", 100, 100, 800, 8, 5, 46, 0, 2, 2700, 240, 0, 60),
             **texts("Container Row",
                     "A gunman on top of the container stacks.",
                     "A dock worker snapped and climbed the container stacks with a rifle. The loading crews below have nowhere to hide.",
                     "Stop the gunman before he hits a worker.",
                     "The cranes start moving again.")),
        dict(shoot("night", 110, 110, 850, 9, 5, 48, 0, 3, 3000, 260, 2, 70, night=True, unlock="1-SideMissions-0"),
             **texts("Night Crane",
                     "Smugglers are unloading under the crane lights.",
                     "Smugglers are moving crates off a freighter under the crane lights at berth six. Whatever's in the crates, it isn't fish.",
                     "Kill the smugglers. Leave the night watchman alone.",
                     "The crates are evidence now.")),
        dict(drive(15, 3, 2800, 240, 0),
             **texts("Harbor Road",
                     "The dead have taken the harbor road.",
                     "The only road out of the container yard is packed with walkers. The dock office wants the car across the bridge before the gates close.",
                     "Cross the bridge. Run down 15 zombies on the way.",
                     "Bridge crossed. The gates close behind you.")),
        dict(shoot("hostage", 120, 120, 900, 9, 6, 48, 0, 3, 3300, 280, 0, 70, unlock="1-SideMissions-1"),
             **texts("Deckhand",
                     "A hostage on the ferry ramp.",
                     "A deckhand owed the wrong people money. Now their muscle has a knife at his throat on the ferry ramp and a boat coming to collect.",
                     "Free the hostage before the boat arrives.",
                     "The debt is settled. Not the way they wanted.")),
        dict(shoot("zombies", 130, 130, 850, 9, 7, 0, 2.92, 3, 3600, 300, 0, 70),
             **texts("Dry Dock",
                     "The dead are crawling out of the water.",
                     "The tide brought the dead in with it. They're climbing out of the dry dock and heading straight for the pump house.",
                     "Kill every zombie before they wreck the pump house.",
                     "The pumps keep running.")),
        dict(shoot("heavy", 145, 145, 950, 10, 6, 50, 0, 3, 4000, 320, 3, 80, unlock="1-SideMissions-2"),
             **texts("Iron Rain",
                     "An armed gang is dug in at warehouse twelve.",
                     "The harbor gang's shooters are dug in at warehouse twelve with heavy rifles, and they know where the rooftops are. Expect return fire.",
                     "Eliminate the shooters. Stay alive.",
                     "Warehouse twelve is closed for business.")),
        dict(shoot("fleeing", 160, 160, 1000, 10, 6, 52, 0, 3, 4400, 340, 0, 80),
             **texts("Tide Runner",
                     "A fence is running for a speedboat.",
                     "A fence with a bag of stolen chips is sprinting down Pier 9 for a waiting speedboat. Once he's on the water, he's gone.",
                     "Stop the runner before he reaches the boat.",
                     "The speedboat leaves without him.")),
        dict(shoot("sniper", 175, 175, 1100, 11, 6, 54, 0, 4, 4800, 360, 0, 90, night=True, unlock="1-SideMissions-3"),
             **texts("Fog Line",
                     "A laser is cutting through the harbor fog.",
                     "The harbor gang hired a marksman. His laser cuts through the fog from the lighthouse catwalk, and it's looking for you.",
                     "Kill the enemy sniper before he kills you.",
                     "The fog is just fog again.")),
        dict(shoot("heavy", 190, 190, 1150, 11, 7, 56, 0, 4, 6000, 450, 6, 100,
                   unlock="2-MainMissions-0", gun="Fury07", mandatory=True),
             **texts("The Harbormaster",
                     "The man who runs the docks is out in the open.",
                     "The Harbormaster runs every crate and every crooked cop on the waterfront. Tonight he's on his yacht deck with his bodyguards, and they are all armed.",
                     "Kill the Harbormaster and his guards.",
                     "The docks have a new owner: nobody. Glass Heights is next.")),
    ],
    "SideMissions": [
        dict(shoot("robbery", 115, 115, 850, 9, 5, 48, 0, 2, 2600, 250, 0, 70),
             **texts("Cold Storage",
                     "Thieves inside the refrigerated warehouse.",
                     "A crew is cleaning out the cold storage warehouse and they brought the night manager along to open the doors.",
                     "Kill the thieves. Keep the manager alive.",
                     "The manager gets a raise and a blanket.")),
        dict(drive(18, 3, 2800, 260, 1),
             **texts("Bridge Toll",
                     "The swing bridge is swarming.",
                     "The swing bridge is about to open and the dead are all over it. Get across before the deck lifts.",
                     "Cross the bridge. Run down 18 zombies.",
                     "Across with seconds to spare.")),
        dict(shoot("zombies", 140, 145, 900, 10, 7, 0, 2.92, 3, 3300, 300, 0, 80, night=True),
             **texts("Lighthouse",
                     "The dead are climbing the lighthouse hill.",
                     "The keeper's family is holed up in the lighthouse and the dead are coming up the hill in the dark.",
                     "Kill every zombie before they break the lighthouse door.",
                     "The light keeps turning.")),
        dict(shoot("shooter", 170, 170, 1050, 10, 6, 54, 0, 3, 3900, 340, 2, 90, unlock="1-SideMissions-4"),
             **texts("Paper Trail",
                     "A clerk is shooting up the customs office.",
                     "A customs clerk got caught with his hand in the till and decided to take the whole office with him.",
                     "Stop the gunman before he hits a colleague.",
                     "The paperwork can wait.")),
        dict(shoot("hostage", 185, 185, 1100, 11, 6, 55, 0, 4, 4500, 380, 4, 90),
             **texts("Last Ferry",
                     "A hijacker on the last ferry out.",
                     "A hijacker has the captain of the last ferry at gunpoint and wants a course out to sea.",
                     "Free the captain before the ferry leaves the pier.",
                     "The ferry stays in port.")),
    ],
})

# Region 2, Glass Heights: the Fury07 from the docks opens it; the Seal570 is the buy of the
# region; the Thunder2000 is for those who want the top floors easy.
REGIONS.append({
    "MainMissions": [
        dict(shoot("hostage", 240, 240, 1200, 11, 7, 55, 0, 3, 7000, 500, 0, 110),
             **texts("Penthouse Rules",
                     "A hostage on the forty-first floor.",
                     "A disgraced broker is holding his old boss at the penthouse window. Forty-one floors, one pane of glass, one shot.",
                     "Free the hostage with one clean shot.",
                     "The boss owes you a drink.")),
        dict(shoot("fleeing", 250, 250, 1250, 11, 7, 56, 0, 3, 7600, 520, 0, 110),
             **texts("Skybridge",
                     "A courier is running the skybridge.",
                     "A courier with a stolen drive is running across the skybridge between the twin towers. The far tower has a helicopter waiting.",
                     "Stop the courier before he reaches the far tower.",
                     "The drive never leaves the building.")),
        dict(shoot("night", 265, 265, 1300, 12, 7, 57, 0, 4, 8200, 540, 3, 120, night=True, unlock="2-SideMissions-0"),
             **texts("Neon Nights",
                     "A shooter in the club district.",
                     "Somebody is shooting into the queue outside the clubs on Neon Row. The signs are bright, the alleys aren't.",
                     "Stop the shooter. Spare the crowd.",
                     "The queue moves again.")),
        dict(drive(22, 4, 8000, 540, 0),
             **texts("Overpass",
                     "The overpass is a wall of the dead.",
                     "The ring road overpass is the only way into the Heights tonight, and the dead have found it first.",
                     "Reach the far exit. Run down 22 zombies on the way.",
                     "Off the overpass. The Heights are open.")),
        dict(shoot("zombies", 280, 280, 1300, 12, 8, 0, 2.82, 4, 8800, 560, 0, 120, unlock="2-SideMissions-1"),
             **texts("Atrium",
                     "The dead are in the mall atrium.",
                     "Shoppers barricaded themselves in the atrium cafe. The dead are coming down the frozen escalators.",
                     "Kill every zombie before they reach the cafe.",
                     "The escalators are clear.")),
        dict(shoot("robbery", 300, 300, 1400, 12, 8, 58, 0, 4, 9500, 600, 0, 130),
             **texts("Vault Hours",
                     "A bank tower vault is being emptied.",
                     "A crew in suits is walking the bank tower's staff into the vault, one at a time. The guard who tripped the alarm is first in line.",
                     "Kill the robbers before they reach the guard.",
                     "The vault stays full.")),
        dict(shoot("heavy", 325, 325, 1450, 13, 8, 60, 0, 4, 10400, 640, 4, 140, unlock="2-SideMissions-2"),
             **texts("Glass Jaw",
                     "A hit squad has taken the helipad.",
                     "A hit squad with heavy rifles took the helipad of the Meridian tower, and they will shoot at any rooftop that moves.",
                     "Eliminate the hit squad. Stay alive.",
                     "The helipad is clear for landing.")),
        dict(shoot("sniper", 345, 345, 1550, 14, 8, 62, 0, 5, 11500, 680, 0, 150),
             **texts("Crosshair",
                     "A rival marksman is hunting you.",
                     "The city's best paid killer is set up two towers over, and his laser is already sweeping your floor.",
                     "Kill the enemy sniper before he kills you.",
                     "Second best is dead.")),
        dict(shoot("hostage", 370, 370, 1650, 14, 9, 64, 0, 5, 12600, 720, 0, 160, night=True, unlock="2-SideMissions-3"),
             **texts("Floor Thirty",
                     "A hostage on a blacked-out office floor.",
                     "The power is cut on the thirtieth floor of the Sterling building. Somewhere in the dark a gunman is holding the night staff.",
                     "Free the hostages. Switch on night optics.",
                     "The night staff go home.")),
        dict(shoot("heavy", 400, 400, 1750, 15, 9, 65, 2.62, 5, 16000, 900, 10, 180,
                   gun="Blaze A80", mandatory=True),
             **texts("Kingpin",
                     "The man behind it all is on the roof.",
                     "Every contract led here. The Kingpin is on the roof garden of his own tower with his best guns around him. Make it the last job.",
                     "Kill the Kingpin and his guards.",
                     "The city sleeps. The Kingpin's Blaze is yours.")),
    ],
    "SideMissions": [
        dict(drive(26, 4, 7800, 560, 2),
             **texts("Valet",
                     "The parking tower is overrun.",
                     "A party of VIPs is trapped at the top of the parking tower. Drive the spiral down through the dead to clear a way out.",
                     "Reach the ground floor. Run down 26 zombies.",
                     "The VIPs have a way out.")),
        dict(shoot("zombies", 290, 290, 1350, 12, 8, 0, 2.72, 4, 8000, 580, 0, 130),
             **texts("Roof Garden",
                     "The dead are in the roof garden.",
                     "A rooftop restaurant is under siege. The dead came up the service lift and the kitchen door is all that's left.",
                     "Kill every zombie before they break the kitchen door.",
                     "Dinner is served late tonight.")),
        dict(shoot("robbery", 335, 335, 1500, 13, 8, 61, 0, 4, 9500, 650, 3, 150, night=True),
             **texts("Private Gallery",
                     "Art thieves in a private gallery.",
                     "Thieves are cutting paintings out of their frames in a gallery on the fifty-second floor. The collector came home early.",
                     "Kill the thieves. Keep the collector alive.",
                     "The paintings stay on the walls.")),
        dict(shoot("shooter", 360, 360, 1600, 14, 9, 63, 0, 5, 10500, 700, 0, 160, unlock="2-SideMissions-4"),
             **texts("On the Air",
                     "A gunman in the broadcast tower.",
                     "A man with a grudge and a rifle took the broadcast tower and is firing at the plaza below while he talks on every channel.",
                     "Stop the gunman before he hits anyone in the plaza.",
                     "Back to regular programming.")),
        dict(shoot("fleeing", 390, 390, 1700, 15, 9, 65, 0, 5, 12500, 780, 5, 170),
             **texts("The Accountant",
                     "The Kingpin's accountant is making a run.",
                     "The Kingpin's accountant has every ledger on one drive and a car idling at the loading dock. Don't let him reach it.",
                     "Stop the accountant before he escapes.",
                     "The ledgers are on their way to the precinct.")),
    ],
})


def level_record(mission_type, row):
    dmg, rng, zoom, clip, stab, reload_s = row["req"]
    requirements = {
        "reqEnergy": dec(row["energy"]),
        "reqClip": dec(clip),
        "reqZoom": dec(zoom),
        "reqRange": dec(rng),
        "reqDamage": dec(dmg),
        "reqReloadTime": dec(reload_s),
        "reqStability": dec(stab),
    }
    unlocks = {}
    if row.get("gun"):
        unlocks["gunToUnlock"] = row["gun"]
    if row.get("unlock"):
        unlocks["levelToUnlock"] = row["unlock"]
    info = {
        "isCarLevel": row["kind"] == "drive",
        "isNightMission": bool(row.get("night")),
        "isTutorialLevel": bool(row.get("tutorial")),
        "levelName": row["name"],
        "levelUnlockedMessage": row["unlocked"],
        "levelDescription": row["description"],
        "levelEndMessage": row["end"],
        "levelObjective": row["objective"],
        "levelType": mission_type,
    }
    rewards = {}
    if row["hs"]:
        rewards["headShotReward"] = dec(row["hs"])
    rewards["levelMoneyReward"] = dec(row["money"])
    rewards["levelXpReward"] = dec(row["xp"])
    if row["gold"]:
        rewards["levelGoldReward"] = dec(row["gold"])
    specs = {}
    if row["kind"] == "drive":
        specs["zombiesToKill"] = dec(row["zombies"])
    else:
        specs["criminalHp"] = dec(row["hp"])
    return {
        "isUpgradeMandatory": bool(row.get("mandatory")),
        "levelRequirements": requirements,
        "levelUnlocks": unlocks,
        "levelInfo": info,
        "levelRewards": rewards,
        "levelSpecs": specs,
    }


def static_data():
    return {
        "Cars": {"allCars": [car_record(r) for r in CARS]},
        "Weapons": {"allWeapons": [rifle_record(r) for r in RIFLES]},
        "Levels": {
            "allLevels": [
                {t: [level_record(t, row) for row in region[t]] for t in ("MainMissions", "SideMissions")}
                for region in REGIONS
            ]
        },
        "Player": {
            "startingMoney": START_MONEY,
            "startingGold": START_GOLD,
            "maxEnergy": 10,
            "secondsPerEnergy": 60,
        },
        "Misc": {
            "contentVersion": 1,
            "regionNames": ["Old Town", "Iron Docks", "Glass Heights"],
        },
    }


def initial_state():
    return {
        "gold": START_GOLD,
        "money": START_MONEY,
        "energy": START_ENERGY,
        "xp": 0,
        "equippedGun": STARTING_RIFLE,
        "equippedCar": STARTING_CAR,
        "isBought": {STARTING_RIFLE: STARTING_RIFLE, STARTING_CAR: STARTING_CAR},
        "upgradedWeapons": {},
        "carHealths": {STARTING_CAR: 100},
        "powerups": {"spotter": POWERUP_START, "slowmo": POWERUP_START, "stable": POWERUP_START},
        "levelStatus": [
            {"MainMissions": {"0": {"status": "Unlocked", "levelNumber": "0", "levelStars": "0"}}}
        ],
    }


# ---------------------------------------------------------------------------------------------
# Writing


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_value(value, depth, out):
    pad = "\t" * depth
    if isinstance(value, bool):
        out.append(f"{pad}<{'true' if value else 'false'}/>")
    elif isinstance(value, int):
        if not INT32_MIN <= value <= INT32_MAX:
            raise ValueError(f"integer out of 32-bit range: {value}")
        out.append(f"{pad}<integer>{value}</integer>")
    elif isinstance(value, float):
        raise TypeError("the data files keep decimal numbers as text")
    elif isinstance(value, str):
        out.append(f"{pad}<string>{xml_escape(value)}</string>")
    elif isinstance(value, dict):
        if not value:
            out.append(f"{pad}<dict/>")
            return
        out.append(f"{pad}<dict>")
        for key, item in value.items():
            out.append(f"{pad}\t<key>{xml_escape(key)}</key>")
            write_value(item, depth + 1, out)
        out.append(f"{pad}</dict>")
    elif isinstance(value, list):
        if not value:
            out.append(f"{pad}<array/>")
            return
        out.append(f"{pad}<array>")
        for item in value:
            write_value(item, depth + 1, out)
        out.append(f"{pad}</array>")
    else:
        raise TypeError(f"cannot write {type(value)}")


def plist_text(root):
    out = []
    write_value(root, 0, out)
    return PLIST_HEADER + '<plist version="1.0">\n' + "\n".join(out) + "\n</plist>\n"


# ---------------------------------------------------------------------------------------------
# Reading back: a tree of (kind, value) pairs so every element kind can be checked.

SCALARS = {"string", "integer", "real", "true", "false", "date"}


class Node:
    __slots__ = ("kind", "value")

    def __init__(self, kind, value):
        self.kind = kind
        self.value = value

    def __getitem__(self, key):
        return self.value[key]

    def get(self, key, default=None):
        return self.value.get(key, default)

    def __contains__(self, key):
        return key in self.value

    def __iter__(self):
        return iter(self.value)

    def __len__(self):
        return len(self.value)

    def __bool__(self):
        return True


def read_node(elem, where):
    tag = elem.tag
    if tag == "dict":
        children = list(elem)
        if len(children) % 2:
            raise ValueError(f"{where}: dict with an odd number of children")
        table = {}
        for key_elem, value_elem in zip(children[0::2], children[1::2]):
            if key_elem.tag != "key":
                raise ValueError(f"{where}: expected key, found {key_elem.tag}")
            key = key_elem.text or ""
            if key in table:
                raise ValueError(f"{where}: duplicate key {key}")
            table[key] = read_node(value_elem, f"{where}/{key}")
        return Node("dict", table)
    if tag == "array":
        return Node("array", [read_node(c, f"{where}[{i}]") for i, c in enumerate(elem)])
    if tag not in SCALARS:
        raise ValueError(f"{where}: element {tag} is not allowed")
    if len(elem):
        raise ValueError(f"{where}: {tag} has child elements")
    text = elem.text or ""
    if tag == "integer":
        number = int(text)
        if not INT32_MIN <= number <= INT32_MAX:
            raise ValueError(f"{where}: integer {text} outside 32 bits")
        return Node("integer", number)
    if tag == "real":
        return Node("real", float(text))
    if tag in ("true", "false"):
        if text.strip():
            raise ValueError(f"{where}: {tag} has content")
        return Node(tag, tag == "true")
    return Node(tag, text)


def read_plist(path):
    raw = path.read_text(encoding="utf-8")
    if not raw.startswith(PLIST_HEADER):
        raise ValueError(f"{path.name}: missing XML declaration or plist document type")
    try:
        plistlib.loads(raw.encode("utf-8"))
    except Exception as error:  # plistlib raises several kinds; any of them means a bad file
        raise ValueError(f"{path.name}: not a valid property list: {error}") from error
    root = ET.fromstring(raw)
    if root.tag != "plist" or root.get("version") != "1.0":
        raise ValueError(f"{path.name}: root must be <plist version=\"1.0\">")
    children = list(root)
    if len(children) != 1 or children[0].tag != "dict":
        raise ValueError(f"{path.name}: plist must hold exactly one root dict")
    return read_node(children[0], path.name)


# ---------------------------------------------------------------------------------------------
# Checks


class Checker:
    def __init__(self):
        self.errors = []

    def fail(self, message):
        self.errors.append(message)

    def kind(self, node, key, kinds, where, required=True):
        if key not in node:
            if required:
                self.fail(f"{where}: missing {key}")
            return None
        item = node[key]
        if item.kind not in kinds:
            self.fail(f"{where}/{key}: is {item.kind}, expected {'/'.join(kinds)}")
            return None
        return item

    def decimal(self, node, key, where, integer=False, required=True):
        item = self.kind(node, key, ("string",), where, required)
        if item is None:
            return None
        try:
            return int(item.value) if integer else float(item.value)
        except ValueError:
            self.fail(f"{where}/{key}: '{item.value}' is not a decimal {'integer' if integer else 'number'}")
            return None


UPGRADE_LISTS = ["AmmoUpgrade", "ClipUpgrade", "SilencerUpgrade", "StockUpgrade",
                 "BarrelUpgrade", "ScopeUpgrades", "NightVisionUpgrade", "PistolGrip"]
PART_CODES = ["bu", "au", "su", "pu", "sc", "cu"]
STAT_KEYS = {"damage", "range", "stability", "clip", "reload", "zoom"}
WEAPON_ORDER = ["M24", "SV-98", "Barrett-88", "Fury07", "Seal570", "Thunder2000", "Blaze A80"]
CAR_ORDER = ["sedan", "suv", "coupe", "taxi", "limo", "pickup", "copcar"]


# The game adds upgrade levels part by part in this order.
PARSE_ORDER = ["au", "cu", "su", "bu", "sc", "pu"]


def f32(value):
    """The value as the game holds it: a 32-bit float."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


class Rifle:
    """What the walk-through needs of one rifle: base stats, per-level changes and prices."""

    def __init__(self, key, base, parts, price, gold):
        self.key = key
        self.base = base
        self.parts = parts  # code -> list of (stats dict, money price)
        self.price = price
        self.gold = gold

    def stats(self, levels):
        """Current stats, summed in 32-bit floats in the order the game adds the parts."""
        total = {stat: value if stat in ("clip", "zoom") else f32(value)
                 for stat, value in self.base.items()}
        for code in PARSE_ORDER:
            for change, _ in self.parts[code][:levels.get(code, 0)]:
                for stat, amount in change.items():
                    if stat in ("clip", "zoom"):
                        total[stat] += int(amount)
                    else:
                        total[stat] = f32(total[stat] + f32(amount))
        return total

    def full_levels(self):
        return {code: len(self.parts[code]) for code in self.parts}


def check_weapons(c, section):
    rifles = {}
    weapons = c.kind(section, "allWeapons", ("array",), "Weapons")
    if weapons is None:
        return rifles
    keys = [w.get("gunKey").value if w.kind == "dict" and "gunKey" in w else None for w in weapons]
    if keys != WEAPON_ORDER:
        c.fail(f"Weapons: keys {keys}, expected {WEAPON_ORDER}")
    previous = None
    for index, w in enumerate(weapons):
        where = f"Weapons[{index}]"
        if w.kind != "dict":
            c.fail(f"{where}: not a dict")
            continue
        c.kind(w, "name", ("string",), where)
        key = c.kind(w, "gunKey", ("string",), where)
        ints = {k: c.kind(w, k, ("integer",), where) for k in
                ("damage", "fireRate", "clipSize", "kickPower", "maxZoom")}
        texts_ = {k: c.decimal(w, k, where) for k in ("reloadTime", "stability", "range")}
        price = c.kind(w, "price", ("integer", "string"), where, required=False)
        gold = c.kind(w, "priceGold", ("integer", "string"), where, required=False)
        money = int(price.value) if price else 0
        gold_value = int(gold.value) if gold else 0
        if None in ints.values() or None in texts_.values() or key is None:
            continue
        base = {
            "damage": ints["damage"].value,
            "zoom": ints["maxZoom"].value,
            "clip": ints["clipSize"].value,
            "range": texts_["range"],
            "stability": texts_["stability"],
            "reload": texts_["reloadTime"],
        }
        if base["reload"] <= RELOAD_OFFSET:
            c.fail(f"{where}: reload time {base['reload']} must be above {RELOAD_OFFSET}")
        upgrades = c.kind(w, "Upgrades", ("dict",), where)
        parts = {code: [] for code in PART_CODES}
        if upgrades is not None:
            for list_name in UPGRADE_LISTS:
                records = c.kind(upgrades, list_name, ("array",), f"{where}/Upgrades")
                for j, rec in enumerate(records or []):
                    rwhere = f"{where}/Upgrades/{list_name}[{j}]"
                    c.kind(rec, "name", ("string",), rwhere)
                    unique = c.kind(rec, "uniqueName", ("string",), rwhere)
                    cost = c.decimal(rec, "price", rwhere)
                    c.kind(rec, "priceGold", ("integer",), rwhere, required=False)
                    stats = c.kind(rec, "stats", ("dict",), rwhere)
                    change = {}
                    for stat in stats or []:
                        if stat not in STAT_KEYS:
                            c.fail(f"{rwhere}: unknown stat {stat}")
                            continue
                        amount = c.decimal(stats, stat, f"{rwhere}/stats")
                        if amount is not None:
                            change[stat] = int(amount) if stat in ("clip", "zoom") else amount
                    if unique is None or cost is None:
                        continue
                    code, level = unique.value[:2], unique.value[2:]
                    if code not in PART_CODES or not level.isdigit():
                        c.fail(f"{rwhere}: unique name {unique.value} is not a part code and level")
                        continue
                    if cost <= 0:
                        c.fail(f"{rwhere}: upgrades must cost money")
                    parts[code].append((int(level), change, cost))
        names = [f"{code}{e[0]}" for code, entries in parts.items() for e in entries]
        for code, entries in parts.items():
            # The game counts a part's levels as the unique names that contain its code.
            if sum(code in name for name in names) != len(entries):
                c.fail(f"{where}: another unique name contains the code {code}")
            levels = sorted(e[0] for e in entries)
            if levels != list(range(1, len(levels) + 1)):
                c.fail(f"{where}: {code} levels {levels} are not 1..n without gaps")
            if not 4 <= len(levels) <= 6:
                c.fail(f"{where}: {code} has {len(levels)} levels, expected 4 to 6")
            costs = [e[2] for e in sorted(entries)]
            if costs != sorted(costs):
                c.fail(f"{where}: {code} prices do not rise with the level")
            parts[code] = [(e[1], e[2]) for e in sorted(entries)]
        rifle = Rifle(key.value, base, parts, money, gold_value)
        full = rifle.stats(rifle.full_levels())
        limits = {"damage": MAX_DAMAGE, "zoom": MAX_ZOOM, "clip": MAX_CLIP, "range": MAX_RANGE,
                  "stability": MAX_STABILITY}
        for stat, limit in limits.items():
            if full[stat] > limit:
                c.fail(f"{where}: fully upgraded {stat} {full[stat]} passes the scale {limit}")
        if full["reload"] - RELOAD_OFFSET < MIN_RELOAD_ANIMATION:
            c.fail(f"{where}: fully upgraded reload {full['reload']} leaves too short an animation")
        if previous is not None:
            for stat in ("damage", "zoom", "clip", "range", "stability"):
                if base[stat] < previous.base[stat]:
                    c.fail(f"{where}: base {stat} falls below the previous rifle")
            if base["reload"] > previous.base["reload"]:
                c.fail(f"{where}: base reload is slower than the previous rifle")
            if money <= previous.price and gold_value <= previous.gold:
                c.fail(f"{where}: price does not rise with the rifle")
        previous = rifle
        rifles[rifle.key] = rifle
    return rifles


def check_cars(c, section):
    cars = c.kind(section, "allCars", ("array",), "Cars")
    if cars is None:
        return set()
    keys = [car.get("carKey").value if "carKey" in car else None for car in cars]
    if keys != CAR_ORDER:
        c.fail(f"Cars: keys {keys}, expected {CAR_ORDER}")
    limits = {"durability": MAX_DURABILITY, "speed": MAX_SPEED, "steering": MAX_STEERING,
              "acceleration": MAX_ACCELERATION}
    for index, car in enumerate(cars):
        where = f"Cars[{index}]"
        c.kind(car, "name", ("string",), where)
        c.kind(car, "carKey", ("string",), where)
        price = c.kind(car, "price", ("integer",), where)
        gold = c.kind(car, "priceGold", ("integer",), where, required=False)
        if price is not None and price.value <= 0 and not gold:
            c.fail(f"{where}: a car needs a price")
        for stat, limit in limits.items():
            item = c.kind(car, stat, ("integer",), where)
            if item is not None and not 0 < item.value <= limit:
                c.fail(f"{where}: {stat} {item.value} outside 1..{limit}")
    return set(k for k in keys if k)


# The briefing doubles as the tag line of the mission's bottom bar and pause menu; keep it short.
TEXT_LIMITS = {"levelName": 20, "levelUnlockedMessage": 60, "levelDescription": 200,
               "levelEndMessage": 70, "levelObjective": 60}


class Mission:
    def __init__(self, key, region, mission_type, number):
        self.key = key
        self.region = region
        self.type = mission_type
        self.number = number
        self.req = {}
        self.energy = None
        self.money = self.xp = self.gold = self.headshot = 0
        self.hp = None
        self.zombies = None
        self.car = self.night = self.tutorial = False
        self.level_unlock = None
        self.gun_unlock = None
        self.name = ""


def check_levels(c, section, rifles):
    missions = {}
    regions = c.kind(section, "allLevels", ("array",), "Levels")
    if regions is None:
        return missions, []
    if len(regions) < 3:
        c.fail(f"Levels: {len(regions)} regions, expected at least 3")
    order = []
    for r, region in enumerate(regions):
        if region.kind != "dict":
            c.fail(f"Levels[{r}]: not a dict")
            continue
        for mission_type, minimum in (("MainMissions", 8), ("SideMissions", 4)):
            records = c.kind(region, mission_type, ("array",), f"Levels[{r}]")
            if records is None:
                continue
            if len(records) < minimum:
                c.fail(f"Levels[{r}]/{mission_type}: {len(records)} missions, expected {minimum}")
            for n, rec in enumerate(records):
                key = f"{r}-{mission_type}-{n}"
                m = Mission(key, r, mission_type, n)
                check_level(c, rec, m)
                missions[key] = m
                order.append(m)
    for m in order:
        if m.level_unlock is not None and m.level_unlock not in missions:
            c.fail(f"{m.key}: levelToUnlock {m.level_unlock} names no mission")
        if m.gun_unlock is not None and m.gun_unlock not in rifles:
            c.fail(f"{m.key}: gunToUnlock {m.gun_unlock} names no weapon")
    first = missions.get("0-MainMissions-0")
    if first is None or not first.tutorial:
        c.fail("0-MainMissions-0 must be the tutorial mission")
    for m in order:
        if m.tutorial and m.key != "0-MainMissions-0":
            c.fail(f"{m.key}: only the first mission is the tutorial")
    names = [m.name for m in order]
    if len(set(names)) != len(names):
        c.fail("mission names repeat")
    # Every side mission must be reachable, and so must the first main mission of each region.
    opened = {m.level_unlock for m in order if m.level_unlock}
    for m in order:
        if m.type == "SideMissions" and m.key not in opened:
            c.fail(f"{m.key}: no mission unlocks this side mission")
        if m.type == "MainMissions" and m.number == 0 and m.region > 0 and m.key not in opened:
            c.fail(f"{m.key}: no mission opens this region")
    return missions, order


def check_level(c, rec, m):
    where = m.key
    if rec.kind != "dict":
        c.fail(f"{where}: not a dict")
        return
    c.kind(rec, "isUpgradeMandatory", ("true", "false"), where)
    subs = {}
    for name in ("levelRequirements", "levelUnlocks", "levelInfo", "levelRewards", "levelSpecs"):
        subs[name] = c.kind(rec, name, ("dict",), where)
    if None in subs.values():
        return
    req = subs["levelRequirements"]
    for name in req:
        if name not in ("reqEnergy", "reqClip", "reqZoom", "reqRange", "reqDamage",
                        "reqReloadTime", "reqStability"):
            c.fail(f"{where}: unknown requirement {name}")
    m.energy = c.decimal(req, "reqEnergy", where, integer=True)
    for name, stat in (("reqDamage", "damage"), ("reqRange", "range"), ("reqZoom", "zoom"),
                       ("reqClip", "clip")):
        m.req[stat] = c.decimal(req, name, where, integer=True)
    m.req["reload"] = c.decimal(req, "reqReloadTime", where)
    if m.req["reload"]:
        # Reload times move in steps of 0.05 s; a recommendation right on a step would turn on
        # float rounding, so it sits between steps.
        steps = m.req["reload"] / 0.05
        if abs(steps - round(steps)) < 0.2:
            c.fail(f"{where}: reload recommendation {m.req['reload']} sits on a 0.05 s step")
    m.req["stability"] = c.decimal(req, "reqStability", where)
    if m.energy is not None and not 1 <= m.energy <= 10:
        c.fail(f"{where}: energy cost {m.energy} outside 1..10")

    unlocks = subs["levelUnlocks"]
    for name in unlocks:
        if name not in ("gunToUnlock", "levelToUnlock"):
            c.fail(f"{where}: unknown unlock {name}")
    gun = c.kind(unlocks, "gunToUnlock", ("string",), where, required=False)
    level = c.kind(unlocks, "levelToUnlock", ("string",), where, required=False)
    m.gun_unlock = gun.value if gun else None
    m.level_unlock = level.value if level else None

    info = subs["levelInfo"]
    flags = {}
    for name in ("isCarLevel", "isNightMission", "isTutorialLevel"):
        item = c.kind(info, name, ("true", "false"), where)
        flags[name] = bool(item and item.value)
    m.car, m.night, m.tutorial = flags["isCarLevel"], flags["isNightMission"], flags["isTutorialLevel"]
    for name in ("levelName", "levelUnlockedMessage", "levelDescription", "levelEndMessage",
                 "levelObjective", "levelType"):
        item = c.kind(info, name, ("string",), where)
        if item is not None and not item.value.strip():
            c.fail(f"{where}: {name} is empty")
    for name, limit in TEXT_LIMITS.items():
        item = info.get(name)
        if item is not None and len(item.value) > limit:
            c.fail(f"{where}: {name} is longer than {limit} characters")
    level_type = info.get("levelType")
    if level_type is not None and level_type.value != m.type:
        c.fail(f"{where}: levelType {level_type.value} sits in {m.type}")
    m.name = info["levelName"].value if "levelName" in info else ""

    rewards = subs["levelRewards"]
    for name, attr in (("headShotReward", "headshot"), ("levelMoneyReward", "money"),
                       ("levelXpReward", "xp"), ("levelGoldReward", "gold")):
        value = c.decimal(rewards, name, where, integer=True, required=name != "headShotReward" and name != "levelGoldReward")
        setattr(m, attr, value or 0)
    if m.money <= 0 or m.xp <= 0:
        c.fail(f"{where}: every mission pays money and xp")

    specs = subs["levelSpecs"]
    m.hp = c.decimal(specs, "criminalHp", where, integer=True, required=not m.car)
    m.zombies = c.decimal(specs, "zombiesToKill", where, integer=True, required=m.car)
    if m.car:
        if any(m.req.get(s) for s in ("damage", "range", "zoom", "clip", "stability", "reload")):
            c.fail(f"{where}: a driving mission recommends nothing about the rifle")
        if not m.zombies or m.zombies <= 0:
            c.fail(f"{where}: a driving mission needs zombies to run down")
    else:
        if m.hp is None or m.hp <= 0:
            c.fail(f"{where}: a shooting mission needs criminal hit points")
        elif m.req.get("damage") is not None and m.hp > m.req["damage"]:
            c.fail(f"{where}: criminal hp {m.hp} above the recommended damage; one shot must kill")
        if m.tutorial and m.hp != 1:
            c.fail(f"{where}: the tutorial's criminals must have 1 hit point so any hit drops them")
        for stat in ("damage", "range", "zoom", "clip"):
            if not m.req.get(stat):
                c.fail(f"{where}: a shooting mission recommends {stat}")


def check_static(c, root):
    for name in ("Cars", "Weapons", "Levels", "Player", "Misc"):
        c.kind(root, name, ("dict",), "StaticData")
    rifles = check_weapons(c, root["Weapons"]) if "Weapons" in root else {}
    cars = check_cars(c, root["Cars"]) if "Cars" in root else set()
    missions, order = check_levels(c, root["Levels"], rifles) if "Levels" in root else ({}, [])
    return rifles, cars, missions, order


def check_state(c, root, rifles, cars, missions):
    where = "GameStateData"
    expected = {"gold": ("integer",), "money": ("integer",), "energy": ("integer",),
                "xp": ("integer",), "equippedGun": ("string",), "equippedCar": ("string",),
                "isBought": ("dict",), "upgradedWeapons": ("dict",), "carHealths": ("dict",),
                "powerups": ("dict",), "levelStatus": ("array",)}
    for key, kinds in expected.items():
        c.kind(root, key, kinds, where)
    for key in root:
        if key not in expected:
            c.fail(f"{where}: unexpected key {key}")
    if c.errors:
        return
    if root["energy"].value != 10 or root["xp"].value != 0:
        c.fail(f"{where}: starts with energy 10 and xp 0")
    gun, car = root["equippedGun"].value, root["equippedCar"].value
    if gun != STARTING_RIFLE or gun not in rifles:
        c.fail(f"{where}: equipped rifle {gun} is not the starting rifle")
    if car != STARTING_CAR or car not in cars:
        c.fail(f"{where}: equipped car {car} is not the starting car")
    bought = root["isBought"]
    for key, item in bought.value.items():
        if item.kind != "string" or item.value != key:
            c.fail(f"{where}/isBought/{key}: value must repeat the key as a string")
        if key not in rifles and key not in cars:
            c.fail(f"{where}/isBought/{key}: names neither a rifle nor a car")
    if gun not in bought or car not in bought:
        c.fail(f"{where}: the equipped rifle and car must be owned")
    for key, item in root["carHealths"].value.items():
        if key not in cars or item.kind != "integer" or not 0 <= item.value <= 100:
            c.fail(f"{where}/carHealths/{key}: must be a car with an integer health 0..100")
    powerups = root["powerups"]
    if set(powerups.value) != {"spotter", "slowmo", "stable"}:
        c.fail(f"{where}: power-ups must be spotter, slowmo and stable")
    for key, item in powerups.value.items():
        if item.kind != "integer" or item.value != POWERUP_START:
            c.fail(f"{where}/powerups/{key}: must be the integer {POWERUP_START}")
    status = root["levelStatus"].value
    if not status or status[0].kind != "dict":
        c.fail(f"{where}: levelStatus must hold region 0")
        return
    for r, region in enumerate(status):
        for mission_type, table in region.value.items():
            if mission_type not in ("MainMissions", "SideMissions") or table.kind != "dict":
                c.fail(f"{where}/levelStatus[{r}]: bad type entry {mission_type}")
                continue
            for number, record in table.value.items():
                rwhere = f"{where}/levelStatus[{r}]/{mission_type}/{number}"
                if record.kind != "dict" or set(record.value) != {"status", "levelNumber", "levelStars"}:
                    c.fail(f"{rwhere}: must hold status, levelNumber and levelStars")
                    continue
                if any(v.kind != "string" for v in record.value.values()):
                    c.fail(f"{rwhere}: the three entries are strings")
                if record["status"].value not in ("Locked", "Unlocked", "Cleared"):
                    c.fail(f"{rwhere}: unknown status {record['status'].value}")
                if record["levelNumber"].value != number:
                    c.fail(f"{rwhere}: levelNumber differs from its key")
                if f"{r}-{mission_type}-{number}" not in missions:
                    c.fail(f"{rwhere}: names no mission")
    first = status[0].get("MainMissions")
    if first is None or first.get("0") is None or first["0"]["status"].value != "Unlocked":
        c.fail(f"{where}: region 0 main mission 0 must be unlocked")


# ---------------------------------------------------------------------------------------------
# Campaign walk-through

REQ_STATS = ("damage", "range", "zoom", "clip", "stability", "reload")


def shortfall(stats, req):
    """Figures the rifle misses, as stat -> amount still needed."""
    missing = {}
    for stat in REQ_STATS:
        need = f32(req.get(stat) or 0)
        if not need:
            continue
        if stat == "stability":
            # The recommendation panel compares stability as hundredths.
            if f32(stats[stat] / 100) < f32(need / 100):
                missing[stat] = need - stats[stat]
        elif stat == "reload":
            if stats[stat] > need:
                missing[stat] = stats[stat] - need
        elif stats[stat] < need:
            missing[stat] = need - stats[stat]
    return missing


def cheapest_upgrades(rifle, levels, req):
    """Greedy purchase plan (list of part codes) that meets req, with its cost, or None."""
    levels = dict(levels)
    plan, cost = [], 0.0
    while True:
        missing = shortfall(rifle.stats(levels), req)
        if not missing:
            return plan, cost, levels
        best = None
        for code, entries in rifle.parts.items():
            level = levels.get(code, 0)
            if level >= len(entries):
                continue
            change, price = entries[level]
            gain = 0.0
            for stat, need in missing.items():
                amount = change.get(stat, 0)
                amount = -amount if stat == "reload" else amount
                if amount > 0:
                    gain += min(amount, need) / need
            if gain > 0 and (best is None or gain / price > best[0]):
                best = (gain / price, code, price)
        if best is None:
            return None
        _, code, price = best
        levels[code] = levels.get(code, 0) + 1
        plan.append(code)
        cost += price


def merged_requirements(coming):
    """The strictest figure of each stat over several missions."""
    merged = {}
    for m in coming:
        for stat in REQ_STATS:
            need = m.req.get(stat) or 0
            if not need:
                continue
            if stat == "reload":
                merged[stat] = min(merged.get(stat, need), need)
            else:
                merged[stat] = max(merged.get(stat, 0), need)
    return merged


def player_level(xp):
    level, rest = 1, xp
    while rest > XP_FIRST_LEVEL + (level - 1) * XP_PER_LEVEL:
        rest -= XP_FIRST_LEVEL + (level - 1) * XP_PER_LEVEL
        level += 1
    return level


def walk_campaign(rifles, missions, order, with_sides, log):
    """Plays the campaign in order, buying the cheapest way to each mission's recommendations.

    Returns the list of problems. Gunfire head-shot bonuses, ads and daily rewards are left out,
    so the walk is a floor of what a player earns.
    """
    problems = []
    money, gold, xp = START_MONEY, START_GOLD, 0
    owned = {STARTING_RIFLE}
    levels = {key: {} for key in rifles}
    equipped = STARTING_RIFLE
    queue = [m for m in order if m.type == "MainMissions"]
    played = set()
    pending_sides = []
    while queue:
        m = queue.pop(0)
        if m.key in played:
            continue
        if not m.car:
            ahead = merged_requirements(
                [m] + [q for q in queue if q.region == m.region and not q.car])
            options = []
            for key, rifle in rifles.items():
                buy = 0 if key in owned else rifle.price
                if key not in owned and buy == 0:
                    continue
                found = cheapest_upgrades(rifle, levels[key], m.req)
                if found is None:
                    continue
                plan, cost, new_levels = found
                later = cheapest_upgrades(rifle, levels[key], ahead)
                # A rifle that carries the rest of the region is worth its price; one that will
                # be dropped is not, so the walk ranks by what the whole region would cost.
                horizon = buy + (later[1] if later else 10**9 + cost)
                affordable = buy + cost <= money
                options.append((not affordable, horizon, key != equipped, key, plan, cost, new_levels, buy))
            options.sort(key=lambda o: o[:3])
            if not options:
                problems.append(f"{m.key}: no rifle can meet the recommendations")
                continue
            _, _, _, key, plan, cost, new_levels, buy = options[0]
            total = cost + buy
            if total > money:
                problems.append(f"{m.key}: needs {total:.0f} money for {key} {plan}, has {money:.0f}")
                money = total
            money -= total
            levels[key] = new_levels
            if buy:
                owned.add(key)
            equipped = key
            stats = rifles[key].stats(new_levels)
        else:
            stats = None
            plan, buy, cost = [], 0, 0
        before_level = player_level(xp)
        money += m.money
        gold += m.gold
        xp += m.xp
        gold += player_level(xp) - before_level
        if m.car:
            money -= REPAIR_AFTER_DRIVE
        played.add(m.key)
        if m.gun_unlock:
            owned.add(m.gun_unlock)
        if m.level_unlock:
            target = missions[m.level_unlock]
            if target.type == "SideMissions":
                pending_sides.append(target)
        if with_sides and pending_sides:
            queue = pending_sides + queue
            pending_sides = []
        if log is not None:
            bought = f"bought {key}" if buy else ""
            ups = " ".join(plan)
            shown = "" if stats is None else (
                f"{equipped:<11} dmg {stats['damage']:>4.0f} rng {stats['range']:>5.0f} "
                f"zoom {stats['zoom']:>2} clip {stats['clip']:>2} stab {stats['stability']:>3.0f} "
                f"rel {stats['reload']:.2f}")
            log.append(f"{m.key:<18} {m.name:<17} spent {cost + buy:>7.0f} -> money {money:>7.0f} "
                       f"gold {gold:>4} lvl {player_level(xp):>2}  {shown} {bought} {ups}")
    return problems


def print_curve(order):
    """The difficulty curve per region, as the design note tables it."""
    print("| Region | Criminal HP | Damage | Zoom | Range | Money | XP | Gold | Energy |")
    print("|---|---|---|---|---|---|---|---|---|")
    for region in sorted({m.region for m in order}):
        ms = [m for m in order if m.region == region]
        shots = [m for m in ms if not m.car]

        def span(values):
            return f"{min(values)}-{max(values)}"

        print(f"| {region} | {span([m.hp for m in shots])} | {span([m.req['damage'] for m in shots])} "
              f"| {span([m.req['zoom'] for m in shots])} | {span([m.req['range'] for m in shots])} "
              f"| {span([m.money for m in ms])} | {span([m.xp for m in ms])} "
              f"| {span([m.gold for m in ms])} | {span([m.energy for m in ms])} |")


def run_checks(report):
    c = Checker()
    try:
        static_root = read_plist(STATIC_PATH)
        state_root = read_plist(STATE_PATH)
    except (OSError, ValueError, ET.ParseError) as error:
        print(f"error: {error}")
        return 1
    rifles, cars, missions, order = check_static(c, static_root)
    check_state(c, state_root, rifles, cars, missions)
    if not c.errors:
        for with_sides in (False, True):
            log = [] if report else None
            problems = walk_campaign(rifles, missions, order, with_sides, log)
            c.errors.extend(f"walk ({'with' if with_sides else 'without'} side missions): {p}"
                            for p in problems)
            if report:
                print(f"== campaign walk {'with' if with_sides else 'without'} side missions")
                print("\n".join(log))
    if report and not c.errors:
        print_curve(order)
    for error in c.errors:
        print(f"error: {error}")
    if c.errors:
        return 1
    print(f"ok: {len(rifles)} rifles, {len(cars)} cars, {len(missions)} missions checked")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the written files")
    parser.add_argument("--report", action="store_true", help="print the campaign walk-through")
    args = parser.parse_args()
    written = {STATIC_PATH: plist_text(static_data()), STATE_PATH: plist_text(initial_state())}
    if not args.check and not args.report:
        STATIC_PATH.parent.mkdir(parents=True, exist_ok=True)
        for path, text in written.items():
            path.write_text(text, encoding="utf-8")
    stale = [path.name for path, text in written.items()
             if not path.exists() or path.read_text(encoding="utf-8") != text]
    for name in stale:
        print(f"error: {name} is not what the tables write; run tools/gen_static_data.py")
    return run_checks(args.report) or (1 if stale else 0)


if __name__ == "__main__":
    sys.exit(main())
