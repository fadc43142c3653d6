#!/usr/bin/env python3
"""Makes the game's car and prop models as .glb files under assets/models/.

    python3 tools/models/make_models.py [assets-dir]

Every model is built here from boxes, lofted hulls, lathed profiles and extrusions; the
same run always writes the same bytes. Car models have the nodes the car templates use:
"Body" and the wheels "WheelFL", "WheelFR", "WheelRL", "WheelRR" (each centred on its axle,
axle along x), with the materials "Paint" (recoloured per car), "Glass", "Trim", "Chrome",
"HeadLight", "TailLight", "Tyre" and "Rim".
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf import Material, Mesh, Node, write_glb, yaw  # noqa: E402

# ---- shared materials ------------------------------------------------------------------

PAINT = Material("Paint", (0.85, 0.12, 0.1), metallic=0.6, roughness=0.25)
GLASS = Material("Glass", (0.12, 0.16, 0.22), metallic=0.3, roughness=0.05)
TRIM = Material("Trim", (0.08, 0.08, 0.09), roughness=0.7)
CHROME = Material("Chrome", (0.75, 0.77, 0.8), metallic=1.0, roughness=0.2)
HEAD = Material("HeadLight", (1.0, 0.97, 0.85), roughness=0.1, emissive=(0.9, 0.88, 0.75))
TAIL = Material("TailLight", (0.9, 0.08, 0.05), roughness=0.2, emissive=(0.7, 0.03, 0.02))
TYRE = Material("Tyre", (0.09, 0.09, 0.1), roughness=0.9)
RIM = Material("Rim", (0.72, 0.74, 0.78), metallic=0.9, roughness=0.3)


class Rng:
    """A small fixed generator, so that scattered shapes never change between runs."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def range(self, lo, hi):
        return lo + (hi - lo) * self.next()


# ---- cars --------------------------------------------------------------------------------

def wheel_mesh(name, radius, width, outward, rim_color=RIM, spokes=5):
    """A wheel whose dished rim and spokes face `outward` (-1 or 1 along x); the side that faces
    the car is closed by a plain disc, as nobody sees it."""
    m = Mesh(name)
    hw = width / 2
    r_in = radius * 0.62
    segments = 12
    # The tyre: tread and rounded shoulders, then the sidewalls down to the rim.
    profile = [(r_in, -hw), (radius * 0.92, -hw), (radius, -hw * 0.6), (radius, hw * 0.6), (radius * 0.92, hw), (r_in, hw)]
    m.lathe(lambda i: TYRE, profile, segments, axis="x")
    # The outer rim: a dished disc with a hub and spokes.
    x = outward * hw * 0.7
    disc = [(r_in, x), (r_in * 0.3, x * 0.6), (r_in * 0.22, x * 1.1), (0.0, x * 1.1)]
    if outward < 0:
        disc = [(r, h) for r, h in reversed(disc)]
    m.lathe(lambda i: rim_color, disc, segments, axis="x", smooth=False)
    for k in range(spokes):
        a = 2 * math.pi * k / spokes
        d = (0.0, math.cos(a), math.sin(a))
        inner = (x * 0.95, d[1] * r_in * 0.25, d[2] * r_in * 0.25)
        outer = (x * 0.95, d[1] * r_in * 0.92, d[2] * r_in * 0.92)
        m.tube(TRIM, inner, outer, r_in * 0.09, sides=4)
    ring = [(-x, r_in * math.cos(2 * math.pi * k / segments), r_in * math.sin(2 * math.pi * k / segments))
            for k in range(segments)]
    m.poly_facing(rim_color, ring, (-outward, 0, 0))
    return m


def section(w_low, y_low, w_belt, y_belt, w_top=None, y_top=None, chamfer=0.08):
    """The right half of a body cross-section from the bottom centre to the top centre."""
    pts = [(0.0, y_low), (w_low - chamfer, y_low), (w_low, y_low + chamfer), (w_belt, y_belt - chamfer),
           (w_belt - chamfer * 0.6, y_belt)]
    pts.append((0.0, y_belt) if w_top is None else (w_top, y_top))
    return pts


def hull(m, stations, mats, cap_front=PAINT, cap_back=PAINT):
    """`stations` are (z, w_low, y_low, w_belt, y_belt); the last point closes at the centre."""
    sections = []
    for z, w_low, y_low, w_belt, y_belt in stations:
        s = section(w_low, y_low, w_belt, y_belt)
        sections.append((z, s))
    m.loft(sections, mats, cap_front, cap_back)


