#!/usr/bin/env python3
"""Plays the campaign with the bot at several skills and seeds, and draws it as one picture.

The bot (`stillshot bot --campaign`) writes a JSON line per mission it played and a last line with its
totals. This tool runs it for every skill and seed asked for (a few at a time), keeps the lines in a
folder, and draws docs/campaign.png from them, so a designer sees the difficulty curve at a glance:

  1. money after each mission of the first run at the middle skill, with what each mission paid (green)
     and what was spent before it on rifles, upgrades and repairs (red);
  2. the rifle's figures at each shooting contract as a share of the contract's recommendation
     (damage, range, zoom, stability), 100 % being just enough;
  3. the win rate per skill, contract by contract: wins over attempts across the seeds.

    tools/campaign_picture.py --stillshot build/default/app/stillshot [--skills 0.3,0.5,0.8]
                              [--seeds 1-5] [--lines DIR] [--out docs/campaign.png] [--jobs 4]
    tools/campaign_picture.py --draw-only --lines DIR [--out docs/campaign.png]

It prints the win rate per region and skill. Only the standard library is used.
"""

import argparse
import concurrent.futures
import json
import os
import struct
import subprocess
import sys
import zlib

WIDTH, HEIGHT = 1400, 900
BACK = (24, 27, 36)
GRID = (52, 57, 72)
INK = (220, 224, 232)
DIM = (140, 146, 160)
GREEN = (96, 200, 120)
RED = (230, 96, 90)
GOLD = (236, 175, 72)
SERIES = [(110, 170, 255), (236, 175, 72), (150, 220, 130), (220, 120, 220), (240, 110, 100)]

# A 5x7 font: each glyph is seven rows of five bits.
FONT = {
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11100 10010 10001 10001 10001 10010 11100",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "-": "00000 00000 00000 11111 00000 00000 00000", ".": "00000 00000 00000 00000 00000 01100 01100",
    "%": "11001 11010 00010 00100 01000 01011 10011", ":": "00000 01100 01100 00000 01100 01100 00000",
    "/": "00001 00010 00010 00100 01000 01000 10000", "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000", "+": "00000 00100 00100 11111 00100 00100 00000",
    ",": "00000 00000 00000 00000 01100 00100 01000", " ": "00000 00000 00000 00000 00000 00000 00000",
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [bytearray(bytes(BACK) * width) for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][3 * x:3 * x + 3] = bytes(colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(min(y0, y1))), min(self.height, int(max(y0, y1)) + 1)):
            for x in range(max(0, int(min(x0, x1))), min(self.width, int(max(x0, x1)) + 1)):
                self.rows[y][3 * x:3 * x + 3] = bytes(colour)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1))
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.rect(x - thick // 2, y - thick // 2, x + thick // 2, y + thick // 2, colour)

    def text(self, x, y, words, colour=INK, scale=2):
        for char in words.upper():
            glyph = FONT.get(char, FONT[" "])
            for row, bits in enumerate(glyph.split()):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + column * scale, y + row * scale,
                                  x + column * scale + scale - 1, y + row * scale + scale - 1, colour)
            x += 6 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def parse_seeds(text):
    if "-" in text:
        low, high = text.split("-")
        return list(range(int(low), int(high) + 1))
    return [int(part) for part in text.split(",")]


def run_name(skill, seed):
    return f"campaign-skill{skill}-seed{seed}.jsonl"


def play(stillshot, skill, seed, folder):
    result = subprocess.run([stillshot, "bot", "--campaign", "--seed", str(seed), "--skill", str(skill)],
                            capture_output=True, text=True, check=False)
    with open(os.path.join(folder, run_name(skill, seed)), "w", encoding="utf-8") as out:
        out.write(result.stdout)
    if result.returncode not in (0, 1):
        print(f"skill {skill} seed {seed}: {result.stderr.strip()}", file=sys.stderr)
    return result.returncode


def read_runs(folder):
    """{skill: {seed: [lines]}} from the folder's campaign files."""
    runs = {}
    for name in sorted(os.listdir(folder)):
        if not (name.startswith("campaign-skill") and name.endswith(".jsonl")):
            continue
        skill_text, seed_text = name[len("campaign-skill"):-len(".jsonl")].split("-seed")
        with open(os.path.join(folder, name), encoding="utf-8") as lines:
            parsed = [json.loads(line) for line in lines if line.startswith("{")]
        runs.setdefault(float(skill_text), {})[int(seed_text)] = parsed
    return runs


def missions_of(lines):
    return [line for line in lines if line.get("event") == "mission"]


