#!/usr/bin/python3
"""Writes assets/audio/index.json and assets/pictures/index.json: logical
name -> file path or list of paths (variants, or an ordered set), relative to assets/.  Names
from the game's data model are used where the game has one (`three`,
`CountDown`, `BGMusicLoops`, `avaterImages`, ...); the rest are plain
snake_case names.  Fails if a listed file is missing, or if a generated
file is left out of the index.  Standard library only."""
import glob
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def variants(pattern):
    files = sorted(glob.glob(os.path.join(ASSETS, pattern)))
    return [os.path.relpath(f, ASSETS) for f in files]


def one(path):
    return path


LANGUAGES = ["English", "Arabic", "Hindi", "Indonesian", "Vietnamese", "Portuguese",
             "Turkish", "Spanish", "Russian", "German", "Japanese", "Chinese"]


def audio_index():
    v = "audio/voice/"
    s = "audio/sfx/"
    idx = {
        # start countdown
        "three": v + "three.wav", "two": v + "two.wav", "one": v + "one.wav", "go": v + "go.wav",
        # level controller sounds
        "LevelStartVoiceOverSFX": variants("audio/voice/level_start_*.wav"),
        "LevelCompleteSFX": s + "level_complete.wav",
        "LevelCompleteVoiceOvers": variants("audio/voice/level_complete_*.wav"),
        "LevelFailedSFX": s + "level_failed.wav",
        "LevelFailedVoiceOvers": variants("audio/voice/level_failed_*.wav"),
        "CountDown": s + "countdown_tick_loop.wav",
        "BGMusicLoops": variants("audio/music/gameplay_loop_*.ogg"),
        "menu_music": "audio/music/menu_loop.ogg",
        # checkpoint gate: catchFx and voiceOverFx
        "checkpoint_chime": s + "checkpoint.wav",
        "checkpoint_voice": variants("audio/voice/checkpoint_*.wav"),
        # star pickup: impactFx and voiceOverFxClips
        "star_pickup": s + "star_pickup.wav",
        "star_pickup_voice": variants("audio/voice/star_pickup_*.wav"),
        # camera-angle volumes: voiceOvers
        "camera_jump_voice": variants("audio/voice/stunt_jump_*.wav"),
        "camera_loop_voice": variants("audio/voice/stunt_loop_*.wav"),
        "camera_angle_voice": variants("audio/voice/stunt_*.wav"),
        # effects
        "nitro_pad": s + "nitro_whoosh.wav",
        "afterburner_loop": s + "afterburner_loop.wav",
        "crash_light": s + "crash_light.wav",
        "crash_hard": s + "crash_hard.wav",
        "counter_tick_loop": s + "counter_tick_loop.wav",
        "button_click": s + "button_click.wav",
        "daily_reward_claim": s + "daily_reward_claim.wav",
        "coin_gain": s + "coin_gain.wav",
        # engine
        "engine_loop": "audio/engine/engine_loop.wav",
        "engine_params": "audio/engine/engine.json",
    }
    # aliases in plain names for the lists above
    idx["level_start"] = idx["LevelStartVoiceOverSFX"]
    idx["level_complete_voice"] = idx["LevelCompleteVoiceOvers"]
    idx["level_failed_voice"] = idx["LevelFailedVoiceOvers"]
    idx["level_complete_jingle"] = idx["LevelCompleteSFX"]
    idx["level_failed_sting"] = idx["LevelFailedSFX"]
    idx["gameplay_music"] = idx["BGMusicLoops"]
    return idx, ("audio/*/*.wav", "audio/*/*.ogg", "audio/engine/*.json")


def picture_index():
    icons = {os.path.splitext(os.path.basename(f))[0]: f for f in variants("pictures/icons/*.png")}
    avatars = ["pictures/avatars/avatar_%d.png" % i for i in range(len(variants("pictures/avatars/*.png")))]
    idx = {
        "avaterImages": avatars,
        "playerAvaters": avatars,
        "racer_avatars": variants("pictures/racers/racer_*.png"),
        # one flag per Language member, in the enumeration's order
        "flags": ["pictures/flags/%s.png" % lang for lang in LANGUAGES],
    }
    for lang in LANGUAGES:
        idx["flag_" + lang] = "pictures/flags/%s.png" % lang
    idx.update(icons)
    for f in variants("pictures/daily/*.png"):
        idx["daily_" + os.path.splitext(os.path.basename(f))[0]] = f
    idx["app_icon"] = "pictures/app/app_icon.png"
    for f in variants("pictures/environments/*.png"):
        idx["environment_" + os.path.splitext(os.path.basename(f))[0]] = f
    for f in variants("pictures/track/*.png"):
        idx["track_" + os.path.splitext(os.path.basename(f))[0]] = f
    for sub in ("menus", "promo", "hud"):
        for f in variants("pictures/%s/*.png" % sub):
            idx["%s_%s" % (sub, os.path.splitext(os.path.basename(f))[0])] = f
    return idx, ("pictures/*/*.png",)


def paths(v):
    if isinstance(v, str):
        yield v
    elif isinstance(v, list):
        for x in v:
            yield from paths(x)


def write(name, idx, patterns):
    listed = {p for v in idx.values() for p in paths(v)}
    bad = [p for p in listed if not os.path.isfile(os.path.join(ASSETS, p))]
    present = set()
    for pat in patterns:
        present.update(variants(pat))
    left_out = sorted(present - listed)
    if bad or left_out:
        sys.exit("index %s: missing %s, not indexed %s" % (name, sorted(bad), left_out))
    with open(os.path.join(ASSETS, name), "w") as f:
        json.dump(idx, f, indent=2)
        f.write("\n")
    print("%s: %d names, %d files" % (name, len(idx), len(listed)))


def main():
    write("audio/index.json", *audio_index())
    write("pictures/index.json", *picture_index())


if __name__ == "__main__":
    main()
