#!/usr/bin/python3
"""Synthesised sound effects, the engine loop and the music loops.

Run with Debian's /usr/bin/python3 (needs python3-numpy); music is encoded
with oggenc from vorbis-tools.  Every random number comes from generators
with fixed seeds, so a rerun writes the same files.

Loops are built so that their last sample runs straight into their first:
periodic noise is made in the frequency domain, and note tails that run past
the end of a music loop are wrapped round to its start.
"""
import json
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
AUDIO = os.path.join(ROOT, "assets", "audio")
SR = 22050          # effects and engine
MSR = 44100         # music
PEAK = 10 ** (-1.0 / 20)   # -1 dBFS
TAU = 2 * np.pi


# ----------------------------------------------------------------- helpers

def rng(seed):
    return np.random.Generator(np.random.PCG64(seed))


def tvec(dur, sr=SR):
    return np.arange(int(round(dur * sr))) / sr


def note_hz(n):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def normalise(x, peak=PEAK):
    x = x - np.mean(x)
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def write_wav(rel, x, sr=SR, peak=PEAK, loop=False):
    path = os.path.join(AUDIO, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    x = np.asarray(x, dtype=np.float64)
    x = x - np.mean(x)
    if not loop:
        # start and end at silence
        n = min(len(x) // 4, int(0.001 * sr))
        x[:n] *= np.linspace(0, 1, n)
        m = min(len(x) // 4, int(0.02 * sr))
        x[-m:] *= np.linspace(1, 0, m)
    x = normalise(x, peak)
    pcm = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm.tobytes())
    return path


def write_ogg(rel, x, sr=MSR, quality=3):
    path = os.path.join(AUDIO, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    x = normalise(x, 10 ** (-2.0 / 20))   # headroom for the lossy codec
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        pcm = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(sr)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "20240601",
                        "--discard-comments", "-o", path, wav], check=True)
    return path


def band(x, lo=None, hi=None, sr=SR, circular=False, order=2):
    """Zero-phase band limit in the frequency domain (Butterworth-like
    magnitude).  circular=True keeps a loop periodic; otherwise the signal
    is padded so that nothing wraps."""
    n = len(x)
    pad = 0 if circular else n
    X = np.fft.rfft(np.concatenate([x, np.zeros(pad)]))
    f = np.fft.rfftfreq(n + pad, 1.0 / sr)
    g = np.ones_like(f)
    if hi is not None:
        g *= 1.0 / np.sqrt(1 + (f / hi) ** (2 * order))
    if lo is not None:
        with np.errstate(divide="ignore"):
            g *= 1.0 / np.sqrt(1 + (lo / np.maximum(f, 1e-9)) ** (2 * order))
    y = np.fft.irfft(X * g, n + pad)
    return y[:n]


def periodic_noise(n, seed, lo=None, hi=None, tilt=0.0, sr=SR):
    """Noise of length n that loops without a seam: random phases on a
    magnitudes shaped over frequency, inverse FFT."""
    r = rng(seed)
    f = np.fft.rfftfreq(n, 1.0 / sr)
    mag = np.ones_like(f)
    mag[0] = 0
    if tilt:
        mag[1:] *= (f[1:] / 1000.0) ** (-tilt)
    if hi is not None:
        mag *= 1.0 / np.sqrt(1 + (f / hi) ** 4)
    if lo is not None:
        with np.errstate(divide="ignore"):
            mag *= 1.0 / np.sqrt(1 + (lo / np.maximum(f, 1e-9)) ** 4)
    ph = r.uniform(0, TAU, len(f))
    y = np.fft.irfft(mag * np.exp(1j * ph), n)
    return y / np.max(np.abs(y))


def noise(n, seed):
    return rng(seed).standard_normal(n)


def env_exp(t, decay):
    return np.exp(-t / decay)


def env_ad(t, attack, decay):
    a = np.clip(t / max(attack, 1e-6), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def tone(freq, t, harmonics=((1, 1.0),), phase=0.0):
    """Additive tone; freq may be a scalar or an array (glide)."""
    if np.ndim(freq) == 0:
        ph = TAU * freq * t + phase
    else:
        ph = TAU * np.cumsum(freq) / SR + phase
    y = np.zeros_like(t)
    for k, a in harmonics:
        y += a * np.sin(k * ph)
    return y


SQUARE = tuple((k, 1.0 / k) for k in (1, 3, 5, 7, 9, 11))
SOFTSQ = tuple((k, 1.0 / (k * k) ** 0.8) for k in (1, 3, 5, 7))
SAW = tuple((k, 1.0 / k) for k in range(1, 13))
BELL = ((1, 1.0), (2.01, 0.45), (3.0, 0.25), (4.17, 0.18), (5.43, 0.08))


def place(buf, start, x):
    s = int(round(start))
    e = min(len(buf), s + len(x))
    if e > s:
        buf[s:e] += x[:e - s]


def mix_len(dur):
    return np.zeros(int(round(dur * SR)))


# ----------------------------------------------------------------- effects

def sfx_level_complete():
    buf = mix_len(2.4)
    notes = [72, 76, 79, 84]
    for i, n in enumerate(notes):
        t = tvec(0.5 if i < 3 else 1.6)
        x = tone(note_hz(n), t, SOFTSQ) * env_ad(t, 0.005, 0.25 if i < 3 else 0.6)
        x += 0.5 * tone(note_hz(n + 12), t, BELL) * env_exp(t, 0.3)
        place(buf, i * 0.11 * SR, x)
    # final chord
    t = tvec(1.7)
    chord = sum(tone(note_hz(n), t, SOFTSQ) for n in (72, 76, 79, 84))
    vib = 1 + 0.003 * np.sin(TAU * 5.5 * t)
    chord = sum(tone(note_hz(n) * vib, t, SOFTSQ) for n in (72, 76, 79)) * 0.6
    place(buf, 0.46 * SR, chord * env_ad(t, 0.02, 0.7))
    # sparkle
    r = rng(11)
    for k in range(10):
        t = tvec(0.25)
        f = note_hz(int(r.integers(84, 100)))
        place(buf, (0.5 + k * 0.09) * SR, 0.25 * tone(f, t, BELL) * env_exp(t, 0.06))
    return buf


def sfx_level_failed():
    buf = mix_len(2.2)
    notes = [67, 66, 65]
    for i, n in enumerate(notes):
        t = tvec(0.42)
        x = tone(note_hz(n), t, SAW) * env_ad(t, 0.01, 0.3)
        place(buf, i * 0.38 * SR, band(x, hi=1800))
    t = tvec(1.1)
    f = note_hz(64) * (1 + 0.012 * np.sin(TAU * 6 * t)) * np.linspace(1, 0.97, len(t))
    x = tone(f, t, SAW) * env_ad(t, 0.02, 0.5)
    place(buf, 3 * 0.38 * SR, band(x, hi=1500))
    return buf


def click(t, freq, decay, seed, noise_amt=0.4):
    x = np.sin(TAU * freq * t) * env_exp(t, decay)
    x += noise_amt * band(noise(len(t), seed), lo=freq * 0.7, hi=freq * 3) * env_ad(t, 0.0005, decay * 0.4)
    return x


def sfx_countdown_loop():
    """One second: tick on the beat, softer tock half a second later."""
    n = SR
    buf = np.zeros(n)
    t = tvec(0.06)
    place(buf, 0, click(t, 2300, 0.008, 21) + 0.5 * click(t, 1150, 0.012, 22, 0.0))
    place(buf, n // 2, 0.6 * (click(t, 1700, 0.008, 23) + 0.5 * click(t, 850, 0.012, 24, 0.0)))
    return buf


def sfx_counter_tick_loop():
    """A tenth of a second holding one short bright tick."""
    n = SR // 10
    buf = np.zeros(n)
    t = tvec(0.03)
    place(buf, 0, click(t, 3200, 0.004, 31, 0.6) + 0.4 * np.sin(TAU * 1600 * t) * env_exp(t, 0.006))
    return buf


def sfx_checkpoint():
    buf = mix_len(1.5)
    for i, n in enumerate((88, 95)):
        t = tvec(1.2)
        x = tone(note_hz(n), t, BELL) * env_ad(t, 0.002, 0.35)
        x += 0.3 * tone(note_hz(n - 12), t, ((1, 1.0),)) * env_exp(t, 0.5)
        place(buf, i * 0.13 * SR, x)
    return buf


def sfx_star_pickup():
    buf = mix_len(0.9)
    for i, n in enumerate((84, 88, 91, 96, 100)):
        t = tvec(0.45)
        x = tone(note_hz(n), t, ((1, 1.0), (2, 0.3), (3, 0.15))) * env_ad(t, 0.002, 0.12)
        place(buf, i * 0.045 * SR, x * (0.7 + 0.1 * i))
    t = tvec(0.9)
    shimmer = band(noise(len(t), 41), lo=5000, hi=9000) * env_ad(t, 0.05, 0.2) * 0.3
    return buf + shimmer


def sfx_nitro_whoosh():
    dur = 1.3
    n = int(dur * SR)
    x = noise(n, 51)
    # time-varying band: frame-wise filtering with overlap-add
    frame, hop = 1024, 256
    win = np.hanning(frame)
    out = np.zeros(n + frame)
    xp = np.concatenate([x, np.zeros(frame)])
    f = np.fft.rfftfreq(frame, 1.0 / SR)
    for s in range(0, n, hop):
        pos = s / n
        centre = 400 + 4200 * pos ** 0.7
        width = 0.9 * centre
        g = np.exp(-0.5 * ((f - centre) / width) ** 2)
        seg = np.fft.irfft(np.fft.rfft(xp[s:s + frame] * win) * g, frame)
        out[s:s + frame] += seg * win
    out = out[:n]
    t = tvec(dur)
    e = env_ad(t, 0.25, 0.35)
    rumble = np.sin(TAU * np.cumsum(np.linspace(70, 140, n)) / SR) * env_ad(t, 0.1, 0.4) * 0.6
    return out / np.max(np.abs(out)) * e + rumble


def sfx_afterburner_loop():
    n = 2 * SR
    t = np.arange(n) / SR
    hiss = periodic_noise(n, 61, lo=900, hi=7000, tilt=0.3)
    roar = periodic_noise(n, 62, lo=60, hi=600, tilt=0.5)
    flutter = 1 + 0.15 * np.sin(TAU * 7 * t) + 0.08 * np.sin(TAU * 13 * t + 1.0)
    return (0.6 * hiss + 0.8 * roar) * flutter


def crash(dur, seed, weight):
    buf = mix_len(dur)
    t = tvec(dur)
    r = rng(seed)
    hits = [0.0] if weight < 1 else [0.0, 0.07, 0.19, 0.33]
    for i, h in enumerate(hits):
        tt = tvec(dur - h)
        amp = 1.0 if i == 0 else 0.55 / i
        f = np.linspace(95 if weight < 1 else 70, 45, len(tt))
        thud = np.sin(TAU * np.cumsum(f) / SR) * env_exp(tt, 0.09 + 0.06 * weight)
        crunch = band(noise(len(tt), seed + i), lo=150, hi=2500 + 2500 * weight)
        crunch *= env_exp(tt, 0.05 + 0.12 * weight)
        place(buf, h * SR, amp * (thud + 0.55 * crunch))
    # metal ring
    ring = np.zeros_like(t)
    for k in range(4 if weight < 1 else 7):
        fr = r.uniform(500, 3200)
        ring += np.sin(TAU * fr * t + r.uniform(0, TAU)) * env_exp(t, r.uniform(0.05, 0.25 + 0.3 * weight))
    return buf + (0.12 + 0.1 * weight) * ring


def sfx_button_click():
    t = tvec(0.06)
    return click(t, 1800, 0.006, 71, 0.5) + 0.5 * np.sin(TAU * 900 * t) * env_exp(t, 0.01)


def sfx_coin_gain():
    buf = mix_len(0.6)
    t1, t2 = tvec(0.09), tvec(0.5)
    place(buf, 0, tone(note_hz(83), t1, SOFTSQ) * env_ad(t1, 0.002, 0.2))
    place(buf, 0.08 * SR, tone(note_hz(88), t2, SOFTSQ) * env_ad(t2, 0.002, 0.14))
    place(buf, 0.08 * SR, 0.3 * tone(note_hz(100), t2, BELL) * env_exp(t2, 0.08))
    return buf


def sfx_daily_claim():
    buf = mix_len(1.8)
    for i, n in enumerate((67, 72, 76, 79, 84)):
        t = tvec(0.35 if i < 4 else 1.2)
        x = tone(note_hz(n), t, SOFTSQ) * env_ad(t, 0.004, 0.18 if i < 4 else 0.5)
        place(buf, i * 0.08 * SR, x)
    r = rng(81)
    for k in range(14):
        t = tvec(0.3)
        f = note_hz(int(r.integers(86, 104)))
        place(buf, (0.3 + k * 0.07) * SR, 0.22 * tone(f, t, BELL) * env_exp(t, 0.07))
    # coins
    for k in range(5):
        t = tvec(0.25)
        place(buf, (0.45 + 0.12 * k) * SR, 0.35 * tone(note_hz(88 + (k % 2) * 5), t, SOFTSQ) * env_exp(t, 0.06))
    return buf


# ------------------------------------------------------------------ engine

ENGINE_BASE_RPM = 3000
ENGINE_CYL = 4


def engine_loop():
    """One second of a four-cylinder engine at ENGINE_BASE_RPM.  Firing rate
    = rpm / 60 * cylinders / 2 = 100 Hz, so the second holds exactly 100
    firing cycles and every partial completes whole periods: the loop is
    seamless, and pitching it by rpm / base gives any other speed."""
    n = SR
    t = np.arange(n) / SR
    crank = ENGINE_BASE_RPM / 60.0          # 50 Hz
    fire = crank * ENGINE_CYL / 2           # 100 Hz
    r = rng(91)
    y = np.zeros(n)
    # firing pulses: each cycle a decaying pulse with a little variation
    cycles = int(round(fire))               # 100 per loop
    period = n / cycles
    pulse_t = np.arange(int(period) + 40) / SR
    for c in range(cycles):
        a = 1.0 + 0.12 * r.standard_normal()
        p = np.sin(TAU * 180 * pulse_t) * env_exp(pulse_t, 0.0025) * a
        p += 0.5 * np.sin(TAU * 420 * pulse_t) * env_exp(pulse_t, 0.0012) * a
        s = int(round(c * period))
        idx = (s + np.arange(len(p))) % n   # wrap into the loop
        np.add.at(y, idx, p)
    # harmonic body at multiples of half the firing rate
    for k, a in ((0.5, 0.25), (1, 1.0), (2, 0.45), (3, 0.22), (4, 0.12), (6, 0.05)):
        y += 0.6 * a * np.sin(TAU * fire * k * t + r.uniform(0, TAU))
    # intake / exhaust noise, periodic over the loop
    y += 0.12 * periodic_noise(n, 92, lo=200, hi=3500, tilt=0.4)
    y = band(y, hi=4000, circular=True)
    return y


def write_engine():
    x = engine_loop()
    write_wav("engine/engine_loop.wav", x, loop=True)
    idle, top = 900, 6600
    meta = {
        "clip": "audio/engine/engine_loop.wav",
        "sample_rate": SR,
        "loop_samples": SR,
        "cylinders": ENGINE_CYL,
        "base_rpm": ENGINE_BASE_RPM,
        "idle_rpm": idle,
        "max_rpm": top,
        "idle_pitch": round(idle / ENGINE_BASE_RPM, 4),
        "max_pitch": round(top / ENGINE_BASE_RPM, 4),
        "pitch_rule": "pitch = rpm / base_rpm, clamped to [idle_pitch, max_pitch]",
        "idle_volume": 0.45,
        "max_volume": 1.0,
    }
    with open(os.path.join(AUDIO, "engine", "engine.json"), "w") as f:
        json.dump(meta, f, indent=2)
        f.write("\n")


# ------------------------------------------------------------------- music

class Song:
    """Tiny sequencer that renders into a circular buffer of exactly
    `bars` bars, so the result loops seamlessly."""

    def __init__(self, bpm, bars, seed):
        self.bpm = bpm
        self.beat = 60.0 / bpm
        self.n = int(round(bars * 4 * self.beat * MSR))
        self.bars = bars
        self.buf = np.zeros(self.n)
        self.r = rng(seed)

    def add(self, start_beats, x):
        s = int(round(start_beats * self.beat * MSR)) % self.n
        idx = (s + np.arange(len(x))) % self.n
        np.add.at(self.buf, idx, x)

    def t(self, beats):
        return np.arange(int(beats * self.beat * MSR)) / MSR

    # instruments ------------------------------------------------------
    def synth(self, freq, beats, harm, attack=0.005, decay=0.3, release=0.05,
              vib=0.0, gain=1.0, sustain=0.0):
        t = self.t(beats + release / self.beat)
        length = beats * self.beat
        e = np.clip(t / attack, 0, 1) * (sustain + (1 - sustain) * np.exp(-t / decay))
        e *= np.clip((length + release - t) / release, 0, 1)
        f = freq * (1 + vib * np.sin(TAU * 5.0 * t))
        ph = TAU * np.cumsum(f) / MSR
        y = np.zeros_like(t)
        for k, a in harm:
            if k * freq < MSR / 2 - 2000:
                y += a * np.sin(k * ph)
        return gain * y * e

    def kick(self, beat, gain=1.0):
        t = self.t(0.6)
        f = 45 + 110 * np.exp(-t / 0.03)
        x = np.sin(TAU * np.cumsum(f) / MSR) * np.exp(-t / 0.18)
        self.add(beat, gain * x)

    def snare(self, beat, gain=0.5):
        t = self.t(0.5)
        nz = band(rng(int(beat * 7) + 5).standard_normal(len(t)), lo=1200, hi=8000, sr=MSR)
        x = nz * np.clip(t / 0.001, 0, 1) * np.exp(-t / 0.07) + 0.6 * np.sin(TAU * 190 * t) * np.exp(-t / 0.05)
        self.add(beat, gain * x)

    def hat(self, beat, gain=0.18, open_=False):
        t = self.t(0.3)
        nz = band(rng(int(beat * 13) + 3).standard_normal(len(t)), lo=6500, sr=MSR)
        self.add(beat, gain * nz * np.clip(t / 0.001, 0, 1) * np.exp(-t / (0.09 if open_ else 0.025)))

    def render(self):
        return self.buf


PAD = tuple((k, 1.0 / k) for k in range(1, 8))
BASS = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12))
PLUCK = ((1, 1.0), (2, 0.4), (3, 0.3), (4, 0.1), (5, 0.08))
LEAD = SQUARE


def chord_notes(root, kind):
    iv = {"maj": (0, 4, 7), "min": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10)}[kind]
    return [root + i for i in iv]


