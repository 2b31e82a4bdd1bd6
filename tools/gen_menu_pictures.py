#!/usr/bin/env python3
"""Draws the main menu's reward pictures into assets/Resources/Menu_Pictures.

Three pictures: "reward_cash" (a bundle of banknotes), "reward_gold" (a stack of gold bars) and
"reward_energy" (a lightning bolt). The daily rewards, the top bar and the energy popup show them.
Everything is drawn from flat shapes with the standard library only, so the files come out the same on
every run.

    tools/gen_menu_pictures.py [--out assets/Resources/Menu_Pictures] [--check]

With --check nothing is written; the run fails when a file differs from what the tool would write.
"""

import argparse
import os
import struct
import sys
import zlib

SIZE = 96
CLEAR = (0, 0, 0, 0)


class Picture:
    def __init__(self):
        self.pixels = [[CLEAR for _ in range(SIZE)] for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def polygon(self, points, colour):
        """Fills a polygon (pixel centres inside it, even-odd rule)."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(SIZE, int(max(ys)) + 1)):
            cy = y + 0.5
            crossings = []
            for i, (x0, y0) in enumerate(points):
                x1, y1 = points[(i + 1) % len(points)]
                if (y0 <= cy < y1) or (y1 <= cy < y0):
                    crossings.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for x in range(max(0, int(round(a))), min(SIZE, int(round(b)))):
                    self.put(x, y, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, colour)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def cash():
    p = Picture()
    dark = (22, 92, 44, 255)
    note = (74, 168, 86, 255)
    light = (150, 214, 150, 255)
    # Three notes fanned out, the top one with a round seal and a band.
    for dx, dy in ((-10, 10), (-4, 4), (2, -2)):
        p.polygon([(14 + dx, 36 + dy), (82 + dx, 30 + dy), (86 + dx, 66 + dy), (18 + dx, 72 + dy)], dark)
        p.polygon([(17 + dx, 38 + dy), (79 + dx, 33 + dy), (83 + dx, 63 + dy), (21 + dx, 69 + dy)], note)
    p.ellipse(52, 49, 11, 11, light)
    p.ellipse(52, 49, 7, 7, note)
    p.rect(49, 42, 55, 56, dark)
    p.polygon([(46, 26), (58, 25), (62, 74), (50, 75)], (214, 170, 60, 255))
    return p


def gold():
    p = Picture()
    edge = (150, 104, 18, 255)
    face = (240, 190, 50, 255)
    top = (255, 226, 120, 255)

    def bar(x, y):
        # A bar seen from the front and a little above: a trapezoid top over a front face.
        p.polygon([(x, y + 14), (x + 34, y + 14), (x + 30, y + 26), (x + 4, y + 26)], edge)
        p.polygon([(x + 2, y + 15), (x + 32, y + 15), (x + 29, y + 24), (x + 5, y + 24)], face)
        p.polygon([(x + 6, y + 4), (x + 28, y + 4), (x + 34, y + 14), (x, y + 14)], top)

    bar(12, 52)
    bar(50, 52)
    bar(31, 30)
    return p


def energy():
    p = Picture()
    p.ellipse(48, 48, 42, 42, (30, 90, 160, 255))
    p.ellipse(48, 48, 37, 37, (50, 130, 210, 255))
    bolt = [(54, 12), (28, 52), (46, 52), (38, 84), (68, 40), (50, 40), (60, 12)]
    p.polygon([(x + 2, y + 2) for x, y in bolt], (20, 50, 90, 255))
    p.polygon(bolt, (255, 220, 60, 255))
    return p


PICTURES = {"reward_cash": cash, "reward_gold": gold, "reward_energy": energy}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Resources", "Menu_Pictures"))
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = parser.parse_args()
    stale = []
    for name, draw in PICTURES.items():
        path = os.path.join(args.out, name + ".png")
        data = draw().png()
        if args.check:
            try:
                with open(path, "rb") as existing:
                    if existing.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(args.out, exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    if stale:
        print("out of date (run tools/gen_menu_pictures.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
