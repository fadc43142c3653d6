#!/usr/bin/python3
"""Writes the fuzz targets' seed corpus: small valid files of every kind the game reads, in
tests/fuzz/corpus/<Target>/seed-*. Crash files found by fuzzing (crash-*) sit beside them and
are left alone. Needs Debian's python3-fonttools (for the font), oggenc from vorbis-tools (for
the Ogg Vorbis sound) and nothing else.

    tests/fuzz/make_seeds.py
"""
import hashlib
import json
import math
import os
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


# ---- progress file ----------------------------------------------------------------------------

def progress_text(record):
    """The file's pretty-printed form: four spaces a level, members in the record's order."""
    def s(v):
        return json.dumps(v, ensure_ascii=False)

    def num(v):
        # Every number here is a whole number or an exact binary fraction, written as the game
        # writes the shortest form that reads back as the same float.
        return str(int(v)) if float(v).is_integer() else repr(float(v))

    def entries(items, k1, k2):
        if not items:
            return "[]"
        rows = ["        {\n            %s: %s,\n            %s: %s\n        }" % (
            s(k1), s(a), s(k2), "true" if b else "false") for a, b in items]
        return "[\n" + ",\n".join(rows) + "\n    ]"

    def numbers(items):
        if not items:
            return "[]"
        return "[\n" + ",\n".join("        " + num(v) for v in items) + "\n    ]"

    return ("{\n"
            '    "playerName": %s,\n' % s(record["playerName"]) +
            '    "playerAvatarIndex": %d,\n' % record["playerAvatarIndex"] +
            '    "language": %d,\n' % record["language"] +
            '    "RemoveAds": %s,\n' % ("true" if record["RemoveAds"] else "false") +
            '    "CareerModeLevel": %d,\n' % record["CareerModeLevel"] +
            '    "MultiplayerModeLevel": %d,\n' % record["MultiplayerModeLevel"] +
            '    "Coins": %d,\n' % record["Coins"] +
            '    "players": %s,\n' % entries(record["players"], "Name", "Locked") +
            '    "environments": %s,\n' % entries(record["environments"], "name", "locked") +
            '    "careerLevelBestTime": %s,\n' % numbers(record["careerLevelBestTime"]) +
            '    "multiplayerLevelBestTime": %s,\n' % numbers(record["multiplayerLevelBestTime"]) +
            '    "hashOfSaveData": %s\n}' % s(record["hashOfSaveData"]))


def progress_file(record):
    record = dict(record, hashOfSaveData="")
    digest = hashlib.sha256(progress_text(record).encode("utf-8")).hexdigest()
    return progress_text(dict(record, hashOfSaveData=digest))


NEW_GAME = {
    "playerName": "(No Name)", "playerAvatarIndex": 0, "language": 0, "RemoveAds": False,
    "CareerModeLevel": 1, "MultiplayerModeLevel": 1, "Coins": 0, "players": [], "environments": [],
    "careerLevelBestTime": [0] * 100, "multiplayerLevelBestTime": [0] * 15,
}


def progress_seeds():
    put("ProgressFile", "new-game.json", progress_file(NEW_GAME))
    played = dict(NEW_GAME, playerName="Zoë \"Drift\" 日本", playerAvatarIndex=3, language=4,
                  CareerModeLevel=7, MultiplayerModeLevel=2, Coins=12345,
                  players=[("Falcon", False), ("Brute", True), ("Rally", True)],
                  environments=[("SUNNY", False), ("NIGHT", True)],
                  careerLevelBestTime=[61.25, 48.5, 0.125] + [0] * 97,
                  multiplayerLevelBestTime=[90.75] + [0] * 14)
    put("ProgressFile", "played.json", progress_file(played))
    put("ProgressFile", "tampered.json", progress_file(played).replace('"Coins": 12345', '"Coins": 99999'))


# ---- preferences, remote configuration, phrase tables -------------------------------------------

def settings_seeds():
    prefs = {"FirstTime": {"int": 1}, "MASTER_VOLUME": {"float": 0.75}, "LastRewardTime": {"string": "2026-12-23 10:00:00"},
             "RewardedVideo": {"int": 4}, "unlockcar0": {"int": 1}}
    put("Preferences", "prefs.json", json.dumps(prefs, indent=2) + "\n")
    put("Preferences", "empty.json", "{}\n")
    put("RemoteConfig", "all.json", json.dumps({"RQV207_appopen": True, "RQV207_appopen_background": "false",
                                                "RQV207_interstitials": 0, "other": 2.5}, indent=2))
    put("RemoteConfig", "one.json", '{"RQV207_interstitials": "yes"}')
    put("PhraseTable", "table.json", json.dumps({
        "language": "Fuzz",
        "phrases": {"COMPLETE": "Level {0} complete!", "Coins": "{0} coins, {1} stars",
                    "Arabic": "مرحبا {0}", "Braces": "{} {x} {12345} {0"}}, ensure_ascii=False, indent=2))


