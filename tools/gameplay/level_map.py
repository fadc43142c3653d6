#!/usr/bin/python3
"""Shows a level template without driving it: prints its track pieces end to end (the start,
each piece's exit pose, the finish) and draws a top-down picture of it as a PNG.

    tools/gameplay/level_map.py assets/templates/levels/Level4.json [--png /tmp/level4.png]

In the picture the road is grey, lighter where it is higher; stars are yellow dots, checkpoints
green bars, objective gates orange bars, the finish a red bar, nitro pads cyan, camera volumes
magenta, the spawn point a blue dot and the waypoint path a thin dark line. North (+z) is up."""
import argparse
import json
import math
import pathlib
import struct
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_race_levels import Frame, curve_line, drop_line, loop_line, ramp_line, straight_line  # noqa: E402


def rotate(euler, v):
    """`v` turned by Euler degrees [x, y, z], applied z, then x, then y."""
    p, y, r = (math.radians(a) for a in euler)
    x0, y0, z0 = v
    x1, y1 = x0 * math.cos(r) - y0 * math.sin(r), x0 * math.sin(r) + y0 * math.cos(r)
    y2, z1 = y1 * math.cos(p) - z0 * math.sin(p), y1 * math.sin(p) + z0 * math.cos(p)
    return [x1 * math.cos(y) + z1 * math.sin(y), y2, -x1 * math.sin(y) + z1 * math.cos(y)]


def frame_of(obj, origin=(0, 0, 0)):
    e = obj.get("rotation", [0, 0, 0])
    pos = [a + b for a, b in zip(origin, obj.get("position", [0, 0, 0]))]
    return Frame(pos, rotate(e, [1, 0, 0]), rotate(e, [0, 1, 0]), rotate(e, [0, 0, 1]))


def centre_line(kind, s):
    """The piece's centre line in its own space, its length and its exit pose."""
    if kind == "StraightPiece":
        return straight_line(s.get("length", 20))
    if kind == "CurvePiece":
        return curve_line(s.get("radius", 20), s.get("angle", 90))
    if kind == "RampPiece":
        return ramp_line(s.get("length", 20), s.get("height", 3), s.get("kicker", 2))
    if kind == "DropPiece":
        return drop_line(s.get("length", 20), s.get("height", 5))
    if kind == "LoopPiece":
        return loop_line(s.get("radius", 9), s.get("lateralOffset", 9))
    if kind == "BoxPlatformPiece":
        return straight_line(s.get("size", [8, 1, 8])[2])
    if kind == "GapPiece":
        return straight_line(s.get("length", 10))
    return None


def width_of(kind, s):
    return s.get("size", [8])[0] if kind == "BoxPlatformPiece" else s.get("width", 8)


def heading(frame):
    return math.degrees(math.atan2(frame.fwd[0], frame.fwd[2]))


def pieces(level):
    """(name, kind, shape, entry frame, exit frame, samples) per piece, in the order written."""
    track = next((c for c in level.get("children", []) if c.get("name") == "Track"), {"children": []})
    out, by_id = [], {}
    for obj in track["children"]:
        comp = next((c for c in obj.get("components", []) if c.get("type", "").endswith("Piece")), None)
        if not comp:
            continue
        kind, shape = comp["type"], comp.get("shape", {})
        line = centre_line(kind, shape)
        if line is None:
            continue
        at, length, exit_pose = line
        follows = comp.get("follows", "")
        start = by_id[follows[1:]][4] if follows[1:] in by_id else frame_of(obj)
        end = start.child(*exit_pose)
        count = max(2, int(length / 2))
        samples = [start.child(*at(i / count)) for i in range(count + 1)]
        row = (obj.get("name", "?"), kind, shape, start, end, samples)
        out.append(row)
        if "id" in obj:
            by_id[obj["id"]] = row
    return out


MARKS = {"StarPickup": (255, 214, 40), "CheckpointGate": (40, 200, 70), "FinishTarget": (230, 40, 40),
         "NitroPad": (40, 220, 240), "CameraAngleVolume": (220, 60, 220)}


def markers(level):
    """(kind, frame) of every placed gadget template, the spawn point and the waypoints."""
    found = []

    def walk(obj, origin):
        f = frame_of(obj, origin)
        name = pathlib.Path(obj.get("template", "")).stem
        if name in MARKS:
            kind = "Goal" if name == "FinishTarget" and obj.get("name", "").startswith("Goal") else name
            found.append((kind, f))
        elif obj.get("name") == "SpawnPoint":
            found.append(("Spawn", f))
        elif obj.get("name", "").startswith("W") and origin is not None and obj.get("name")[1:].isdigit():
            found.append(("Waypoint", f))
        for c in obj.get("children", []):
            if obj.get("name") != "Track":
                walk(c, f.pos)

    for c in level.get("children", []):
        walk(c, [0, 0, 0])
    return found


