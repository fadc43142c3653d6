#!/usr/bin/python3
"""Writes the race levels, assets/templates/levels/Race1.json and Race2.json, and the opponent
cars they start, assets/templates/racers/*.json.

A race level is a chain of track pieces (each follows the one before; a jump's landing is placed
where the car comes down), a grid of spawn points, the opponents' spawner, checkpoint gates, a
finish gate, a fail volume under everything and a waypoint path along the road's centre line with
a waypoint every 10 to 13 m, which the computer drivers follow and the race positions are counted
on. The centre line is worked out here from the same piece shapes the game builds.

Run from the repository root after changing a table; commit the output with it."""
import json
import math
import pathlib

WAYPOINT_STEP = 12.0  # metres between waypoints along the road (10 to 13 with the rounding per piece)
GRID_FRONT = 30.0  # metres from the level's start to the front row of the grid

# The opponents: (template, car template placed, racer name, avatar, cornering share of grip).
# Each drives one of the player's own cars with the player's physics; only how much grip the
# driver dares to use in a bend differs, so some are quicker through the curves than others.
RACERS = {
    "William": ("templates/cars/Car04.json", "pictures/racers/racer_1.png", 0.84),
    "Noah": ("templates/cars/Car02.json", "pictures/racers/racer_2.png", 0.88),
    "Henry": ("templates/cars/Car09.json", "pictures/racers/racer_3.png", 0.8),
    "Matthew": ("templates/cars/Car12.json", "pictures/racers/racer_4.png", 0.86),
    "George": ("templates/cars/Car06.json", "pictures/racers/racer_5.png", 0.82),
}

# Pieces: ("straight", length, banking), ("curve", radius, angle, banking), ("drop", length, height),
# ("loop", radius, lateralOffset, width), ("jump", ramp length, height, gap, landing length);
# ("checkpoint",) puts a gate at the start of the next piece and ("finish",) the finish gate.
RACES = {
    "Race1": {
        "width": 12,
        "opponents": ["William", "Noah", "Henry"],
        "pieces": [
            ("straight", 70, 0), ("curve", 45, 60, 6), ("straight", 60, 0), ("checkpoint",),
            ("curve", 40, -90, 8), ("straight", 30, 0), ("jump", 14, 1.6, 13, 30), ("checkpoint",),
            ("straight", 50, 0), ("curve", 35, 120, 8), ("straight", 60, 0), ("finish",), ("straight", 50, 0),
        ],
    },
    "Race2": {
        "width": 14,
        "opponents": ["William", "Noah", "Henry", "Matthew", "George"],
        "pieces": [
            ("straight", 80, 0), ("curve", 50, 90, 8), ("straight", 40, 0), ("checkpoint",),
            ("curve", 45, -70, 8), ("curve", 45, 70, 8), ("straight", 30, 0), ("drop", 40, 6), ("checkpoint",),
            ("straight", 40, 0), ("jump", 15, 1.5, 13, 30), ("straight", 40, 0), ("curve", 40, 150, 10),
            ("checkpoint",), ("straight", 60, 0), ("curve", 45, -90, 8), ("straight", 70, 0), ("finish",),
            ("straight", 50, 0),
        ],
    },
}


# ---- small vector maths in the engine's convention: x right, y up, z forward ------------------

def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def scale(a, s):
    return [a[0] * s, a[1] * s, a[2] * s]


def norm(a):
    length = math.sqrt(sum(c * c for c in a))
    return [c / length for c in a]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


class Frame:
    """A pose: position and the world directions of the local right, up and forward axes."""

    def __init__(self, pos, right, up, fwd):
        self.pos, self.right, self.up, self.fwd = pos, right, up, fwd

    def point(self, local):
        return add(self.pos, add(add(scale(self.right, local[0]), scale(self.up, local[1])), scale(self.fwd, local[2])))

    def direction(self, local):
        return add(add(scale(self.right, local[0]), scale(self.up, local[1])), scale(self.fwd, local[2]))

    def child(self, local_pos, local_fwd, local_up):
        fwd = norm(self.direction(local_fwd))
        up = norm(self.direction(local_up))
        right = norm(cross(up, fwd))  # left-handed: right = up x forward
        return Frame(self.point(local_pos), right, cross(fwd, right), fwd)

    def euler(self):
        """Euler degrees [x, y, z] of this pose, applied z, then x, then y, as layouts write them."""
        pitch = math.degrees(math.asin(max(-1.0, min(1.0, -self.fwd[1]))))
        yaw = math.degrees(math.atan2(self.fwd[0], self.fwd[2]))
        y, x = math.radians(yaw), math.radians(pitch)
        right0 = [math.cos(y), 0, -math.sin(y)]
        up0 = [math.sin(x) * math.sin(y), math.cos(x), math.sin(x) * math.cos(y)]
        roll = math.degrees(math.atan2(-dot(self.up, right0), dot(self.up, up0)))
        return [round(pitch, 2), round(yaw, 2), round(roll, 2)]