def song_common(song, prog, style):
    """prog: list of (root midi, kind), one chord per bar, repeated."""
    bars = song.bars
    # a two-bar melodic motif drawn from chord tones, reused for coherence
    motif = [int(song.r.integers(0, 4)) for _ in range(16)]
    rests = [song.r.random() < style["rest"] for _ in range(16)]
    for bar in range(bars):
        root, kind = prog[bar % len(prog)]
        cn = chord_notes(root, kind)
        b0 = bar * 4
        # pad chord, whole bar
        for nn in cn:
            song.add(b0, song.synth(note_hz(nn + 12), 4, PAD, attack=0.15, decay=2.0,
                                    release=0.3, sustain=0.6, vib=0.002, gain=style["pad"]))
        # bass
        for k, (off, ln) in enumerate(style["bass"]):
            nn = root - 12 + (12 if (k % 4 == 3 and style.get("octave")) else 0)
            song.add(b0 + off, song.synth(note_hz(nn), ln, BASS, decay=0.25, release=0.03,
                                          sustain=0.3, gain=style["bassgain"]))
        # arpeggio / lead
        for s in range(8):
            i = (bar % 2) * 8 + s
            if rests[i]:
                continue
            nn = cn[motif[i] % len(cn)] + style["lead_oct"]
            song.add(b0 + s * 0.5, song.synth(note_hz(nn), 0.45, style["lead"], decay=0.15,
                                              release=0.04, gain=style["leadgain"]))
        # drums
        for beat in range(4):
            bt = b0 + beat
            if style["four"] or beat in (0, 2):
                song.kick(bt, style["kick"])
            if beat in (1, 3) and style["snare"] > 0:
                song.snare(bt, style["snare"])
            for h in (0, 0.5):
                if style["hats"]:
                    song.hat(bt + h, style["hats"], open_=(h == 0.5 and beat == 3))
        if style.get("fill") and bar % 4 == 3:
            for k in range(4):
                song.snare(b0 + 3 + k * 0.25, style["snare"] * (0.5 + 0.15 * k))
    return song.render()