def report(level, rows, marks):
    lines = []
    for name, kind, shape, start, end, _ in rows:
        lines.append(f"{name:18} {kind:17} {json.dumps(shape)}")
        lines.append(f"{'':18} from ({start.pos[0]:7.1f} {start.pos[1]:5.1f} {start.pos[2]:7.1f}) heading "
                     f"{heading(start):6.1f}  exit ({end.pos[0]:7.1f} {end.pos[1]:5.1f} {end.pos[2]:7.1f}) "
                     f"heading {heading(end):6.1f}")
    road = sum(math.dist(a.pos, b.pos) for *_, s in rows for a, b in zip(s, s[1:]))
    for kind, f in marks:
        if kind not in ("Waypoint", "StarPickup"):
            lines.append(f"{kind:18} at ({f.pos[0]:7.1f} {f.pos[1]:5.1f} {f.pos[2]:7.1f}) heading {heading(f):6.1f}")
    stars = sum(1 for k, _ in marks if k == "StarPickup")
    lines.append(f"{len(rows)} pieces, {road:.0f} m of road, {stars} stars, "
                 f"{sum(1 for k, _ in marks if k == 'Waypoint')} waypoints")
    return "\n".join(lines)


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = bytearray(bytes(colour) * (w * h))

    def dot(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 3 * (int(y) * self.w + int(x))
            self.px[i:i + 3] = bytes(colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, colour)

    def triangle(self, a, b, c, colour):
        x0, x1 = int(min(a[0], b[0], c[0])), int(max(a[0], b[0], c[0])) + 1
        y0, y1 = int(min(a[1], b[1], c[1])), int(max(a[1], b[1], c[1])) + 1
        area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        if abs(area) < 1e-9:
            return
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                w0 = ((b[0] - x) * (c[1] - y) - (b[1] - y) * (c[0] - x)) / area
                w1 = ((c[0] - x) * (a[1] - y) - (c[1] - y) * (a[0] - x)) / area
                if w0 >= 0 and w1 >= 0 and w0 + w1 <= 1:
                    self.dot(x, y, colour)

    def line(self, a, b, colour, thick=1):
        steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.disc(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, thick / 2, colour)

    def png(self):
        raw = b"".join(b"\0" + bytes(self.px[3 * y * self.w:3 * (y + 1) * self.w]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture(rows, marks, size=900, margin=30):
    points = [s.pos for *_, samples in rows for s in samples] + [f.pos for _, f in marks]
    xs, zs, ys = [p[0] for p in points], [p[2] for p in points], [p[1] for p in points]
    span = max(max(xs) - min(xs), max(zs) - min(zs), 1)
    scale = (size - 2 * margin) / span
    w = int((max(xs) - min(xs)) * scale) + 2 * margin
    h = int((max(zs) - min(zs)) * scale) + 2 * margin
    low, high = min(ys), max(max(ys), min(ys) + 1)

    def at(p):  # x to the right, +z up the picture
        return ((p[0] - min(xs)) * scale + margin, h - ((p[2] - min(zs)) * scale + margin))

    canvas = Canvas(w, h, (52, 84, 50))
    # Lowest road first, so a road over another is drawn on top of it.
    quads = []
    for name, kind, shape, _, _, samples in rows:
        half = width_of(kind, shape) / 2
        for a, b in zip(samples, samples[1:]):
            edges = [at(f.point([side * half, 0, 0])) for f in (a, b) for side in (-1, 1)]
            quads.append((max(a.pos[1], b.pos[1]), edges))
    for y, (a0, a1, b0, b1) in sorted(quads, key=lambda q: q[0]):
        shade = int(120 + 110 * (y - low) / (high - low))
        canvas.triangle(a0, a1, b1, (shade, shade, shade))
        canvas.triangle(a0, b1, b0, (shade, shade, shade))
    path = [at(f.pos) for k, f in marks if k == "Waypoint"]
    for a, b in zip(path, path[1:]):
        canvas.line(a, b, (30, 30, 40))
    for kind, f in marks:
        x, y = at(f.pos)
        if kind in ("CheckpointGate", "FinishTarget", "Goal"):
            colour = (245, 150, 30) if kind == "Goal" else MARKS[kind]
            canvas.line(at(f.point([-6, 0, 0])), at(f.point([6, 0, 0])), colour, 4)
        elif kind == "Spawn":
            canvas.disc(x, y, 6, (40, 90, 250))
        elif kind in MARKS:
            canvas.disc(x, y, 4 if kind == "StarPickup" else 5, MARKS[kind])
    return canvas.png()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("level", help="a level template, e.g. assets/templates/levels/Level1.json")
    ap.add_argument("--png", help="write the top-down picture here")
    ap.add_argument("--size", type=int, default=900, help="the picture's longer side in pixels")
    args = ap.parse_args()
    level = json.loads(pathlib.Path(args.level).read_text())
    rows, marks = pieces(level), markers(level)
    if not rows:
        sys.exit(f"{args.level}: no track pieces")
    print(report(level, rows, marks))
    if args.png:
        pathlib.Path(args.png).write_bytes(picture(rows, marks, args.size))


if __name__ == "__main__":
    main()
