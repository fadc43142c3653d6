#!/usr/bin/python3
"""Writes the race levels, assets/templates/levels/Race1.json to Race6.json, and the opponent
cars they start, assets/templates/racers/*.json; puts the races into the gameplay scene
(placements and `multiplayerLevels` entries) and as many race buttons on the level screen.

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
# Road past the finish: an opponent's driver lets go there and its car coasts to a stop on it
# (some 120 m from race speed), instead of rolling off the end.
RUN_OUT = 130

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
# ("climb", length, height), ("loop", radius, lateralOffset, width),
# ("jump", ramp length, height, gap, landing length[, {"down": m, "up": m, "star": True}]),
# ("platform", length, sway, period);
# ("checkpoint",) puts a gate at the start of the next piece and ("finish",) the finish gate.
RACES = {
    "Race1": {
        "coins": 500, "width": 12,
        "opponents": ["William", "Noah", "Henry"],
        "pieces": [
            ("straight", 70, 0), ("curve", 45, 60, 6), ("straight", 60, 0), ("checkpoint",),
            ("curve", 40, -90, 8), ("straight", 30, 0), ("jump", 14, 1.6, 13, 30), ("checkpoint",),
            ("straight", 50, 0), ("curve", 35, 120, 8), ("straight", 60, 0), ("finish",), ("straight", RUN_OUT, 0),
        ],
    },
    "Race2": {
        "coins": 800, "width": 14,
        "opponents": ["William", "Noah", "Henry", "Matthew", "George"],
        "pieces": [
            ("straight", 80, 0), ("curve", 50, 90, 8), ("straight", 40, 0), ("checkpoint",),
            ("curve", 45, -70, 8), ("curve", 45, 70, 8), ("straight", 30, 0), ("climb", 30, 4), ("straight", 30, 0), ("drop", 40, 4), ("checkpoint",),
            ("straight", 40, 0), ("jump", 15, 1.5, 13, 30), ("straight", 160, 0), ("curve", 55, 150, 10),
            ("checkpoint",), ("straight", 60, 0), ("curve", 45, -90, 8), ("straight", 70, 0), ("finish",),
            ("straight", RUN_OUT, 0),
        ],
    },
    "Race3": {
        "coins": 1000, "width": 14,
        "opponents": ["Henry", "Matthew", "George"],
        "pieces": [
            ("straight", 80, 0), ("curve", 70, 90, 8), ("straight", 60, 0), ("climb", 40, 5), ("straight", 60, 0),
            ("checkpoint",), ("curve", 50, -90, 8), ("straight", 40, 0), ("drop", 50, 5), ("straight", 60, 0),
            ("checkpoint",), ("jump", 15, 1.4, 10, 100), ("straight", 60, 0), ("curve", 50, 120, 10),
            ("straight", 80, 0), ("finish",), ("straight", RUN_OUT, 0),
        ],
    },
    "Race4": {
        "coins": 1200, "width": 14,
        "opponents": ["Noah", "Henry", "Matthew", "George"],
        "pieces": [
            ("straight", 90, 0), ("curve", 80, -60, 6), ("straight", 50, 0), ("curve", 45, 120, 10),
            ("straight", 60, 0), ("checkpoint",), ("curve", 55, -70, 8), ("curve", 55, 70, 8), ("straight", 60, 0),
            ("jump", 15, 1.4, 10, 100), ("straight", 50, 0), ("checkpoint",), ("curve", 50, -90, 8),
            ("straight", 40, 0), ("curve", 50, -90, 8), ("straight", 80, 0), ("finish",), ("straight", RUN_OUT, 0),
        ],
    },
    "Race5": {
        "coins": 1500, "width": 15,
        "opponents": ["William", "Noah", "Henry", "Matthew", "George"],
        "pieces": [
            ("straight", 100, 0), ("curve", 60, 90, 8), ("straight", 40, 0), ("climb", 40, 4), ("straight", 50, 0),
            ("checkpoint",), ("curve", 50, -120, 10), ("straight", 50, 0), ("drop", 60, 4), ("straight", 40, 0),
            ("checkpoint",), ("curve", 45, 70, 8), ("curve", 45, -70, 8), ("straight", 50, 0),
            ("jump", 15, 1.4, 10, 100), ("straight", 60, 0), ("checkpoint",), ("curve", 60, 90, 8),
            ("straight", 100, 0), ("finish",), ("straight", RUN_OUT, 0),
        ],
    },
    "Race6": {
        "coins": 2000, "width": 14,
        "opponents": ["William", "Matthew"],
        "pieces": [
            ("straight", 80, 0), ("curve", 50, -90, 8), ("straight", 50, 0), ("jump", 15, 1.4, 10, 100),
            ("straight", 50, 0), ("checkpoint",), ("curve", 55, 120, 10), ("straight", 40, 0), ("climb", 40, 5),
            ("straight", 60, 0), ("curve", 60, 60, 6), ("straight", 40, 0), ("drop", 50, 5), ("checkpoint",),
            ("straight", 50, 0), ("curve", 45, -70, 8), ("curve", 45, 70, 8), ("straight", 60, 0),
            ("checkpoint",), ("curve", 50, -90, 8), ("straight", 100, 0), ("finish",), ("straight", RUN_OUT, 0),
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


# ---- a course: the pieces end to end, with what stands on them --------------------------------

def placed(template, name, frame, local=(0, 0, 0), object_id=None, **extra):
    """A template placed at a point of `frame` (local offset), facing along it."""
    obj = {"template": template}
    if object_id:
        obj["id"] = object_id
    obj.update({"name": name, "position": [round(v, 3) for v in frame.point(list(local))], "rotation": frame.euler()})
    obj.update(extra)
    return obj


class Course:
    """Walks a piece list: builds the track pieces, the waypoint path along the road's centre
    line, and the poses where checkpoints, objectives, stars and gadgets stand."""

    def __init__(self, plan):
        self.width = plan["width"]
        self.track, self.waypoints, self.gates, self.goals, self.items = [], [], [], [], []
        self.poses = []  # (piece name, entry frame, exit frame) for the authoring aid
        self.frame = IDENTITY
        self.previous = None  # the piece the next one follows; None: the next is placed by position
        self.finish = None
        pending_checkpoint = False
        for piece in plan["pieces"]:
            kind = piece[0]
            if kind in MARKERS:
                if kind == "checkpoint":
                    pending_checkpoint = True
                else:
                    MARKERS[kind](self, *piece[1:])
                continue
            if pending_checkpoint:
                self.gates.append(self.frame)
                pending_checkpoint = False
            PIECES[kind](self, *piece[1:])
        assert self.finish is not None, "a course needs a finish"

    def waypoint_run(self, line, length, at_frame, skip_first):
        count = max(1, round(length / WAYPOINT_STEP))
        for i in range(0 if not skip_first else 1, count + 1):
            pos, fwd, up = line(i / count)
            self.waypoints.append(at_frame.child(pos, fwd, up))

    def place(self, kind_name, shape, line, length, exit_pose, position=None, extra=None):
        """A piece after the one before, or at `position` (a frame) when it does not follow one."""
        piece_id = f"P{len(self.track):02d}"
        component = {"type": f"{kind_name}Piece", "shape": shape, "rails": True}
        obj = {"id": piece_id, "name": f"{piece_id}{kind_name}", "components": [component]}
        follows = position is None and self.previous is not None
        if follows:
            component["follows"] = "#" + self.previous
            start = self.frame
        else:
            start = position or self.frame
            if start is not IDENTITY:
                obj["position"] = [round(v, 3) for v in start.pos]
                obj["rotation"] = start.euler()
        obj["components"] += extra or []
        self.track.append(obj)
        self.waypoint_run(line, length, start, skip_first=bool(self.waypoints) and follows)
        self.frame = start.child(*exit_pose)
        self.poses.append((obj["name"], start, self.frame))
        self.previous = piece_id

    # ---- pieces ----

    def straight(self, length, banking=0, width=None):
        at, l, ex = straight_line(length)
        self.place("Straight", {"length": length, "width": width or self.width, "banking": banking}, at, l, ex)

    def curve(self, radius, angle, banking):
        at, l, ex = curve_line(radius, angle)
        self.place("Curve", {"radius": radius, "angle": angle, "width": self.width, "banking": banking}, at, l, ex)

    def drop(self, length, height):
        at, l, ex = drop_line(length, height)
        self.place("Drop", {"length": length, "height": height, "width": self.width}, at, l, ex)

    def climb(self, length, height):
        """A rise of `height` over `length`: a drop piece placed at the top, facing back."""
        start = self.frame
        top = start.child([0, height, length], [0, 0, 1], [0, 1, 0])
        facing_back = start.child([0, height, length], [0, 0, -1], [0, 1, 0])
        down, _, _ = drop_line(length, height)

        def up_line(u):  # the drop's centre line driven from its far end, in the drop's own space
            pos, fwd, up = down(1 - u)
            return pos, scale(fwd, -1), up

        self.place("Drop", {"length": length, "height": height, "width": self.width}, up_line, length,
                   ([0, 0, 0], [0, 0, 1], [0, 1, 0]), position=facing_back)
        # The road goes on from the top, not from the drop's own exit at the bottom.
        self.poses[-1] = (self.poses[-1][0], start, top)
        self.frame, self.previous = top, None

    def loop(self, radius, offset, width):
        at, l, ex = loop_line(radius, offset)
        self.place("Loop", {"radius": radius, "width": width, "lateralOffset": offset}, at, l, ex)

    def jump(self, ramp_length, height, gap, landing, options=None):
        """A kicker, `gap` metres of air and a landing that starts at the lip's height and comes
        down to the road before the kicker (`down` metres further when given); with `up` the
        landing is a flat road that much higher than the lip, which takes speed (nitro) to reach."""
        options = options or {}
        start = self.frame
        at, l, ex = ramp_line(ramp_length, height, 1.5)
        self.place("Ramp", {"length": ramp_length, "height": height, "kicker": 1.5, "width": self.width}, at, l, ex)
        rise = options.get("up", 0)
        landing_at = start.child([0, height + rise, ramp_length + gap], [0, 0, 1], [0, 1, 0])
        if options.get("star"):
            self.items.append(("star", start.child([0, height + rise + 1.8, ramp_length + gap * 0.5], [0, 0, 1],
                                                   [0, 1, 0])))
        self.frame = landing_at
        if rise:  # a landing higher than the lip: flat, and the road goes on up there
            at, l, ex = straight_line(landing)
            self.place("Straight", {"length": landing, "width": self.width, "banking": 0}, at, l, ex,
                       position=landing_at)
            return
        at, l, ex = drop_line(landing, height + options.get("down", 0))
        self.place("Drop", {"length": landing, "height": height + options.get("down", 0), "width": self.width},
                   at, l, ex, position=landing_at)

    def platform(self, length, sway, period):
        """A moving platform swaying `sway` metres to each side; the road goes on beyond it."""
        start = self.frame
        keys = [{"time": t, "value": [round(v, 3) for v in start.point([s * sway, 0, 0])]}
                for t, s in ((0, -1), (period / 2, 1), (period, -1))]
        extra = [{"type": "BoxCollider", "isTrigger": True, "size": [self.width - 1, 2, length],
                  "center": [0, 1, length / 2]},
                 {"type": "MovingPlatform"},
                 {"type": "Animator", "defaultState": "Sway", "states": [{"name": "Sway", "loop": True, "tracks": [
                     {"property": "Position", "keys": keys}]}]}]
        at, l, ex = straight_line(length)
        self.previous = None
        self.place("BoxPlatform", {"size": [self.width - 1, 0.5, length]}, at, l, ex, position=start, extra=extra)
        self.track[-1]["position"] = keys[0]["value"]
        self.previous = None  # the road beyond does not ride along

    # ---- markers at the current pose ----

    def mark(self, kind, *args):
        self.items.append((kind, self.frame) + args)

    def set_finish(self):
        self.finish = self.frame


PIECES = {"straight": Course.straight, "curve": Course.curve, "drop": Course.drop, "climb": Course.climb,
          "loop": Course.loop, "jump": Course.jump, "platform": Course.platform}
MARKERS = {"checkpoint": None, "finish": Course.set_finish,
           "objective": lambda c: c.goals.append(c.frame),
           "star": lambda c, x=0, y=1, ahead=0: c.items.append(("star", c.frame.child([x, y, ahead], [0, 0, 1], [0, 1, 0]))),
           "nitro": lambda c, x=0: c.mark("nitro", x),
           "camera": lambda c: c.mark("camera"),
           "trap": lambda c, length=30: c.mark("trap", length),
           "spinner": lambda c: c.mark("spinner"),
           "tip": lambda c, step: c.mark("tip", step)}


def gate(template, name, frame, width, height, depth, object_id=None):
    return placed(template, name, frame, object_id=object_id,
                  overrides={"BoxCollider": {"size": [width + 4, height, depth]}})


def waypoint_objects(waypoints):
    return {"id": "waypoints", "name": "Waypoints", "components": [{"type": "WaypointPath", "closed": False}],
            "children": [{"name": f"W{i:03d}", "position": [round(v, 3) for v in w.pos], "rotation": w.euler()}
                         for i, w in enumerate(waypoints)]}


def level(name, plan):
    course = Course(plan)
    width, waypoints = course.width, course.waypoints
    # Every racer heads for the first waypoint from the grid: it lies just ahead of the front row.
    while waypoints[0].pos[2] < GRID_FRONT + 5:
        waypoints.pop(0)

    # The grid: two or three abreast, 8 m rows, the player at the back.
    racers = plan["opponents"]
    columns = 3 if len(racers) > 3 else 2
    slots = []
    for i in range(len(racers) + 1):
        row, col = divmod(i, columns)
        x = (col - (columns - 1) / 2) * 4.0
        slots.append([x, 0.6, GRID_FRONT - row * 8.0])
    player_slot = slots.pop()
    spawn_points = [{"id": f"grid{i}", "name": f"Grid{i}", "position": p} for i, p in enumerate(slots)]

    children = [
        {"name": "Track", "children": course.track},
        {"id": "spawn", "name": "SpawnPoint", "position": player_slot},
        {"name": "Grid", "children": spawn_points},
        {"name": "Opponents", "components": [{"type": "AiCarsSpawner", "ObjectsSpawnInfo": [
            {"objectToSpawn": f"templates/racers/{r}.json", "spawnPoint": f"#grid{i}"} for i, r in enumerate(racers)]}]},
        waypoint_objects(waypoints),
        {"template": "templates/track/FailVolume.json", "name": "Abyss", "position": [0, -14, 0],
         "overrides": {"BoxCollider": {"size": [1400, 6, 1400]}}},
    ]
    for i, g in enumerate(course.gates):
        children.append(gate("templates/track/CheckpointGate.json", f"Checkpoint{i + 1}", g, width, 5, 1.5))
    children.append(gate("templates/track/FinishTarget.json", "Finish", course.finish, width, 6, 2, "finish"))
    return {"name": name, "children": children}


def racer(name):
    car, avatar, grip = RACERS[name]
    return {"template": car, "name": name, "tag": "Enemy", "overrides": {
        "AIDriver": {"enabled": True, "cornerGrip": grip},
        "OpponentStartHold": {"enabled": True},
        "VehicleStats": {"racerName": name, "avatar": avatar}}}


def place_levels(objects, prefix, ids):
    """Puts one placement per level (`prefix`1.json, 2, ...) where the old ones of that prefix stood."""
    def ours(o):
        t = o.get("template", "")
        return t.startswith("templates/levels/" + prefix) and t[len("templates/levels/" + prefix):-5].isdigit()

    at = next(i for i, o in enumerate(objects) if ours(o))
    objects[:] = [o for o in objects if not ours(o)]
    objects[at:at] = [{"template": f"templates/levels/{prefix}{n}.json", "id": i, "active": False}
                      for n, i in enumerate(ids, 1)]


def level_buttons(screen, panel_id, count):
    """Sets the level screen's button list under the scroller `panel_id` to buttons 1..count."""
    def find(o):
        if o.get("id") == panel_id:
            return o
        for c in o.get("children", []):
            f = find(c)
            if f:
                return f
        return None

    def content(o):
        kids = o.get("children", [])
        if kids and all(k.get("template") == "templates/menus/LevelButton.json" for k in kids):
            return o
        for c in kids:
            f = content(c)
            if f:
                return f
        return None

    holder = content(find(screen))
    holder["children"] = [{"template": "templates/menus/LevelButton.json", "name": str(n)} for n in range(1, count + 1)]


