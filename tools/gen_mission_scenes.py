#!/usr/bin/env python3
"""Writes the shooting-mission scenes of the three regions from compact layouts.

A layout is a map drawn in characters: each character is one square cell of the region's size, seen
from above with north at the top. Capital letters and signs are what stands there (the region's
legend says what each one is: a tenement, a container stack, a glass tower, a skybridge); a cell of
one kind that touches others of the same kind makes one block with them. Lower-case letters are the
marks the missions place people, waypoints and targets on; a mark stands on whatever its neighbours
are (the street, a quay, a rooftop), and "@" is where the player's rig stands. Each mission names its
layout and puts its cast on the layout's marks.

Each mission is seen from its vantage point: ground and streets the characters walk on, buildings
and props they walk around, the sky and light of the mission, the player's rig on the vantage roof,
the character registry with the mission's criminals, citizens or zombies, the waypoints they walk,
the spotter, the mission controller and the mission's screens.

The bullet camera that plays the last kill of a mission comes with the rig: the PlayerRig template
carries the ActionCamera template at the rig's camera rest point, so it turns with the view and
takes over from the scope exactly where the player was aiming.

Characters are the Citizen, Criminal and ZombieWalker templates placed with edits that write their
behaviour over the template's character component, so a changed character template reaches every
scene as it loads.

Sight lines follow the missions' recommended range: a criminal or zombie starts about a fifth of the
range away from the rig in units (Old Town's 300 to 700 are 60 to 140 units off, the docks' 700 to
1,150 are 140 to 230, the Heights' 1,200 to 1,750 are 240 to 350); the generator refuses a cast that
starts much nearer or farther.

    python3 tools/gen_mission_scenes.py           # write the scenes, the build order and the bakes
    python3 tools/gen_mission_scenes.py --check   # fail when a written scene is out of date
    python3 tools/gen_mission_scenes.py --report  # print each mission's layout and distances

Each scene's navigation mesh is baked beside it (<key>.navmesh) by the built baker, so a mission
takes its mesh from there instead of cutting it at every load: build first (./x build). The test
suite checks the bakes with the baker it builds (navigation_bakes_are_current).
"""

import json
import math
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
DAY, AFTERNOON, CLOUDY, NIGHT = SKIES

# Sky colour, ambient light, sun colour and intensity, fog colour per sky.
LOOKS = {
    DAY: ("#80B3EB", "#8C939E", "#FFF4E0", 1.0, "#B8CCE0"),
    AFTERNOON: ("#EDAD73", "#9C8676", "#FFD2A0", 0.85, "#D9B090"),
    CLOUDY: ("#99A1AB", "#858A90", "#E4E8EC", 0.7, "#A8AEB5"),
    NIGHT: ("#0A0D1F", "#1C2233", "#8090C0", 0.25, "#10131F"),
}

# A sight line is a fifth of the recommended range; a cast member may start this much nearer or
# farther than that.
RANGE_TO_UNITS = 0.2
SIGHT_SLACK = (0.6, 1.5)

# --- regions -----------------------------------------------------------------------------------

def block(name, top, material, colour, bottom=0.0, walk=False, size=None, cap=None):
    """A legend entry: a block from `bottom` to `top` (metres) filling its cells, or shrunk to `size`
    (width, depth) in the middle of each; `walk` makes its top a floor people walk on, `cap` lays a
    roof of that material on it."""
    return dict(name=name, top=top, bottom=bottom, material=material, colour=colour, walk=walk, size=size,
                cap=cap)


# Signs every region shares: open ground, grass, street, water, a lamp post, a tree.
GROUND, GRASS, STREET, WATER, LAMP, TREE, RIG = ".", ",", "=", "~", "!", "*", "@"

# Each region: its cell size (metres), its ground's material and colour, its fog's density by day
# and at night, and its legend.
REGIONS = {
    0: dict(
        name="Old Town", cell=6, ground=("pavement", "#77736A"), fog=(0.0035, 0.005),
        legend={
            "A": block("Tenement", 14, "brick", "#A06A55", cap="roof"),
            "B": block("Tenement", 18, "brick", "#8F5E4A", cap="roof"),
            "C": block("Walk-up", 11, "plaster", "#B5A58C", cap="roof"),
            "D": block("Walk-up", 9, "plaster", "#9C9486", cap="roof"),
            "E": block("Office Block", 20, "concrete", "#7D8C99", cap="roof"),
            "G": block("Warehouse", 12, "brick", "#7A6E66", cap="roof"),
            "V": block("Vantage", 22, "plaster", "#8A7F72", cap="roof"),
            "Q": block("Storefront", 5, "plaster", "#C8A050", cap="roof"),
            "N": block("Clinic", 7, "plaster", "#E0E0D8", cap="roof"),
            "H": block("Chapel", 9, "brick", "#B0A898", cap="roof"),
            "L": block("Diner", 6, "glass", "#9CC8DC", cap="roof"),
            "P": block("Parked Car", 1.5, "metal", "#3355AA", size=(4.4, 2.0)),
            "R": block("Parked Car", 1.5, "metal", "#AA3333", size=(2.0, 4.4)),
            "K": block("Kiosk", 2.6, "metal", "#2E7D5B", size=(3, 3)),
            "F": block("Fountain", 1.0, "concrete", "#9AA5AD", size=(5, 5)),
            "S": block("Bus Shelter", 2.6, "glass", "#5F8FA8", size=(6, 1.2)),
            "W": block("Crate Stack", 1.4, "metal", "#7A5A3A", size=(3, 1.5)),
            "X": block("Headstone", 1.1, "concrete", "#8C8C88", size=(1.2, 0.4)),
        }),
    1: dict(
        name="Iron Docks", cell=8, ground=("concrete", "#6F7070"), fog=(0.0032, 0.0034),
        legend={
            "V": block("Crane House", 30, "metal", "#8C5A3C", cap="roof"),
            "W": block("Warehouse", 12, "metal", "#6C7A80", cap="roof"),
            "Y": block("Warehouse", 9, "brick", "#8A5A48", cap="roof"),
            "O": block("Dock Office", 8, "plaster", "#B8B0A0", cap="roof"),
            "R": block("Pump House", 6, "concrete", "#9A9A90", cap="roof"),
            "C": block("Containers", 5.2, "container", "#B0452F"),
            "D": block("Containers", 7.8, "container", "#2F6B9A"),
            "E": block("Containers", 5.2, "container", "#C49A2A"),
            "T": block("Container Deck", 5.2, "container", "#3E8A55", walk=True),
            "U": block("Container Steps", 2.6, "container", "#7A4A8A", walk=True),
            "H": block("Deck", 0.4, "metal", "#2B3440", bottom=-3.0, walk=True),
            "J": block("Wheelhouse", 4.4, "metal", "#E6E6E0", bottom=0.4),
            "L": block("Lighthouse", 18, "concrete", "#E8E4DA", walk=True),
            "B": block("Bollards", 1.2, "metal", "#3A3A3A", size=(2.5, 1.2)),
            "M": block("Crates", 1.5, "metal", "#7A5A3A", size=(3.5, 2)),
            "K": block("Crane", 42, "metal", "#D9A227"),
            "Z": block("Fish Stall", 2.6, "plaster", "#4A7F9A", size=(5, 3)),
            "Q": block("Dry Dock Wall", 2.0, "concrete", "#6A6A66", size=(8, 1.0)),
            "P": block("Parked Truck", 3.0, "metal", "#4A5A3A", size=(7, 2.6)),
        }),
    2: dict(
        name="Glass Heights", cell=10, ground=("pavement", "#7A7C80"), fog=(0.0016, 0.0022),
        legend={
            "V": block("Vantage Tower", 92, "glass", "#5E7E96", cap="roof"),
            "T": block("Glass Tower", 130, "glass", "#4E6E88", cap="roof"),
            "U": block("Glass Tower", 105, "glass", "#6A8CA6", cap="roof"),
            "M": block("Glass Tower", 70, "glass", "#7D9AB0", cap="roof"),
            "N": block("Stone Tower", 80, "concrete", "#A8A49C", cap="roof"),
            "R": block("Roof Deck", 40, "concrete", "#8E9296", walk=True),
            "S": block("Roof Deck", 52, "concrete", "#8A8E92", walk=True),
            "B": block("Skybridge", 52, "glass", "#9CC2D6", bottom=50.5, walk=True),
            "F": block("Footbridge", 40, "metal", "#8A9AA6", bottom=39, walk=True),
            "I": block("Helipad", 40.3, "asphalt", "#3C3F44", bottom=39.5, walk=True),
            "H": block("Helipad", 52.3, "asphalt", "#3C3F44", bottom=51.5, walk=True),
            "G": block("Penthouse", 56, "glass", "#A8D0E0", bottom=52),
            "W": block("Parapet", 53.3, "concrete", "#9A9A96", bottom=52, size=(6, 1)),
            "P": block("Planter", 41.2, "grass", "#4F7A3A", bottom=40, size=(6, 2)),
            "A": block("Lift House", 45, "concrete", "#8A8680", bottom=40),
            "C": block("Club", 8, "plaster", "#5A3A6A", cap="roof"),
            "K": block("Kiosk", 2.6, "metal", "#2E7D5B", size=(3, 3)),
            "Q": block("Queue Rope", 1.0, "metal", "#B89A3A", size=(8, 0.3)),
            "X": block("Broadcast Mast", 150, "metal", "#B0B0B0", size=(3, 3)),
        }),
}
# --- layouts -----------------------------------------------------------------------------------