def cabin(m, stations, glass_sides=True):
    """A greenhouse: (z, half width at the belt, belt y, half width at the roof, roof y)."""
    sections = []
    for z, w_b, y_b, w_r, y_r in stations:
        sections.append((z, [(0.0, y_b), (w_b, y_b), (w_r, y_r), (0.0, y_r)]))
    m.loft(sections, [PAINT, GLASS if glass_sides else PAINT, PAINT], GLASS, GLASS)


def arch_stations(z_wheels, radius, length, half_w, sill, belt, nose_drop, tail_drop, belt_w=None):
    """Body stations from the tail to the nose with raised bottoms over the wheels."""
    belt_w = belt_w or half_w
    zb, zf = z_wheels
    hl = length / 2
    arch = radius + 0.06
    st = [(-hl, half_w - 0.1, sill + 0.12, belt_w - 0.08, belt - tail_drop)]
    for zc in (zb, zf):
        for dz, y in ((-1.25, sill), (-0.95, arch * 0.75), (-0.55, arch), (0.55, arch), (0.95, arch * 0.75), (1.25, sill)):
            st.append((zc + dz * radius, half_w, y, belt_w, belt))
    st.append((hl, half_w - 0.12, sill + 0.1, belt_w - 0.12, belt - nose_drop))
    # keep the stations in order even where arches would overlap
    st.sort(key=lambda s: s[0])
    return st


def lights(m, length_half, y_head, y_tail, x_out, w=0.32, h=0.12, nose_z=None, tail_z=None):
    zf = nose_z if nose_z is not None else length_half
    zb = tail_z if tail_z is not None else -length_half
    for side in (-1, 1):
        m.box(HEAD, (side * x_out, y_head, zf + 0.01), (w, h, 0.06))
        m.box(TAIL, (side * x_out, y_tail, zb - 0.01), (w, h * 0.9, 0.06))


def bumpers(m, length_half, y, half_w, mat=TRIM, depth=0.18, h=0.16):
    m.box(mat, (0, y, length_half + depth * 0.3), (half_w * 2 - 0.1, h, depth))
    m.box(mat, (0, y, -length_half - depth * 0.3), (half_w * 2 - 0.1, h, depth))


def car(name, wheel_r, wheel_w, track, z_wheels, body, rim=RIM, spokes=5):
    left = wheel_mesh(name + "WheelLeft", wheel_r, wheel_w, -1, rim, spokes)
    right = wheel_mesh(name + "WheelRight", wheel_r, wheel_w, 1, rim, spokes)
    zb, zf = z_wheels
    wheels = [Node("WheelFL", left, (-track, 0, zf)), Node("WheelFR", right, (track, 0, zf)),
              Node("WheelRL", left, (-track, 0, zb)), Node("WheelRR", right, (track, 0, zb))]
    return Node(name, None, None, None, [Node("Body", body)] + wheels)


def sports():
    r, L, W = 0.36, 4.3, 0.92
    m = Mesh("SportsBody")
    st = arch_stations((-1.35, 1.35), r, L, W, 0.02, 0.62, 0.22, 0.05)
    hull(m, st, [TRIM, TRIM, PAINT, PAINT, PAINT])
    cabin(m, [(-1.25, 0.78, 0.62, 0.5, 0.72), (-0.75, 0.82, 0.62, 0.62, 1.1), (0.25, 0.84, 0.62, 0.64, 1.12),
              (0.95, 0.82, 0.62, 0.6, 0.68)])
    m.box(PAINT, (0, 0.9, -2.0), (1.7, 0.05, 0.35))  # the wing
    for side in (-1, 1):
        m.box(TRIM, (side * 0.7, 0.75, -2.0), (0.06, 0.26, 0.2))
    lights(m, L / 2, 0.42, 0.52, 0.62, nose_z=L / 2 - 0.06, tail_z=-L / 2 + 0.02)
    bumpers(m, L / 2, 0.16, W)
    m.box(TRIM, (0, 0.3, L / 2 + 0.02), (0.7, 0.12, 0.05))  # intake
    for side in (-1, 1):
        m.tube(CHROME, (side * 0.35, 0.2, -L / 2 - 0.15), (side * 0.35, 0.2, -L / 2 + 0.05), 0.05)
    return car("Sports", r, 0.3, 0.82, (-1.35, 1.35), m, spokes=6)


