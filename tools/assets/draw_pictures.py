#!/usr/bin/python3
"""Icons, profile pictures, racer avatars, flags, day tiles and the app icon.

Run with Debian's /usr/bin/python3 (needs python3-pil, python3-numpy,
python3-scipy).  Every picture is drawn from vector shapes in a 128-unit
design space, rendered at four times its size and averaged down (anti-
aliasing), so any power-of-two output size works.  One palette and one
stroke style for all: each shape gets a dark ink outline, and each icon a
thin white rim, so it reads on dark and on light panels.  No text, no fonts.
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PICS = os.path.join(ROOT, "assets", "pictures")
SS = 4            # supersampling factor

# ------------------------------------------------------------------ palette
INK = (28, 30, 58)
WHITE = (255, 255, 255)
YELLOW = (255, 201, 60)
YELLOW_D = (232, 150, 30)
ORANGE = (255, 136, 51)
RED = (232, 65, 80)
RED_D = (176, 36, 56)
GREEN = (58, 190, 110)
BLUE = (58, 132, 255)
BLUE_D = (36, 84, 190)
CYAN = (110, 226, 250)
PURPLE = (142, 92, 242)
PINK = (255, 128, 178)
GREY = (172, 180, 198)
GREY_D = (100, 108, 132)
SKIN = [(255, 218, 178), (236, 182, 134), (198, 138, 96), (134, 88, 58)]
HAIR_BROWN = (112, 70, 40)
HAIR_BLACK = (42, 38, 46)
HAIR_BLOND = (250, 214, 104)
HAIR_GINGER = (222, 104, 40)

STROKE = 4.5      # ink outline, design units
RIM = 2.5         # white rim around an icon, design units


def lighten(c, f=0.35):
    return tuple(int(round(v + (255 - v) * f)) for v in c)


# ------------------------------------------------------------------ canvas

class Pic:
    def __init__(self, w, h, units=128.0):
        self.w, self.h = w, h
        self.k = w * SS / units            # internal pixels per design unit
        self.W, self.H = w * SS, h * SS
        self.P = np.zeros((self.H, self.W, 3))
        self.A = np.zeros((self.H, self.W))

    # masks -------------------------------------------------------------
    def _img(self):
        return Image.new("L", (self.W, self.H), 0)

    def _pts(self, pts, tf=None):
        if tf:
            pts = [tf(x, y) for x, y in pts]
        return [(x * self.k, y * self.k) for x, y in pts]

    def poly(self, pts, tf=None):
        im = self._img()
        ImageDraw.Draw(im).polygon(self._pts(pts, tf), fill=255)
        return np.array(im) > 127

    def ellipse(self, cx, cy, rx, ry=None, tf=None, n=120):
        ry = rx if ry is None else ry
        pts = [(cx + rx * math.cos(a), cy + ry * math.sin(a))
               for a in np.linspace(0, 2 * math.pi, n, endpoint=False)]
        return self.poly(pts, tf)

    def rrect(self, x0, y0, x1, y1, r, tf=None):
        return self.poly(rrect_pts(x0, y0, x1, y1, r), tf)

    def line(self, pts, w, tf=None, closed=False):
        im = self._img()
        d = ImageDraw.Draw(im)
        p = self._pts(pts, tf)
        if closed:
            p = p + [p[0]]
        ww = w * self.k
        d.line(p, fill=255, width=max(1, int(round(ww))))
        for x, y in p:
            d.ellipse((x - ww / 2, y - ww / 2, x + ww / 2, y + ww / 2), fill=255)
        return np.array(im) > 127

    def arc(self, cx, cy, r, a0, a1, w, tf=None, n=60):
        pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
               for a in np.linspace(a0, a1, n)]
        return self.line(pts, w, tf)

    def star(self, cx, cy, R, r=None, rot=-90, tf=None):
        r = R * 0.45 if r is None else r
        pts = []
        for i in range(10):
            a = math.radians(rot + i * 36)
            rr = R if i % 2 == 0 else r
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return self.poly(pts, tf)

    def full(self):
        return np.ones((self.H, self.W), bool)

    # painting ----------------------------------------------------------
    def fill(self, mask, color, alpha=1.0):
        k = mask.astype(np.float64) * alpha
        c = np.asarray(color, dtype=np.float64)
        if c.ndim == 1:
            c = c[None, None, :]
        self.P = self.P * (1 - k[..., None]) + c * k[..., None]
        self.A = self.A * (1 - k) + k

    def grow(self, mask, units):
        d = ndimage.distance_transform_edt(~mask)
        return d <= units * self.k

    def shape(self, mask, color, sw=STROKE):
        """A filled shape with the common ink outline."""
        if sw:
            self.fill(self.grow(mask, sw), INK)
        self.fill(mask, color)

    def save(self, rel, rim=RIM):
        P, A = self.P, self.A
        if rim:
            solid = A > 0.5
            halo = self.grow(solid, rim).astype(np.float64)
            # existing picture over a white rim
            P = P + (1 - A)[..., None] * np.array(WHITE, float)[None, None, :] * halo[..., None]
            A = A + (1 - A) * halo
        s = SS
        P = P.reshape(self.h, s, self.w, s, 3).mean(axis=(1, 3))
        A = A.reshape(self.h, s, self.w, s).mean(axis=(1, 3))
        rgb = np.where(A[..., None] > 1e-6, P / np.maximum(A[..., None], 1e-6), 0)
        out = np.dstack([np.clip(np.round(rgb), 0, 255), np.clip(np.round(A * 255), 0, 255)])
        img = Image.fromarray(out.astype(np.uint8), "RGBA")
        path = os.path.join(PICS, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img.save(path, optimize=True)
        return path


def rrect_pts(x0, y0, x1, y1, r, n=10):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for a in np.linspace(a0, a0 + 90, n):
            pts.append((cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))))
    return pts


def rot_tf(cx, cy, deg, dx=0.0, dy=0.0, s=1.0):
    c, si = math.cos(math.radians(deg)), math.sin(math.radians(deg))

    def tf(x, y):
        x, y = (x - cx) * s, (y - cy) * s
        return (cx + dx + x * c - y * si, cy + dy + x * si + y * c)
    return tf


def shift_tf(dx, dy, s=1.0, ox=64, oy=64):
    def tf(x, y):
        return (ox + (x - ox) * s + dx, oy + (y - oy) * s + dy)
    return tf


# ------------------------------------------------------------------- icons

def draw_lock(p, tf=None, body=YELLOW):
    p.shape(p.arc(64, 56, 22, 180, 360, 11, tf) | p.line([(42, 56), (42, 66)], 11, tf)
            | p.line([(86, 56), (86, 66)], 11, tf), GREY)
    p.shape(p.rrect(28, 56, 100, 114, 12, tf), body)
    p.fill(p.rrect(34, 62, 94, 72, 5, tf), lighten(body, 0.45))
    p.fill(p.ellipse(64, 82, 7.5, tf=tf) | p.poly([(60, 84), (68, 84), (70, 100), (58, 100)], tf), INK)


def icon_lock(size):
    p = Pic(size, size)
    draw_lock(p)
    return p


def icon_star(size, full=True):
    p = Pic(size, size)
    m = p.star(64, 67, 54, 24)
    if full:
        p.shape(m, YELLOW)
        p.fill(p.star(58, 58, 22, 9) & m, lighten(YELLOW, 0.5), 0.7)
    else:
        p.shape(m, GREY)
        p.fill(p.star(64, 67, 34, 15), GREY_D, 0.55)
    return p


def draw_coin(p, cx=64, cy=64, r=50, tf=None):
    p.shape(p.ellipse(cx, cy, r, tf=tf), YELLOW)
    p.fill(p.ellipse(cx, cy, r * 0.74, tf=tf) & ~p.ellipse(cx, cy, r * 0.66, tf=tf), YELLOW_D)
    p.fill(p.star(cx, cy + r * 0.04, r * 0.46, r * 0.2, tf=tf), YELLOW_D)
    p.fill(p.arc(cx, cy, r * 0.86, 200, 250, r * 0.08, tf=tf), WHITE, 0.8)


def icon_coin(size):
    p = Pic(size, size)
    draw_coin(p)
    return p


def icon_nitro(size):
    p = Pic(size, size)
    p.shape(p.rrect(54, 10, 74, 30, 4), GREY)
    p.shape(p.rrect(36, 26, 92, 118, 18), BLUE)
    p.fill(p.rrect(42, 34, 52, 104, 5), lighten(BLUE, 0.4))
    p.shape(p.poly([(70, 38), (50, 76), (64, 76), (56, 108), (80, 64), (66, 64), (76, 38)]), YELLOW, 3)
    return p


def heart_pts(cx, cy, s):
    pts = []
    for t in np.linspace(0, 2 * math.pi, 160, endpoint=False):
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s, cy + y * s))
    return pts


def icon_health(size):
    p = Pic(size, size)
    p.shape(p.poly(heart_pts(64, 66, 3.3)), RED)
    p.fill(p.ellipse(44, 46, 9, 6, tf=rot_tf(44, 46, -35)), lighten(RED, 0.5), 0.8)
    p.shape(p.rrect(56, 46, 72, 86, 3) | p.rrect(44, 58, 84, 74, 3), WHITE, 3)
    return p


def icon_pause(size):
    p = Pic(size, size)
    p.shape(p.rrect(30, 22, 56, 106, 8), WHITE)
    p.shape(p.rrect(72, 22, 98, 106, 8), WHITE)
    return p


def icon_reset(size):
    p = Pic(size, size)
    m = p.arc(64, 66, 36, -30, 250, 14)
    a = math.radians(-30)
    hx, hy = 64 + 36 * math.cos(a), 66 + 36 * math.sin(a)
    head = p.poly([(hx - 20, hy - 4), (hx + 18, hy - 8), (hx + 4, hy + 26)], rot_tf(hx, hy, -25))
    p.shape(m | head, ORANGE)
    return p


def flame_pts(cx, base, w, h):
    pts = []
    for t in np.linspace(0, 1, 40):   # right side, bottom to tip
        y = base - h * t
        x = cx + w * math.sin(math.pi * (0.15 + 0.85 * (1 - t))) * (1 - t ** 2) ** 0.5 * (1 - 0.5 * t)
        pts.append((x, y))
    pts += [(2 * cx - x, y) for x, y in reversed(pts)]
    return pts


def draw_flame(p, color_out, color_in, tf=None):
    p.shape(p.poly(flame_pts(64, 116, 40, 104), tf), color_out)
    p.fill(p.poly(flame_pts(64, 110, 22, 62), tf), color_in)


def icon_boost(size, locked):
    p = Pic(size, size)
    if locked:
        draw_flame(p, GREY, lighten(GREY, 0.5))
        draw_lock(p, shift_tf(26, 26, 0.52), YELLOW)
    else:
        draw_flame(p, ORANGE, YELLOW)
    return p


def icon_arrow(size, deg):
    p = Pic(size, size)
    pts = [(16, 64), (62, 20), (62, 46), (110, 46), (110, 82), (62, 82), (62, 108)]
    p.shape(p.poly(rrect_round(pts), rot_tf(64, 64, deg)), WHITE)
    return p


def rrect_round(pts):
    return pts


def draw_pedal(p, x0, y0, x1, y1, accent):
    p.shape(p.rrect(x0, y0, x1, y1, 10), GREY)
    p.fill(p.rrect(x0 + 4, y0 + 4, x1 - 4, y0 + 16, 6), accent)
    for y in np.arange(y0 + 26, y1 - 8, 12):
        p.fill(p.line([(x0 + 10, y), (x1 - 10, y)], 4), GREY_D)


def icon_pedal_gas(size):
    p = Pic(size, size)
    draw_pedal(p, 40, 10, 88, 118, GREEN)
    return p


def icon_pedal_brake(size):
    p = Pic(size, size)
    draw_pedal(p, 18, 36, 110, 110, RED)
    return p


def icon_handbrake(size):
    """A pulled lever with its release button, the brake it works drawn as an arc of motion."""
    p = Pic(size, size)
    p.fill(p.arc(40, 100, 70, 265, 330, 7), lighten(GREY_D, 0.4))
    lever = p.line([(36, 104), (92, 30)], 22)
    p.shape(lever, GREY)
    grip = p.line([(66, 64), (92, 30)], 26)
    p.shape(grip, GREY_D)
    p.shape(p.ellipse(96, 25, 11), RED)
    p.shape(p.ellipse(36, 104, 15), GREY)
    p.fill(p.ellipse(36, 104, 5), GREY_D)
    return p


def icon_steering(size):
    p = Pic(size, size)
    ring = p.ellipse(64, 64, 52) & ~p.ellipse(64, 64, 38)
    spokes = p.line([(14, 62), (114, 62)], 13) | p.line([(64, 64), (64, 112)], 14)
    hub = p.ellipse(64, 66, 17)
    m = ring | ((spokes | hub) & p.ellipse(64, 64, 46))
    p.shape(m, GREY_D)
    p.fill(p.arc(64, 64, 45, 200, 290, 4), lighten(GREY_D, 0.5))
    p.fill(p.ellipse(64, 66, 8), RED)
    return p


def icon_close(size):
    p = Pic(size, size)
    p.shape(p.ellipse(64, 64, 54), RED)
    x = p.line([(42, 42), (86, 86)], 15) | p.line([(86, 42), (42, 86)], 15)
    p.shape(x, WHITE, 3)
    return p


def icon_settings(size):
    p = Pic(size, size)
    m = p.ellipse(64, 64, 38)
    for i in range(8):
        m |= p.rrect(55, 11, 73, 40, 4, rot_tf(64, 64, i * 45))
    p.shape(m & ~p.ellipse(64, 64, 15), GREY)
    p.fill(p.ellipse(64, 64, 27) & ~p.ellipse(64, 64, 21), GREY_D)
    return p


def draw_speaker(p):
    p.shape(p.poly([(14, 48), (36, 48), (62, 22), (62, 106), (36, 80), (14, 80)]), WHITE)


def icon_sound(size, on=True):
    p = Pic(size, size)
    draw_speaker(p)
    if on:
        p.shape(p.arc(62, 64, 22, -42, 42, 9), WHITE, 3.5)
        p.shape(p.arc(62, 64, 42, -45, 45, 9), WHITE, 3.5)
    else:
        x = p.line([(78, 46), (112, 82)], 11) | p.line([(112, 46), (78, 82)], 11)
        p.shape(x, RED, 3.5)
    return p


def draw_gift(p, tf=None, box=RED, ribbon=YELLOW):
    p.shape(p.ellipse(48, 32, 17, 12, tf=rot_tf(48, 32, 25) if tf is None else
                      (lambda x, y, t=rot_tf(48, 32, 25): tf(*t(x, y)))), ribbon)
    p.shape(p.ellipse(80, 32, 17, 12, tf=rot_tf(80, 32, -25) if tf is None else
                      (lambda x, y, t=rot_tf(80, 32, -25): tf(*t(x, y)))), ribbon)
    p.shape(p.rrect(22, 62, 106, 118, 6, tf), box)
    p.shape(p.rrect(14, 42, 114, 66, 6, tf), lighten(box, 0.2))
    p.fill(p.rrect(56, 42, 72, 118, 2, tf), ribbon)
    p.fill(p.line([(14, 66), (114, 66)], 3, tf), INK)
    p.shape(p.ellipse(64, 40, 9, tf=tf), ribbon, 3)


def icon_gift(size):
    p = Pic(size, size)
    draw_gift(p)
    return p


def draw_car(p, tf=None, body=BLUE, sport=False):
    """Side view, facing right, in the 128 box (y 40..100)."""
    if sport:
        pts = [(8, 84), (10, 70), (22, 64), (44, 60), (60, 46), (82, 46), (102, 60), (118, 66),
               (122, 76), (120, 88), (8, 88)]
        win = [(50, 60), (62, 50), (80, 50), (92, 60)]
    else:
        pts = [(8, 86), (8, 68), (20, 62), (34, 60), (46, 40), (88, 40), (104, 60), (118, 64),
               (122, 74), (122, 88), (8, 88)]
        win = [(40, 60), (51, 45), (84, 45), (96, 60)]
    p.shape(p.poly(pts, tf), body)
    p.fill(p.poly(win, tf), CYAN)
    mid = (win[1][0] + win[2][0]) / 2
    p.fill(p.line([(mid, win[1][1]), (mid, 60)], 4, tf), body)
    p.fill(p.line([(14, 73), (116, 73)], 3, tf), lighten(body, 0.45))
    for wx in (32, 98):
        p.shape(p.ellipse(wx, 88, 15, tf=tf), INK, 2.5)
        p.fill(p.ellipse(wx, 88, 7, tf=tf), GREY)
    p.fill(p.ellipse(117, 70, 3.5, tf=tf), YELLOW)


def icon_car(size):
    p = Pic(size, size)
    draw_car(p, shift_tf(0, -2))
    return p


def icon_car_silhouette(size):
    """The car's outline in one flat colour (locked or unknown car)."""
    p = Pic(size, size)
    tf = shift_tf(0, -2)
    pts = [(8, 86), (8, 68), (20, 62), (34, 60), (46, 40), (88, 40), (104, 60), (118, 64),
           (122, 74), (122, 88), (8, 88)]
    p.shape(p.poly(pts, tf) | p.ellipse(32, 88, 15, tf=tf) | p.ellipse(98, 88, 15, tf=tf), GREY_D)
    return p


