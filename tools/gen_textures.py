#!/usr/bin/env python3
"""Draws the city's surface pictures into assets/Resources/Materials.

One picture per material a mesh renderer may name: brick, plaster, concrete, glass, roof, asphalt,
pavement, grass, water, metal and container. Each is one repeat of the surface, 128 pixels square;
the renderer lays it over a shape in whole repeats per face. The facades (brick, plaster, glass) hold
one window each, one storey high and one bay wide; their alpha channel marks the pane (0) against the
wall (255), so the renderer can light some windows at night. The asphalt is one lane pair across:
kerbs at both edges, edge lines and the dashed centre line. Standard library only, with a fixed seed,
so the files come out the same on every run.

    tools/gen_textures.py [--out assets/Resources/Materials] [--only NAME ...]
"""

import argparse
import math
import os
import random
import struct
import zlib

SIZE = 128


class Surface:
    def __init__(self, colour):
        self.px = [[list(colour) + [255] for _ in range(SIZE)] for _ in range(SIZE)]

    def put(self, x, y, colour, alpha=None):
        p = self.px[y % SIZE][x % SIZE]
        p[0:3] = [max(0, min(255, int(c))) for c in colour]
        if alpha is not None:
            p[3] = alpha

    def get(self, x, y):
        return self.px[y % SIZE][x % SIZE]

    def rect(self, x0, y0, x1, y1, colour, alpha=None):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour, alpha)

    def shade(self, x, y, amount):
        p = self.get(x, y)
        for i in range(3):
            p[i] = max(0, min(255, int(p[i] + amount)))

    def noise(self, rng, amount):
        for y in range(SIZE):
            for x in range(SIZE):
                self.shade(x, y, rng.uniform(-amount, amount))

    def png(self):
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def window(s, rng, x0, y0, x1, y1, frame, sill=True):
    """A window: a frame, a pane with the sky's gradient and a glint, a cross bar, a sill."""
    s.rect(x0 - 4, y0 - 4, x1 + 4, y1 + 4, frame)
    for y in range(y0, y1):
        t = (y - y0) / (y1 - y0)
        for x in range(x0, x1):
            glint = 40 if 0 < (x - x0) - (y - y0) * 0.6 < 8 else 0
            s.put(x, y, (52 + 40 * t + glint, 70 + 45 * t + glint, 92 + 40 * t + glint), 0)
    mid = (x0 + x1) // 2
    s.rect(mid - 2, y0, mid + 2, y1, frame)
    s.rect(x0, (y0 + y1) // 2 - 2, x1, (y0 + y1) // 2 + 2, frame)
    if sill:
        s.rect(x0 - 7, y1 + 4, x1 + 7, y1 + 9, (200, 196, 186))
        s.rect(x0 - 7, y1 + 9, x1 + 7, y1 + 11, (90, 86, 80))


def brick(rng):
    s = Surface((150, 68, 48))
    for row in range(SIZE // 8):
        offset = 8 if row % 2 else 0
        for col in range(-1, SIZE // 16 + 1):
            tone = rng.uniform(-22, 22)
            x0 = col * 16 + offset
            for y in range(row * 8, row * 8 + 8):
                for x in range(x0, x0 + 16):
                    mortar = y % 8 == 7 or (x - offset) % 16 == 15
                    s.put(x, y, (188, 180, 166) if mortar else (150 + tone, 68 + tone * 0.5, 48 + tone * 0.4))
    s.noise(rng, 10)
    window(s, rng, 40, 30, 88, 94, (226, 222, 212))
    return s


def plaster(rng):
    s = Surface((214, 196, 160))
    s.noise(rng, 14)
    for y in range(SIZE):
        for x in range(SIZE):
            if y > 116:
                s.shade(x, y, -30)
    window(s, rng, 40, 28, 88, 92, (245, 242, 232))
    for x0 in (26, 90):
        s.rect(x0, 24, x0 + 12, 96, (62, 104, 86))
        for y in range(26, 94, 6):
            s.rect(x0 + 1, y, x0 + 11, y + 1, (40, 74, 60))
    return s


def glass(rng):
    s = Surface((60, 66, 74))
    for y in range(6, SIZE - 6):
        t = y / SIZE
        for x in range(4, SIZE - 4):
            glint = 36 if 0 < x - y * 0.7 + 30 < 14 else 0
            s.put(x, y, (70 + 50 * t + glint, 100 + 50 * t + glint, 124 + 50 * t + glint), 0)
    s.rect(0, SIZE - 18, SIZE, SIZE - 6, (72, 78, 86), 255)
    return s


def concrete(rng):
    s = Surface((150, 148, 142))
    s.noise(rng, 12)
    for i in range(40):
        x, y = rng.randrange(SIZE), rng.randrange(SIZE)
        s.shade(x, y, -40)
    for x in range(SIZE):
        s.shade(x, 0, -35)
        s.shade(0, x, -35)
    for cx, cy in ((32, 32), (96, 32), (32, 96), (96, 96)):
        s.rect(cx - 1, cy - 1, cx + 2, cy + 2, (96, 94, 90))
    return s


def roof(rng):
    s = Surface((86, 84, 82))
    s.noise(rng, 22)
    for y in range(0, SIZE, 32):
        for x in range(SIZE):
            s.shade(x, y, -30)
            s.shade(x, y + 1, 18)
    return s


def asphalt(rng):
    s = Surface((58, 58, 62))
    s.noise(rng, 12)
    for i in range(200):
        s.shade(rng.randrange(SIZE), rng.randrange(SIZE), rng.uniform(-25, 30))
    for x in list(range(0, 10)) + list(range(SIZE - 10, SIZE)):
        for y in range(SIZE):
            edge = x in (9, SIZE - 10)
            s.put(x, y, (110, 108, 104) if edge else (172 + rng.uniform(-8, 8),) * 3)
            if y % 32 == 0:
                s.put(x, y, (120, 118, 114))
    for x in (14, 15, SIZE - 16, SIZE - 15):
        for y in range(SIZE):
            s.put(x, y, (222, 222, 214))
    for y in range(8, 72):
        for x in (63, 64):
            s.put(x, y, (226, 190, 60))
    return s


def pavement(rng):
    s = Surface((176, 172, 164))
    for by in range(2):
        for bx in range(2):
            tone = rng.uniform(-14, 14)
            s.rect(bx * 64, by * 64, bx * 64 + 64, by * 64 + 64, (176 + tone, 172 + tone, 164 + tone))
    s.noise(rng, 9)
    for i in range(SIZE):
        for j in (0, 1, 64, 65):
            s.put(i, j, (120, 116, 110))
            s.put(j, i, (120, 116, 110))
    return s


def grass(rng):
    s = Surface((70, 118, 50))
    s.noise(rng, 16)
    for i in range(900):
        x, y = rng.randrange(SIZE), rng.randrange(SIZE)
        tone = rng.uniform(-30, 35)
        for k in range(3):
            s.shade(x, y - k, tone)
    return s


def water(rng):
    s = Surface((38, 84, 110))
    for y in range(SIZE):
        for x in range(SIZE):
            w = math.sin(x / SIZE * 2 * math.pi * 3 + math.sin(y / SIZE * 2 * math.pi * 2) * 2)
            v = math.sin(y / SIZE * 2 * math.pi * 5 + x / SIZE * 2 * math.pi)
            s.shade(x, y, 14 * w + 10 * v + (28 if w * v > 0.8 else 0))
    return s


def metal(rng):
    s = Surface((142, 148, 154))
    for y in range(SIZE):
        streak = rng.uniform(-12, 12)
        for x in range(SIZE):
            s.shade(x, y, streak + rng.uniform(-4, 4))
    for cx in (8, 120):
        for cy in range(8, SIZE, 28):
            s.rect(cx - 2, cy - 2, cx + 2, cy + 2, (96, 100, 106))
            s.put(cx - 1, cy - 1, (210, 214, 220))
    return s


def container(rng):
    s = Surface((200, 200, 200))
    for x in range(SIZE):
        rib = math.sin(x / SIZE * 2 * math.pi * 8)
        for y in range(SIZE):
            s.shade(x, y, 34 * rib)
    s.noise(rng, 8)
    for i in range(120):
        x, y = rng.randrange(SIZE), rng.randrange(SIZE)
        s.rect(x, y, x + rng.randrange(1, 4), y + rng.randrange(1, 3), (120, 84, 60))
    s.rect(0, 0, SIZE, 6, (120, 120, 120))
    s.rect(0, SIZE - 6, SIZE, SIZE, (120, 120, 120))
    return s


MATERIALS = {
    "brick": brick, "plaster": plaster, "concrete": concrete, "glass": glass, "roof": roof,
    "asphalt": asphalt, "pavement": pavement, "grass": grass, "water": water, "metal": metal,
    "container": container,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "Resources",
                                                      "Materials"))
    parser.add_argument("--only", nargs="+", choices=sorted(MATERIALS), help="draw only these materials")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, draw in MATERIALS.items():
        if args.only and name not in args.only:
            continue
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(draw(random.Random(name)).png())


if __name__ == "__main__":
    main()
