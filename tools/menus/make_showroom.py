#!/usr/bin/python3
"""Writes the showroom's car catalogue: the `Players` list of the car screen and the cars
standing ready on its turntable in assets/templates/menus/Showroom.json, the price list of the
main menu's car badge in assets/templates/menus/CarBadge.json, and the price of car 1 in the
main menu's special offer (SpecialOfferDialog.json). Index i is car i everywhere: the gameplay
scene's templates/cars/Car{i:02}.json, the saved car list and the "unlockcar" keys.

Names and ratings come from tools/cars/ratings.json, which tools/cars/rate-cars measures on the
cars themselves; prices and career levels follow from the ratings, so a better car costs more.

Run from the repository root after changing the table; commit the output with it."""
import json
import pathlib

# index: (how the car is had, video). How: "owned" from the start, "coins" to buy, or
# "level": locked until the career reaches a level, and not for sale. A rewarded video
# unlocks a car marked video too. Car 1 is the main menu's special offer; cars 2 and 17
# are daily rewards, so neither waits for a level.
UNLOCKS = [
    ("owned", False), ("coins", True), ("coins", False), ("coins", True), ("coins", False),
    ("level", False), ("coins", True), ("coins", False), ("coins", False), ("level", False),
    ("coins", True), ("coins", False), ("coins", False), ("level", False), ("coins", True),
    ("coins", False), ("coins", False), ("coins", False), ("coins", True), ("level", False),
]

# The career levels the level-locked cars open with, the weakest car first.
CAREER_LEVELS = [3, 5, 8, 11]

# Prices from the weakest to the strongest car, in steps of 250 coins, on a curve that keeps
# the first cars a new player can buy within a few videos' coins and the best ones dear.
CHEAPEST, DEAREST, STEP, CURVE = 1000, 30000, 250, 2.5


def score(r):
    """How full the car's three bars are together."""
    return r["Speed"] / 360 + r["Acceleration"] / 150 + r["Handling"] / 100


def catalogue(ratings):
    assert [r["car"] for r in ratings] == list(range(len(UNLOCKS))), "one rating per car, in order"
    scores = [score(r) for r in ratings]
    low, high = min(scores), max(scores)
    gated = sorted((i for i, (how, _) in enumerate(UNLOCKS) if how == "level"), key=lambda i: scores[i])
    levels = {i: level for i, level in zip(gated, CAREER_LEVELS)}
    cars = []
    for i, (r, (how, video)) in enumerate(zip(ratings, UNLOCKS)):
        share = (scores[i] - low) / (high - low) if high > low else 0
        price = round((CHEAPEST + (DEAREST - CHEAPEST) * share**CURVE) / STEP) * STEP
        cars.append((r["Name"], r["Speed"], r["Handling"], r["Acceleration"],
                     price if how == "coins" else 0, video, levels.get(i, -1)))
    return cars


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
    assert UNLOCKS[0][0] == "owned" and len(UNLOCKS) == 20, "car 0 is owned from the start; twenty cars"
    assert len(CAREER_LEVELS) == sum(how == "level" for how, _ in UNLOCKS)
    assert all(UNLOCKS[i][0] != "level" for i in (1, 2, 17)), "offers and daily rewards wait for no level"
    cars = catalogue(json.loads(pathlib.Path("tools/cars/ratings.json").read_text()))
    showroom_path = pathlib.Path("assets/templates/menus/Showroom.json")
    showroom = json.loads(showroom_path.read_text())
    screen = next(c for c in showroom["components"] if c["type"] == "Kivo_PlayerSelection")
    screen["Players"] = [catalogue_entry(i, car) for i, car in enumerate(cars)]
    child(child(showroom, "Stage"), "Cars")["children"] = [
        {"template": f"templates/cars/Car{i:02d}.json", "id": f"car{i}", "active": False, "overrides": STANDING}
        for i in range(len(cars))
    ]
    write(showroom_path, showroom)

    badge_path = pathlib.Path("assets/templates/menus/CarBadge.json")
    badge = json.loads(badge_path.read_text())
    handler = next(c for c in badge["components"] if c["type"] == "notificationCarsHandler")
    handler["cars"] = [
        {"price": NOT_FOR_SALE if level >= 1 else coins, "watchvideo": video}
        for (_, _, _, _, coins, video, level) in cars
    ]
    write(badge_path, badge)

    offer_path = pathlib.Path("assets/templates/menus/SpecialOfferDialog.json")
    offer = json.loads(offer_path.read_text())
    assert SPECIAL_OFFER_PRICE < cars[1][4], "an offer is cheaper than the showroom"
    by_id(offer, "buy")["overrides"]["Button"]["onClick"][0]["arg"] = SPECIAL_OFFER_PRICE
    next(c for c in by_id(offer, "price")["components"] if c["type"] == "Text")["text"] = str(SPECIAL_OFFER_PRICE)
    write(offer_path, offer)


if __name__ == "__main__":
    main()