def music():
    # menu: relaxed, C major I-vi-IV-V
    s = Song(100, 8, 101)
    menu = song_common(s, [(60, "maj"), (57, "min"), (53, "maj"), (55, "maj")], {
        "rest": 0.3, "pad": 0.12, "bass": [(0, 1.5), (1.5, 0.5), (2, 2)], "bassgain": 0.35,
        "lead": PLUCK, "lead_oct": 12, "leadgain": 0.16, "four": False, "kick": 0.5,
        "snare": 0.0, "hats": 0.08})
    write_ogg("music/menu_loop.ogg", menu)

    # gameplay 1: driving, A minor i-VI-III-VII
    s = Song(128, 8, 102)
    g1 = song_common(s, [(57, "min"), (53, "maj"), (60, "maj"), (55, "maj")], {
        "rest": 0.15, "pad": 0.07, "bass": [(k * 0.5, 0.45) for k in range(8)],
        "bassgain": 0.35, "octave": True, "lead": LEAD, "lead_oct": 12, "leadgain": 0.1,
        "four": True, "kick": 0.9, "snare": 0.45, "hats": 0.14, "fill": True})
    write_ogg("music/gameplay_loop_1.ogg", g1)

    # gameplay 2: rock feel, E minor i-VI-III-VII
    s = Song(140, 8, 103)
    g2 = song_common(s, [(52, "min"), (48, "maj"), (55, "maj"), (50, "maj")], {
        "rest": 0.1, "pad": 0.06, "bass": [(k * 0.5, 0.4) for k in range(8)],
        "bassgain": 0.4, "lead": SAW, "lead_oct": 24, "leadgain": 0.07,
        "four": False, "kick": 0.95, "snare": 0.55, "hats": 0.16, "fill": True})
    write_ogg("music/gameplay_loop_2.ogg", g2)

    # gameplay 3: funky, D dorian i7-IV7
    s = Song(116, 8, 104)
    g3 = song_common(s, [(50, "m7"), (55, "7"), (50, "m7"), (57, "m7")], {
        "rest": 0.25, "pad": 0.08, "bass": [(0, 0.75), (0.75, 0.25), (1.5, 0.5), (2.5, 0.5), (3, 0.5), (3.5, 0.5)],
        "bassgain": 0.4, "octave": True, "lead": PLUCK, "lead_oct": 24, "leadgain": 0.14,
        "four": False, "kick": 0.85, "snare": 0.5, "hats": 0.12})
    write_ogg("music/gameplay_loop_3.ogg", g3)


