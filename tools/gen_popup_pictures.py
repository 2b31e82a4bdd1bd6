#!/usr/bin/env python3
"""Draws the message box's pictures into assets/Resources/Popup_Pictures.

The three speakers (commander, girl, weapons master) are small portraits; the items are the unlock
notices' pictures: "support" for a new mission and one rifle per weapon key. Everything is drawn from
flat shapes with the standard library only, so the files come out the same on every run.

    tools/gen_popup_pictures.py [--out assets/Resources/Popup_Pictures]
"""

import argparse
import os
import struct
import zlib

SIZE = 64


class Canvas:
    def __init__(self, background):
        self.pixels = [[background for _ in range(SIZE)] for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, colour)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


SKIN = (224, 182, 148, 255)
DARK = (30, 30, 36, 255)
WHITE = (240, 240, 240, 255)


def portrait(background, shirt, hair, extra):
    c = Canvas(background)
    c.ellipse(32, 62, 26, 16, shirt)
    c.rect(27, 40, 37, 50, SKIN)
    c.ellipse(32, 28, 14, 16, SKIN)
    c.ellipse(26, 27, 2, 2, DARK)
    c.ellipse(38, 27, 2, 2, DARK)
    c.rect(28, 36, 36, 38, (150, 80, 70, 255))
    extra(c, hair)
    return c


def commander_cap(c, hair):
    c.rect(17, 10, 47, 17, hair)
    c.rect(14, 16, 50, 19, DARK)
    c.ellipse(32, 12, 3, 3, (220, 190, 60, 255))


def long_hair(c, hair):
    c.ellipse(32, 16, 16, 8, hair)
    c.rect(15, 16, 20, 46, hair)
    c.rect(44, 16, 49, 46, hair)


def goggles(c, hair):
    c.ellipse(32, 13, 14, 5, hair)
    c.rect(18, 24, 46, 30, DARK)
    c.ellipse(26, 27, 4, 3, (120, 200, 230, 255))
    c.ellipse(38, 27, 4, 3, (120, 200, 230, 255))


def rifle(colour, stock):
    c = Canvas((0, 0, 0, 0))
    c.rect(6, 30, 44, 35, colour)       # receiver and barrel
    c.rect(44, 31, 60, 33, colour)
    c.rect(20, 24, 36, 28, DARK)        # scope
    c.rect(24, 28, 26, 30, DARK)
    c.rect(30, 28, 32, 30, DARK)
    c.rect(2, 30, 10, 42, stock)        # stock
    c.rect(24, 35, 28, 42, stock)       # grip
    c.rect(32, 35, 35, 40, DARK)        # magazine
    return c


def support_badge():
    c = Canvas((0, 0, 0, 0))
    c.ellipse(32, 32, 28, 28, (40, 70, 120, 255))
    c.ellipse(32, 32, 24, 24, (70, 110, 170, 255))
    for half in range(12):
        c.rect(32 - half, 16 + half * 2, 32 + half + 1, 18 + half * 2, (230, 200, 70, 255))
    c.rect(22, 40, 42, 46, WHITE)
    return c


PICTURES = {
    "Commander_Message_Pic": portrait((70, 90, 60, 255), (80, 100, 60, 255), (60, 80, 50, 255), commander_cap),
    "Girl_Message_Pic": portrait((110, 70, 120, 255), (170, 60, 110, 255), (90, 50, 30, 255), long_hair),
    "Weapons_Master_Message_Pic": portrait((80, 80, 90, 255), (60, 60, 70, 255), (120, 120, 120, 255), goggles),
    "support": support_badge(),
    "M24": rifle((70, 70, 75, 255), (120, 80, 40, 255)),
    "SV-98": rifle((60, 75, 60, 255), (90, 70, 50, 255)),
    "Barrett-88": rifle((50, 50, 55, 255), (40, 40, 45, 255)),
    "Fury07": rifle((110, 40, 40, 255), (50, 40, 40, 255)),
    "Seal570": rifle((50, 70, 100, 255), (40, 50, 70, 255)),
    "Thunder2000": rifle((150, 130, 60, 255), (60, 55, 40, 255)),
    "Blaze A80": rifle((170, 80, 30, 255), (30, 30, 30, 255)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Resources", "Popup_Pictures"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, canvas in PICTURES.items():
        with open(os.path.join(args.out, name + ".png"), "wb") as out:
            out.write(canvas.png())


if __name__ == "__main__":
    main()