# Each layout: its region, the map, the looping paths of passers-by and the marks they run to when
# scared (both as strings of marks, in walking order).
LAYOUTS = {
    # Old Town: a square of paving with a fountain between two cross streets; the vantage roof
    # looks north over it.
    "Mercer Square": dict(region=0, loops=["abcd", "efgh", "ijk", "lmn"], scare="wxyz", map="""
AAAAAA==BBBBBBBBBBBBBB==CCCCCC
AAAAAA==BBBBBBBBBBBBBB==CCCCCC
AAAAAA==.......s......==CCCCCC
......==..............==......
w============================x
=======i========j=========k===
......==......u.......==......
DDDDD.==..............==.EEEEE
DDDDD.==..............==.EEEEE
DDDDD.==a..!......!..b==.EEEEE
DDDDD.==....,,..,,....==.EEEEE
DDDDD.==.p..,*K.*,.q..==.EEEEE
......==..............==......
GGGGG.==l....o.F......==.EEEEE
GGGGG.==.......r......==.EEEEE
GGGGG.==....,*..*,...m==.EEEEE
GGGGG.==....,,..,,....==.EEEEE
GGGGG.==d..!......!.c.==.EEEEE
......==..t.....n.....==......
y..........P.........P.......z
==============================
e=====f======R========g======h
......==..............==......
AAAAA.==...VVVVVVVV...==.BBBBB
AAAAA.==...VVVV@VVV...==.BBBBB
AAAAA.==...VVVVVVVV...==.BBBBB
AAAAA.==...VVVVVVVV...==.BBBBB
"""),
    # Old Town: Clay Street, one long shopping street running away from the vantage with the corner
    # store, a side lane and a parking strip.
    "Clay Street": dict(region=0, loops=["abcd", "efg", "hij"], scare="wxyz", map="""
CCCCC....BBBBBBBBBBBB....AAAAA
CCCCC.w..BBBBBBBBBBBB..x.AAAAA
CCCCC=========================
CCCCC=========================
EEEEE..h......!.....i.....j...
EEEEE.....QQQQQQ....QQQQ..AAAA
EEEEE.....QQQQQQ....QQQQ..AAAA
EEEEE..k..QQQQQQ.n..QQQQ..AAAA
......!..a..o..p..b..!....AAAA
.=========================....
.=======P=======P====.....GGGG
.==.....................P.GGGG
.==...m....!...q...!......GGGG
.==..DDDDD.....DDDDD..R...GGGG
.==..DDDDD..r..DDDDD......GGGG
.==d.DDDDD.....DDDDD..c...GGGG
.==.......................GGGG
.=====e==========f===========g
.=============================
y........................z....
AAAAA....VVVVVVVV.....BBBBBBBB
AAAAA....VVVV@VVV.....BBBBBBBB
AAAAA....VVVVVVVV.....BBBBBBBB
"""),
    # Old Town: a bus terminus on Fifth Street, the all-night diner on the corner and a small park.
    "Fifth Street": dict(region=0, loops=["abcd", "efgh", "ijk"], scare="wxyz", map="""
EEEEEE.....BBBBBBBBBB.....CCCC
EEEEEE.w...BBBBBBBBBB...x.CCCC
EEEEEE.===================CCCC
EEEEEE.===================CCCC
.......==.i.......j...k.==....
AAAAA..==...LLLLLL......==AAAA
AAAAA..==...LLLLLL.n....==AAAA
AAAAA..==...LLLLLL......==AAAA
.......==..a...m....b.!.==....
DDDDD..==,,,,,,,,,,,,,,,==DDDD
DDDDD..==,*,,,o,,,,*,,,,==DDDD
DDDDD..==,,,,,,,,,,,,,,,==DDDD
.......==d....!...p..c..==....
y======================.=====z
=======e======f========g=====h
......S..q..S....r...S........
..........s...............t...
GGGGGG...VVVVVVVV...GGGGGGGGGG
GGGGGG...VVVV@VVV...GGGGGGGGGG
GGGGGG...VVVVVVVV...GGGGGGGGGG
"""),
    # Old Town: the back of the clinic and the chapel yard, walled lanes and a graveyard.
    "Holloway Yard": dict(region=0, loops=["abcd", "efgh", "ijkl"], scare="wxyz", map="""
BBBBBBB......HHHHHH......AAAAA
BBBBBBB..w...HHHHHH...x..AAAAA
BBBBBBB......HHHHHH......AAAAA
BBBBBBB=====..u..v..=====AAAAA
..i===========================
..====j=======================
..==.......X.X.X.X.X.X.X..==..
..==.NNNNNN...............==..
..==.NNNNNN..X.X.X.X.X.X..==..
..==aNNNNNN!..........!..b==k.
..==...m.....n............==..
..==..W..o..........p..W..==..
..==......W.......W.......==..
..==....q....r..s....t....==..
..==d..!..............!..c==..
..==.......W.......W......==..
y.==......................==.z
..=====e==========f=======g==h
..============================
DDDDDD.....QQQQQQQQ.....CCCCCC
DDDDDD.....QQQQQQQQ.....CCCCCC
DDDDDD..................CCCCCC
..!.........!.........!.......
GGGGGG...................DDDDD
GGGGGG...................DDDDD
DDDDD....VVVVVVVV.l.....GGGGGG
DDDDD....VVVV@VVV.......GGGGGG
DDDDD....VVVVVVVV.......GGGGGG
"""),
    # Iron Docks: the fish market quay, a pier reaching north into the harbour, the ferry berth
    # on the right and warehouses behind; the vantage is a crane house on the landward side.
    "Fish Quay": dict(region=1, loops=["abcd", "efgh", "ijk"], scare="wxyz", map="""
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~...n~~~~~~~~~~~~~
~~~~~~~~~~~....~~~~~~HHHH~~~
~~~~~~~~~~~....~~~~~~HJJH~~~
~~~~~~~~~~~..o.~~~~~~HHsH~~~
~~~~~~~~~~~....~~~~~~HHHH~~~
~~~~~~~~~~~.B..~~~~~~HHHH~~~
~~~~~~~~~~~....~~~~~~HHHH~~~
~~~~~~~~~~~..B.~~~~~~~.r~~~~
K.w..!....i....!...j..t..x.K
......B.............B.......
.a..M..Z....p...Z...q...b..!
............................
.M..Z.....M..u..v..M...Z..M.
..d...!.........!.....c.....
WWWWWW..................WWWW
WWWWWW.....P.......P....WWWW
WWWWWW.k............l...WWWW
y.............e.............
=======f=================g==
============================
DDD..CCC..EEE...CCC..DDD..EE
DDD..CCC..EEE...CCC..DDD..EE
............................
EEE..DDD..CCC...DDD..CCC..CC
EEE..DDD..CCC...DDD..CCC..CC
......!.........!.......!...
CCC..EEE..DDD...EEE..DDD..DD
CCC..EEE..DDD...EEE..DDD..DD
............................
YYYYYY....WWWWWWWW....YYYYYY
h...DDD.......EEE.....DDD..z
....DDD..VVVVVVV......DDD...
CCC......VVV@VVV....CCC..CCC
CCC......VVVVVVV....CCC..CCC
"""),
    # Iron Docks: the container yard, rows of stacks with lanes between, one stack with a deck on top
    # and crane rails along the berth at the far end.
    "Container Yard": dict(region=1, loops=["abcd", "efgh", "ijk"], scare="wxyz", map="""
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~HHHHHHHHHHHHH~~~~~~~~
~~~~~~~HHHHHJJHHHHHH~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
w..K.....K.....K.....K.....x
..i.....!....j......!....k..
CCCCDDDD..EEEECCCC..DDDDEEEE
CCCCDDDD..EEEECCCC..DDDDEEEE
..a...M..........n.....b....
..........TTTTTT............
..o...B...TtTTuT...B....p...
..........TTTTTT............
..e...M.......q.......M..f..
....M.................M.....
........s.........r.........
..d..!...............!...c..
OOO......MM........MM....WWW
OOO...........g......h...WWW
OOO......................WWW
y==========================z
============================
DDD..CCC..EEE...CCC..DDD..EE
DDD..CCC..EEE...CCC..DDD..EE
............................
EEE..DDD..CCC...DDD..CCC..CC
EEE..DDD..CCC...DDD..CCC..CC
......!.........!.......!...
CCC..EEE..DDD...EEE..DDD..DD
CCC..EEE..DDD...EEE..DDD..DD
............................
YYYYYY....WWWWWWWW....YYYYYY
CCC.........l.........DDD...
CCC......VVVVVVV......DDD...
.........VVV@VVV....EEE..CCC
.........VVVVVVV....EEE..CCC
"""),
    # Iron Docks: Lighthouse Point, the dry dock basin and its pump house, the lighthouse on the
    # breakwater and a yacht at the outer pier.
    "Lighthouse Point": dict(region=1, loops=["abcd", "efgh", "ijk"], scare="wxyz", map="""
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~LLL~~~~~~
~~~~~~HHHHHH~~~~~~~LsL~~~~~~
~~~~~~HJJHnH~~~~~~~LLL~~~~~~
~~~~~~HHHHHH~~~~~~~.t.~~~~~~
~~~~~~~~.o~~~~~~~~~...~~~~~~
~~~~~~~~..~~~~~~~~~...~~~~~~
Kw.i...!......j......!...kxK
..........RRRRRRRR..........
..a..M....RRRRRRRR....M..b..
..........p.....q...........
..M..QQQQQ~~~~~~~~QQQQQ..M..
.....Q~~~~~~~~~~~~~~~~Q.....
..e..Q~~~~~~~~~~~~~~~~Q..f..
.....Q~~~~~~~~~~~~~~~~Q.....
..d..QQQQQ~~~~~~~~QQQQQ..c..
.......!..u......v..!.......
y.....g..............h.....z
============================
============================
DDD..CCC..EEE...CCC..DDD..EE
DDD..CCC..EEE...CCC..DDD..EE
............................
EEE..DDD..CCC...DDD..CCC..CC
EEE..DDD..CCC...DDD..CCC..CC
......!.........!.......!...
CCC..EEE..DDD...EEE..DDD..DD
CCC..EEE..DDD...EEE..DDD..DD
............................
YYYYYY....WWWWWWWW....YYYYYY
YYYYY.....l......m.....YYYYY
.........VVVVVVV............
CCC......VVV@VVV.......DDD..
CCC......VVVVVVV.......DDD..
"""),
    # Glass Heights: twin towers joined by a skybridge high over the avenue, a helipad on the far
    # tower, the penthouse on the near one; the vantage tower looks down on both across a low
    # district of clubs and parks.
    "Twin Towers": dict(region=2, loops=["abcd", "eiyf", "gjzh"], scare="wxyz", map="""
TTTT..UUUU..MMMM..TTTT..
TTTT..UUUU..MMMM..TTTT..
........................
NNNN..SSSSSS..SSSSSS..UU
NNNN..SGGGSS..SHHHHS..UU
NNNN..SGGGSS..SHHHHS..UU
NNNN..SSmSSS..SHHnHS..UU
NNNN..SSSSSS..SHHHHS..UU
......SSSSSS..SSSSSS....
MMMM..SoSpSS..SSqSrS..MM
MMMM..SSSSSSBBSSSSSS..MM
MMMM..SaSSSbBBcSSSdS..MM
MMMM..SSSWSS..SSWSSS..MM
......SSSSSS..SSSSSS....
......SSSSSS..SSSSSS....
......SeSwfS..SgSxhS....
......SSSSSS..SSSSSS....
UUUU..SSSSSS==SSSSSS..NN
UUUU..SSiSSS==SSjSSS..NN
UUUU..SSSSyS==SzSSSS..NN
.=======================
.=======================
MMMM..CCCC....CCCC..MMMM
MMMM..CCCC....CCCC..MMMM
........................
NNNN.,,,,,,..,,,,,,.UUUU
NNNN.,*,,,,..,,,,*,.UUUU
=======================.
=======================.
UUUU..CCCC....CCCC..NNNN
UUUU..CCCC....CCCC..NNNN
........................
MMMM..................MM
MMMM..........,,,,..MMMM
MMMM..........,*,,..MMMM
NNNN......,,,,,,,,..TTTT
NNNN......,*,,,,,,..TTTT
..........,,,,,,,,......
......................UU
MMMM..................UU
MMMM...VVVVVVV....MMMMUU
.......VVV@VVV....MMMM..
.......VVVVVVV..........
"""),
    # Glass Heights: the Meridian plaza, two roof decks joined by a footbridge (a lift house on
    # each, a helipad on the left-hand one, planters on both), and below them the avenue with the clubs, their
    # queues and a park; the broadcast mast stands at the corner.
    "Meridian Plaza": dict(region=2, loops=["abcd", "efgh", "ijk"], scare="wxyz", map="""
TTTT..UUUU..TTTT..UUUUUU
TTTT..UUUU..TTTT..UUUUUU
........................
RRRRRRRRRR....RRRRRAAARR
RAAARRRRRR....RRRRRAAARR
RAAARmRRnR....RPRoRRPRpR
RRRRRRRRRRFFFFRRRRRRRRRR
RaRRRRRRbRFFFFRdRRRRRRcR
RRRPRRPRRR....RRRRRRRRRR
RRRRRIIIRR....RRqRRRRRRR
RwRRrIIIxR....RyRRRRRRzR
RRRRRIIIRR....RRRRRRRRRR
.......................X
=======================.
=======================.
....CCCC...s..CCCC......
..e.CCCC.t..u.CCCC.f....
.....QQ...QQ....QQ......
....g.....v.......h.....
......,,,,,,,,,,........
..i...,*,,,,,*,,..j..k..
......,,,,,,,,,,........
MMMM..CCCC....CCCC..MMMM
MMMM..CCCC....CCCC..MMMM
........................
NNNN.,,,,,,..,,,,,,.UUUU
NNNN.,*,,,,..,,,,*,.UUUU
=======================.
=======================.
UUUU..CCCC....CCCC..NNNN
UUUU..CCCC....CCCC..NNNN
........................
MMMM..................MM
MMMM..............MMMMMM
MMMM..............MMMMMM
NNNN..................UU
NNNN..................UU
......................UU
MMMM...VVVVVVV....MMMMUU
.......VVV@VVV....MMMM..
.......VVVVVVV..........
"""),
}