# ---- layouts -------------------------------------------------------------------------------------

def layout_seeds():
    scene = {"objects": [
        {"id": "lift", "name": "Lift", "position": [0, 0, 0], "layer": 0, "components": [
            {"type": "BoxCollider", "size": [6, 0.5, 6]},
            {"type": "BoxCollider", "isTrigger": True, "size": [6, 2, 6], "center": [0, 1, 0]},
            {"type": "MovingPlatform"},
            {"type": "Animator", "defaultState": "Shuttle", "states": [
                {"name": "Shuttle", "loop": True, "tracks": [
                    {"property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [10, 0, 0]}]}]}]}]},
        {"name": "Spinner", "rotation": [0, 45, 0], "components": [
            {"type": "Rotate"}, {"type": "ObjectRotator", "RotateAxis": "Y", "RotarSpeed": 90}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Label", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 60]},
                {"type": "Text", "text": "Speed", "fontSize": 30},
                {"type": "SpeedIndicator"}]},
            {"template": "templates/ui/CounterLabel.json"}]},
        {"name": "Camera", "position": [0, 1, -5], "components": [{"type": "CameraRotate", "averageDistance": 6}]},
    ]}
    put("Layout", "scene.json", json.dumps(scene, indent=1))
    # The game's own: small templates, a car with its handling, a career level and a race with
    # its waypoints.
    for folder, name in (("ui", "CounterLabel"), ("ui", "ScreenFader"), ("cars", "Falcon"), ("levels", "Level1"),
                         ("levels", "Race1")):
        with open(os.path.join(HERE, "..", "..", "assets", "templates", folder, name + ".json"), "rb") as f:
            put("Layout", "template-" + name + ".json", f.read())


# ---- network clock replies and stored dates ------------------------------------------------------

def clock_seeds():
    # One line: a stored claim date (the round-trip text); two: a clock's format, then its reply.
    put("ClockReply", "stored.txt", "2026-12-23T19:56:12.1234567+01:00")
    put("ClockReply", "stored-utc.txt", "2026-02-28T23:59:59.0000000Z")
    put("ClockReply", "reply-default.txt", "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz\n" +
        json.dumps({"currentDateTime": "2026-12-23T10:00:00.123456+00:00", "dayOfTheWeek": "Wednesday"}))
    put("ClockReply", "reply-datetime.txt", "yyyy-MM-ddTHH:mm:ss.FFFFFFFK\n" +
        json.dumps({"datetime": "2026-12-23T10:00:00.5Z", "timezone": "UTC"}))
    put("ClockReply", "reply-plain.txt", "yyyy/M/d H:m:s\n" + json.dumps({"currentDateTime": "2026/1/2 3:4:5"}))


# ---- models --------------------------------------------------------------------------------------

def model_seeds():
    import base64
    import sys
    sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "models"))
    import gltf
    red = gltf.Material("Red", (0.8, 0.1, 0.1))
    glass = gltf.Material("Glass", (0.6, 0.8, 1.0), alpha=0.5)
    body, wheel = gltf.Mesh("Body"), gltf.Mesh("Wheel")
    body.box(red, (0, 0.5, 0), (1, 0.5, 2))
    body.box(glass, (0, 0.9, 0), (0.8, 0.3, 1))
    wheel.box(red, (0, 0, 0), (0.2, 0.4, 0.4))
    root = gltf.Node("Car", body, children=[gltf.Node("Wheel_FL", wheel, translation=(-0.5, 0.2, 0.7), rotation=gltf.yaw(30)),
                                            gltf.Node("Wheel_FR", wheel, translation=(0.5, 0.2, 0.7))])
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "seed.glb")
        gltf.write_glb(path, root)
        with open(path, "rb") as f:
            glb = f.read()
    put("Model", "car.glb", glb)
    # The same model as a text file with its buffer embedded.
    text_len = struct.unpack_from("<I", glb, 12)[0]
    doc = json.loads(glb[20:20 + text_len])
    blob = glb[20 + text_len + 8:]
    doc["buffers"] = [{"byteLength": len(blob), "uri": "data:application/octet-stream;base64," +
                       base64.b64encode(blob).decode()}]
    put("Model", "car.gltf", json.dumps(doc, separators=(",", ":")))


# ---- UI scripts ------------------------------------------------------------------------------------

def ui_script_seeds():
    put("UiScript", "walk.txt", "\n".join([
        "# a player's steps",
        "wait-scene FuzzEmpty 5",
        "say on the empty screen",
        "wait 0.5",
        "key Escape",
        "key Down 3",
        "type Ana María 😀",
        "wait-for Canvas/Missing 1",
        "click Canvas/Play",
        "drive",
        "screenshot /tmp/never.png", ""]))


# ---- pictures ------------------------------------------------------------------------------------

def png(width, height, colour_type, depth, rows, palette=None, trns=None, interlace=0):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace))
    if palette:
        out += chunk(b"PLTE", bytes(palette))
    if trns:
        out += chunk(b"tRNS", bytes(trns))
    raw = b"".join(b"\x00" + r for r in rows)
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def picture_seeds():
    w, h = 4, 3
    put("Picture", "rgba8.png", png(w, h, 6, 8, [b"".join(bytes([x * 60, y * 80, 128, 255 - x * 50]) for x in range(w))
                                                  for y in range(h)]))
    put("Picture", "rgb16.png", png(w, h, 2, 16, [b"".join(struct.pack(">HHH", x * 9000, y * 20000, 65535) for x in range(w))
                                                  for y in range(h)]))
    put("Picture", "grey-alpha.png", png(w, h, 4, 8, [b"".join(bytes([x * 60, 200]) for x in range(w)) for y in range(h)]))
    put("Picture", "grey2.png", png(w, h, 0, 2, [bytes([0b00011011]) for y in range(h)]))
    put("Picture", "palette.png", png(w, h, 3, 4, [bytes([0x01, 0x23]) for y in range(h)],
                                      palette=[255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0], trns=[255, 128]))
    with open(os.path.join(HERE, "..", "..", "assets", "pictures", "flags", "German.png"), "rb") as f:
        put("Picture", "flag.png", f.read())


