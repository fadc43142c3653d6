#!/usr/bin/python3
"""Writes the cars of the game from the tables below:

- the five family templates, assets/templates/cars/<Family>.json: Falcon.json (the light
  sports car) is written by hand and is the pattern; the muscle car (Brute), the pickup
  (Pickup), the off-road buggy (Rally) and the heavy truck (Truck) are copies of it with their
  own body model, collider, wheel places, afterburners and handling file;
- each car's handling file, assets/cars/<Name>.json: its family's handling, made stronger,
  faster and grippier by the car's tier within the family;
- the twenty car templates, assets/templates/cars/Car00.json to Car19.json (index i is car i
  in the showroom's catalogue and the saved car list): its family with its own name, paint
  and handling file.

After a change, run tools/cars/rate-cars (it measures the cars and rewrites the showroom's
ratings and prices). Run from the repository root; commit the output with it."""
import copy
import json
import pathlib

ROOT = pathlib.Path(".")
PATTERN = "Falcon"

# family: body model, car lead (whose handling file the bare family template drives with),
# body collider centre height and size, wheel half-track, front and rear axle z, afterburner
# height and z, tyre smoke z, centre of mass.
FAMILIES = {
    "Falcon": dict(model="Sports", lead="Falcon", body_y=0.55, body=[1.8, 0.6, 4.2], track=0.82,
                   axles=(1.35, -1.35), burner=(0.4, -2.15), smoke=-2.0, com=[0, 0, 0.1]),
    "Brute": dict(model="Muscle", lead="Brute", body_y=0.65, body=[2.0, 0.8, 4.6], track=0.9,
                  axles=(1.5, -1.5), burner=(0.5, -2.35), smoke=-2.2, com=[0, 0, 0.1]),
    "Pickup": dict(model="Pickup", lead="Cyber Truck", body_y=0.8, body=[2.0, 1.0, 5.0], track=0.9,
                   axles=(1.65, -1.65), burner=(0.6, -2.6), smoke=-2.4, com=[0, -0.05, 0.15]),
    "Rally": dict(model="Buggy", lead="Dune", body_y=0.65, body=[1.8, 0.8, 3.6], track=0.95,
                  axles=(1.35, -1.3), burner=(0.5, -1.85), smoke=-1.7, com=[0, -0.05, 0.05]),
    "Truck": dict(model="Truck", lead="Titan", body_y=1.25, body=[2.3, 1.5, 5.8], track=1.0,
                  axles=(2.2, -2.3), burner=(0.9, -3.0), smoke=-2.9, com=[0, -0.2, 0]),
}

# Each family's handling at tier 0. The families differ where a player feels it: the sports
# car is light, sharp and quick off the line; the muscle car is the fastest in a straight line
# and loose at the back; the pickup is heavy and soft; the buggy steers and flies best and tops
# out early; the truck is the heaviest, slowest to turn and to level in the air.
HANDLING = {
    "Falcon": dict(mass=1200, engineForce=15000, brakeForce=16000, reverseForce=6000, topSpeed=170,
                   reverseTopSpeed=40, maxSteerAngle=32, highSpeedSteerAngle=8, grip=1.4, handbrakeGrip=0.35,
                   downforce=2.5, airControl=6, suspensionDistance=0.3, suspensionFrequency=2.4,
                   suspensionDamping=0.55, antiRoll=0.6, wheelRadius=0.36, nitroForce=7000, nitroTopSpeed=40,
                   cameraDistance=6.5, cameraHeight=2.3),
    "Brute": dict(mass=1600, engineForce=17000, brakeForce=18000, reverseForce=7000, topSpeed=182,
                  reverseTopSpeed=35, maxSteerAngle=30, highSpeedSteerAngle=7, grip=1.25, handbrakeGrip=0.4,
                  downforce=2.2, airControl=5, suspensionDistance=0.32, suspensionFrequency=2.1,
                  suspensionDamping=0.55, antiRoll=0.65, wheelRadius=0.42, nitroForce=9500, nitroTopSpeed=45,
                  cameraDistance=7, cameraHeight=2.5),
    "Pickup": dict(mass=2000, engineForce=17500, brakeForce=20000, reverseForce=8000, topSpeed=155,
                   reverseTopSpeed=35, maxSteerAngle=30, highSpeedSteerAngle=10, grip=1.3, handbrakeGrip=0.4,
                   downforce=2.6, airControl=5, suspensionDistance=0.4, suspensionFrequency=1.9,
                   suspensionDamping=0.6, antiRoll=0.7, wheelRadius=0.45, nitroForce=11000, nitroTopSpeed=38,
                   cameraDistance=7.5, cameraHeight=2.8),
    "Rally": dict(mass=1050, engineForce=12500, brakeForce=15000, reverseForce=6000, topSpeed=150,
                  reverseTopSpeed=40, maxSteerAngle=36, highSpeedSteerAngle=12, grip=1.6, handbrakeGrip=0.3,
                  downforce=3.0, airControl=8, suspensionDistance=0.45, suspensionFrequency=2.1,
                  suspensionDamping=0.6, antiRoll=0.6, wheelRadius=0.48, nitroForce=6500, nitroTopSpeed=40,
                  cameraDistance=6.5, cameraHeight=2.5),
    "Truck": dict(mass=3000, engineForce=24000, brakeForce=30000, reverseForce=11000, topSpeed=142,
                  reverseTopSpeed=30, maxSteerAngle=28, highSpeedSteerAngle=10, grip=1.25, handbrakeGrip=0.45,
                  downforce=3.5, airControl=4, suspensionDistance=0.35, suspensionFrequency=1.8,
                  suspensionDamping=0.65, antiRoll=0.8, wheelRadius=0.55, nitroForce=16000, nitroTopSpeed=32,
                  cameraDistance=9, cameraHeight=3.5),
}

