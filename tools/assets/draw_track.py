#!/usr/bin/python3
"""Draws the track surfaces into assets/pictures/track/: asphalt with edge lines and a centre
dash, ramp chevrons, loop stripes, metal plate, the barrier along railed pieces, and the
ground (grass, sand, snow, pavement). Standard library only (the PNG
is written with zlib), so the same run always writes the same bytes.

A road picture spans the road's width across (u = 0 its left edge) and one width along it
(v grows the way the road goes; the first row is v = 0). The outer 2.5% on each side is the
kerb colour: the pieces' side walls take their colour from there."""
import os
import struct
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "pictures", "track")
N = 256


class Noise:
    """Fixed-seed value noise, for grain that never changes between runs."""

    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF


def png(path, pixels, size=N):
    rows = b"".join(b"\0" + bytes(v for px in pixels[y * size:(y + 1) * size] for v in px) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(round(v))))


def draw(name, colour_at, seed, grain=10.0, size=N):
    noise = Noise(seed)
    pixels = []
    for y in range(size):
        for x in range(size):
            r, g, b = colour_at((x + 0.5) / size, (y + 0.5) / size)
            n = (noise.next() - 0.5) * grain
            pixels.append((clamp(r + n), clamp(g + n), clamp(b + n), 255))
    png(os.path.join(OUT, name + ".png"), pixels, size)


KERB = 0.025
SIDE = (70, 70, 76)
WHITE = (235, 235, 230)
YELLOW = (245, 200, 40)
ASPHALT = (92, 94, 100)


def edge_lines(u, v, base):
    if u < KERB or u > 1 - KERB:
        return SIDE
    if 0.05 < u < 0.08 or 0.92 < u < 0.95:
        return WHITE
    return base


def asphalt(u, v):
    c = edge_lines(u, v, ASPHALT)
    if c is ASPHALT and 0.488 < u < 0.512 and v < 0.4:
        return YELLOW
    return c


def ramp(u, v):
    if u < KERB or u > 1 - KERB:
        return SIDE
    # red and white kerbs up the sides
    if u < 0.09 or u > 0.91:
        return (210, 40, 35) if int(v * 4) % 2 == 0 else WHITE
    # two chevrons per tile pointing up the ramp (towards higher v)
    d = abs(u - 0.5)
    phase = (v + d * 0.9) * 2 % 1.0
    if d < 0.36 and phase < 0.32:
        return YELLOW
    return (60, 62, 68)


def loop(u, v):
    if u < KERB or u > 1 - KERB:
        return SIDE
    if u < 0.1 or u > 0.9:
        return (230, 60, 40) if int(v * 8) % 2 == 0 else WHITE
    if 0.47 < u < 0.53:
        return (40, 170, 230)
    return (78, 84, 98)


def metal(u, v):
    if u < KERB or u > 1 - KERB:
        return SIDE
    if u < 0.1 or u > 0.9:
        return YELLOW if int((u + v) * 16) % 2 == 0 else (30, 30, 32)
    # diamond plate: raised studs in a diagonal grid
    gu, gv = (u * 16) % 1.0, (v * 16) % 1.0
    stud = abs(gu - 0.5) + abs(gv - 0.5) < 0.18 if int(u * 16 + v * 16) % 2 == 0 else abs(gu - gv) < 0.12 and 0.2 < gu < 0.8
    return (165, 170, 178) if stud else (120, 124, 132)


def rail(u, v):
    """A barrier: u goes up it, v along it (2 m a picture)."""
    if u > 0.85:
        return (205, 208, 212)
    if u < 0.12:
        return (60, 62, 66)
    return (215, 45, 38) if int(v * 2) % 2 == 0 else WHITE


def grass(u, v):
    return (84, 128, 66)


def sand(u, v):
    return (206, 172, 118)


def snow(u, v):
    return (226, 232, 240)


def pavement(u, v):
    """Paving slabs, 2 m a side."""
    gu, gv = (u * 4) % 1.0, (v * 4) % 1.0
    if gu < 0.04 or gv < 0.04:
        return (92, 92, 96)
    return (150, 150, 152)


def main():
    os.makedirs(OUT, exist_ok=True)
    draw("asphalt", asphalt, 1)
    draw("ramp", ramp, 2)
    draw("loop", loop, 3)
    draw("metal", metal, 4, grain=6)
    draw("rail", rail, 7, grain=8, size=64)
    draw("grass", grass, 5, grain=26, size=128)
    draw("sand", sand, 6, grain=22, size=128)
    draw("snow", snow, 8, grain=10, size=128)
    draw("pavement", pavement, 9, grain=14, size=128)


if __name__ == "__main__":
    main()