def icon_play(size):
    p = Pic(size, size)
    p.shape(p.poly([(36, 18), (108, 64), (36, 110)]), GREEN)
    return p


def icon_home(size):
    p = Pic(size, size)
    p.shape(p.poly([(64, 14), (118, 60), (104, 60), (104, 112), (24, 112), (24, 60), (10, 60)]), WHITE)
    p.fill(p.rrect(54, 78, 74, 112, 3), BLUE)
    return p


# ----------------------------------------------------------------- avatars

def face_features(p, hx, hy, r, clip, glasses=False, beard=None, hair=None):
    if beard:
        p.fill(p.ellipse(hx, hy + r * 0.45, r * 0.85, r * 0.6) & p.ellipse(hx, hy, r) & clip & ~p.ellipse(hx, hy + r * 0.05, r * 0.75, r * 0.5), beard)
    if glasses:
        g = p.rrect(hx - r * 0.78, hy - r * 0.22, hx - r * 0.08, hy + r * 0.22, 5) | \
            p.rrect(hx + r * 0.08, hy - r * 0.22, hx + r * 0.78, hy + r * 0.22, 5) | \
            p.line([(hx - r * 0.9, hy - r * 0.1), (hx + r * 0.9, hy - r * 0.1)], 3)
        p.fill(g & clip, INK)
        p.fill(p.line([(hx - r * 0.62, hy - r * 0.1), (hx - r * 0.42, hy - r * 0.1)], 2.5) & clip, WHITE, 0.7)
    else:
        p.fill((p.ellipse(hx - r * 0.38, hy, r * 0.13, r * 0.17) | p.ellipse(hx + r * 0.38, hy, r * 0.13, r * 0.17)) & clip, INK)
    p.fill(p.arc(hx, hy + r * 0.12, r * 0.42, 30, 150, 3.2) & clip, INK)
    p.fill((p.ellipse(hx - r * 0.62, hy + r * 0.32, r * 0.14, r * 0.09) | p.ellipse(hx + r * 0.62, hy + r * 0.32, r * 0.14, r * 0.09)) & clip, PINK, 0.5)