# What one tier up a family adds: engine force, top speed (km/h), grip and air control.
TIER_POWER, TIER_SPEED, TIER_GRIP, TIER_AIR = 0.06, 6, 0.03, 0.5

# index: (name, family, tier 0-3, paint). Index 1 is the main menu's special offer, 17 the car
# of a fresh installation's first gameplay and the day-7 reward, 2 the day-3 reward. The race
# opponents (templates/racers/) drive cars 2, 4, 6, 9 and 12: cars that can jostle on a grid,
# none of the heavy pickups and trucks.
CARS = [
    ("Falcon", "Falcon", 0, [0.86, 0.16, 0.12]),
    ("Cyber Truck", "Pickup", 2, [0.7, 0.72, 0.76]),
    ("Viper", "Falcon", 1, [0.18, 0.7, 0.25]),
    ("Bolt", "Rally", 0, [0.1, 0.55, 0.95]),
    ("Brute", "Brute", 0, [0.16, 0.36, 0.78]),
    ("Titan", "Truck", 0, [0.85, 0.6, 0.12]),
    ("Bison", "Brute", 1, [0.62, 0.36, 0.16]),
    ("Rhino", "Pickup", 0, [0.22, 0.4, 0.22]),
    ("Dune", "Rally", 1, [0.86, 0.74, 0.5]),
    ("Scout", "Rally", 2, [0.45, 0.5, 0.25]),
    ("Mammoth", "Truck", 1, [0.55, 0.78, 0.92]),
    ("Ranger", "Pickup", 3, [0.98, 0.45, 0.08]),
    ("Blaze", "Falcon", 2, [0.7, 0.05, 0.16]),
    ("Ghost", "Truck", 2, [0.92, 0.93, 0.95]),
    ("Raven", "Brute", 2, [0.26, 0.14, 0.36]),
    ("Hornet", "Rally", 3, [0.96, 0.86, 0.1]),
    ("Lynx", "Pickup", 1, [0.1, 0.62, 0.6]),
    ("Nova", "Brute", 3, [0.55, 0.9, 0.15]),
    ("Storm", "Truck", 3, [0.5, 0.55, 0.6]),
    ("Phantom", "Falcon", 3, [0.4, 0.16, 0.7]),
]


def handling_file(name):
    return "cars/" + name.replace(" ", "") + ".json"


def handling(family, tier):
    h = dict(HANDLING[family])
    h["engineForce"] = round(h["engineForce"] * (1 + TIER_POWER * tier), -1)
    h["topSpeed"] += TIER_SPEED * tier
    h["grip"] = round(h["grip"] * (1 + TIER_GRIP * tier), 3)
    h["airControl"] += TIER_AIR * tier
    return {k: int(v) if v == int(v) else v for k, v in h.items()}


def by_name(children, name):
    return next(c for c in children if c.get("name") == name or c.get("id") == name)


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def family_template(pattern, family):
    f = FAMILIES[family]
    t = copy.deepcopy(pattern)
    t["name"] = family
    component(t, "Rigidbody")["centerOfMass"] = f["com"]
    component(t, "VehicleController")["handling"] = handling_file(f["lead"])
    component(t, "VehicleStats")["racerName"] = family
    kids = t["children"]
    body = by_name(kids, "Body")
    body["position"] = [0, f["body_y"], 0]
    component(body, "BoxCollider")["size"] = f["body"]
    component(by_name(kids, "Model"), "Model")["model"] = f"models/cars/{f['model']}.glb"
    front, rear = f["axles"]
    for wheel in by_name(kids, "Wheels")["children"]:
        side = -1 if wheel["id"].endswith("l") else 1
        wheel["position"] = [side * f["track"], 0, front if wheel["id"].startswith("f") else rear]
    y, z = f["burner"]
    by_name(kids, "afterBurnerLeft")["position"] = [-0.45, y, z]
    by_name(kids, "afterBurnerRight")["position"] = [0.45, y, z]
    by_name(kids, "tyreSmoke")["position"] = [0, -0.2, f["smoke"]]
    return t


def write(path, data):
    path.write_text(json.dumps(data, indent=2) + "\n")


def main():
    templates = ROOT / "assets/templates/cars"
    pattern = json.loads((templates / f"{PATTERN}.json").read_text())
    for family in FAMILIES:
        if family != PATTERN:
            write(templates / f"{family}.json", family_template(pattern, family))
    for name, family, tier, paint in CARS:
        write(ROOT / "assets" / handling_file(name), handling(family, tier))
    for i, (name, family, _, paint) in enumerate(CARS):
        write(templates / f"Car{i:02d}.json", {
            "template": f"templates/cars/{family}.json",
            "name": name,
            "overrides": {"VehicleController": {"handling": handling_file(name)},
                          "VehicleStats": {"racerName": name},
                          "Model:Model": {"paint": paint}},
        })
    leads = {f["lead"] for f in FAMILIES.values()}
    assert leads <= {c[0] for c in CARS}, "each family drives with one of its cars' handling"
    assert all(sum(c[1] == fam for c in CARS) >= 3 for fam in FAMILIES), "every family has cars"


if __name__ == "__main__":
    main()