# -------------------------------------------------------------------- main

def main():
    for sub in ("sfx", "engine", "music"):
        d = os.path.join(AUDIO, sub)
        os.makedirs(d, exist_ok=True)
        for f in os.listdir(d):
            if f.endswith((".wav", ".ogg")):
                os.remove(os.path.join(d, f))
    write_wav("sfx/level_complete.wav", sfx_level_complete())
    write_wav("sfx/level_failed.wav", sfx_level_failed())
    write_wav("sfx/countdown_tick_loop.wav", sfx_countdown_loop(), loop=True)
    write_wav("sfx/counter_tick_loop.wav", sfx_counter_tick_loop(), loop=True)
    write_wav("sfx/checkpoint.wav", sfx_checkpoint())
    write_wav("sfx/star_pickup.wav", sfx_star_pickup())
    write_wav("sfx/nitro_whoosh.wav", sfx_nitro_whoosh())
    write_wav("sfx/afterburner_loop.wav", sfx_afterburner_loop(), loop=True)
    write_wav("sfx/crash_light.wav", crash(0.6, 101, 0.0))
    write_wav("sfx/crash_hard.wav", crash(1.3, 201, 1.0))
    write_wav("sfx/button_click.wav", sfx_button_click())
    write_wav("sfx/coin_gain.wav", sfx_coin_gain())
    write_wav("sfx/daily_reward_claim.wav", sfx_daily_claim())
    write_engine()
    music()
    print("synth_audio: done")


if __name__ == "__main__":
    sys.exit(main())