def avatar(size, bg, skin, hair_style, hair, shirt, glasses=False, beard=None, accent=None):
    p = Pic(size, size)
    disc = p.ellipse(64, 64, 58)
    p.fill(p.grow(disc, STROKE), INK)
    p.fill(disc, bg)
    clip = disc
    hx, hy, r = 64, 56, 25
    if hair_style == "long":
        p.shape(p.rrect(hx - 32, hy - 28, hx + 32, hy + 46, 26) & clip, hair, 3)
    # body
    p.shape(p.ellipse(64, 132, 46, 38) & clip, shirt, 3)
    p.shape(p.rrect(56, hy + 14, 72, hy + 34, 6) & clip, skin, 3)
    p.fill(p.arc(64, 100, 12, 20, 160, 4) & clip, lighten(shirt, 0.4))
    # head
    p.shape(p.ellipse(hx - r, hy + 4, 6, 8) | p.ellipse(hx + r, hy + 4, 6, 8), skin, 3)
    p.shape(p.ellipse(hx, hy, r, r * 1.05), skin, 3)
    top = p.ellipse(hx, hy - 6, r + 3, r * 0.85) & ~p.ellipse(hx, hy + 8, r + 8, r * 0.72)
    if hair_style in ("short", "long"):
        p.shape(top & clip, hair, 3)
    elif hair_style == "spiky":
        pts = [(hx - r - 2, hy - 2)]
        for i in range(7):
            x = hx - r + i * (2 * r / 6)
            pts += [(x - 3, hy - r * 0.7), (x + 1, hy - r * 1.35 - (i % 2) * 4)]
        pts += [(hx + r + 2, hy - 2), (hx + r, hy - r * 0.5), (hx - r, hy - r * 0.5)]
        p.shape((p.poly(pts) | top) & ~p.ellipse(hx, hy + 10, r + 6, r * 0.7) & clip, hair, 3)
    elif hair_style == "bun":
        p.shape(p.ellipse(hx, hy - r - 8, 11), hair, 3)
        p.shape(top & clip, hair, 3)
    elif hair_style == "cap":
        p.shape(p.ellipse(hx, hy - 8, r + 2, r * 0.8) & ~p.ellipse(hx, hy + 6, r + 10, r * 0.7), accent, 3)
        p.shape(p.rrect(hx - 4, hy - 16, hx + r + 20, hy - 9, 4), accent, 3)
        p.fill(p.ellipse(hx, hy - r + 1, 4), lighten(accent, 0.5))
    elif hair_style == "mohawk":
        p.shape(p.poly([(hx - 8, hy - 12), (hx - 6, hy - r - 18), (hx, hy - r - 24), (hx + 6, hy - r - 18), (hx + 8, hy - 12)]), hair, 3)
    elif hair_style == "curly":
        m = np.zeros_like(disc)
        for i in range(9):
            a = math.radians(180 + i * 22.5)
            m |= p.ellipse(hx + (r + 1) * math.cos(a), hy - 4 + (r - 2) * math.sin(a), 9)
        p.shape((m | top) & ~p.ellipse(hx, hy + 10, r + 2, r * 0.72) & clip, hair, 3)
    face_features(p, hx, hy + 4, r, clip, glasses, beard)
    return p