class Layout:
    """A drawn layout read into blocks, ground, marks and the rig's place."""

    def __init__(self, name, definition):
        self.name = name
        self.region = definition["region"]
        region = REGIONS[self.region]
        self.cell = region["cell"]
        self.legend = region["legend"]
        self.rows = definition["map"].strip("\n").split("\n")
        self.width = len(self.rows[0])
        if any(len(row) != self.width for row in self.rows):
            raise SystemExit(f"{name}: the map's rows differ in length")
        self.depth = len(self.rows)
        self.marks = {}
        self.kinds = [[None] * self.width for _ in self.rows]
        for r, row in enumerate(self.rows):
            for c, ch in enumerate(row):
                if ch.islower() or ch == RIG:
                    if ch in self.marks:
                        raise SystemExit(f"{name}: the mark {ch} is drawn twice")
                    self.marks[ch] = (r, c)
                    self.kinds[r][c] = self.surroundings(r, c)
                elif ch in self.legend or ch in (GROUND, GRASS, STREET, WATER, LAMP, TREE):
                    self.kinds[r][c] = ch
                else:
                    raise SystemExit(f"{name}: the map has {ch!r}, which the legend does not know")
        if RIG not in self.marks or self.kinds[self.marks[RIG][0]][self.marks[RIG][1]] != "V":
            raise SystemExit(f"{name}: the rig must stand on the vantage block")
        self.loops = definition["loops"]
        self.scare = definition["scare"]

    def surroundings(self, r, c):
        """What a mark stands on: the commonest of its four neighbours that are not marks, the one to
        the west first, then east, north and south when two are as common."""
        found = []
        for dr, dc in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            rr, cc = r + dr, c + dc
            if 0 <= rr < len(self.rows) and 0 <= cc < len(self.rows[rr]):
                ch = self.rows[rr][cc]
                if not (ch.islower() or ch == RIG):
                    found.append(ch if ch not in (LAMP, TREE) else GROUND)
        return max(found, key=found.count) if found else GROUND

    def centre(self, r, c):
        """The middle of a cell on the ground: x east, z north, the map's middle at the origin."""
        return ((c - (self.width - 1) / 2) * self.cell, ((self.depth - 1) / 2 - r) * self.cell)

    def floor(self, kind):
        entry = self.legend.get(kind)
        return entry["top"] if entry and entry["walk"] else 0.0

    def mark(self, name):
        """(x, y, z) of a mark, on the floor it stands on."""
        if name not in self.marks:
            raise SystemExit(f"{self.name}: no mark {name}")
        r, c = self.marks[name]
        x, z = self.centre(r, c)
        return (x, self.floor(self.kinds[r][c]), z)

    def rectangles(self, wanted, any_kind=False):
        """The cells whose kind passes `wanted`, merged into rectangles (row, col, rows, cols, kind) of
        one kind (of any that passes with `any_kind`), scanning row by row: each rectangle grows east,
        then south while whole rows match."""
        taken = [[False] * self.width for _ in self.rows]
        found = []
        for r in range(self.depth):
            for c in range(self.width):
                kind = self.kinds[r][c]
                if taken[r][c] or not wanted(kind):
                    continue
                same = wanted if any_kind else (lambda k, kind=kind: k == kind)
                w = 1
                while c + w < self.width and not taken[r][c + w] and same(self.kinds[r][c + w]):
                    w += 1
                h = 1
                while r + h < self.depth and all(
                        not taken[r + h][cc] and same(self.kinds[r + h][cc]) for cc in range(c, c + w)):
                    h += 1
                for rr in range(r, r + h):
                    for cc in range(c, c + w):
                        taken[rr][cc] = True
                found.append((r, c, h, w, kind))
        return found

    def rect_box(self, r, c, h, w):
        """Centre (x, z) and size (width, depth) of a rectangle of cells."""
        x0, z0 = self.centre(r, c)
        x1, z1 = self.centre(r + h - 1, c + w - 1)
        return ((x0 + x1) / 2, (z0 + z1) / 2), (w * self.cell, h * self.cell)

    def rig(self):
        """The rig's place: over the rig's cell, a metre in from the vantage roof's north edge."""
        r, c = self.marks[RIG]
        top = r
        while top > 0 and self.kinds[top - 1][c] == "V":
            top -= 1
        x, _ = self.centre(r, c)
        _, z = self.centre(top, c)
        roof = self.legend["V"]["top"]
        return [x, roof + 1.75, z + self.cell / 2 - 1.0], roof


