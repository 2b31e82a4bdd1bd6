#!/usr/bin/env python3
"""Draws the in-mission icons into assets/Resources/Icons.

Money, gold and energy for the counters; the power-ups (slow motion, steady aim, spotter) and the
scope and fire buttons. Each is 96 pixels square on a clear ground, drawn from flat shapes at four
times the size and scaled down, so edges are smooth. Standard library only: the files come out the
same on every run.

    tools/gen_icons.py [--out assets/Resources/Icons]
"""

import argparse
import math
import os
import struct
import zlib

SIZE = 96
SCALE = 4
BIG = SIZE * SCALE


class Canvas:
    """Drawn at four times the size in shares of the side (0 to 1), averaged down when written."""

    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * BIG for _ in range(BIG)]

    def fill(self, inside, colour):
        for y in range(BIG):
            v = (y + 0.5) / BIG
            row = self.px[y]
            for x in range(BIG):
                if inside((x + 0.5) / BIG, v):
                    row[x] = colour

    def circle(self, cx, cy, r, colour):
        self.fill(lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r0, r1, colour):
        self.fill(lambda u, v: r0 * r0 <= (u - cx) ** 2 + (v - cy) ** 2 <= r1 * r1, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda u, v: x0 <= u <= x1 and y0 <= v <= y1, colour)

    def polygon(self, points, colour):
        def inside(u, v):
            hit = False
            for i in range(len(points)):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % len(points)]
                if (ya > v) != (yb > v) and u < xa + (v - ya) * (xb - xa) / (yb - ya):
                    hit = not hit
            return hit
        self.fill(inside, colour)

    def png(self):
        rows = []
        for y in range(SIZE):
            row = bytearray(b"\x00")
            for x in range(SIZE):
                acc = [0, 0, 0, 0]
                for j in range(SCALE):
                    for i in range(SCALE):
                        r, g, b, a = self.px[y * SCALE + j][x * SCALE + i]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                alpha = acc[3]
                row += bytes([acc[0] // alpha if alpha else 0, acc[1] // alpha if alpha else 0,
                              acc[2] // alpha if alpha else 0, alpha // (SCALE * SCALE)])
            rows.append(bytes(row))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def money(c):
    c.rect(0.08, 0.26, 0.92, 0.74, (40, 110, 50, 255))
    c.rect(0.12, 0.3, 0.88, 0.7, (96, 178, 92, 255))
    c.circle(0.5, 0.5, 0.15, (40, 110, 50, 255))
    c.rect(0.47, 0.38, 0.53, 0.62, (210, 240, 200, 255))
    for x in (0.2, 0.8):
        c.circle(x, 0.5, 0.05, (60, 140, 66, 255))


def gold(c):
    c.circle(0.5, 0.5, 0.42, (176, 120, 20, 255))
    c.circle(0.5, 0.5, 0.36, (246, 196, 52, 255))
    c.ring(0.5, 0.5, 0.26, 0.3, (200, 146, 30, 255))
    c.polygon([(0.5, 0.3), (0.56, 0.44), (0.7, 0.46), (0.59, 0.55), (0.62, 0.7), (0.5, 0.62), (0.38, 0.7),
               (0.41, 0.55), (0.3, 0.46), (0.44, 0.44)], (255, 236, 150, 255))


def energy(c):
    c.circle(0.5, 0.5, 0.44, (30, 60, 110, 255))
    c.polygon([(0.56, 0.1), (0.26, 0.56), (0.47, 0.56), (0.4, 0.9), (0.74, 0.42), (0.53, 0.42)],
              (255, 220, 60, 255))


def slow_motion(c):
    c.circle(0.5, 0.52, 0.4, (36, 36, 44, 255))
    c.circle(0.5, 0.52, 0.34, (230, 236, 244, 255))
    c.rect(0.42, 0.04, 0.58, 0.12, (36, 36, 44, 255))
    c.rect(0.47, 0.26, 0.53, 0.54, (36, 36, 44, 255))
    c.polygon([(0.5, 0.5), (0.7, 0.62), (0.67, 0.67), (0.47, 0.55)], (200, 40, 40, 255))


def steady(c):
    c.ring(0.5, 0.5, 0.3, 0.38, (240, 240, 240, 255))
    for x0, y0, x1, y1 in ((0.47, 0.04, 0.53, 0.3), (0.47, 0.7, 0.53, 0.96), (0.04, 0.47, 0.3, 0.53),
                           (0.7, 0.47, 0.96, 0.53)):
        c.rect(x0, y0, x1, y1, (240, 240, 240, 255))
    c.circle(0.5, 0.5, 0.07, (90, 220, 120, 255))


def spotter(c):
    c.polygon([(0.04, 0.5), (0.25, 0.28), (0.5, 0.2), (0.75, 0.28), (0.96, 0.5), (0.75, 0.72), (0.5, 0.8),
               (0.25, 0.72)], (240, 240, 240, 255))
    c.circle(0.5, 0.5, 0.2, (40, 110, 200, 255))
    c.circle(0.5, 0.5, 0.09, (10, 20, 40, 255))
    c.circle(0.45, 0.44, 0.04, (255, 255, 255, 255))


def scope(c):
    c.ring(0.5, 0.5, 0.34, 0.44, (235, 235, 235, 255))
    c.rect(0.485, 0.1, 0.515, 0.9, (235, 235, 235, 255))
    c.rect(0.1, 0.485, 0.9, 0.515, (235, 235, 235, 255))
    c.circle(0.5, 0.5, 0.05, (220, 50, 40, 255))


def fire(c):
    c.rect(0.3, 0.3, 0.7, 0.86, (200, 150, 60, 255))
    c.polygon([(0.3, 0.3), (0.5, 0.06), (0.7, 0.3)], (230, 190, 90, 255))
    c.rect(0.26, 0.78, 0.74, 0.92, (150, 100, 36, 255))
    c.rect(0.36, 0.34, 0.42, 0.76, (250, 220, 140, 255))


ICONS = {"money": money, "gold": gold, "energy": energy, "slow_motion": slow_motion, "steady": steady,
         "spotter": spotter, "scope": scope, "fire": fire}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "Resources",
                                                      "Icons"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, draw in ICONS.items():
        canvas = Canvas()
        draw(canvas)
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
