#!/usr/bin/env python3
"""Draws the game's 256x256 desktop icon (packaging/highrise-brawl.png): a tower of lit floors on a
night sky with a punch burst. Pure Python, so it runs anywhere: python3 packaging/make-icon.py"""
import math
import struct
import zlib
from pathlib import Path

N = 256


def inside_rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def burst(x, y, cx, cy, r_in, r_out, points):
    a = math.atan2(y - cy, x - cx)
    d = math.hypot(x - cx, y - cy)
    t = (math.cos(a * points) + 1) / 2  # 1 at a tip
    return d <= r_in + (r_out - r_in) * t


def colour(x, y):
    if not inside_rounded(x, y, 8, 8, 247, 247, 48):
        return (0, 0, 0, 0)
    sky = y / N
    c = (int(30 + 40 * sky), int(24 + 30 * sky), int(70 + 60 * sky), 255)
    # the tower: five floors
    if 64 <= x <= 172 and 40 <= y <= 236:
        floor = (y - 40) // 39
        in_floor = (y - 40) % 39
        c = (58, 64, 92, 255)
        if in_floor < 4:
            c = (240, 180, 60, 255)  # slab edge
        elif 10 <= in_floor <= 30:
            col = (x - 64) % 27
            if 5 <= col <= 21:
                lit = (floor + (x - 64) // 27) % 3 != 0
                c = (255, 226, 140, 255) if lit else (90, 110, 160, 255)
    # the punch burst on the top floor's corner
    if burst(x, y, 178, 86, 26, 46, 8):
        c = (255, 120, 40, 255)
    if burst(x, y, 178, 86, 14, 26, 8):
        c = (255, 236, 120, 255)
    return c


def main():
    rows = []
    for y in range(N):
        row = bytearray([0])
        for x in range(N):
            # 2x2 supersampling for smooth edges
            acc = [0, 0, 0, 0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    p = colour(x + sx, y + sy)
                    for i in range(4):
                        acc[i] += p[i]
            row += bytes(v // 4 for v in acc)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    out = Path(__file__).with_name("highrise-brawl.png")
    out.write_bytes(png)
    print(out)


if __name__ == "__main__":
    main()