def muscle():
    r, L, W = 0.42, 4.7, 1.0
    m = Mesh("MuscleBody")
    st = arch_stations((-1.5, 1.5), r, L, W, 0.05, 0.78, 0.06, 0.02)
    hull(m, st, [TRIM, TRIM, PAINT, PAINT, PAINT])
    cabin(m, [(-1.2, 0.9, 0.78, 0.74, 0.95), (-0.85, 0.92, 0.78, 0.76, 1.3), (0.05, 0.92, 0.78, 0.76, 1.3),
              (0.55, 0.9, 0.78, 0.74, 0.84)])
    m.box(TRIM, (0, 0.86, 1.35), (0.5, 0.16, 0.9))  # hood scoop
    m.box(TRIM, (0, 0.5, L / 2 + 0.01), (1.2, 0.22, 0.04))  # grille
    lights(m, L / 2, 0.52, 0.6, 0.78, w=0.22, h=0.18)
    bumpers(m, L / 2, 0.26, W, mat=CHROME, h=0.12)
    for side in (-1, 1):
        m.tube(CHROME, (side * 0.55, 0.18, -L / 2 - 0.2), (side * 0.55, 0.18, -L / 2 + 0.1), 0.06)
        m.box(TRIM, (side * (W + 0.005), 0.5, 0), (0.02, 0.08, 2.0))  # side stripe
    return car("Muscle", r, 0.34, 0.9, (-1.5, 1.5), m, rim=CHROME, spokes=5)


def pickup():
    r, L, W = 0.45, 5.1, 1.0
    m = Mesh("PickupBody")
    st = arch_stations((-1.65, 1.65), r, L, W, 0.2, 0.95, 0.05, 0.0)
    hull(m, st, [TRIM, TRIM, PAINT, PAINT, PAINT])
    cabin(m, [(-0.55, 0.93, 0.95, 0.85, 1.75), (0.35, 0.93, 0.95, 0.85, 1.75), (0.95, 0.93, 0.95, 0.82, 1.0)])
    # The bed: walls around a floor behind the cab.
    m.box(TRIM, (0, 0.97, -1.55), (1.8, 0.04, 1.9))
    for side in (-1, 1):
        m.box(PAINT, (side * 0.94, 1.2, -1.55), (0.1, 0.5, 1.95))
    m.box(PAINT, (0, 1.2, -2.5), (1.98, 0.5, 0.1))
    m.box(TRIM, (0, 1.9, -0.1), (1.6, 0.08, 0.4))  # roof bar
    for side in (-1, 1):
        m.box(HEAD, (side * 0.5, 1.9, 0.05), (0.25, 0.12, 0.08))
    m.box(CHROME, (0, 0.7, L / 2 + 0.01), (1.4, 0.3, 0.05))
    lights(m, L / 2, 0.75, 1.2, 0.82, w=0.26, h=0.16, tail_z=-2.56)
    bumpers(m, L / 2, 0.35, W, mat=CHROME, h=0.18, depth=0.22)
    return car("Pickup", r, 0.36, 0.9, (-1.65, 1.65), m, spokes=6)


def buggy():
    r, W = 0.48, 0.8
    m = Mesh("BuggyBody")
    # A low tub with a nose cone, the rest open tubes.
    m.loft([(-1.3, section(0.55, 0.1, 0.6, 0.55)), (-0.6, section(0.6, 0.0, 0.65, 0.6)),
            (0.6, section(0.55, 0.0, 0.6, 0.55)), (1.6, section(0.35, 0.15, 0.4, 0.38))],
           [TRIM, TRIM, PAINT, PAINT, PAINT], PAINT, TRIM)
    m.box(TRIM, (0, 0.65, -0.25), (0.5, 0.5, 0.15))  # seat back
    cage = [((-0.62, 0.55, -0.7), (-0.5, 1.45, -0.55)), ((0.62, 0.55, -0.7), (0.5, 1.45, -0.55)),
            ((-0.62, 0.55, 0.55), (-0.45, 1.4, 0.05)), ((0.62, 0.55, 0.55), (0.45, 1.4, 0.05)),
            ((-0.5, 1.45, -0.55), (0.5, 1.45, -0.55)), ((-0.45, 1.4, 0.05), (0.45, 1.4, 0.05)),
            ((-0.5, 1.45, -0.55), (-0.45, 1.4, 0.05)), ((0.5, 1.45, -0.55), (0.45, 1.4, 0.05)),
            ((-0.5, 1.45, -0.55), (-0.3, 0.6, -1.3)), ((0.5, 1.45, -0.55), (0.3, 0.6, -1.3))]
    for a, b in cage:
        m.tube(CHROME, a, b, 0.04)
    for z in (-1.3, 1.35):  # suspension arms out to the wheels
        for side in (-1, 1):
            m.tube(TRIM, (side * 0.4, 0.3, z), (side * 0.8, 0.05, z), 0.04)
    m.box(TRIM, (0, 0.45, -1.5), (0.8, 0.4, 0.4))  # engine
    m.tube(CHROME, (0.2, 0.55, -1.7), (0.2, 0.75, -1.9), 0.06)
    for side in (-1, 1):
        m.box(HEAD, (side * 0.25, 0.45, 1.62), (0.16, 0.1, 0.04))
        m.box(TAIL, (side * 0.35, 0.55, -1.71), (0.12, 0.08, 0.04))
        m.box(HEAD, (side * 0.3, 1.5, 0.05), (0.14, 0.14, 0.1))
    m.box(TRIM, (0, 0.25, 1.75), (1.0, 0.1, 0.1))  # nudge bar
    return car("Buggy", r, 0.42, 0.95, (-1.3, 1.35), m, spokes=4)


