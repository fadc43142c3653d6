#!/usr/bin/python3
"""Writes the twelve career levels, assets/templates/levels/Level1.json to Level12.json, from the
tables below, and puts them into the game: their placements and `Levels` entries in the gameplay
scene (assets/scenes/GamePlay.json, `PlayableLevels` with them) and as many career buttons on the
level screen (assets/templates/menus/LevelScreen.json).

A level is a list of track pieces and of what stands between them, in driving order, built by the
course walker of make_race_levels.py: ("star", x, height, ahead) a star, ("nitro", x) a nitro pad,
("camera",) a camera-angle volume before a big jump, ("trap", length) rocks that drop beside the
road as a car passes, ("spinner",) blades turning over the road, ("checkpoint",) a checkpoint
gate, ("objective",) a gate the level asks for before the finish, ("finish",) the finish gate,
("tip", step) a tutorial step done. A fail volume lies under everything.

`time` makes a level time-based, in seconds: the bot's time there over 0.72, so that the bot
finishes with some 28% of the clock to spare. `trial` is the clock of a level that has none of its
own when the time trial plays it (that mode puts every level against the clock): the bot's time
over about 0.7, rounded up to 5 s, and within it with every car of the showroom but for a mishap. The first six levels
are never time-based and carry no items: a race n reads its objectives' flags from career level n.

Run from the repository root after changing a table; commit the output with it."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_race_levels import Course, gate, level_entry, placed, update_game, waypoint_objects, write_json  # noqa: E402

# Phrase keys of the objectives: one gate, then "a gate, then the finish", then the clock.
FINISH, FIRST_GATE, ON_TO_FINISH, CLOCK = ("objective/level_1_1", "objective/level_2_1", "objective/level_2_2",
                                           "objective/level_3_1")

LEVELS = [
    {   # 1: the tutorial. A straight to learn the gas, gentle bends, one small jump.
        "coins": 50, "width": 11, "trial": 35, "tutorial": True,
        "pieces": [
            ("straight", 100), ("tip", 1), ("star", 0, 1, -40), ("curve", 70, 40, 4), ("straight", 80),
            ("curve", 70, -40, 4), ("straight", 60), ("checkpoint",), ("camera",),
            ("jump", 14, 1.2, 6, 30, {"star": True}), ("straight", 60), ("tip", 2), ("straight", 50),
            ("curve", 60, 60, 5), ("straight", 80), ("curve", 60, -60, 5), ("straight", 100),
            ("star", -3, 1, -50), ("finish",), ("straight", 40),
        ],
    },
    {   # 2: the loop, then a gate on the far side of a long bend and a jump to the finish.
        "coins": 75, "width": 10, "trial": 40, "objectives": [FIRST_GATE, ON_TO_FINISH],
        "pieces": [
            ("straight", 100), ("star",), ("straight", 20, 0, 8), ("checkpoint",), ("loop", 10, 10, 8),
            ("straight", 60), ("star", 0, 1, -30), ("curve", 40, 90, 8), ("straight", 80), ("objective",),
            ("straight", 40), ("curve", 45, -60, 6), ("straight", 60), ("star", -3), ("curve", 45, -60, 6),
            ("straight", 60), ("checkpoint",), ("camera",), ("jump", 14, 1.4, 8, 30), ("straight", 100),
            ("curve", 50, 30, 4), ("straight", 60), ("finish",), ("straight", 40),
        ],
    },
    {   # 3: banked curves in an S and a bigger jump.
        "coins": 100, "width": 10, "trial": 50,
        "pieces": [
            ("straight", 100), ("curve", 40, 90, 10), ("star",), ("straight", 40), ("curve", 40, -90, 10),
            ("straight", 60), ("star", 2), ("curve", 35, -70, 12), ("curve", 35, 70, 12), ("straight", 60),
            ("checkpoint",), ("camera",), ("jump", 16, 1.6, 10, 32, {"star": True}), ("straight", 100),
            ("curve", 50, 60, 6), ("straight", 50), ("curve", 40, -120, 12), ("straight", 60),
            ("curve", 50, 60, 6), ("straight", 80), ("finish",), ("straight", 40),
        ],
    },
    {   # 4: the swaying platform, a climb onto a ridge and a drop off it.
        "coins": 125, "width": 10, "trial": 50, "objectives": [FIRST_GATE, ON_TO_FINISH],
        "pieces": [
            ("straight", 80), ("star",), ("straight", 20), ("checkpoint",), ("platform", 18, 1.2, 8),
            ("straight", 60), ("star", 0, 1, -30), ("curve", 45, 60, 8), ("straight", 40), ("objective",),
            ("climb", 30, 4), ("straight", 80), ("star", -2), ("curve", 50, -60, 6), ("straight", 40),
            ("drop", 40, 4), ("straight", 40), ("curve", 45, -60, 8), ("straight", 40), ("curve", 45, 60, 8),
            ("straight", 40), ("checkpoint",), ("camera",), ("jump", 14, 1.4, 9, 30), ("straight", 60),
            ("finish",), ("straight", 40),
        ],
    },
    {   # 5: falling rocks along a long bend, a loop, a jump over a gap and spinning blades.
        "coins": 150, "width": 10, "trial": 45,
        "pieces": [
            ("straight", 80), ("trap", 40), ("straight", 60), ("star",), ("curve", 60, 90, 8),
            ("straight", 60), ("checkpoint",), ("loop", 11, 11, 8), ("straight", 60), ("star", 0, 1, -30),
            ("curve", 45, -90, 8), ("straight", 40), ("curve", 45, -60, 8), ("straight", 40), ("checkpoint",),
            ("camera",), ("jump", 16, 1.6, 11, 32, {"star": True}), ("straight", 60), ("spinner",),
            ("straight", 40), ("curve", 50, 60, 6), ("straight", 80), ("finish",), ("straight", 40),
        ],
    },
    {   # 6: up and over: two climbs, a jump off the high road, spinning blades, falling rocks.
        "coins": 175, "width": 10, "trial": 55, "objectives": [FIRST_GATE, ON_TO_FINISH],
        "pieces": [
            ("straight", 80), ("climb", 35, 5), ("straight", 60), ("star",), ("spinner",), ("straight", 40),
            ("curve", 45, 90, 8), ("straight", 40), ("checkpoint",), ("camera",),
            ("jump", 16, 1.4, 10, 110, {"down": 5, "star": True}), ("straight", 60), ("objective",),
            ("curve", 45, -90, 8), ("straight", 40), ("trap", 40), ("straight", 40), ("climb", 30, 3),
            ("straight", 60), ("star", 2), ("drop", 50, 3), ("straight", 60), ("curve", 50, -60, 6),
            ("straight", 80), ("finish",), ("straight", 40),
        ],
    },
    {   # 7: against the clock: a nitro pad before a jump up onto a high road, then a loop.
        "coins": 200, "width": 10, "time": 42,
        "pieces": [
            ("straight", 80), ("star",), ("curve", 50, -60, 8), ("straight", 40), ("nitro",), ("straight", 40),
            ("checkpoint",), ("camera",), ("jump", 16, 1.6, 14, 90, {"up": 1.5, "star": True}),
            ("drop", 40, 3.1), ("straight", 40), ("curve", 50, 90, 8), ("straight", 60),
            ("checkpoint",), ("loop", 11, 11, 8), ("straight", 60), ("curve", 45, -90, 8), ("straight", 40),
            ("trap", 40), ("straight", 60), ("curve", 50, 60, 6), ("straight", 60), ("star", 0, 1, -20),
            ("finish",), ("straight", 40),
        ],
    },
    {   # 8: against the clock over the platform, a ridge and a jump down off it.
        "coins": 225, "width": 10, "time": 49, "objectives": [FIRST_GATE, CLOCK],
        "pieces": [
            ("straight", 80), ("star",), ("curve", 45, -60, 8), ("straight", 40), ("checkpoint",),
            ("platform", 18, 1.5, 7), ("straight", 60), ("climb", 35, 5), ("straight", 60), ("star", 0, 1, -20),
            ("curve", 45, 90, 8), ("straight", 40), ("objective",), ("straight", 40), ("checkpoint",),
            ("camera",), ("jump", 16, 1.4, 12, 80, {"down": 5, "star": True}), ("straight", 180),
            ("curve", 70, -90, 12), ("straight", 40), ("trap", 40),
            ("straight", 60), ("finish",), ("straight", 40),
        ],
    },
    {   # 9: two loops in a row, rocks and a nitro jump up onto a high road.
        "coins": 250, "width": 10, "trial": 50,
        "pieces": [
            ("straight", 120), ("checkpoint",), ("loop", 10, 10, 8), ("straight", 60), ("loop", 10, -10, 8),
            ("straight", 60), ("star",), ("curve", 45, 90, 10), ("straight", 40), ("trap", 40),
            ("straight", 60), ("star", -2), ("curve", 45, 90, 10), ("straight", 40), ("nitro",),
            ("straight", 40), ("checkpoint",), ("camera",), ("jump", 16, 1.6, 16, 90, {"up": 2, "star": True}),
            ("spinner",), ("drop", 50, 3.6), ("straight", 100), ("curve", 50, -90, 8), ("straight", 80),
            ("finish",), ("straight", 40),
        ],
    },
    {   # 10: against the clock: a ridge with a gap on it, a nitro jump higher still, a drop to the ground.
        "coins": 275, "width": 10, "time": 45,
        "pieces": [
            ("straight", 80), ("climb", 40, 6), ("straight", 60), ("star",), ("straight", 20),
            ("checkpoint",), ("camera",), ("jump", 16, 1.4, 12, 30, {"star": True}), ("straight", 100),
            ("curve", 45, -90, 10), ("straight", 40), ("nitro",), ("straight", 40), ("checkpoint",),
            ("camera",), ("jump", 16, 1.6, 16, 90, {"up": 2}), ("star", 0, 1, -40), ("drop", 110, 9.6),
            ("straight", 60), ("curve", 50, 60, 8), ("straight", 60), ("curve", 50, 60, 8), ("straight", 60),
            ("finish",), ("straight", 40),
        ],
    },
    {   # 11: against the clock through everything: platform, loop, rocks, blades and a nitro jump.
        "coins": 300, "width": 10, "time": 50, "objectives": [FIRST_GATE, CLOCK],
        "pieces": [
            ("straight", 80), ("star",), ("checkpoint",), ("platform", 18, 1.5, 6), ("straight", 60),
            ("curve", 40, 90, 10), ("straight", 40), ("checkpoint",), ("loop", 11, 11, 8), ("straight", 60),
            ("objective",), ("curve", 40, -90, 10), ("straight", 40), ("trap", 40), ("spinner",),
            ("straight", 60), ("star", 2), ("curve", 45, -60, 8), ("straight", 40), ("nitro",),
            ("straight", 40), ("checkpoint",), ("camera",), ("jump", 16, 1.6, 16, 90, {"up": 2, "star": True}),
            ("drop", 50, 3.6), ("straight", 100), ("curve", 50, 60, 8), ("straight", 80), ("finish",),
            ("straight", 40),
        ],
    },
    {   # 12: the final: three gates, two loops, the high road and the longest nitro jump.
        "coins": 400, "width": 10, "trial": 75, "objectives": [FIRST_GATE, ON_TO_FINISH, ON_TO_FINISH],
        "pieces": [
            ("straight", 80), ("nitro",), ("straight", 40), ("checkpoint",), ("camera",),
            ("jump", 16, 1.6, 16, 90, {"up": 2, "star": True}), ("drop", 50, 3.6), ("straight", 100),
            ("curve", 50, 90, 10), ("straight", 40), ("objective",), ("checkpoint",), ("loop", 11, 11, 8),
            ("straight", 60), ("curve", 45, -90, 10), ("straight", 30), ("climb", 40, 6), ("straight", 60),
            ("star",), ("spinner",), ("straight", 40), ("objective",), ("checkpoint",),
            ("platform", 18, 1.5, 6), ("straight", 60), ("curve", 45, 60, 8), ("straight", 40),
            ("checkpoint",), ("camera",), ("jump", 16, 1.4, 14, 80, {"down": 6, "star": True}),
            ("straight", 60), ("checkpoint",), ("loop", 11, -11, 8), ("straight", 60), ("trap", 40),
            ("straight", 40), ("curve", 50, -60, 8), ("straight", 60), ("finish",), ("straight", 40),
        ],
    },
]

TEMPLATES = "templates/track/"


def rocks(course, frame, length, index):
    """A trigger across the road and rocks hanging over both verges ahead; the rocks fall when a
    car drives in and crash down just beyond the rails, where they cannot roll into its way."""
    half = course.width / 2
    bodies, children = [], []
    for k in range(4):
        side = -1 if k % 2 == 0 else 1
        rid = f"rock{index}_{k}"
        bodies.append("#" + rid)
        children.append({"id": rid, "name": f"Rock{k + 1}",
                         "position": [round(v, 3) for v in frame.point([side * (half + 2.2), 9, 8 + k * length / 4])],
                         "rotation": [k * 17, k * 31, k * 11],
                         "components": [
                             {"type": "MeshFilter"},
                             {"type": "PrimitiveMesh", "shape": "Box", "size": [1.6, 1.6, 1.6]},
                             {"type": "MeshRenderer", "material": {"color": [0.42, 0.36, 0.3]}},
                             {"type": "BoxCollider", "size": [1.6, 1.6, 1.6]},
                             {"type": "Rigidbody", "mass": 300, "isKinematic": True, "useGravity": False}]})
    trigger = {"name": "Trigger", "position": [round(v, 3) for v in frame.point([0, 1.5, 0])],
               "rotation": frame.euler(),
               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [course.width, 3, 2]},
                              {"type": "GravityActivator", "objectsToActivateGravityUpon": bodies}]}
    return {"name": f"RockTrap{index}", "children": [trigger] + children}


def spinner(course, frame, index):
    """Two posts beside the road and a four-bladed rotor turning over it, well above a car."""
    half = course.width / 2 + 0.8
    post = lambda side: {"name": "PostLeft" if side < 0 else "PostRight", "position": [side * half, 4, 0],
                         "components": [{"type": "MeshFilter"},
                                        {"type": "PrimitiveMesh", "shape": "Box", "size": [0.6, 8, 0.6]},
                                        {"type": "MeshRenderer", "material": {"color": [0.3, 0.32, 0.36]}},
                                        {"type": "BoxCollider", "size": [0.6, 8, 0.6]}]}
    blade = lambda angle: {"name": f"Blade{angle}", "rotation": [0, 0, angle],
                           "components": [{"type": "MeshFilter"},
                                          {"type": "PrimitiveMesh", "shape": "Box", "size": [7, 0.5, 0.3]},
                                          {"type": "MeshRenderer", "material": {"color": [0.95, 0.55, 0.1]}}]}
    rotor = {"name": "Rotor", "position": [0, 8.5, 0], "rotation": [0, 0, 0],
             "components": [{"type": "ObjectRotator", "RotateAxis": "Z", "RotarSpeed": 90}],
             "children": [blade(0), blade(90)]}
    beam = {"name": "Beam", "position": [0, 8.2, 0],
            "components": [{"type": "MeshFilter"},
                           {"type": "PrimitiveMesh", "shape": "Box", "size": [2 * half, 0.4, 0.4]},
                           {"type": "MeshRenderer", "material": {"color": [0.3, 0.32, 0.36]}}]}
    return {"name": f"Spinner{index}", "position": [round(v, 3) for v in frame.pos], "rotation": frame.euler(),
            "children": [post(-1), post(1), beam, rotor]}


def tutorial():
    """The tip panels of the first level: one per step inside a frame at the top of the screen."""
    def step(n, text):
        return {"name": f"Step{n}", "id": f"step{n}", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
             "anchoredPosition": [0, 0]},
            {"type": "Text", "text": text, "fontSize": 32, "alignment": "MiddleCenter", "color": [1, 0.84, 0.2, 1],
             "raycastTarget": False, "bold": True},
            {"type": "LocalizedText", "key": f"tutorial/step_{n}", "fallback": text}]}

    steps = [step(1, "Hold the gas to drive"), step(2, "Jump the gap and catch the stars"),
             step(3, "Drive through the finish gate")]
    return {"name": "Tutorial", "id": "tutorial", "components": [
        {"type": "Canvas", "safeArea": True, "sortingOrder": 6, "referenceResolution": [1280, 720],
         "screenMatchMode": "Expand", "navigation": False},
        {"type": "GameTutorial", "Instruction": ["#step1", "#step2", "#step3"], "MsgPanel": "#msgPanel"}],
        "children": [{"name": "MsgPanel", "id": "msgPanel", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [680, 70],
             "anchoredPosition": [0, -176], "pivot": [0.5, 1]},
            {"type": "Image", "sprite": "pictures/hud/panel.png", "imageType": "Sliced",
             "border": {"left": 44, "right": 44, "top": 44, "bottom": 44}, "sliceScale": 0.5,
             "color": [1, 1, 1, 0.9], "raycastTarget": False}], "children": steps}]}


def career_level(name, plan):
    course = Course(plan)
    width = course.width
    spawn = course.poses[0][1].child([0, 0.6, 6], [0, 0, 1], [0, 1, 0])
    # The bot heads for the first waypoint ahead of the spawn point.
    waypoints = course.waypoints
    while waypoints[0].pos[2] < spawn.pos[2] + 6:
        waypoints.pop(0)
    xs = [w.pos[0] for w in waypoints]
    zs = [w.pos[2] for w in waypoints]
    centre = [round((min(xs) + max(xs)) / 2, 1), -14, round((min(zs) + max(zs)) / 2, 1)]
    size = [round(max(xs) - min(xs) + 300), 6, round(max(zs) - min(zs) + 300)]
    children = [
        {"name": "Track", "children": course.track},
        {"name": "SpawnPoint", "position": [round(v, 3) for v in spawn.pos], "rotation": spawn.euler()},
        waypoint_objects(waypoints),
    ]
    stars, gadgets, tips = [], [], []
    for item in course.items:
        kind, frame = item[0], item[1]
        if kind == "star":
            stars.append(placed(TEMPLATES + "StarPickup.json", f"Star{len(stars) + 1}", frame))
        elif kind == "nitro":
            gadgets.append(placed(TEMPLATES + "NitroPad.json", f"NitroPad{len(gadgets) + 1}", frame, (item[2], 0.02, 0)))
        elif kind == "camera":
            gadgets.append(placed(TEMPLATES + "CameraAngleVolume.json", f"JumpCamera{len(gadgets) + 1}", frame,
                                  overrides={"BoxCollider": {"size": [width + 2, 8, 3]}}))
        elif kind == "trap":
            gadgets.append(rocks(course, frame, item[2], len(gadgets) + 1))
        elif kind == "spinner":
            gadgets.append(spinner(course, frame, len(gadgets) + 1))
        elif kind == "tip":
            tips.append({"name": f"Tip{item[2]}", "position": [round(v, 3) for v in frame.point([0, 1, 0])],
                         "rotation": frame.euler(),
                         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width + 2, 5, 2]},
                                        {"type": "TutorialTrigger", "tutorial": "#tutorial", "step": item[2]}]})
    assert len(stars) == 3, f"{name}: {len(stars)} stars; the results show three"
    children.append({"name": "Stars", "children": stars})
    if gadgets:
        children.append({"name": "Gadgets", "children": gadgets})
    children.append({"name": "Checkpoints", "children": [
        gate(TEMPLATES + "CheckpointGate.json", f"Checkpoint{i + 1}", g, width, 5, 1.5)
        for i, g in enumerate(course.gates)]})
    children.append({"template": TEMPLATES + "FailVolume.json", "name": "FailVolume", "position": centre,
                     "overrides": {"BoxCollider": {"size": size}}})
    goals = course.goals + [course.finish]
    objectives = plan.get("objectives", [CLOCK if "time" in plan else FINISH])
    assert len(objectives) == len(goals), f"{name}: {len(goals)} gates for {len(objectives)} objectives"
    for i, g in enumerate(course.goals):
        children.append(gate(TEMPLATES + "FinishTarget.json", f"Goal{i + 1}", g, width, 6, 2))
    children.append(gate(TEMPLATES + "FinishTarget.json", "Finish", course.finish, width, 6, 2))
    if plan.get("tutorial"):
        children.append(tutorial())
        children += tips
    names = [f"Goal{i + 1}" for i in range(len(course.goals))] + ["Finish"]
    return {"name": name, "children": children}, list(zip(names, objectives))


def main():
    out = pathlib.Path("assets/templates/levels")
    entries = []
    for n, plan in enumerate(LEVELS, 1):
        doc, objectives = career_level(f"Level{n}", plan)
        write_json(out / f"Level{n}.json", doc, 1)
        entries.append(level_entry(f"level{n}", plan["coins"], objectives, plan.get("time"), plan.get("trial")))
    update_game("Level", entries, "Levels", "careerModePlayableLevels", "career", playable=True)


if __name__ == "__main__":
    main()
