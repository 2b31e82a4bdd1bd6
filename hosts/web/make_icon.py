"""Draws the game's icon, a gold scope ring with white cross hairs and a red dot on a dark rounded
square (as icon.svg), as a PNG of the given size: python3 make_icon.py SIZE OUT.png."""
import math
import struct
import sys
import zlib


def cover(distance):
    """How much of a pixel a shape covers whose edge is `distance` pixels away (inside: negative)."""
    return min(1.0, max(0.0, 0.5 - distance))


def pixel(x, y, size):
    u = (x + 0.5) * 512.0 / size
    v = (y + 0.5) * 512.0 / size
    scale = size / 512.0
    # The rounded square.
    qx = max(abs(u - 256) - 160, 0)
    qy = max(abs(v - 256) - 160, 0)
    square = (math.hypot(qx, qy) - 96) * scale
    colour = (0x10, 0x14, 0x18)
    alpha = cover(square)
    layers = []
    r = math.hypot(u - 256, v - 256)
    layers.append(((0xD8, 0xA2, 0x3A), cover((abs(r - 150) - 14) * scale)))
    hair = min(
        max(abs(u - 256) - 12, min(abs(v - 126), abs(v - 386)) - 60),
        max(abs(v - 256) - 12, min(abs(u - 126), abs(u - 386)) - 60),
    )
    layers.append(((0xE8, 0xE8, 0xE8), cover(hair * scale)))
    layers.append(((0xD8, 0x3A, 0x3A), cover((r - 16) * scale)))
    for paint, amount in layers:
        colour = tuple(c + (p - c) * amount for c, p in zip(colour, paint))
    return bytes(int(round(c)) for c in colour) + bytes([int(round(alpha * 255))])


def main():
    size = int(sys.argv[1])
    rows = b"".join(b"\0" + b"".join(pixel(x, y, size) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(sys.argv[2], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