IDENTITY = Frame([0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1])


# ---- the centre line of each piece, in its own space (as the game's shapes build it) ----------

def straight_line(length):
    return lambda u: ([0, 0, u * length], [0, 0, 1], [0, 1, 0]), length, ([0, 0, length], [0, 0, 1], [0, 1, 0])


def curve_line(radius, angle):
    side = 1 if angle > 0 else -1
    total = math.radians(abs(angle))

    def at(u):
        a = u * total
        return [side * (radius - radius * math.cos(a)), 0, radius * math.sin(a)], [side * math.sin(a), 0, math.cos(a)], [0, 1, 0]

    return at, radius * total, at(1)


def drop_line(length, height):
    def at(u):
        y = -height * (1 - math.cos(math.pi * u)) * 0.5
        slope = -height * math.pi * math.sin(math.pi * u) / (2 * length)
        return [0, y, u * length], norm([0, slope, 1]), norm([0, 1, -slope])

    return at, length, ([0, -height, length], [0, 0, 1], [0, 1, 0])


def ramp_line(length, height, kicker):
    def at(u):
        slope = height * kicker * u ** (kicker - 1) / length
        return [0, height * u ** kicker, u * length], norm([0, slope, 1]), norm([0, 1, -slope])

    return at, length, at(1)


def loop_line(radius, offset):
    drift = offset / (2 * math.pi)
    turn = -math.atan2(drift, radius)  # about y, so the helix starts and ends heading +z
    c, s = math.cos(turn), math.sin(turn)

    def rot(v):
        return [c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2]]

    def at(u):
        a = u * 2 * math.pi
        pos = [offset * u, radius * (1 - math.cos(a)), radius * math.sin(a)]
        fwd = norm([drift, radius * math.sin(a), radius * math.cos(a)])
        return rot(pos), rot(fwd), rot([0, math.cos(a), -math.sin(a)])

    length = 2 * math.pi * math.sqrt(radius * radius + drift * drift)
    return at, length, (rot([offset, 0, 0]), [0, 0, 1], [0, 1, 0])


# ---- a level ------------------------------------------------------------------------------------