def avatar_default(size):
    p = Pic(size, size)
    disc = p.ellipse(64, 64, 58)
    p.fill(p.grow(disc, STROKE), INK)
    p.fill(disc, GREY)
    p.fill((p.ellipse(64, 52, 24) | p.ellipse(64, 132, 46, 40)) & disc, GREY_D)
    return p


AVATARS = [
    dict(bg=BLUE, skin=SKIN[0], hair_style="short", hair=HAIR_BROWN, shirt=ORANGE),
    dict(bg=PINK, skin=SKIN[1], hair_style="long", hair=HAIR_BLACK, shirt=PURPLE),
    dict(bg=GREEN, skin=SKIN[2], hair_style="spiky", hair=HAIR_BLOND, shirt=BLUE, glasses=True),
    dict(bg=ORANGE, skin=SKIN[3], hair_style="cap", hair=HAIR_BLACK, shirt=WHITE, accent=RED),
    dict(bg=PURPLE, skin=SKIN[0], hair_style="bun", hair=HAIR_GINGER, shirt=GREEN),
    dict(bg=CYAN, skin=SKIN[2], hair_style="mohawk", hair=PINK, shirt=INK),
    dict(bg=YELLOW, skin=SKIN[1], hair_style="curly", hair=HAIR_BLACK, shirt=RED),
    dict(bg=RED, skin=SKIN[3], hair_style="bald", hair=HAIR_BLACK, shirt=GREY, glasses=True, beard=HAIR_BLACK),
]