# ---- sounds --------------------------------------------------------------------------------------

def wav(rate, channels, bits, fmt, frames):
    data = b""
    for i in range(frames):
        v = math.sin(i * 0.3) * 0.5
        for _ in range(channels):
            if fmt == 3:
                data += struct.pack("<f", v)
            elif bits == 8:
                data += bytes([int(128 + v * 127)])
            elif bits == 16:
                data += struct.pack("<h", int(v * 32767))
            elif bits == 24:
                data += struct.pack("<i", int(v * 8388607))[:3]
            else:
                data += struct.pack("<i", int(v * 2147483647))
    block = channels * bits // 8
    fmt_chunk = struct.pack("<HHIIHH", fmt, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt_chunk)) + fmt_chunk + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def sound_seeds():
    put("Sound", "mono8.wav", wav(8000, 1, 8, 1, 40))
    put("Sound", "stereo16.wav", wav(22050, 2, 16, 1, 40))
    put("Sound", "mono24.wav", wav(44100, 1, 24, 1, 30))
    put("Sound", "stereo32.wav", wav(11025, 2, 32, 1, 20))
    put("Sound", "float.wav", wav(16000, 1, 32, 3, 30))
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "tone.wav")
        with open(source, "wb") as f:
            f.write(wav(8000, 1, 16, 1, 800))
        subprocess.run(["oggenc", "-Q", "-q", "-1", "-o", os.path.join(tmp, "tone.ogg"), source], check=True)
        with open(os.path.join(tmp, "tone.ogg"), "rb") as f:
            put("Sound", "tone.ogg", f.read())


# ---- fonts ---------------------------------------------------------------------------------------

def font_seeds():
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    def box(x0, y0, x1, y1):
        pen = TTGlyphPen(None)
        pen.moveTo((x0, y0)), pen.lineTo((x0, y1)), pen.lineTo((x1, y1)), pen.lineTo((x1, y0)), pen.closePath()
        return pen.glyph()

    names = [".notdef", "space", "A", "g", "beh"]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({0x20: "space", 0x41: "A", 0x67: "g", 0x628: "beh"})
    empty = TTGlyphPen(None).glyph()
    fb.setupGlyf({".notdef": box(50, 0, 450, 700), "space": empty, "A": box(100, 0, 500, 700),
                  "g": box(80, -200, 420, 500), "beh": box(60, 0, 600, 300)})
    fb.setupHorizontalMetrics({n: (600, 50) for n in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Stuntway Fuzz", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "seed.ttf")
        fb.save(path)
        with open(path, "rb") as f:
            put("Font", "boxes.ttf", f.read())


if __name__ == "__main__":
    progress_seeds()
    settings_seeds()
    layout_seeds()
    picture_seeds()
    sound_seeds()
    font_seeds()
    clock_seeds()
    model_seeds()
    ui_script_seeds()
