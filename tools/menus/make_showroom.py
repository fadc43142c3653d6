#!/usr/bin/python3
"""Writes the showroom's car catalogue from the table below: the `Players` list of the car
screen and the cars standing ready on its turntable in assets/templates/menus/Showroom.json,
the price list of the main menu's car badge in assets/templates/menus/CarBadge.json, and the
price of car 1 in the main menu's special offer (SpecialOfferDialog.json). Index
i of the table is car i everywhere: the gameplay scene's templates/cars/Car{i:02}.json, the
saved car list and the "unlockcar" keys.

Run from the repository root after changing the table; commit the output with it."""
import json
import pathlib

# index: (name, speed, handling, acceleration, coins, video, career level)
#   speed, handling, acceleration: ratings, shown against 360, 100 and 150
#   coins: price (0 with no level: owned from the start)
#   video: a rewarded video unlocks it too
#   career level: 1 or more: locked until the career reaches that level, and not for sale
CARS = [
    ("Falcon", 220, 70, 90, 0, False, -1),
    ("Cyber Truck", 200, 62, 112, 3000, True, -1),  # the main menu's special offer
    ("Viper", 236, 74, 96, 1500, False, -1),
    ("Bolt", 244, 68, 104, 2500, True, -1),
    ("Brute", 190, 55, 120, 3500, False, -1),
    ("Titan", 196, 50, 128, 0, False, 2),
    ("Bison", 204, 58, 124, 4500, True, -1),
    ("Rhino", 210, 52, 134, 5500, False, -1),
    ("Dune", 214, 82, 100, 6500, False, -1),
    ("Scout", 218, 86, 98, 0, False, 3),
    ("Pebble", 222, 88, 106, 7500, True, -1),
    ("Rocket", 262, 72, 116, 9000, False, -1),
    ("Blaze", 270, 76, 118, 11000, False, -1),
    ("Ghost", 278, 78, 120, 0, False, 4),
    ("Raven", 230, 60, 140, 13000, True, -1),
    ("Hornet", 240, 90, 112, 15000, False, -1),
    ("Lynx", 248, 92, 114, 18000, False, -1),
    ("Nova", 290, 80, 126, 0, False, 5),
    ("Storm", 252, 64, 146, 22000, True, -1),
    ("Phantom", 310, 84, 138, 30000, False, -1),
]

# The special offer sells car 1 for less than the showroom does.
SPECIAL_OFFER_PRICE = 2000

# A car that coins cannot buy counts for the badge only through a video.
NOT_FOR_SALE = 2147483647

# In the showroom a car only stands: no physics, no engine, no driving effects.
STANDING = {
    "Rigidbody": {"isKinematic": True},
    "VehicleController": {"canControl": False, "runEngineAtAwake": False},
    "VehicleNitro": {"enabled": False},
    "CarEffects": {"enabled": False},
    "Engine:EngineSound": {"enabled": False},
}


def catalogue_entry(i, car):
    name, speed, handling, acceleration, coins, video, level = car
    entry = {
        "Name": name,
        "Speed": speed,
        "Handling": handling,
        "Acceleration": acceleration,
        "Locked": i != 0,
        "cashPrice": coins,
        "rewardedVideoPrice": 1 if video else 0,
        "PlayerObject": f"#car{i}",
        "LevelRequired": level,
        # Shown while the career has not reached the level: the car screen writes the phrase
        # "player_selection/level_required_info" in the player's language, with this as fallback.
        "Info": f"Complete career level {level - 1} to unlock" if level >= 1 else "",
    }
    if video:
        entry["watchVideoText"] = "#videoBtn/Watch/Label"
    return entry


def write(path, data):
    path.write_text(json.dumps(data, indent=2, ensure_ascii=False) + "\n")


def child(obj, name):
    return next(c for c in obj["children"] if c.get("name") == name)


def by_id(obj, ident):
    if obj.get("id") == ident:
        return obj
    for c in obj.get("children", []):
        found = by_id(c, ident)
        if found:
            return found
    return None


def main():
    assert CARS[0][4] == 0 and CARS[0][6] < 1, "car 0 is owned from the start"
    assert len(CARS) == 20, "the badge and the unlock-all control count twenty cars"
    showroom_path = pathlib.Path("assets/templates/menus/Showroom.json")
    showroom = json.loads(showroom_path.read_text())
    screen = next(c for c in showroom["components"] if c["type"] == "Kivo_PlayerSelection")
    screen["Players"] = [catalogue_entry(i, car) for i, car in enumerate(CARS)]
    child(child(showroom, "Stage"), "Cars")["children"] = [
        {"template": f"templates/cars/Car{i:02d}.json", "id": f"car{i}", "active": False, "overrides": STANDING}
        for i in range(len(CARS))
    ]
    write(showroom_path, showroom)

    badge_path = pathlib.Path("assets/templates/menus/CarBadge.json")
    badge = json.loads(badge_path.read_text())
    handler = next(c for c in badge["components"] if c["type"] == "notificationCarsHandler")
    handler["cars"] = [
        {"price": NOT_FOR_SALE if level >= 1 else coins, "watchvideo": video}
        for (_, _, _, _, coins, video, level) in CARS
    ]
    write(badge_path, badge)

    offer_path = pathlib.Path("assets/templates/menus/SpecialOfferDialog.json")
    offer = json.loads(offer_path.read_text())
    assert SPECIAL_OFFER_PRICE < CARS[1][4], "an offer is cheaper than the showroom"
    by_id(offer, "buy")["overrides"]["Button"]["onClick"][0]["arg"] = SPECIAL_OFFER_PRICE
    next(c for c in by_id(offer, "price")["components"] if c["type"] == "Text")["text"] = str(SPECIAL_OFFER_PRICE)
    write(offer_path, offer)


if __name__ == "__main__":
    main()