# ------------------------------------------------------------------ racers

def racer(size, bg, helmet, pattern, pcol):
    p = Pic(size, size)
    disc = p.ellipse(64, 64, 58)
    p.fill(p.grow(disc, STROKE), INK)
    p.fill(disc, bg)
    p.fill(p.ellipse(64, 130, 50, 40) & disc, lighten(INK, 0.25))
    shell = p.ellipse(64, 62, 40, 42) | p.rrect(26, 62, 102, 104, 16)
    p.fill(p.grow(shell, 3.5), INK)
    p.fill(shell, helmet)
    if pattern == "stripe":
        p.fill(shell & p.rrect(56, 10, 72, 110, 2), pcol)
    elif pattern == "double":
        p.fill(shell & (p.rrect(48, 10, 58, 110, 2) | p.rrect(70, 10, 80, 110, 2)), pcol)
    elif pattern == "checker":
        m = np.zeros_like(shell)
        for i in range(8):
            for j in range(3):
                if (i + j) % 2 == 0:
                    m |= p.rrect(24 + i * 10, 20 + j * 10, 34 + i * 10, 30 + j * 10, 0)
        p.fill(shell & m, pcol)
    elif pattern == "chevron":
        p.fill(shell & p.poly([(24, 24), (64, 48), (104, 24), (104, 38), (64, 62), (24, 38)]), pcol)
    elif pattern == "stars":
        p.fill(shell & (p.star(44, 38, 9) | p.star(84, 38, 9) | p.star(64, 28, 9)), pcol)
    elif pattern == "flame":
        m = np.zeros_like(shell)
        for i, x in enumerate((30, 46, 62, 78, 94)):
            m |= p.poly(flame_pts(x, 110, 10, 50 + (i % 2) * 16))
        p.fill(shell & m, pcol)
    # visor
    visor = p.rrect(32, 54, 96, 80, 12)
    p.fill(p.grow(visor, 3), INK)
    p.fill(visor, lighten(INK, 0.1))
    p.fill(visor & p.poly([(40, 54), (56, 54), (46, 80), (30, 80)]), CYAN, 0.75)
    p.fill(visor & p.poly([(60, 54), (66, 54), (56, 80), (50, 80)]), CYAN, 0.45)
    p.fill(p.rrect(44, 92, 84, 98, 3), INK, 0.6)
    return p