def truck():
    r, L, W = 0.55, 5.8, 1.15
    m = Mesh("TruckBody")
    # The cab in front, a cargo box behind, on a dark frame.
    m.box(TRIM, (0, 0.55, -0.2), (1.4, 0.3, 5.4))
    m.loft([(1.25, section(W, 0.65, W, 1.7)), (2.55, section(W, 0.65, W - 0.05, 1.6)), (2.95, section(W - 0.05, 0.7, W - 0.1, 1.45))],
           [TRIM, PAINT, PAINT, PAINT, PAINT], PAINT, PAINT)
    cabin(m, [(1.25, W - 0.02, 1.7, W - 0.08, 2.55), (2.2, W - 0.02, 1.7, W - 0.08, 2.55), (2.55, W - 0.07, 1.6, W - 0.14, 2.45)])
    m.box(Material("Cargo", (0.88, 0.88, 0.86), roughness=0.5), (0, 1.75, -1.45), (2.3, 2.2, 3.6),
          mats=(CHROME, TRIM, Material("Cargo", (0.88, 0.88, 0.86), roughness=0.5)))
    m.box(PAINT, (0, 1.75, -1.45), (2.32, 0.3, 3.62))  # a stripe round the box
    m.box(CHROME, (0, 1.05, 2.97), (1.6, 0.5, 0.04))  # grille
    for side in (-1, 1):
        m.box(HEAD, (side * 0.85, 1.0, 2.97), (0.3, 0.2, 0.05))
        m.box(TAIL, (side * 0.9, 0.9, -3.27), (0.2, 0.3, 0.05))
        m.tube(CHROME, (side * 1.05, 1.6, 1.1), (side * 1.05, 2.9, 1.1), 0.07)  # exhaust stack
        m.box(TRIM, (side * 1.2, 0.9, 0.7), (0.1, 0.2, 0.8))  # step
        for z in (-2.35, 0.0, 2.2):  # mudguards over the wheels
            if z == 0.0:
                continue
            m.box(TRIM, (side * 1.0, r + 0.12, z if z > 0 else -2.35), (0.4, 0.06, 1.35))
    for side in (-1, 1):
        m.box(HEAD, (side * 0.3, 2.62, 1.6), (0.2, 0.1, 0.1))
    bumpers(m, 3.0, 0.55, W, mat=CHROME, h=0.22, depth=0.2)
    return car("Truck", r, 0.44, 1.0, (-2.3, 2.2), m, spokes=8)


# ---- props ------------------------------------------------------------------------------

WHITE = Material("White", (0.95, 0.95, 0.93), roughness=0.5)
BLACK = Material("Black", (0.06, 0.06, 0.07), roughness=0.6)
RED = Material("Red", (0.86, 0.1, 0.08), roughness=0.45)
ORANGE = Material("Orange", (1.0, 0.45, 0.05), roughness=0.5)
YELLOW = Material("Yellow", (1.0, 0.82, 0.1), roughness=0.45)
STEEL = Material("Steel", (0.62, 0.64, 0.68), metallic=0.9, roughness=0.35)
DARK = Material("DarkSteel", (0.25, 0.26, 0.29), metallic=0.7, roughness=0.5)
GOLD = Material("Gold", (1.0, 0.78, 0.15), metallic=1.0, roughness=0.2, emissive=(0.35, 0.25, 0.02))
CYAN_GLOW = Material("Glow", (0.2, 0.85, 1.0), roughness=0.2, emissive=(0.15, 0.7, 0.95))
BLUE = Material("Blue", (0.12, 0.35, 0.85), roughness=0.4)
LEAF = Material("Leaves", (0.2, 0.5, 0.18), roughness=0.8)
PINE = Material("Needles", (0.1, 0.34, 0.16), roughness=0.85)
BARK = Material("Bark", (0.4, 0.27, 0.15), roughness=0.9)
ROCK = Material("Rock", (0.5, 0.48, 0.45), roughness=0.95)
SAND_ROCK = Material("SandRock", (0.75, 0.55, 0.35), roughness=0.95)
CACTUS = Material("Cactus", (0.3, 0.55, 0.25), roughness=0.7)
CONCRETE = Material("Concrete", (0.68, 0.67, 0.64), roughness=0.85)
BRICK = Material("Brick", (0.62, 0.3, 0.22), roughness=0.85)
WINDOW = Material("Window", (0.25, 0.35, 0.45), metallic=0.5, roughness=0.1, emissive=(0.12, 0.12, 0.08))
ROOF = Material("Roof", (0.35, 0.2, 0.16), roughness=0.8)
LAMP = Material("Lamp", (1.0, 0.95, 0.75), emissive=(1.0, 0.9, 0.6))