def level(name, spec):
    width = spec["width"]
    track, waypoints, gates = [], [], []
    frame = IDENTITY
    previous = None
    finish = None
    pending_checkpoint = False

    def waypoint_run(line, length, at_frame, skip_first):
        count = max(1, round(length / WAYPOINT_STEP))
        for i in range(0 if not skip_first else 1, count + 1):
            pos, fwd, up = line(i / count)
            waypoints.append(at_frame.child(pos, fwd, up))

    def place_piece(kind_name, shape, line, length, exit_pose, follows=True, position=None):
        nonlocal frame, previous
        piece_id = f"P{len(track):02d}"
        obj = {"id": piece_id, "name": f"{piece_id}{kind_name}",
               "components": [{"type": f"{kind_name}Piece", "shape": shape, "rails": True}]}
        if follows and previous:
            obj["components"][0]["follows"] = "#" + previous
        elif position is not None:
            obj["position"] = [round(v, 3) for v in position.pos]
            obj["rotation"] = position.euler()
        track.append(obj)
        start = frame if (follows or position is None) else position
        waypoint_run(line, length, start, skip_first=bool(waypoints) and follows)
        frame = start.child(*exit_pose)
        previous = piece_id

    for piece in spec["pieces"]:
        kind = piece[0]
        if kind == "checkpoint":
            pending_checkpoint = True
            continue
        if kind == "finish":
            finish = frame
            continue
        if pending_checkpoint:
            gates.append(frame)
            pending_checkpoint = False
        if kind == "straight":
            length, banking = piece[1], piece[2]
            w = piece[3] if len(piece) > 3 else width
            at, l, ex = straight_line(length)
            place_piece("Straight", {"length": length, "width": w, "banking": banking}, at, l, ex)
        elif kind == "curve":
            radius, angle, banking = piece[1:4]
            at, l, ex = curve_line(radius, angle)
            place_piece("Curve", {"radius": radius, "angle": angle, "width": width, "banking": banking}, at, l, ex)
        elif kind == "drop":
            length, height = piece[1:3]
            at, l, ex = drop_line(length, height)
            place_piece("Drop", {"length": length, "height": height, "width": width}, at, l, ex)
        elif kind == "loop":
            radius, offset, w = piece[1:4]
            at, l, ex = loop_line(radius, offset)
            place_piece("Loop", {"radius": radius, "width": w, "lateralOffset": offset}, at, l, ex)
        elif kind == "jump":
            ramp_length, height, gap, landing = piece[1:5]
            start = frame
            at, l, ex = ramp_line(ramp_length, height, 1.5)
            place_piece("Ramp", {"length": ramp_length, "height": height, "kicker": 1.5, "width": width}, at, l, ex)
            # The landing starts `gap` metres on, at the lip's height, level with the road before.
            landing_at = start.child([0, height, ramp_length + gap], [0, 0, 1], [0, 1, 0])
            frame = landing_at
            at, l, ex = drop_line(landing, height)
            place_piece("Drop", {"length": landing, "height": height, "width": width}, at, l, ex, follows=False,
                        position=landing_at)
    assert finish is not None, name + " has no finish"
    # Every racer heads for the first waypoint from the grid: it lies just ahead of the front row.
    while waypoints[0].pos[2] < GRID_FRONT + 5:
        waypoints.pop(0)

    # The grid: two or three abreast, 8 m rows, the player at the back.
    racers = spec["opponents"]
    columns = 3 if len(racers) > 3 else 2
    slots = []
    for i in range(len(racers) + 1):
        row, col = divmod(i, columns)
        x = (col - (columns - 1) / 2) * 4.0
        slots.append([x, 0.6, GRID_FRONT - row * 8.0])
    player_slot = slots.pop()
    spawn_points = [{"id": f"grid{i}", "name": f"Grid{i}", "position": p} for i, p in enumerate(slots)]

    children = [
        {"name": "Track", "children": track},
        {"id": "spawn", "name": "SpawnPoint", "position": player_slot},
        {"name": "Grid", "children": spawn_points},
        {"name": "Opponents", "components": [{"type": "AiCarsSpawner", "ObjectsSpawnInfo": [
            {"objectToSpawn": f"templates/racers/{r}.json", "spawnPoint": f"#grid{i}"} for i, r in enumerate(racers)]}]},
        {"id": "waypoints", "name": "Waypoints", "components": [{"type": "WaypointPath", "closed": False}],
         "children": [{"name": f"W{i:03d}", "position": [round(v, 3) for v in w.pos], "rotation": w.euler()}
                      for i, w in enumerate(waypoints)]},
        {"template": "templates/track/FailVolume.json", "name": "Abyss", "position": [0, -14, 0],
         "overrides": {"BoxCollider": {"size": [1400, 6, 1400]}}},
    ]
    for i, g in enumerate(gates):
        children.append({"template": "templates/track/CheckpointGate.json", "name": f"Checkpoint{i + 1}",
                         "position": [round(v, 3) for v in g.pos], "rotation": g.euler(),
                         "overrides": {"BoxCollider": {"size": [width + 4, 5, 1.5]}}})
    children.append({"template": "templates/track/FinishTarget.json", "id": "finish", "name": "Finish",
                     "position": [round(v, 3) for v in finish.pos], "rotation": finish.euler(),
                     "overrides": {"BoxCollider": {"size": [width + 4, 6, 2]}}})
    return {"name": name, "children": children}


def racer(name):
    car, avatar, grip = RACERS[name]
    return {"template": car, "name": name, "tag": "Enemy", "overrides": {
        "AIDriver": {"enabled": True, "cornerGrip": grip},
        "OpponentStartHold": {"enabled": True},
        "VehicleStats": {"racerName": name, "avatar": avatar}}}


def main():
    levels = pathlib.Path("assets/templates/levels")
    for name, spec in RACES.items():
        (levels / f"{name}.json").write_text(json.dumps(level(name, spec), indent=1) + "\n")
    racers = pathlib.Path("assets/templates/racers")
    racers.mkdir(exist_ok=True)
    for name in RACERS:
        (racers / f"{name}.json").write_text(json.dumps(racer(name), indent=2) + "\n")


if __name__ == "__main__":
    main()