def mesh(shape, colour, material=None):
    fields = {"shape": shape, "color": colour}
    if material:
        fields["material"] = material
    return {"type": "MeshRenderer", "fields": fields}


def box(name, position, size, colour, material, area=None, collider=True, tag=None):
    """A box of a material, with its collider and, when given, its navigation mark."""
    components = [mesh("Box", colour, material)]
    if collider:
        components.append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    if area:
        components.append({"type": "NavMark", "fields": {"area": area}})
    obj = {"name": name, "transform": {"position": [round(v, 3) for v in position],
                                       "scale": [round(v, 3) for v in size]}, "components": components}
    if tag:
        obj["tag"] = tag
    return obj


def crane(name, x, z, colour):
    """A gantry crane: two legs astride the quay, the girder over them and the boom out over the water."""
    children = []
    for part, px in (("Leg West", -5), ("Leg East", 5)):
        children.append(box(part, [px, 14, 0], [1.2, 28, 1.2], colour, "metal", "Obstacle"))
    children.append(box("Girder", [0, 28.5, 0], [12, 2, 2], colour, "metal"))
    children.append(box("Cab", [0, 26, 2], [3, 3, 3], "#E6E6E0", "metal"))
    children.append(box("Boom", [0, 30, 18], [1.6, 1.6, 44], colour, "metal", collider=False))
    children.append(box("Mast", [0, 36, -2], [1, 12, 1], colour, "metal", collider=False))
    return {"name": name, "transform": {"position": [x, 0, z]}, "children": children}