def chequer(m, x0, x1, y0, y1, z, cols, rows, face=1):
    """A banner of alternating black and white squares facing +z (face 1) or -z."""
    for i in range(cols):
        for j in range(rows):
            a, b = x0 + (x1 - x0) * i / cols, x0 + (x1 - x0) * (i + 1) / cols
            c, d = y0 + (y1 - y0) * j / rows, y0 + (y1 - y0) * (j + 1) / rows
            mat = BLACK if (i + j) % 2 else WHITE
            if face > 0:
                m.quad(mat, (b, c, z), (b, d, z), (a, d, z), (a, c, z))
            else:
                m.quad(mat, (a, c, z), (a, d, z), (b, d, z), (b, c, z))


def finish_gate():
    m = Mesh("FinishGate")
    span, h = 10.0, 6.0
    for side in (-1, 1):
        x = side * span / 2
        m.box(RED, (x, h / 2, 0), (0.6, h, 0.6))
        m.box(WHITE, (x, h * 0.35, 0), (0.62, 0.5, 0.62))
        m.box(DARK, (x, 0.15, 0), (1.0, 0.3, 1.0))
        m.box(LAMP, (x, h + 0.1, 0), (0.4, 0.2, 0.4))
    m.box(RED, (0, h - 0.15, 0), (span + 0.6, 0.3, 0.5))
    m.box(RED, (0, h - 1.65, 0), (span + 0.6, 0.2, 0.4))
    chequer(m, -span / 2 + 0.3, span / 2 - 0.3, h - 1.55, h - 0.3, 0.21, 16, 3, 1)
    chequer(m, -span / 2 + 0.3, span / 2 - 0.3, h - 1.55, h - 0.3, -0.21, 16, 3, -1)
    m.box(BLACK, (0, h - 0.93, 0), (span - 0.6, 1.25, 0.4))
    # the line on the road
    chequer(m, -4.0, 4.0, 0.0, 1.0, 0, 16, 2, 1)
    return Node("FinishGate", m)


def checkpoint_arch():
    m = Mesh("CheckpointArch")
    r_out, r_in, depth, n = 5.6, 5.0, 0.6, 20
    for i in range(n):
        a0, a1 = math.pi * i / n, math.pi * (i + 1) / n
        mat = BLUE if i % 2 == 0 else YELLOW
        p = lambda r, a, z: (r * math.cos(a), r * math.sin(a), z)
        # outer, inner, front and back faces of one arch segment
        m.quad(mat, p(r_out, a0, -depth / 2), p(r_out, a0, depth / 2), p(r_out, a1, depth / 2), p(r_out, a1, -depth / 2))
        m.quad(mat, p(r_in, a0, depth / 2), p(r_in, a0, -depth / 2), p(r_in, a1, -depth / 2), p(r_in, a1, depth / 2))
        m.quad(mat, p(r_in, a0, depth / 2), p(r_in, a1, depth / 2), p(r_out, a1, depth / 2), p(r_out, a0, depth / 2))
        m.quad(mat, p(r_out, a0, -depth / 2), p(r_out, a1, -depth / 2), p(r_in, a1, -depth / 2), p(r_in, a0, -depth / 2))
        # a glowing strip along the inside
        g = r_in - 0.02
        m.quad(CYAN_GLOW, p(g, a0, 0.1), p(g, a0, -0.1), p(g, a1, -0.1), p(g, a1, 0.1))
    for side in (-1, 1):
        m.box(DARK, (side * 5.3, 0.2, 0), (1.2, 0.4, 1.2))
    return Node("CheckpointArch", m)


def star():
    m = Mesh("Star")
    outline = []
    for i in range(10):
        a = math.pi / 2 + math.pi * i / 5
        r = 0.8 if i % 2 == 0 else 0.34
        outline.append((r * math.cos(a), r * math.sin(a)))
    # a bevelled star: a thick centre and thinner points, as two prisms
    m.extrude(GOLD, outline, -0.12, 0.12)
    inner = [(x * 0.6, y * 0.6) for x, y in outline]
    m.extrude(GOLD, inner, -0.2, 0.2)
    return Node("Star", m)


