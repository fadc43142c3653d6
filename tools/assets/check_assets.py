#!/usr/bin/python3
"""Checks the generated assets against the rules the game relies on.
Standard library only, so any python3 can run it.

- every path in the two index files exists;
- WAV: mono 16-bit, at most 20 s, peak below full scale, no run of
  clipped samples; loops (name contains "loop") have no jump at the seam
  larger than the largest jump inside the clip;
- Ogg: starts with an Ogg Vorbis page;
- PNG: RGBA (or RGB for none), width and height powers of two;
- the whole set stays under 15 MB.
"""
import array
import json
import os
import struct
import sys
import wave

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
errors = []


def err(msg):
    errors.append(msg)


def flat(v):
    if isinstance(v, str):
        return [v]
    return [p for x in v for p in flat(x)]


def check_wav(path):
    with wave.open(path) as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            err("%s: not mono 16-bit" % path)
            return
        n = w.getnframes()
        if n / w.getframerate() > 20:
            err("%s: longer than 20 s" % path)
        a = array.array("h")
        a.frombytes(w.readframes(n))
    if sys.byteorder == "big":
        a.byteswap()
    peak = max(abs(x) for x in a)
    if peak >= 32767:
        err("%s: reaches full scale" % path)
    if "loop" in os.path.basename(path):
        inner = max(abs(a[i + 1] - a[i]) for i in range(len(a) - 1))
        seam = abs(a[0] - a[-1])
        if seam > inner:
            err("%s: seam jump %d above largest inner jump %d" % (path, seam, inner))


def check_ogg(path):
    with open(path, "rb") as f:
        head = f.read(64)
    if not head.startswith(b"OggS") or b"vorbis" not in head:
        err("%s: not Ogg Vorbis" % path)


def check_png(path):
    with open(path, "rb") as f:
        data = f.read(33)
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        err("%s: not a PNG" % path)
        return
    w, h, depth, ctype = struct.unpack(">IIBB", data[16:26])
    for v in (w, h):
        if v & (v - 1):
            err("%s: %dx%d is not a power-of-two size" % (path, w, h))
            break
    if ctype != 6:
        err("%s: not RGBA" % path)


def main():
    total = 0
    for sub in ("audio", "pictures"):
        with open(os.path.join(ASSETS, sub, "index.json")) as f:
            idx = json.load(f)
        for name, v in idx.items():
            for rel in flat(v):
                if not os.path.isfile(os.path.join(ASSETS, rel)):
                    err("%s/index.json: %s -> missing %s" % (sub, name, rel))
    for dirpath, _, files in os.walk(ASSETS):
        for fn in sorted(files):
            p = os.path.join(dirpath, fn)
            if not (p.startswith(os.path.join(ASSETS, "audio")) or p.startswith(os.path.join(ASSETS, "pictures"))):
                continue
            total += os.path.getsize(p)
            if fn.endswith(".wav"):
                check_wav(p)
            elif fn.endswith(".ogg"):
                check_ogg(p)
            elif fn.endswith(".png"):
                check_png(p)
    if total > 15 * 1024 * 1024:
        err("generated assets take %d bytes, above 15 MB" % total)
    for e in errors:
        print("check_assets:", e)
    print("check_assets: %d bytes, %s" % (total, "ok" if not errors else "%d problems" % len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