def contract_order(runs):
    """Every mission any run played, in the order of the campaign (region, then first seen)."""
    seen = {}
    for by_seed in runs.values():
        for lines in by_seed.values():
            for index, line in enumerate(missions_of(lines)):
                key = line["mission"]
                seen.setdefault(key, (line["region"], index, line.get("side", False)))
    return sorted(seen, key=lambda key: (seen[key][0], seen[key][1]))


def win_rates(runs, order):
    """{skill: {mission: (wins, attempts)}}."""
    rates = {}
    for skill, by_seed in runs.items():
        table = {key: [0, 0] for key in order}
        for lines in by_seed.values():
            for line in missions_of(lines):
                entry = table[line["mission"]]
                entry[1] += 1
                entry[0] += line["outcome"] == "won"
        rates[skill] = table
    return rates


def region_rates(runs):
    """{skill: {region: (wins, attempts, runs that cleared its main chain)}}."""
    table = {}
    for skill, by_seed in runs.items():
        per_region = {}
        for lines in by_seed.values():
            won_main = {}
            for line in missions_of(lines):
                entry = per_region.setdefault(line["region"], [0, 0, 0])
                entry[1] += 1
                entry[0] += line["outcome"] == "won"
                if not line.get("side") and line["outcome"] == "won":
                    won_main.setdefault(line["region"], set()).add(line["mission"])
            for region, won in won_main.items():
                if len(won) == 10:
                    per_region[region][2] += 1
        table[skill] = per_region
    return table


def panel(canvas, top, height, title):
    left, right = 90, WIDTH - 30
    canvas.text(left, top - 24, title, INK, 2)
    canvas.rect(left, top, right, top + height, (30, 34, 45))
    return left, right


def label_row(canvas, left, right, bottom, keys):
    """Short mission names under a panel: "0M3" is region 0's main mission 3, "1S0" a side mission."""
    step = (right - left) / max(1, len(keys))
    for index, key in enumerate(keys):
        region, kind, number = key.split("-")
        label = f"{region}{'M' if kind.startswith('Main') else 'S'}{number}"
        canvas.text(left + step * index + step / 2 - 9, bottom + 6 + (index % 2) * 10, label, DIM, 1)