def nitro_pad():
    m = Mesh("NitroPad")
    w, l = 4.0, 6.0
    m.box(DARK, (0, 0.04, l / 2), (w, 0.08, l))
    for side in (-1, 1):
        m.box(YELLOW, (side * (w / 2 - 0.1), 0.09, l / 2), (0.2, 0.02, l))
    for k in range(3):  # chevrons pointing along +z
        z = 1.2 + k * 1.6
        for side in (-1, 1):
            a = (side * 0.2, 0.1, z + 0.7)
            b = (side * 1.4, 0.1, z - 0.3)
            right = (1.0, 0, 0)
            d = (b[0] - a[0], 0, b[2] - a[2])
            ln = math.hypot(d[0], d[2])
            fwd = (d[0] / ln, 0, d[2] / ln)
            rgt = (fwd[2], 0, -fwd[0])
            m.oriented_box(CYAN_GLOW, ((a[0] + b[0]) / 2, 0.1, (a[2] + b[2]) / 2), rgt, (0, 1, 0), fwd, (0.4, 0.02, ln))
            del right
    return Node("NitroPad", m)


def barrel():
    m = Mesh("Barrel")
    r, h = 0.45, 1.2
    prof = [(0.0, 0.0), (r, 0.0), (r, 0.08), (r + 0.03, 0.12), (r, 0.16), (r, h / 2 - 0.04), (r + 0.03, h / 2),
            (r, h / 2 + 0.04), (r, h - 0.16), (r + 0.03, h - 0.12), (r, h - 0.08), (r, h), (0.0, h)]
    m.lathe(lambda i: WHITE if 5 <= i <= 7 else RED, prof, 16)
    return Node("Barrel", m)


def cone():
    m = Mesh("Cone")
    prof = [(0.0, 0.0), (0.28, 0.0), (0.24, 0.1), (0.16, 0.35), (0.12, 0.5), (0.07, 0.65), (0.05, 0.72), (0.0, 0.72)]
    m.lathe(lambda i: WHITE if i == 3 else ORANGE, prof, 12)
    m.box(ORANGE, (0, 0.02, 0), (0.62, 0.04, 0.62))
    return Node("Cone", m)


def guard_rail():
    """4 m of rail along z, its posts on the outside (x < 0 side is the road)."""
    m = Mesh("GuardRail")
    length = 4.0
    for z in (0.0, 2.0):
        m.box(DARK, (0.15, 0.4, z), (0.12, 0.8, 0.12))
    # the W beam: three slanted strips
    for y0, y1, x0, x1 in ((0.45, 0.55, 0.0, 0.08), (0.55, 0.65, 0.08, 0.0), (0.65, 0.75, 0.0, 0.08)):
        m.quad(STEEL, (x0, y0, -length / 2), (x1, y1, -length / 2), (x1, y1, length / 2), (x0, y0, length / 2))
        m.quad(STEEL, (x0 + 0.01, y0, length / 2), (x1 + 0.01, y1, length / 2), (x1 + 0.01, y1, -length / 2), (x0 + 0.01, y0, -length / 2))
    m.box(RED, (0.02, 0.8, 0.0), (0.04, 0.04, 0.2))  # reflector
    return Node("GuardRail", m)


def tree_pine(rng):
    m = Mesh("PineTree")
    m.lathe(lambda i: BARK, [(0.0, 0.0), (0.2, 0.0), (0.14, 2.0), (0.0, 2.0)], 7)
    y = 1.2
    for k, (r, h) in enumerate(((1.8, 2.2), (1.45, 2.0), (1.05, 1.8), (0.65, 1.5))):
        r *= rng.range(0.9, 1.1)
        m.lathe(lambda i: PINE, [(0.0, y), (r, y), (0.0, y + h)], 9, smooth=False)
        y += h * 0.55
    return Node("PineTree", m)


def tree_round(rng):
    m = Mesh("RoundTree")
    m.lathe(lambda i: BARK, [(0.0, 0.0), (0.25, 0.0), (0.18, 2.4), (0.0, 2.4)], 7)
    for k in range(4):
        c = (rng.range(-0.6, 0.6), 3.0 + rng.range(0, 1.2), rng.range(-0.6, 0.6))
        r = rng.range(1.1, 1.6)
        prof = [(r * math.sin(math.pi * i / 6), c[1] - r * math.cos(math.pi * i / 6)) for i in range(7)]
        prof[0] = (0.0, prof[0][1])
        prof[-1] = (0.0, prof[-1][1])
        m.lathe(lambda i: LEAF, prof, 8, center=(c[0], 0, c[2]), smooth=False)
    return Node("RoundTree", m)


