#!/usr/bin/python3
"""Writes the gameplay scene's twenty car templates, assets/templates/cars/Car00.json to
Car19.json: each places one of the car families (templates/cars/Falcon.json, Brute.json,
Rally.json, which carry the per-car components) with its own name and the paint of its
body model.

Run from the repository root after changing the table; commit the output with it."""
import json
import pathlib

FAMILIES = {"Sport": "templates/cars/Falcon.json", "Muscle": "templates/cars/Brute.json",
            "Rally": "templates/cars/Rally.json"}

# index: (name, family, paint)
CARS = [
    ("Falcon", "Sport", [0.86, 0.16, 0.12]),
    ("Cyber Truck", "Muscle", [0.7, 0.72, 0.76]),  # the special offer of the menus
    ("Viper", "Sport", [0.18, 0.7, 0.25]),
    ("Bolt", "Sport", [0.1, 0.55, 0.95]),
    ("Brute", "Muscle", [0.16, 0.36, 0.78]),
    ("Titan", "Muscle", [0.2, 0.21, 0.24]),
    ("Bison", "Muscle", [0.62, 0.36, 0.16]),
    ("Rhino", "Muscle", [0.22, 0.4, 0.22]),
    ("Dune", "Rally", [0.86, 0.74, 0.5]),
    ("Scout", "Rally", [0.45, 0.5, 0.25]),
    ("Pebble", "Rally", [0.55, 0.78, 0.92]),
    ("Rocket", "Sport", [0.98, 0.45, 0.08]),
    ("Blaze", "Sport", [0.7, 0.05, 0.16]),
    ("Ghost", "Sport", [0.92, 0.93, 0.95]),
    ("Raven", "Muscle", [0.26, 0.14, 0.36]),
    ("Hornet", "Rally", [0.96, 0.86, 0.1]),
    ("Lynx", "Rally", [0.1, 0.62, 0.6]),
    ("Nova", "Sport", [0.55, 0.9, 0.15]),
    ("Storm", "Muscle", [0.5, 0.55, 0.6]),
    ("Phantom", "Sport", [0.4, 0.16, 0.7]),
]


def car(name, family, paint):
    return {"template": FAMILIES[family], "name": name, "overrides": {"Model:Model": {"paint": paint}}}


def main():
    out = pathlib.Path("assets/templates/cars")
    for i, (name, family, paint) in enumerate(CARS):
        (out / f"Car{i:02d}.json").write_text(json.dumps(car(name, family, paint), indent=2) + "\n")


if __name__ == "__main__":
    main()