def environment(layout, night):
    region = REGIONS[layout.region]
    ground_material, ground_colour = region["ground"]
    children = []
    for i, (r, c, h, w, _) in enumerate(layout.rectangles(lambda k: k != WATER, any_kind=True)):
        (x, z), (sx, sz) = layout.rect_box(r, c, h, w)
        children.append(box(f"Ground {i}", [x, -0.5, z], [sx, 1, sz], ground_colour, ground_material, "Walkable"))
    for i, (r, c, h, w, _) in enumerate(layout.rectangles(lambda k: k == WATER)):
        (x, z), (sx, sz) = layout.rect_box(r, c, h, w)
        children.append(box(f"Water {i}", [x, -2.5, z], [sx, 1, sz], "#2C4A5A", "water", "Obstacle"))
    for i, (r, c, h, w, _) in enumerate(layout.rectangles(lambda k: k == STREET)):
        (x, z), (sx, sz) = layout.rect_box(r, c, h, w)
        children.append(box(f"Street {i}", [x, 0.01, z], [sx, 0.02, sz], "#3A3A3E", "asphalt", collider=False))
    for i, (r, c, h, w, _) in enumerate(layout.rectangles(lambda k: k == GRASS)):
        (x, z), (sx, sz) = layout.rect_box(r, c, h, w)
        children.append(box(f"Lawn {i}", [x, 0.01, z], [sx, 0.02, sz], "#5E7A46", "grass", collider=False))
    counts = {}
    for r, c, h, w, kind in layout.rectangles(lambda k: k in layout.legend):
        entry = layout.legend[kind]
        (x, z), (sx, sz) = layout.rect_box(r, c, h, w)
        counts[entry["name"]] = counts.get(entry["name"], 0) + 1
        name = f"{entry['name']} {counts[entry['name']]}"
        if kind == "K" and layout.region == 1:
            for j in range(h):
                for k in range(w):
                    cx, cz = layout.centre(r + j, c + k)
                    children.append(crane(f"{name}.{j * w + k}", cx, cz, entry["colour"]))
            continue
        if entry["size"]:
            tiles = [(layout.centre(r + j, c + k), entry["size"]) for j in range(h) for k in range(w)]
        else:
            tiles = [((x, z), (sx, sz))]
        for t, ((tx, tz), (tw, td)) in enumerate(tiles):
            label = name if len(tiles) == 1 else f"{name}.{t}"
            height = entry["top"] - entry["bottom"]
            area = "Walkable" if entry["walk"] else "Obstacle"
            children.append(box(label, [tx, entry["bottom"] + height / 2, tz], [tw, height, td], entry["colour"],
                                entry["material"], area))
            if entry["cap"]:
                children.append(box(f"{label} Roof", [tx, entry["top"] + 0.15, tz], [tw - 0.6, 0.3, td - 0.6],
                                    "#5A5550", entry["cap"], collider=False))
    rig, roof = layout.rig()
    children.append(box("Vantage Parapet", [rig[0], roof + 0.5, rig[2] + 0.7], [12, 1, 0.6], "#6E655B",
                        "concrete", "Obstacle"))
    trees = [(r, c) for r in range(layout.depth) for c in range(layout.width) if layout.rows[r][c] == TREE]
    for i, (r, c) in enumerate(trees):
        x, z = layout.centre(r, c)
        children.append({
            "name": f"Tree {i}",
            "transform": {"position": [x, 1.5, z], "scale": [0.5, 3, 0.5]},
            "components": [
                mesh("Cylinder", "#5B4030"),
                {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                {"type": "NavMark", "fields": {"area": "Obstacle"}},
            ],
            "children": [{
                "name": "Crown",
                "transform": {"position": [0, 0.9, 0], "scale": [6, 1, 6]},
                "components": [mesh("Sphere", "#3F7A3A", "grass")],
            }],
        })
    lamps = [(r, c) for r in range(layout.depth) for c in range(layout.width) if layout.rows[r][c] == LAMP]
    for i, (r, c) in enumerate(lamps):
        x, z = layout.centre(r, c)
        lamp = {
            "name": f"Lamp {i}",
            "transform": {"position": [x, 2.5, z], "scale": [0.2, 5, 0.2]},
            "components": [mesh("Cylinder", "#303030", "metal")],
        }
        if night:
            lamp["children"] = [{
                "name": "Lamp Light",
                "transform": {"position": [0, 0.55, 0]},
                "components": [{"type": "Light", "fields": {
                    "type": "Point", "color": "#FFC878", "intensity": 1.6, "range": 18 + layout.cell}}],
            }]
        children.append(lamp)
    return {"name": "Environment", "children": children}


def look(layout, sky, night):
    sky_colour, ambient, sun, intensity, fog = LOOKS[sky]
    day_fog, night_fog = REGIONS[layout.region]["fog"]
    return [
        {"name": "SceneLook", "components": [{"type": "SceneLook", "fields": {
            "skyboxName": sky, "skyColor": sky_colour, "ambientLight": ambient, "fog": True,
            "fogColor": fog, "fogDensity": night_fog if night else day_fog}}]},
        {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "Light", "fields": {
             "type": "Directional", "color": sun, "intensity": intensity, "shadows": True}}]},
        {"name": "LightMapHandler", "components": [{"type": "LightMapHandler", "fields": {
            "CubeMaps": CUBE_MAPS, "SkyBoxes": SKIES}}]},
    ]


# --- waypoints ---------------------------------------------------------------------------------


def waypoint(name, position, angle=None):
    fields = {} if angle is None else {"angle": angle}
    return {
        "name": name,
        "transform": {"position": list(position)},
        "components": [
            {"type": "Target", "fields": fields},
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.6, "center": [0, 1, 0]}},
        ],
    }


def path_master(layout, cast):
    idle = [waypoint(f"Idle {i}", layout.mark(m), a) for i, (m, a) in enumerate(cast.idle)]
    single = [waypoint(f"Single {i}", layout.mark(m)) for i, m in enumerate(cast.single)]
    loops = []
    for i, points in enumerate(layout.loops):
        loops.append({"name": f"Loop {i}",
                      "children": [waypoint(f"Point {j}", layout.mark(m)) for j, m in enumerate(points)]})
    scares = [waypoint(f"Scare {i}", layout.mark(m)) for i, m in enumerate(layout.scare)]
    # Criminals whose victim is a citizen walk to the citizen itself: its trigger is their last point.
    single_refs = [f"/PathMaster/Single Paths/Single {i}" for i in range(len(single))]
    single_refs += [f"/GlobalNPCHolder/{victim}" for victim in cast.victims]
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

# Walking characters keep a few metres from one another, so a robber or hostage-taker closing in on
# a standing victim halts two metres or so short of it. The victim's volume reaches out that far, so
# the criminal's arrival at its victim still starts the robbery or the hostage-taking.
VICTIM_REACH = 3.0


def character(template_name, component, name, position, fields, extra_children=()):
    """The character template placed as `name`, with `fields` written over its character component's."""
    placed = {"name": name, "template": template_name, "transform": {"position": list(position)},
              "edits": [{"type": component, "fields": fields}]}
    if extra_children:
        placed["children"] = list(extra_children)
    return placed


def tutorial_mark():
    """The box the first lesson asks the player to look at."""
    return {"name": "TutorialCollider", "transform": {"position": [0, 1, 0]},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.2, 2.2, 1.2]}}]}