def palm(rng):
    m = Mesh("Palm")
    pts = [(0.0, 0.0, 0.0)]
    for k in range(1, 7):
        pts.append((0.18 * k * k / 6, 0.9 * k, 0.0))
    for a, b in zip(pts, pts[1:]):
        m.tube(BARK, a, b, 0.2 - 0.015 * pts.index(a), sides=6)
    top = pts[-1]
    for k in range(7):
        ang = 2 * math.pi * k / 7 + rng.range(-0.2, 0.2)
        d = (math.cos(ang), 0, math.sin(ang))
        tip = (top[0] + d[0] * 2.6, top[1] - 1.0, top[2] + d[2] * 2.6)
        mid = (top[0] + d[0] * 1.3, top[1] + 0.35, top[2] + d[2] * 1.3)
        side = (-d[2] * 0.45, 0, d[0] * 0.45)
        for a, b in ((top, mid), (mid, tip)):
            quad = [(a[0] - side[0], a[1], a[2] - side[2]), (b[0] - side[0] * 0.6, b[1], b[2] - side[2] * 0.6),
                    (b[0] + side[0] * 0.6, b[1], b[2] + side[2] * 0.6), (a[0] + side[0], a[1], a[2] + side[2])]
            m.quad(LEAF, *quad)
            m.quad(LEAF, *reversed(quad))
    return Node("Palm", m)


def cactus(rng):
    m = Mesh("Cactus")
    def stem(c, h, r):
        prof = [(0.0, c[1]), (r, c[1]), (r, c[1] + h - r), (r * 0.6, c[1] + h - r * 0.3), (0.0, c[1] + h)]
        m.lathe(lambda i: CACTUS, prof, 8, center=(c[0], 0, c[2]))
    stem((0, 0, 0), 3.2, 0.35)
    for side in (-1, 1):
        y = rng.range(1.0, 1.8)
        m.tube(CACTUS, (0, y, 0), (side * 0.8, y, 0), 0.2, sides=8)
        stem((side * 0.8, y - 0.1, 0), rng.range(1.0, 1.6), 0.22)
    return Node("Cactus", m)


def rock(name, mat, rng, size=1.0):
    m = Mesh(name)
    rings, segs = 4, 7
    radii = {}
    for j in range(rings + 1):
        for i in range(segs):
            radii[(i, j)] = size * rng.range(0.75, 1.15)
    def p(i, j):
        i %= segs
        if j == 0:
            return (0.0, -0.2 * size, 0.0)
        if j == rings:
            return (0.0, 0.85 * radii[(0, rings)], 0.0)
        th = math.pi * j / rings
        a = 2 * math.pi * i / segs
        r = radii[(i, j)]
        return (r * math.sin(th) * math.cos(a) * 1.2, -r * math.cos(th) * 0.75 + 0.15 * size, r * math.sin(th) * math.sin(a))
    for j in range(rings):
        for i in range(segs):
            a, b, c, d = p(i, j), p(i, j + 1), p(i + 1, j + 1), p(i + 1, j)
            m._outward_quad(mat, a, b, c, d, (0.0, 0.1 * size, 0.0)) if j not in (0, rings - 1) else None
            if j == 0:
                m.poly_facing(mat, [a, b, c], cross_out(a, b, c))
            if j == rings - 1:
                m.poly_facing(mat, [a, b, d], cross_out(a, b, d))
    return Node(name, m)


def cross_out(a, b, c):
    return ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3 - 0.1, (a[2] + b[2] + c[2]) / 3)


def panel(m, mat, center, facing, w, h):
    """A w x h rectangle facing +x, -x, +z or -z, standing upright."""
    fx, fz = facing
    right = (-fz, 0, fx)  # to the right as seen from outside
    c = center
    corner = lambda sx, sy: (c[0] + right[0] * sx * w / 2, c[1] + sy * h / 2, c[2] + right[2] * sx * w / 2)
    m.quad(mat, corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1))


def windows(m, w, d, h, floors, x_count, z_count, y0=0.0):
    """Window bands on the four walls of a w x d block."""
    fh = h / floors
    for f in range(floors):
        y = y0 + fh * (f + 0.55)
        for i in range(x_count):
            x = -w / 2 + w * (i + 0.5) / x_count
            panel(m, WINDOW, (x, y, d / 2 + 0.02), (0, 1), w / x_count * 0.6, fh * 0.45)
            panel(m, WINDOW, (x, y, -d / 2 - 0.02), (0, -1), w / x_count * 0.6, fh * 0.45)
        for i in range(z_count):
            z = -d / 2 + d * (i + 0.5) / z_count
            panel(m, WINDOW, (w / 2 + 0.02, y, z), (1, 0), d / z_count * 0.6, fh * 0.45)
            panel(m, WINDOW, (-w / 2 - 0.02, y, z), (-1, 0), d / z_count * 0.6, fh * 0.45)