def write_json(path, doc, indent):
    pathlib.Path(path).write_text(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


SCENE = "assets/scenes/GamePlay.json"
SCREEN = "assets/templates/menus/LevelScreen.json"


def update_game(prefix, entries, list_field, screen_field, panel_id, playable=False):
    """Places one `prefix`N level per entry in the gameplay scene, sets the controller's level list
    (and `PlayableLevels` for the career) and the level screen's count and buttons to match."""
    scene = json.loads(pathlib.Path(SCENE).read_text())
    place_levels(scene["objects"], prefix, [f"{prefix.lower()}{n}" for n in range(1, len(entries) + 1)])
    controller = next(c for o in scene["objects"] if o.get("id") == "controller" for c in o["components"]
                      if c["type"] == "Kivo_GameController")
    controller[list_field] = entries
    if playable:
        controller["PlayableLevels"] = len(entries)
    write_json(SCENE, scene, 1)
    screen = json.loads(pathlib.Path(SCREEN).read_text())
    selection = next(c for c in screen["components"] if c["type"] == "Kivo_LevelSelection")
    selection[screen_field] = len(entries)
    if playable:
        selection["PlayableLevels"] = len(entries)
    level_buttons(screen, panel_id, len(entries))
    write_json(SCREEN, screen, 2)


def level_entry(level_id, coins, objectives, limit=None, trial=None):
    """A level list entry: its object, spawn point, objective gates with their instructions, an
    optional clock and the coins it pays. A level without a clock of its own may still carry the
    time the time trial gives it (`trial`): the time trial plays every level against the clock."""
    entry = {"LevelObject": f"#{level_id}", "playerSpawnPoint": f"#{level_id}/SpawnPoint",
             "Objectives": [{"FinishPoint": f"#{level_id}/{gate_name}", "Instruction": key}
                            for gate_name, key in objectives]}
    if limit is not None:
        entry.update({"isTimeBased": True, "Minutes": limit // 60, "Seconds": limit % 60})
    elif trial is not None:
        entry.update({"Minutes": trial // 60, "Seconds": trial % 60})
    entry.update({"GiveReward": True, "coinsReward": coins, "RewardLevels": [
        {"MinTime": 0, "MaxTime": limit or 120, "RewardInfo": [{"RewardType": "Coins", "RewardAmount": coins}]}]})
    return entry


def main():
    levels = pathlib.Path("assets/templates/levels")
    entries = []
    for n, (name, plan) in enumerate(RACES.items(), 1):
        (levels / f"{name}.json").write_text(json.dumps(level(name, plan), indent=1) + "\n")
        entries.append(level_entry(f"race{n}", plan["coins"], [("Finish", "objective/level_1_1")]))
    update_game("Race", entries, "multiplayerLevels", "multiplayerModePlayableLevels", "multiplayer")
    racers = pathlib.Path("assets/templates/racers")
    racers.mkdir(exist_ok=True)
    for name in RACERS:
        (racers / f"{name}.json").write_text(json.dumps(racer(name), indent=2) + "\n")


if __name__ == "__main__":
    main()