class Cast:
    """A mission's people on a layout's marks: idle and single-path waypoints grow as they are used.

    Marks are named by their letter. A criminal's goal is a mark (walked to as a single path), a victim's
    name (the citizen it walks up to), "idle" (stands at its own mark) or a loop number."""

    def __init__(self, layout):
        self.layout = layout
        self.idle = []
        self.single = []
        self.victims = []
        self.npcs = []
        self.extra = []
        self.starts = []  # marks the criminals and zombies start on
        self.crowd_starts = set()  # marks passers-by start on
        self.targets = []  # marks of what the zombies batter
        self.pending = []  # criminals' fields waiting for their victim's path number

    def idle_point(self, mark, angle=180):
        self.idle.append((mark, angle))
        return len(self.idle) - 1

    def single_point(self, mark):
        if mark not in self.single:
            self.single.append(mark)
        return self.single.index(mark)

    def citizen(self, name, mark, angle=180, victim=False, walk_to=None, stops=True):
        """A citizen standing at `mark` (facing `angle`), or walking on to `walk_to`."""
        if walk_to:
            fields = {"pathType": "singlePath", "fixedPathNumber": self.single_point(walk_to),
                      "doesStopRandomly": stops, "fixedRunAwayPathNumber": 1}
        else:
            fields = {"pathType": "idlePath", "fixedPathNumber": self.idle_point(mark, angle),
                      "doesFollowRandomRunAwayPath": True}
        placed = character("Citizen", "Citizen", name, self.layout.mark(mark),
                           {"npcType": "citizen", "startingDelay": 2, **fields})
        if victim:
            self.victims.append(name)
            placed["edits"].append({"type": "SphereCollider", "fields": {"radius": VICTIM_REACH}})
        self.npcs.append(placed)

    def criminal(self, name, mark, behaviour, goal, weapon="gun", children=(), **fields):
        if goal == "idle":
            path = {"pathType": "idlePath", "fixedPathNumber": self.idle_point(mark, fields.pop("angle", 180))}
        elif isinstance(goal, int):
            path = {"pathType": "loopingPath", "fixedPathNumber": goal}
        elif goal in self.victims:
            path = {"pathType": "singlePath"}
        else:
            path = {"pathType": "singlePath", "fixedPathNumber": self.single_point(goal)}
        # A criminal's root keeps the template's name "criminals" (comrades know each other by it), so
        # each one stands inside a holder of its own that gives it a unique path.
        inner = character("Criminal", "Criminal", "criminals", (0, 0, 0),
                          {"startingDelay": 3, "criminalBehaviour": behaviour, "myWeaponType": weapon,
                           **path, **fields}, children)
        if goal in self.victims:
            self.pending.append((inner["edits"][0]["fields"], goal))
        self.npcs.append({"name": name, "transform": {"position": list(self.layout.mark(mark))},
                          "children": [inner]})
        self.starts.append(mark)

    def gunman(self, name, mark, angle=180, **fields):
        """A crew member with an automatic rifle holding a spot until the shooting starts."""
        self.criminal(name, mark, "nothing", "idle", weapon="assaultRifle", angle=angle, bulletDamage=5,
                      searchAnimationTime=3, **fields)

    def zombies(self, target_name, target_mark, starts, per_mark=1):
        """Walkers from each start mark (`per_mark` of them two metres apart) to what they batter."""
        x, y, z = self.layout.mark(target_mark)
        self.targets.append(target_mark)
        self.extra.append({"name": target_name, "template": "ZombieTarget", "transform": {"position": [x, y, z]}})
        for i, mark in enumerate(starts):
            sx, sy, sz = self.layout.mark(mark)
            for j in range(per_mark):
                name = f"Walker {i * per_mark + j}"
                place = (sx + 2.0 * (j - (per_mark - 1) / 2), sy, sz)
                self.npcs.append(character("ZombieWalker", "ZombieWalker", name, place,
                                           {"currentMovementTarget": f"/{target_name}", "startingDelay": 2}))
            self.starts.append(mark)

    def crowd(self, count, night=False):
        """`count` passers-by: most on the looping paths, every third stopping now and then."""
        loops = self.layout.loops
        for i in range(count):
            loop = i % len(loops)
            start = loops[loop][(i // len(loops)) % len(loops[loop])]
            fields = {"pathType": "loopingPath", "fixedPathNumber": loop, "doesStopRandomly": i % 3 == 0,
                      "doesFollowRandomRunAwayPath": i % 2 == 0,
                      "fixedRunAwayPathNumber": i % len(self.layout.scare), "startingDelay": 1 + (i % 4)}
            if night and i % 2 == 1:
                fields["enemyMovementStyle"] = "run"
            self.crowd_starts.add(start)
            self.npcs.append(character("Citizen", "Citizen", f"Passer-by {i}", self.layout.mark(start),
                                       {"npcType": "citizen", "startingDelay": 2, **fields}))

    def finish(self):
        """Numbers the victims' paths: they follow every single path."""
        for fields, victim in self.pending:
            fields["fixedPathNumber"] = len(self.single) + self.victims.index(victim)
        self.pending = []
        return self


# --- missions ----------------------------------------------------------------------------------
# Each mission puts its cast on its layout's marks (see the maps above).


def robbers(m, crooks, after="killCitizen", time=12, weapon="gun"):
    """Robbers (name, mark, victim): walkers keep apart, so two robbers never share one victim."""
    for name, mark, victim in crooks:
        m.criminal(name, mark, "robbing", victim, weapon=weapon, criminalBehaviourAfterRobbing=after,
                   criminalDoesBehaviourForTime=time)


def shooter(m, name, mark, post, time=14, aim=(3, 5)):
    m.criminal(name, mark, "randomShooting", post, criminalDoesBehaviourForTime=time,
               randomShootingAimingTimeMin=aim[0], randomShootingAimingTimeMax=aim[1])


def runner(m, name, mark, escape, delay=8):
    m.criminal(name, mark, "endGame", escape, enemyMovementStyle="run", startingDelay=delay)


def sniper(m, name, mark, angle=180):
    m.criminal(name, mark, "nothing", "idle", weapon="sniperGun", angle=angle, laserPointObj="LaserPointObject",
               searchAnimationTime=2)


# Old Town.

def first_light(m):
    m.criminal("Red Jacket", "o", "endGame", "w", startingDelay=6, isRandomNPCModel=False, fixedNpcModelIndex=1,
               children=[tutorial_mark()])
    m.citizen("Vendor", "p", 90)
    m.citizen("Reader", "r", 200)
    m.citizen("Shopper", "t", walk_to="c")
    m.crowd(6)


def corner_store(m):
    m.citizen("Clerk", "o", 180, victim=True)
    m.citizen("Regular", "p", 90)
    m.citizen("Jogger", "m", walk_to="w")
    robbers(m, [("Robber", "k", "Clerk")])
    m.crowd(8)


def open_season(m):
    m.citizen("Commuter 1", "q", 180)
    m.citizen("Commuter 2", "r", 200)
    m.citizen("Bench Sitter", "o", 10)
    m.citizen("Cyclist", "i", walk_to="z")
    shooter(m, "Shooter", "k", "s")
    m.crowd(8)


def glass_box(m):
    m.citizen("Hostage", "n", 270, victim=True)
    m.citizen("Guard", "m", 90)
    m.citizen("Courier", "a", walk_to="y")
    m.criminal("Hostage Taker", "k", "takingHostage", "Hostage", criminalDoesBehaviourForTime=20)
    m.crowd(8)


def rabbit(m):
    m.citizen("Witness 1", "p", 90)
    m.citizen("Witness 2", "r", 270)
    m.citizen("Delivery", "e", walk_to="h")
    runner(m, "Runner", "q", "w")
    m.crowd(8)


def heavy_weather(m):
    for i, mark in enumerate("mnop"):
        m.gunman(f"Gunman {i}", mark, 180, doesDuckRandomly=i % 2 == 0)
    m.criminal("Lookout", "k", "nothing", 2, weapon="assaultRifle", bulletDamage=5)
    m.citizen("Bystander", "t", 240)
    m.crowd(6)


def clinic_wall(m):
    m.citizen("Nurse", "n", 180)
    m.zombies("Clinic Door", "m", "uvkabopqcd")


def blackout(m):
    m.citizen("Resident 1", "o", 90, victim=True)
    m.citizen("Resident 2", "p", 270, victim=True)
    m.citizen("Night Guard", "q", 0)
    m.citizen("Late Walker", "d", walk_to="z")
    m.criminal("Looter 1", "k", "robbing", "Resident 1", criminalBehaviourAfterRobbing="runAway",
               criminalDoesBehaviourForTime=10)
    m.criminal("Looter 2", "n", "robbing", "Resident 2", weapon="bat", criminalBehaviourAfterRobbing="killCitizen",
               criminalDoesBehaviourForTime=14)
    m.criminal("Looter 3", "x", "nothing", 0, doesStopRandomly=True)
    m.crowd(5, night=True)


def red_dot(m):
    sniper(m, "Sniper", "s")
    m.criminal("Spotter", "u", "nothing", "idle", weapon="assaultRifle", bulletDamage=5)
    m.citizen("Street Sweeper", "o", 180)
    m.crowd(8)


def parking_deck(m):
    m.citizen("Car Owner", "q", 90, victim=True)
    m.citizen("Attendant", "r", 0)
    m.criminal("Car Thief", "k", "robbing", "Car Owner", criminalBehaviourAfterRobbing="killCitizen",
               criminalDoesBehaviourForTime=12)
    m.criminal("Window Smasher", "o", "randomShootingAtSomething", "n", firingAt="/Environment/Parked Car 1",
               criminalDoesBehaviourForTime=30)
    m.crowd(8)


def rooftop_party(m):
    for i, mark in enumerate("opqrt"):
        m.citizen(f"Guest {i}", mark, (90, 270, 180, 0, 0)[i])
    shooter(m, "Gatecrasher", "u", "m", time=12, aim=(2, 4))
    m.crowd(6)


def graveyard_shift(m):
    m.citizen("Caretaker", "n", 180)
    m.zombies("Chapel Door", "u", "abcdoptqsr")


def loose_ends(m):
    m.citizen("Witness", "p", 90, victim=True)
    m.citizen("Bystander", "r", 270)
    m.criminal("Kidnapper", "x", "takingHostage", "Witness", criminalDoesBehaviourForTime=18)
    m.criminal("Getaway Driver", "k", "endGame", "w", startingDelay=20)
    m.crowd(8)


# Iron Docks.

def salt_and_rust(m):
    m.citizen("Fish Vendor", "p", 180, victim=True)
    m.citizen("Ice Seller", "q", 90, victim=True)
    m.citizen("Porter", "k", walk_to="x")
    robbers(m, [("Collector 1", "u", "Fish Vendor"), ("Collector 2", "v", "Ice Seller")])
    m.crowd(8)


def container_row(m):
    m.citizen("Rigger", "n", 180)
    m.citizen("Loader 1", "o", 90)
    m.citizen("Loader 2", "p", 270)
    m.citizen("Checker", "q", walk_to="x")
    shooter(m, "Gunman", "t", "u", time=14)
    m.crowd(8)


def night_crane(m):
    m.gunman("Smuggler 1", "n", 180)
    m.gunman("Smuggler 2", "o", 200)
    m.criminal("Smuggler 3", "s", "nothing", 0, weapon="gun", doesStopRandomly=True)
    m.citizen("Night Watchman", "q", 90)
    m.crowd(6, night=True)


def deckhand(m):
    m.citizen("Deckhand", "r", 270, victim=True)
    m.citizen("Ticket Clerk", "q", 90)
    m.criminal("Enforcer", "t", "takingHostage", "Deckhand", criminalDoesBehaviourForTime=20)
    m.crowd(8)


def dry_dock(m):
    m.citizen("Pump Keeper", "q", 180)
    m.zombies("Pump House Door", "p", "ikabefdcgv")


def iron_rain(m):
    for i, mark in enumerate("nopq"):
        m.gunman(f"Shooter {i}", mark, 180, doesDuckRandomly=i % 2 == 1)
    m.criminal("Runner", "r", "nothing", 1, weapon="assaultRifle", bulletDamage=5)
    m.citizen("Forklift Driver", "g", 90)
    m.crowd(6)


def tide_runner(m):
    m.citizen("Net Mender", "o", 90)
    m.citizen("Angler", "q", 270)
    runner(m, "Fence", "p", "n", delay=6)
    m.crowd(8)


def fog_line(m):
    sniper(m, "Marksman", "s")
    m.criminal("Lookout", "k", "nothing", "idle", weapon="assaultRifle", bulletDamage=5)
    m.citizen("Keeper", "p", 180)
    m.crowd(7, night=True)


def harbormaster(m):
    m.gunman("The Harbormaster", "n", 180, isRandomNPCModel=False, fixedNpcModelIndex=1)
    m.gunman("Bodyguard 1", "o", 200)
    m.gunman("Bodyguard 2", "p", 160, doesDuckRandomly=True)
    m.gunman("Bodyguard 3", "q", 180)
    m.criminal("Dock Guard", "k", "nothing", 0, weapon="assaultRifle", bulletDamage=5)
    m.citizen("Deck Steward", "u", 90)
    m.crowd(6)


def cold_storage(m):
    m.citizen("Night Manager", "n", 180, victim=True)
    m.citizen("Driver", "q", 90, victim=True)
    robbers(m, [("Thief 1", "o", "Night Manager"), ("Thief 2", "p", "Driver")])
    m.crowd(8)


def lighthouse(m):
    m.citizen("Keeper", "s", 180)
    m.zombies("Lighthouse Door", "t", "ivkabefgho")


def paper_trail(m):
    m.citizen("Clerk 1", "d", 180)
    m.citizen("Clerk 2", "g", 90)
    m.citizen("Inspector", "h", 270)
    m.citizen("Messenger", "q", walk_to="y")
    shooter(m, "Customs Clerk", "s", "r", time=14)
    m.crowd(7)


def last_ferry(m):
    m.citizen("Captain", "s", 180, victim=True)
    m.citizen("Purser", "r", 90)
    m.criminal("Hijacker", "t", "takingHostage", "Captain", criminalDoesBehaviourForTime=18)
    m.crowd(8)


# Glass Heights.

def penthouse_rules(m):
    m.citizen("Old Boss", "m", 180, victim=True)
    m.citizen("Assistant", "p", 90)
    m.criminal("Broker", "o", "takingHostage", "Old Boss", criminalDoesBehaviourForTime=20)
    m.crowd(8)


def skybridge(m):
    m.citizen("Guard", "b", 90)
    m.citizen("Cleaner", "d", 270)
    runner(m, "Courier", "o", "n", delay=6)
    m.crowd(8)


def neon_nights(m):
    for i, mark in enumerate("tuv"):
        m.citizen(f"Clubber {i}", mark, 180)
    m.citizen("Bouncer", "s", 90)
    m.citizen("Taxi Driver", "k", walk_to="h")
    shooter(m, "Shooter", "g", "v", time=14)
    m.crowd(7, night=True)


def atrium(m):
    m.citizen("Barista", "q", 180)
    m.zombies("Cafe Door", "d", "abwxrmnyz")


def vault_hours(m):
    m.citizen("Guard", "o", 180, victim=True)
    m.citizen("Teller", "p", 90, victim=True)
    robbers(m, [("Suit 1", "y", "Guard"), ("Suit 2", "z", "Teller")])
    m.crowd(8)


def glass_jaw(m):
    for i, mark in enumerate("mnwx"):
        m.gunman(f"Hitman {i}", mark, 180, doesDuckRandomly=i % 2 == 0)
    m.criminal("Pilot", "r", "nothing", 0, weapon="assaultRifle", bulletDamage=5)
    m.citizen("Window Cleaner", "p", 90)
    m.crowd(6)


def crosshair(m):
    sniper(m, "Rival", "n")
    m.criminal("Spotter", "m", "nothing", "idle", weapon="assaultRifle", bulletDamage=5)
    m.citizen("Cleaner", "w", 180)
    m.crowd(8)


def floor_thirty(m):
    m.citizen("Night Clerk", "p", 180, victim=True)
    m.citizen("Janitor", "q", 270)
    m.criminal("Gunman", "o", "takingHostage", "Night Clerk", criminalDoesBehaviourForTime=20)
    m.criminal("Lookout", "c", "nothing", 1, doesStopRandomly=True)
    m.crowd(6, night=True)


def kingpin(m):
    m.gunman("The Kingpin", "o", 180, isRandomNPCModel=False, fixedNpcModelIndex=1)
    m.gunman("Guard 1", "p", 200)
    m.gunman("Guard 2", "d", 160, doesDuckRandomly=True)
    m.gunman("Guard 3", "c", 180)
    m.criminal("Guard 4", "q", "nothing", 0, weapon="assaultRifle", bulletDamage=5)
    m.citizen("Waiter", "y", 90)
    m.crowd(6)


def roof_garden(m):
    m.citizen("Chef", "q", 180)
    m.zombies("Kitchen Door", "o", "yzcdp", per_mark=2)


def private_gallery(m):
    m.citizen("Collector", "m", 180, victim=True)
    m.citizen("Curator", "b", 90, victim=True)
    robbers(m, [("Thief 1", "o", "Collector"), ("Thief 2", "p", "Curator")], after="runAway")
    m.crowd(7, night=True)


def on_the_air(m):
    m.citizen("Presenter", "t", 180)
    m.citizen("Camera Crew", "u", 90)
    m.citizen("Fan", "v", 270)
    m.citizen("Jogger", "i", walk_to="k")
    shooter(m, "Gunman", "s", "u", time=14)
    m.crowd(8)


def the_accountant(m):
    m.citizen("Doorman", "j", 90)
    m.citizen("Courier", "f", 270)
    runner(m, "The Accountant", "h", "k", delay=6)
    m.crowd(8)


# Level key, layout, sky, cast. Driving missions have scenes of their own elsewhere.
MISSIONS = [
    ("0-MainMissions-0", "Mercer Square", DAY, first_light),
    ("0-MainMissions-1", "Clay Street", AFTERNOON, corner_store),
    ("0-MainMissions-2", "Fifth Street", DAY, open_season),
    ("0-MainMissions-3", "Fifth Street", CLOUDY, glass_box),
    ("0-MainMissions-5", "Mercer Square", AFTERNOON, rabbit),
    ("0-MainMissions-6", "Holloway Yard", CLOUDY, heavy_weather),
    ("0-MainMissions-7", "Holloway Yard", CLOUDY, clinic_wall),
    ("0-MainMissions-8", "Clay Street", NIGHT, blackout),
    ("0-MainMissions-9", "Mercer Square", AFTERNOON, red_dot),
    ("0-SideMissions-0", "Clay Street", DAY, parking_deck),
    ("0-SideMissions-1", "Mercer Square", AFTERNOON, rooftop_party),
    ("0-SideMissions-3", "Holloway Yard", NIGHT, graveyard_shift),
    ("0-SideMissions-4", "Fifth Street", CLOUDY, loose_ends),
    ("1-MainMissions-0", "Fish Quay", DAY, salt_and_rust),
    ("1-MainMissions-1", "Container Yard", CLOUDY, container_row),
    ("1-MainMissions-2", "Container Yard", NIGHT, night_crane),
    ("1-MainMissions-4", "Fish Quay", CLOUDY, deckhand),
    ("1-MainMissions-5", "Lighthouse Point", CLOUDY, dry_dock),
    ("1-MainMissions-6", "Container Yard", AFTERNOON, iron_rain),
    ("1-MainMissions-7", "Fish Quay", AFTERNOON, tide_runner),
    ("1-MainMissions-8", "Lighthouse Point", NIGHT, fog_line),
    ("1-MainMissions-9", "Lighthouse Point", AFTERNOON, harbormaster),
    ("1-SideMissions-0", "Container Yard", CLOUDY, cold_storage),
    ("1-SideMissions-2", "Lighthouse Point", NIGHT, lighthouse),
    ("1-SideMissions-3", "Container Yard", DAY, paper_trail),
    ("1-SideMissions-4", "Fish Quay", CLOUDY, last_ferry),
    ("2-MainMissions-0", "Twin Towers", DAY, penthouse_rules),
    ("2-MainMissions-1", "Twin Towers", DAY, skybridge),
    ("2-MainMissions-2", "Meridian Plaza", NIGHT, neon_nights),
    ("2-MainMissions-4", "Meridian Plaza", CLOUDY, atrium),
    ("2-MainMissions-5", "Meridian Plaza", DAY, vault_hours),
    ("2-MainMissions-6", "Meridian Plaza", AFTERNOON, glass_jaw),
    ("2-MainMissions-7", "Twin Towers", CLOUDY, crosshair),
    ("2-MainMissions-8", "Twin Towers", NIGHT, floor_thirty),
    ("2-MainMissions-9", "Meridian Plaza", AFTERNOON, kingpin),
    ("2-SideMissions-1", "Meridian Plaza", DAY, roof_garden),
    ("2-SideMissions-2", "Twin Towers", NIGHT, private_gallery),
    ("2-SideMissions-3", "Meridian Plaza", DAY, on_the_air),
    ("2-SideMissions-4", "Meridian Plaza", CLOUDY, the_accountant),
]


def shooting_missions():
    """Level key -> the mission's record, for every region's shooting missions."""
    data = plistlib.loads((ASSETS / "StaticData.plist").read_bytes())
    found = {}
    for region, missions in enumerate(data["Levels"]["allLevels"]):
        for kind in ("MainMissions", "SideMissions"):
            for i, level in enumerate(missions[kind]):
                if not level["levelInfo"]["isCarLevel"]:
                    found[f"{region}-{kind}-{i}"] = level
    return found


def solids(obj, offset=(0.0, 0.0, 0.0)):
    """(name, low corner, high corner) of every solid box under an object, ground and water left out."""
    t = obj.get("transform", {})
    position = [o + p for o, p in zip(offset, t.get("position", [0, 0, 0]))]
    found = []
    kinds = {c["type"] for c in obj.get("components", [])}
    if "BoxCollider" in kinds and not obj["name"].startswith(("Ground ", "Water ")):
        half = [s / 2 for s in t.get("scale", [1, 1, 1])]
        found.append((obj["name"], [p - h for p, h in zip(position, half)], [p + h for p, h in zip(position, half)]))
    for child in obj.get("children", []):
        found.extend(solids(child, position))
    return found


def blocked(start, end, boxes):
    """The name of the first box the segment from `start` to `end` passes through, or None."""
    for name, low, high in boxes:
        t0, t1 = 0.0, 1.0
        for a, b, lo, hi in zip(start, end, low, high):
            d = b - a
            if abs(d) < 1e-9:
                if a < lo or a > hi:
                    break
                continue
            u, v = sorted(((lo - a) / d, (hi - a) / d))
            t0, t1 = max(t0, u), min(t1, v)
            if t0 > t1:
                break
        else:
            return name
    return None


# A criminal's or zombie's chest stands this high above its floor.
CHEST = 1.3


def sight_lines(layout, cast):
    """Distance from the rig's eye to each criminal's and zombie's start mark."""
    eye, _ = layout.rig()
    return {mark: math.dist(eye, layout.mark(mark)) for mark in cast.starts}


def build(key, layout_name, sky, cast_of, record, layouts):
    layout = layouts[layout_name]
    if int(key[0]) != layout.region:
        raise SystemExit(f"{key}: the layout {layout_name} is in another region")
    info = record["levelInfo"]
    night = info["isNightMission"]
    if night != (sky == NIGHT):
        raise SystemExit(f"{key}: the night flag and the sky disagree")
    cast = Cast(layout)
    cast_of(cast)
    cast.finish()
    tutorial = info["isTutorialLevel"]
    if tutorial != (cast_of is first_light):
        raise SystemExit(f"{key}: the tutorial flag and the cast disagree")
    # A passer-by starting inside a criminal would take the bullets meant for him.
    shared = cast.crowd_starts & set(cast.starts)
    if shared:
        raise SystemExit(f"{key}: passers-by start on the criminals' marks {sorted(shared)}")
    wanted = int(record["levelRequirements"]["reqRange"]) * RANGE_TO_UNITS
    for mark, distance in sight_lines(layout, cast).items():
        if "--report" not in sys.argv and not SIGHT_SLACK[0] * wanted <= distance <= SIGHT_SLACK[1] * wanted:
            raise SystemExit(f"{key}: the start {mark} is {distance:.0f} units off; the range asks for about "
                             f"{wanted:.0f}")
    # Fog thins the far distance but leaves a target at the recommended range more than half its colour.
    density = REGIONS[layout.region]["fog"][1 if night else 0]
    if math.exp(-(density * wanted) ** 2) < 0.5:
        raise SystemExit(f"{key}: the fog hides a target {wanted:.0f} units off")
    world = environment(layout, night)
    rig, _ = layout.rig()
    boxes = solids(world)
    for mark in cast.starts + cast.targets:
        x, y, z = layout.mark(mark)
        wall = blocked(rig, (x, y + CHEST, z), boxes)
        if wall:
            raise SystemExit(f"{key}: {wall} stands between the rig and the start {mark} of {layout_name}")
    objects = [world] + look(layout, sky, night)
    objects.append({"name": "PlayerRig", "template": "PlayerRig", "transform": {"position": rig}})
    objects.append({"name": "GlobalNPCHolder", "components": [{"type": "GlobalNPCHolder"}],
                    "children": cast.npcs})
    objects.extend(cast.extra)
    objects.append(path_master(layout, cast))
    objects.append({"name": "SpotterEffect", "components": [
        {"type": "SpotterEffect", "fields": {"markerTemplate": "SpotterMarker"}}]})
    objects.append({"name": "GameController", "components": [{"type": "GameController"}]})
    objects.append({"name": "UI InGame", "template": "MissionInterface"})
    if tutorial:
        objects.append({"name": "MissionTutorial", "template": "MissionTutorial"})
    return {"objects": objects}, cast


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
    args = sys.argv[1:]
    check = "--check" in args
    records = shooting_missions()
    keys = [key for key, _, _, _ in MISSIONS]
    if sorted(keys) != sorted(records):
        raise SystemExit(f"the shooting missions are {sorted(records)}, the casts {sorted(keys)}")
    layouts = {name: Layout(name, definition) for name, definition in LAYOUTS.items()}
    stale = []
    for key, layout_name, sky, cast_of in MISSIONS:
        document, cast = build(key, layout_name, sky, cast_of, records[key], layouts)
        if "--report" in args:
            wanted = int(records[key]["levelRequirements"]["reqRange"]) * RANGE_TO_UNITS
            lines = ", ".join(f"{m} {d:.0f}" for m, d in sight_lines(layouts[layout_name], cast).items())
            print(f"{key:18} {layout_name:16} range/5 {wanted:4.0f}: {lines}")
            continue
        text = render(document)
        path = SCENES / f"{key}.scene.json"
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    if "--report" in args:
        return
    build_path = SCENES / "build.json"
    order = json.loads(build_path.read_text())["scenes"]
    order = order[:2] + keys + [s for s in order[2:] if s not in keys]
    if check:
        if json.loads(build_path.read_text())["scenes"] != order:
            stale.append("build.json")
        if stale:
            raise SystemExit("out of date: " + ", ".join(stale))
    else:
        build_path.write_text(json.dumps({"scenes": order}, indent=4) + "\n")
        bake_navigation()


if __name__ == "__main__":
    main()