def draw(runs, out_path):
    canvas = Canvas(WIDTH, HEIGHT)
    order = contract_order(runs)
    if not order:
        raise SystemExit("no mission lines to draw")
    skills = sorted(runs)
    middle = skills[len(skills) // 2]
    first_seed = sorted(runs[middle])[0]
    story = missions_of(runs[middle][first_seed])
    canvas.text(90, 14, f"CAMPAIGN: {len(order)} CONTRACTS, SKILLS {', '.join(str(s) for s in skills)}, "
                        f"SEEDS {', '.join(str(s) for s in sorted(runs[middle]))}", INK, 2)

    # 1. Money, in the order the middle skill's first run played its missions.
    top, height = 70, 220
    left, right = panel(canvas, top, height, f"MONEY AFTER EACH MISSION (SKILL {middle}, SEED {first_seed}), "
                                             "GREEN PAID, RED SPENT BEFORE IT, RED DOT LOST")
    highest = max([1] + [line["money"] for line in story] + [line["moneyEarned"] for line in story]
                  + [line["moneySpent"] for line in story])
    step = (right - left) / max(1, len(story))
    scale = (height - 10) / highest
    for fraction in (0.25, 0.5, 0.75, 1.0):
        y = top + height - fraction * highest * scale
        canvas.line(left, y, right, y, GRID)
        canvas.text(8, y - 6, f"{int(fraction * highest)}", DIM, 1)
    previous = None
    for index, line in enumerate(story):
        x = left + step * index + step / 2
        base = top + height
        canvas.rect(x - step * 0.3, base - line["moneyEarned"] * scale, x - 1, base, GREEN)
        canvas.rect(x + 1, base - line["moneySpent"] * scale, x + step * 0.3, base, RED)
        point = (x, base - line["money"] * scale)
        if previous:
            canvas.line(previous[0], previous[1], point[0], point[1], GOLD, 3)
        if line["outcome"] != "won":
            canvas.rect(x - 3, point[1] - 3, x + 3, point[1] + 3, RED)
        previous = point
    label_row(canvas, left, right, top + height, [line["mission"] for line in story])

    # 2. The rifle against the recommendation, contract by contract (first attempt of each).
    top, height = 370, 200
    left, right = panel(canvas, top, height, "RIFLE / RECOMMENDATION PER SHOOTING CONTRACT, 100% IS JUST ENOUGH")
    shots = []
    for key in order:
        line = next((m for m in story if m["mission"] == key and "stats" in m), None)
        if line:
            shots.append(line)
    figures = ["damage", "range", "zoom", "stability"]
    ceiling = 2.0
    step = (right - left) / max(1, len(shots))
    for fraction in (0.5, 1.0, 1.5, 2.0):
        y = top + height - fraction / ceiling * (height - 10)
        canvas.line(left, y, right, y, INK if fraction == 1.0 else GRID)
        canvas.text(30, y - 6, f"{int(fraction * 100)}%", DIM, 1)
    for index, line in enumerate(shots):
        x = left + step * index + step / 2
        for number, figure in enumerate(figures):
            wanted = line["recommended"].get(figure)
            if not wanted:
                continue
            share = min(ceiling, line["stats"][figure] / wanted)
            y = top + height - share / ceiling * (height - 10)
            dx = (number - 1.5) * 4
            canvas.rect(x + dx - 2, y - 2, x + dx + 2, y + 2, SERIES[number])
    label_row(canvas, left, right, top + height, [line["mission"] for line in shots])
    for number, figure in enumerate(figures):
        canvas.rect(right - 420 + number * 105, top - 20, right - 410 + number * 105, top - 10, SERIES[number])
        canvas.text(right - 405 + number * 105, top - 20, figure, DIM, 1)

    # 3. Win rate per skill, contract by contract.
    top, height = 630, 200
    left, right = panel(canvas, top, height, "WIN RATE PER CONTRACT AND SKILL (WINS / ATTEMPTS OVER THE SEEDS)")
    rates = win_rates(runs, order)
    step = (right - left) / max(1, len(order))
    for fraction in (0.25, 0.5, 0.75, 1.0):
        y = top + height - fraction * (height - 10)
        canvas.line(left, y, right, y, GRID)
        canvas.text(30, y - 6, f"{int(fraction * 100)}%", DIM, 1)
    for number, skill in enumerate(skills):
        colour = SERIES[number % len(SERIES)]
        previous = None
        for index, key in enumerate(order):
            wins, attempts = rates[skill][key]
            if not attempts:
                previous = None
                continue
            x = left + step * index + step / 2
            y = top + height - wins / attempts * (height - 10)
            if previous:
                canvas.line(previous[0], previous[1], x, y, colour, 2)
            canvas.rect(x - 2, y - 2, x + 2, y + 2, colour)
            previous = (x, y)
        canvas.rect(right - 360 + number * 120, top - 20, right - 350 + number * 120, top - 10, colour)
        canvas.text(right - 345 + number * 120, top - 20, f"SKILL {skill}", DIM, 1)
    label_row(canvas, left, right, top + height, order)
    with open(out_path, "wb") as out:
        out.write(canvas.png())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stillshot", help="the stillshot binary (needed unless --draw-only)")
    parser.add_argument("--skills", default="0.3,0.5,0.8")
    parser.add_argument("--seeds", default="1-5")
    parser.add_argument("--lines", default="build/campaign", help="the folder of the bot's JSON lines")
    parser.add_argument("--out", default="docs/campaign.png")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--draw-only", action="store_true", help="draw from the lines already in --lines")
    args = parser.parse_args()

    if not args.draw_only:
        if not args.stillshot:
            parser.error("--stillshot is needed to play the campaign")
        os.makedirs(args.lines, exist_ok=True)
        for name in os.listdir(args.lines):
            if name.startswith("campaign-skill"):
                os.remove(os.path.join(args.lines, name))
        skills = [float(text) for text in args.skills.split(",")]
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            jobs = [pool.submit(play, args.stillshot, skill, seed, args.lines)
                    for skill in skills for seed in parse_seeds(args.seeds)]
            for job in jobs:
                job.result()
    runs = read_runs(args.lines)
    draw(runs, args.out)
    print(f"wrote {args.out}")
    print("| Skill | Region | Wins / attempts | Win rate | Runs that cleared the main chain |")
    print("|---|---|---|---|---|")
    for skill, per_region in sorted(region_rates(runs).items()):
        for region, (wins, attempts, cleared) in sorted(per_region.items()):
            print(f"| {skill} | {region} | {wins} / {attempts} | {100 * wins / attempts:.0f} % | "
                  f"{cleared} / {len(runs[skill])} |")
    for skill, by_seed in sorted(runs.items()):
        for seed, lines in sorted(by_seed.items()):
            totals = next((line for line in lines if line.get("event") == "totals"), None)
            if totals is None:
                print(f"skill {skill} seed {seed}: no totals line (the run failed)")
                continue
            why = totals.get("stopped") or totals.get("gaveUp") or "campaign cleared"
            print(f"skill {skill} seed {seed}: {totals['won']} won, {totals['lost']} lost, money "
                  f"{totals['money']} (earned {totals['moneyEarned']}, spent {totals['moneySpent']}), "
                  f"energy waited {totals['energyWaitedSeconds']:.0f} s; {why}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