RACERS = [
    (BLUE, RED, "stripe", WHITE),
    (ORANGE, BLUE, "double", YELLOW),
    (PURPLE, GREEN, "checker", WHITE),
    (CYAN, YELLOW, "chevron", INK),
    (YELLOW, PURPLE, "stars", YELLOW),
    (GREEN, ORANGE, "flame", RED),
    (PINK, WHITE, "stripe", BLUE),
    (RED, GREY_D, "chevron", ORANGE),
]


# ------------------------------------------------------------------- flags

FW, FH = 128, 64
FX0, FY0, FX1, FY1 = 6, 6, 122, 58


def flag_base(size_w):
    p = Pic(size_w, size_w // 2)
    rect = p.rrect(FX0, FY0, FX1, FY1, 6)
    p.fill(p.grow(rect, 3.5), INK)
    return p, rect


def hstripes(p, rect, colours, weights=None):
    weights = weights or [1] * len(colours)
    tot = sum(weights)
    y = FY0
    for c, w in zip(colours, weights):
        h = (FY1 - FY0) * w / tot
        p.fill(rect & p.rrect(0, y - 0.01, 128, y + h + 0.01, 0), c)
        y += h


def vstripes(p, rect, colours, weights=None):
    weights = weights or [1] * len(colours)
    tot = sum(weights)
    x = FX0
    for c, w in zip(colours, weights):
        wd = (FX1 - FX0) * w / tot
        p.fill(rect & p.rrect(x - 0.01, 0, x + wd + 0.01, 64, 0), c)
        x += wd


def flag_english(p, r):
    p.fill(r, (1, 33, 105))
    d = p.line([(FX0, FY0), (FX1, FY1)], 11) | p.line([(FX0, FY1), (FX1, FY0)], 11)
    p.fill(r & d, WHITE)
    dr = p.line([(FX0, FY0), (FX1, FY1)], 4) | p.line([(FX0, FY1), (FX1, FY0)], 4)
    p.fill(r & dr, (200, 16, 46))
    p.fill(r & (p.rrect(54, 0, 74, 64, 0) | p.rrect(0, 22, 128, 42, 0)), WHITE)
    p.fill(r & (p.rrect(58, 0, 70, 64, 0) | p.rrect(0, 26, 128, 38, 0)), (200, 16, 46))


def flag_arabic(p, r):
    p.fill(r, (0, 108, 53))
    pts = [(30 + i, 26 - 5 * math.sin(i / 6.0)) for i in range(0, 69, 2)]
    m = p.line(pts, 3)
    for x in (38, 50, 62, 74, 86):
        m |= p.line([(x, 18), (x, 28)], 3)
    m |= p.line([(34, 42), (92, 42)], 3) | p.line([(34, 38), (34, 46)], 3) | p.poly([(92, 39), (100, 42), (92, 45)])
    p.fill(r & m, WHITE)


def flag_hindi(p, r):
    hstripes(p, r, [(255, 153, 51), WHITE, (19, 136, 8)])
    navy = (0, 0, 128)
    wheel = p.ellipse(64, 32, 8) & ~p.ellipse(64, 32, 6.4)
    for i in range(12):
        a = math.radians(i * 15)
        wheel |= p.line([(64 - 7 * math.cos(a), 32 - 7 * math.sin(a)), (64 + 7 * math.cos(a), 32 + 7 * math.sin(a))], 0.9)
    p.fill(wheel, navy)


def flag_indonesian(p, r):
    hstripes(p, r, [(206, 17, 38), WHITE])


def flag_vietnamese(p, r):
    p.fill(r, (218, 37, 29))
    p.fill(p.star(64, 33, 18, 7.2), (255, 230, 0))


def flag_portuguese(p, r):
    vstripes(p, r, [(0, 102, 0), (255, 0, 0)], [2, 3])
    cx = FX0 + (FX1 - FX0) * 0.4
    p.fill(p.ellipse(cx, 32, 15) & ~p.ellipse(cx, 32, 11), (255, 220, 0))
    p.fill(p.line([(cx - 14, 32), (cx + 14, 32)], 2) | p.line([(cx, 18), (cx, 46)], 2), (255, 220, 0))
    sh = p.rrect(cx - 8, 23, cx + 8, 36, 1) | p.ellipse(cx, 36, 8, 7)
    p.fill(sh, WHITE)
    inner = p.rrect(cx - 5.5, 25.5, cx + 5.5, 35, 1) | p.ellipse(cx, 35.5, 5.5, 5)
    p.fill(sh & ~inner, (220, 0, 0))
    for dx, dy in ((0, -4), (-3, 0), (0, 0), (3, 0), (0, 4)):
        p.fill(p.ellipse(cx + dx, 31 + dy, 1.3), (0, 50, 170))


def flag_turkish(p, r):
    p.fill(r, (227, 10, 23))
    p.fill(p.ellipse(50, 32, 15) & ~p.ellipse(54, 32, 12), WHITE)
    p.fill(p.star(74, 32, 8, 3.3, rot=180), WHITE)


def flag_spanish(p, r):
    hstripes(p, r, [(170, 21, 27), (241, 191, 0), (170, 21, 27)], [1, 2, 1])
    x = 38
    p.fill(p.rrect(x - 7, 24, x + 7, 42, 4), (170, 21, 27))
    p.fill(p.rrect(x - 4, 27, x + 4, 38, 2), (241, 191, 0))
    p.fill(p.rrect(x - 6, 19, x + 6, 23, 1.5), (170, 21, 27))
    p.fill(p.rrect(x - 12, 24, x - 9, 42, 1) | p.rrect(x + 9, 24, x + 12, 42, 1), GREY_D)


def flag_russian(p, r):
    hstripes(p, r, [WHITE, (0, 57, 166), (213, 43, 30)])


def flag_german(p, r):
    hstripes(p, r, [(22, 22, 22), (221, 0, 0), (255, 206, 0)])


def flag_japanese(p, r):
    p.fill(r, WHITE)
    p.fill(p.ellipse(64, 32, 15), (188, 0, 45))


def flag_chinese(p, r):
    p.fill(r, (238, 28, 37))
    yel = (255, 222, 0)
    p.fill(p.star(28, 22, 10, 4), yel)
    for (x, y, a) in ((44, 12, 20), (50, 19, 45), (50, 28, 0), (44, 35, 20)):
        p.fill(p.star(x, y, 3.4, 1.4, rot=-90 + a), yel)


LANGUAGES = [
    ("English", flag_english), ("Arabic", flag_arabic), ("Hindi", flag_hindi),
    ("Indonesian", flag_indonesian), ("Vietnamese", flag_vietnamese),
    ("Portuguese", flag_portuguese), ("Turkish", flag_turkish), ("Spanish", flag_spanish),
    ("Russian", flag_russian), ("German", flag_german), ("Japanese", flag_japanese),
    ("Chinese", flag_chinese),
]


# -------------------------------------------------------------- day tiles

def daily_coins(size, count):
    p = Pic(size, size)
    if count == 1:
        draw_coin(p, 64, 64, 44)
    elif count == 2:
        for x, y in ((46, 72), (82, 58)):
            draw_coin(p, x, y, 34)
    else:
        # a pile: back row, then front row
        for x, y in ((42, 50), (86, 50), (64, 38)):
            draw_coin(p, x, y, 26)
        for x, y in ((30, 82), (64, 80), (98, 82)):
            draw_coin(p, x, y, 28)
    return p


def daily_car(size, body, sport):
    p = Pic(size, size)
    draw_car(p, shift_tf(-4, 8, 0.86), body, sport)
    draw_gift(p, shift_tf(34, -34, 0.42, 64, 64))
    return p


# ---------------------------------------------------------------- app icon

def app_icon(size):
    p = Pic(size, size)
    yy = np.linspace(0, 1, p.H)[:, None, None]
    top, bot = np.array(PURPLE, float), np.array(BLUE, float)
    grad = top * (1 - yy) + bot * yy
    grad = np.broadcast_to(grad, (p.H, p.W, 3))
    p.fill(p.full(), grad)
    # sun / glow
    p.fill(p.ellipse(90, 34, 26), lighten(YELLOW, 0.3), 0.35)
    p.fill(p.ellipse(90, 34, 16), lighten(YELLOW, 0.3), 0.6)
    # speed streaks
    for y, x0, x1 in ((40, 6, 34), (52, 2, 26), (64, 8, 30)):
        p.fill(p.line([(x0, y), (x1, y)], 3), WHITE, 0.55)
    # ramp and ground
    p.shape(p.poly([(-10, 128), (-10, 112), (20, 112), (56, 96), (56, 128)]), ORANGE, 3)
    p.fill(p.line([(20, 112), (56, 96)], 2) & ~p.rrect(-20, 113, 140, 140, 0), YELLOW)
    p.shape(p.poly([(80, 128), (80, 116), (140, 116), (140, 128)]), GREEN, 3)
    # the car mid-air, nose up
    draw_car(p, rot_tf(64, 64, -16, dx=4, dy=-4, s=0.62), RED, sport=True)
    # stars
    for x, y, r in ((30, 22, 9), (58, 14, 6), (112, 66, 7)):
        p.shape(p.star(x, y, r), YELLOW, 2)
    return p


# ---------------------------------------------------------- environments

def sky(p, top, bottom):
    yy = np.linspace(0, 1, p.H)[:, None, None]
    grad = np.array(top, float) * (1 - yy) + np.array(bottom, float) * yy
    p.fill(p.full(), np.broadcast_to(grad, (p.H, p.W, 3)))


def hills(p, base, amp, phase, color, n=32):
    pts = [(x, base - amp * math.sin(x / 128 * 2 * math.pi + phase)) for x in np.linspace(0, 128, n)]
    p.fill(p.poly([(0, 130)] + pts + [(128, 130)]), color)


def env_picture(size, kind):
    """A small scene of each world look for the environment buttons."""
    p = Pic(size, size)
    if kind == "sunny":
        sky(p, (70, 150, 255), (190, 225, 255))
        p.fill(p.ellipse(96, 30, 14), YELLOW)
        p.fill(p.ellipse(96, 30, 20), YELLOW, 0.3)
        hills(p, 96, 8, 0.5, lighten(GREEN, 0.2))
        hills(p, 108, 6, 2.5, GREEN)
    elif kind == "desert":
        sky(p, (250, 170, 90), (255, 226, 160))
        p.fill(p.ellipse(40, 46, 18), lighten(YELLOW, 0.4))
        hills(p, 98, 9, 1.2, (232, 184, 110))
        hills(p, 110, 7, 3.8, (214, 160, 86))
        p.shape(p.rrect(88, 70, 96, 108, 4) | p.rrect(78, 80, 84, 94, 3) | p.rrect(80, 88, 92, 93, 2), GREEN, 2.5)
    elif kind == "night":
        sky(p, (14, 18, 46), (48, 58, 110))
        for x, y in ((18, 20), (44, 12), (70, 28), (110, 16), (30, 48), (100, 50), (58, 56)):
            p.fill(p.ellipse(x, y, 1.6), WHITE)
        p.fill(p.ellipse(88, 34, 14) & ~p.ellipse(95, 29, 12), (240, 240, 210))
        hills(p, 102, 7, 0.8, (26, 34, 70))
        hills(p, 112, 5, 3.0, (16, 22, 48))
    elif kind == "city":
        sky(p, (92, 64, 160), (255, 150, 120))
        for x0, w, h, c in ((4, 22, 60, (52, 46, 92)), (28, 18, 84, (40, 36, 78)), (48, 26, 50, (60, 52, 104)),
                            (76, 20, 74, (44, 40, 84)), (98, 26, 58, (56, 48, 98))):
            p.fill(p.rrect(x0, 128 - h, x0 + w, 130, 1), c)
            for wy in range(int(128 - h + 6), 122, 10):
                for wx in range(int(x0 + 4), int(x0 + w - 4), 7):
                    p.fill(p.rrect(wx, wy, wx + 3, wy + 4, 0.5), YELLOW, 0.85)
    elif kind == "mountains":
        sky(p, (110, 170, 240), (210, 232, 250))
        for peak, left, right, c in ((44, -10, 84, GREY_D), (86, 40, 140, GREY)):
            h = 30 if peak < 60 else 40
            p.fill(p.poly([(left, 118), (peak, h), (right, 118)]), c)
            s = 0.3
            p.fill(p.poly([(peak - (peak - left) * s, h + (118 - h) * s), (peak, h),
                           (peak + (right - peak) * s, h + (118 - h) * s)]), WHITE)
        hills(p, 114, 4, 1.0, GREEN)
    return p


# -------------------------------------------------------------------- main

def main():
    for sub in ("icons", "avatars", "racers", "flags", "daily", "app", "environments"):
        d = os.path.join(PICS, sub)
        if os.path.isdir(d):
            for f in os.listdir(d):
                if f.endswith(".png"):
                    os.remove(os.path.join(d, f))
    S = 128
    icons = {
        "lock": icon_lock(S),
        "star_full": icon_star(S, True),
        "star_empty": icon_star(S, False),
        "coin": icon_coin(S),
        "nitro": icon_nitro(S),
        "health": icon_health(S),
        "pause": icon_pause(S),
        "reset": icon_reset(S),
        "boost_locked": icon_boost(S, True),
        "boost_unlocked": icon_boost(S, False),
        "arrow_left": icon_arrow(S, 0),
        "arrow_up": icon_arrow(S, 90),
        "arrow_right": icon_arrow(S, 180),
        "arrow_down": icon_arrow(S, 270),
        "pedal_gas": icon_pedal_gas(S),
        "pedal_brake": icon_pedal_brake(S),
        "handbrake": icon_handbrake(S),
        "steering_wheel": icon_steering(S),
        "close": icon_close(S),
        "settings": icon_settings(S),
        "sound_on": icon_sound(S, True),
        "sound_off": icon_sound(S, False),
        "gift": icon_gift(S),
        "car": icon_car(S),
        "car_silhouette": icon_car_silhouette(S),
        "play": icon_play(S),
        "home": icon_home(S),
    }
    for name, p in icons.items():
        p.save(f"icons/{name}.png")
    avatar_default(S).save("avatars/avatar_0.png", rim=0)
    for i, a in enumerate(AVATARS, 1):
        avatar(S, **a).save(f"avatars/avatar_{i}.png", rim=0)
    for i, r in enumerate(RACERS, 1):
        racer(S, *r).save(f"racers/racer_{i}.png", rim=0)
    for name, fn in LANGUAGES:
        p, rect = flag_base(FW)
        fn(p, rect)
        p.save(f"flags/{name}.png", rim=RIM * 0.6)
    D = 256
    daily_coins(D, 1).save("daily/coins_small.png")
    daily_coins(D, 2).save("daily/coins_medium.png")
    daily_coins(D, 3).save("daily/coins_large.png")
    daily_car(D, BLUE, False).save("daily/car_gift_day3.png")
    daily_car(D, RED, True).save("daily/car_gift_day7.png")
    app_icon(512).save("app/app_icon.png", rim=0)
    for kind in ("sunny", "desert", "night", "city", "mountains"):
        env_picture(S, kind).save(f"environments/{kind}.png", rim=0)
    print("draw_pictures: done")


if __name__ == "__main__":
    sys.exit(main())