def tower():
    m = Mesh("Tower")
    w, d, h = 12.0, 12.0, 40.0
    m.box(CONCRETE, (0, h / 2, 0), (w, h, d))
    windows(m, w, d, h, 12, 5, 5)
    m.box(DARK, (0, h + 0.5, 0), (w * 0.6, 1.0, d * 0.6))
    m.box(RED, (0, h + 2.5, 0), (0.2, 3.0, 0.2))
    return Node("Tower", m)


def house():
    m = Mesh("House")
    w, d, h = 8.0, 7.0, 3.2
    m.box(WHITE, (0, h / 2, 0), (w, h, d))
    windows(m, w, d, h, 1, 3, 2)
    # a gabled roof along x
    ro = 0.4
    a, b = (-w / 2 - ro, h, -d / 2 - ro), (w / 2 + ro, h, -d / 2 - ro)
    c, e = (w / 2 + ro, h, d / 2 + ro), (-w / 2 - ro, h, d / 2 + ro)
    top0, top1 = (-w / 2 - ro, h + 2.4, 0), (w / 2 + ro, h + 2.4, 0)
    m.quad(ROOF, e, top0, top1, c)
    m.quad(ROOF, b, top1, top0, a)
    m.poly_facing(WHITE, [(-w / 2, h, -d / 2), (-w / 2, h + 2.0, 0), (-w / 2, h, d / 2)], (-1, 0, 0))
    m.poly_facing(WHITE, [(w / 2, h, -d / 2), (w / 2, h + 2.0, 0), (w / 2, h, d / 2)], (1, 0, 0))
    m.box(BARK, (0, 1.0, d / 2 + 0.02), (1.0, 2.0, 0.05))
    return Node("House", m)


def warehouse():
    m = Mesh("Warehouse")
    w, d, h = 20.0, 14.0, 7.0
    m.box(BRICK, (0, h / 2, 0), (w, h, d))
    m.box(DARK, (0, h + 0.15, 0), (w + 0.4, 0.3, d + 0.4))
    for i in range(3):
        m.box(STEEL, (-6 + i * 6, 2.2, d / 2 + 0.02), (4.0, 4.4, 0.06))
    windows(m, w, d, h, 1, 6, 4, y0=3.2)
    return Node("Warehouse", m)


def lamp_post():
    m = Mesh("LampPost")
    m.lathe(lambda i: DARK, [(0.0, 0.0), (0.2, 0.0), (0.12, 0.4), (0.08, 6.0), (0.0, 6.0)], 8)
    m.tube(DARK, (0, 5.9, 0), (1.4, 6.1, 0), 0.06)
    m.box(DARK, (1.4, 6.05, 0), (0.7, 0.2, 0.35))
    m.box(LAMP, (1.4, 5.93, 0), (0.6, 0.05, 0.3))
    return Node("LampPost", m)


def ramp_sign():
    """A chevron board on two legs that warns of a ramp ahead."""
    m = Mesh("Sign")
    for side in (-1, 1):
        m.box(DARK, (side * 0.8, 0.9, 0), (0.1, 1.8, 0.1))
    m.box(YELLOW, (0, 1.9, 0), (2.2, 0.9, 0.06))
    for k in range(3):
        x = -0.6 + k * 0.6
        for s in (-1, 1):
            m.oriented_box(BLACK, (x, 1.9 + s * 0.18, -0.04), (0.8944, s * 0.4472, 0), (-s * 0.4472, 0.8944, 0), (0, 0, 1), (0.12, 0.45, 0.02))
    return Node("Sign", m)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    cars = os.path.join(out, "models", "cars")
    props = os.path.join(out, "models", "props")
    os.makedirs(cars, exist_ok=True)
    os.makedirs(props, exist_ok=True)
    for make in (sports, muscle, pickup, buggy, truck):
        node = make()
        write_glb(os.path.join(cars, node.name + ".glb"), node)
    rng = Rng(14)
    made = [finish_gate(), checkpoint_arch(), star(), nitro_pad(), barrel(), cone(), guard_rail(),
            tree_pine(rng), tree_round(rng), palm(rng), cactus(rng),
            rock("Rock", ROCK, rng, 1.4), rock("Boulder", ROCK, rng, 3.0), rock("DesertRock", SAND_ROCK, rng, 2.2),
            tower(), house(), warehouse(), lamp_post(), ramp_sign()]
    for node in made:
        write_glb(os.path.join(props, node.name + ".glb"), node)


if __name__ == "__main__":
    main()
