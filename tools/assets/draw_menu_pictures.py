#!/usr/bin/python3
"""The menus' pictures: the backdrop behind the start-up and menu screens,
the faces of buttons and panels, the menu icons, and the pictures of the games the "more games" panel shows.

Same canvas, palette and stroke style as draw_pictures.py (imported from
it); run it after that script.  No text, no fonts.
"""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_pictures import (  # noqa: E402
    BLUE, BLUE_D, CYAN, GREEN, GREY, GREY_D, INK, ORANGE, PICS, PURPLE, RED, STROKE, WHITE, YELLOW,
    YELLOW_D, Pic, draw_car, lighten, rot_tf)

MENUS = "menus"
PROMO = "promo"
HUD = "hud"

# The backdrop is stretched over a 16:9 screen from its 2:1 picture, so it is
# drawn squashed by this much in height to come out round on screen.
SQUASH = (1024 / 512) / (1280 / 720)


def gradient(p, top, bottom):
    yy = np.linspace(0, 1, p.H)[:, None, None]
    grad = np.array(top, float) * (1 - yy) + np.array(bottom, float) * yy
    p.fill(p.full(), np.broadcast_to(grad, (p.H, p.W, 3)))


def darken(c, f):
    return tuple(int(round(v * (1 - f))) for v in c)


# ----------------------------------------------------------------- backdrop

def backdrop():
    """Dusk over a stunt track: a ramp, platforms and a loop on the skyline."""
    p = Pic(1024, 512, units=256)      # design space 256 x 128
    gradient(p, darken(PURPLE, 0.55), darken(BLUE, 0.35))
    glow = p.ellipse(196, 34, 30, 30 / SQUASH)
    rng = np.random.default_rng(7)
    for x, y, r in zip(rng.uniform(0, 256, 40), rng.uniform(2, 60, 40), rng.uniform(0.3, 0.8, 40)):
        p.fill(p.ellipse(x, y, r, r / SQUASH) & ~glow, WHITE, 0.5)
    p.fill(glow, lighten(YELLOW, 0.3), 0.12)
    p.fill(p.ellipse(196, 34, 18, 18 / SQUASH), lighten(YELLOW, 0.3), 0.35)
    # far hills, two layers
    far = [(0, 86)] + [(x, 80 - 10 * math.sin(x / 23) - 5 * math.sin(x / 9 + 1)) for x in range(0, 257, 4)] + [(256, 128), (0, 128)]
    p.fill(p.poly(far), darken(PURPLE, 0.35))
    near = [(0, 98)] + [(x, 96 - 6 * math.sin(x / 31 + 2) - 3 * math.sin(x / 11)) for x in range(0, 257, 4)] + [(256, 128), (0, 128)]
    p.fill(p.poly(near), darken(BLUE_D, 0.45))
    # the track: a ramp, a gap, a platform, and a loop
    road = darken(INK, 0.1)
    p.shape(p.poly([(-4, 112), (40, 112), (78, 92), (78, 128), (-4, 128)]), ORANGE, 1.5)
    p.fill(p.line([(40, 112), (78, 92)], 1.2), YELLOW)
    p.shape(p.rrect(100, 96, 150, 102, 1.5), GREY, 1.5)
    p.shape(p.rrect(118, 102, 124, 128, 1), GREY_D, 1.2)
    ring = p.ellipse(206, 86, 26, 26 / SQUASH) & ~p.ellipse(206, 86, 21, 21 / SQUASH)
    p.shape(ring, BLUE, 1.5)
    p.fill(p.ellipse(206, 86, 24.5, 24.5 / SQUASH) & ~p.ellipse(206, 86, 23, 23 / SQUASH) & p.poly([(150, 40), (206, 86), (150, 86)]), CYAN, 0.8)
    p.shape(p.rrect(160, 108, 256, 128, 1), road, 1.5)
    p.fill(p.line([(166, 113), (250, 113)], 0.8), YELLOW, 0.7)
    # a car mid-air over the gap, far away, so with a thin outline
    tf = rot_tf(89, 80, -12, dx=44, dy=-18)
    p.shape(p.poly([(78, 84), (79, 79), (84, 78), (87, 74), (94, 74), (98, 78), (101, 80), (101, 84)], tf), RED, 0.8)
    p.fill(p.poly([(85, 78), (88, 75), (93, 75), (96, 78)], tf), CYAN)
    for wx in (83, 97):
        p.shape(p.ellipse(wx, 84, 2.6, tf=tf), INK, 0.5)
        p.fill(p.ellipse(wx, 84, 1.2, tf=tf), GREY)
    # menus are laid over it: a shade all over, deeper towards the bottom
    shade = 0.25 + 0.3 * np.clip(np.linspace(-0.4, 1, p.H), 0, 1)[:, None]
    p.fill(p.full(), INK, shade)
    return p


# -------------------------------------------------------------------- icons

def icon_help(size):
    p = Pic(size, size)
    p.shape(p.ellipse(64, 64, 54), BLUE)
    hook = p.arc(64, 50, 18, 180, 405, 13) | p.line([(64 + 18 * math.cos(math.radians(45)), 50 + 18 * math.sin(math.radians(45))), (64, 76)], 13)
    p.shape(hook | p.ellipse(64, 96, 8), WHITE, 3)
    return p


def icon_more(size):
    p = Pic(size, size)
    for (x, y), c in zip(((18, 18), (70, 18), (18, 70), (70, 70)), (RED, YELLOW, GREEN, BLUE)):
        p.shape(p.rrect(x, y, x + 40, y + 40, 10), c)
    return p


def icon_exit(size):
    p = Pic(size, size)
    p.shape(p.ellipse(64, 64, 54), RED)
    p.shape(p.arc(64, 68, 28, -60, 240, 11) | p.line([(64, 26), (64, 62)], 11), WHITE, 3)
    return p


def icon_edit(size):
    p = Pic(size, size)
    tf = rot_tf(64, 64, 45)
    p.shape(p.rrect(52, 8, 76, 92, 4, tf), YELLOW)
    p.fill(p.rrect(52, 8, 76, 26, 4, tf), RED)
    p.shape(p.poly([(52, 92), (76, 92), (64, 120)], tf), lighten(ORANGE, 0.5))
    p.fill(p.poly([(60, 110), (68, 110), (64, 120)], tf), INK)
    return p


def icon_globe(size):
    p = Pic(size, size)
    p.shape(p.ellipse(64, 64, 52), BLUE)
    land = p.poly([(34, 34), (58, 26), (62, 44), (48, 58), (52, 76), (36, 70), (26, 50)]) | \
        p.poly([(74, 50), (98, 40), (106, 62), (94, 92), (78, 84), (80, 66)])
    p.fill(land & p.ellipse(64, 64, 52), GREEN)
    lines = p.arc(64, 64, 52, 0, 360, 3) | p.line([(12, 64), (116, 64)], 3) | \
        p.ellipse(64, 64, 24, 52) & ~p.ellipse(64, 64, 21, 50)
    p.fill(lines & p.ellipse(64, 64, 52), lighten(BLUE, 0.55), 0.8)
    return p


def icon_play(size):
    p = Pic(size, size)
    p.shape(p.poly([(38, 20), (108, 64), (38, 108)]), WHITE, 3)
    return p


def icon_check(size):
    p = Pic(size, size)
    p.shape(p.line([(24, 66), (52, 94), (104, 36)], 18), GREEN)
    return p


# ------------------------------------------------------ plates, faces and panels
# One family for every button and panel of the game: a rounded (or round) body
# lit from the top, a light bevel along its top edge, a darker lip along its
# bottom, and the common ink outline. Menu faces are white, so that an image's
# colour tints them; the HUD's plates and panels are dark glass, which shows
# the icons on them over any sky. Rounded ones are drawn square and shown
# sliced: the layouts keep 40 pixels of each side unstretched, so corners stay
# round at any shape.

GLASS = (40, 48, 88)


def plate(size, radius, body, lip=5.0, gloss=0.12, round_=False):
    """A button or panel body `size` pixels square (design units are pixels)."""
    p = Pic(size, size, units=size)
    m = STROKE + 1.5                       # the outline must stay inside the picture
    if round_:
        c, r = size / 2, size / 2 - m
        mask = p.ellipse(c, c, r, n=240)
        top = p.ellipse(c, c + 2.5, r, n=240)
        low = p.ellipse(c, c - lip, r, n=240)
    else:
        mask = p.rrect(m, m, size - m, size - m, radius)
        top = p.rrect(m, m + 2.5, size - m, size - m, radius)
        low = p.rrect(m, m, size - m, size - m - lip, radius)
    p.fill(p.grow(mask, STROKE), INK)
    yy = np.linspace(0, 1, p.H)[:, None, None]
    grad = np.array(lighten(body, 0.14), float) * (1 - yy) + np.array(darken(body, 0.22), float) * yy
    p.fill(mask, np.broadcast_to(grad, (p.H, p.W, 3)))
    p.fill(mask & ~low, darken(body, 0.42))             # the lip the plate stands on
    p.fill(mask & ~top & p.poly([(0, 0), (size, 0), (size, size / 2), (0, size / 2)]), lighten(body, 0.6), 0.8)
    if gloss:                              # a soft shine across the upper half
        shine = p.ellipse(size / 2, size * 0.27, size * 0.3, size * 0.12) & mask
        p.fill(shine, WHITE, gloss)
    return p


def face_button():
    return plate(128, 26, WHITE)


def face_panel():
    return plate(128, 30, WHITE, lip=4, gloss=0)


def face_round():
    return plate(128, 0, WHITE, round_=True)


def ring(radius, w):
    """A white band (tinted by the layout) along a plate's outline between two ink lines, open
    in the middle, `radius` its outer corner radius and `w` its width in pixels."""
    size = 128
    p = Pic(size, size, units=size)
    m = STROKE + 1.5
    outer = p.rrect(m, m, size - m, size - m, radius)
    inner = p.rrect(m + w, m + w, size - m - w, size - m - w, radius - w)
    band = outer & ~inner
    p.fill(p.grow(band, STROKE), INK)
    p.fill(band, WHITE)
    p.fill(band & p.poly([(0, size / 2), (size, size / 2), (size, size), (0, size)]), darken(WHITE, 0.18))
    return p


def focus_ring():
    """The frame round the selected button or tile of the showroom and the level screen, shown
    sliced 8 units outside the face: its inner corners follow the face's."""
    return ring(42, 11)


def face_rim():
    """A band along a button face's own edge (the chosen one of a row of tiles), shown sliced
    over the face with the face's border, so the two outlines coincide."""
    return ring(26, 12)


def hud_panel():
    return plate(128, 30, GLASS, lip=4, gloss=0)


def hud_plate():
    return plate(128, 30, GLASS)


def hud_plate_round():
    return plate(256, 0, GLASS, lip=9, round_=True)


# -------------------------------------------------------------- promo games

def tile(p, top, bottom):
    mask = p.rrect(4, 4, 124, 124, 22)
    yy = np.linspace(0, 1, p.H)[:, None, None]
    grad = np.array(top, float) * (1 - yy) + np.array(bottom, float) * yy
    p.fill(p.grow(mask, 4), INK)
    p.fill(mask, np.broadcast_to(grad, (p.H, p.W, 3)))
    return mask


def promo_drift_harbor(size):
    p = Pic(size, size)
    clip = tile(p, ORANGE, RED)
    p.fill(p.ellipse(92, 40, 18) & clip, YELLOW, 0.9)
    for y in (84, 96, 108):
        wave = p.line([(x, y + 3 * math.sin(x / 6)) for x in range(0, 129, 4)], 3)
        p.fill(wave & clip, lighten(BLUE, 0.3), 0.8)
    for x, y, r in ((18, 72, 9), (30, 64, 11), (26, 78, 8)):
        p.fill(p.ellipse(x, y, r) & clip, WHITE, 0.75)
    draw_car(p, rot_tf(64, 64, -8, dx=10, dy=6, s=0.62), BLUE)
    return p


def promo_sky_cargo(size):
    p = Pic(size, size)
    clip = tile(p, lighten(CYAN, 0.2), BLUE)
    for x, y in ((28, 96), (96, 104)):
        p.fill((p.ellipse(x, y, 16, 9) | p.ellipse(x + 12, y - 6, 12, 9)) & clip, WHITE, 0.9)
    tf = rot_tf(64, 60, -12)
    p.shape(p.poly([(20, 58), (96, 52), (112, 58), (96, 66), (20, 64)], tf), WHITE)
    p.shape(p.poly([(52, 58), (76, 30), (86, 30), (72, 58)], tf), RED)
    p.shape(p.poly([(22, 58), (16, 40), (26, 40), (36, 58)], tf), RED)
    p.shape(p.rrect(54, 70, 74, 90, 3, tf), YELLOW_D)
    p.fill(p.line([(64, 64), (64, 70)], 2, tf), INK)
    return p


def promo_rally_ridge(size):
    p = Pic(size, size)
    clip = tile(p, lighten(GREEN, 0.5), GREEN)
    p.fill(p.poly([(0, 100), (34, 46), (60, 80), (86, 38), (128, 96), (128, 128), (0, 128)]) & clip, darken(GREEN, 0.35))
    p.fill(p.poly([(28, 56), (34, 46), (40, 56)]) | p.poly([(80, 48), (86, 38), (92, 48)]), WHITE)
    p.fill(p.poly([(0, 112), (128, 104), (128, 128), (0, 128)]) & clip, darken(ORANGE, 0.3))
    draw_car(p, rot_tf(64, 64, -18, dx=2, dy=-2, s=0.6), ORANGE, sport=True)
    return p


def promo_block_tower(size):
    p = Pic(size, size)
    tile(p, lighten(PURPLE, 0.3), PURPLE)
    blocks = [(30, 94, 98, 114, RED), (38, 74, 90, 94, YELLOW), (44, 54, 84, 74, GREEN),
              (50, 34, 78, 54, CYAN), (56, 18, 72, 34, WHITE)]
    for x0, y0, x1, y1, c in blocks:
        p.shape(p.rrect(x0, y0, x1, y1, 3), c, 3)
    p.fill(p.line([(20, 116), (108, 116)], 4), GREY_D)
    return p


PROMO_GAMES = {
    "drift_harbor": promo_drift_harbor,
    "sky_cargo": promo_sky_cargo,
    "rally_ridge": promo_rally_ridge,
    "block_tower": promo_block_tower,
}


def main():
    for sub in (MENUS, PROMO, HUD):
        d = os.path.join(PICS, sub)
        if os.path.isdir(d):
            for f in os.listdir(d):
                if f.endswith(".png"):
                    os.remove(os.path.join(d, f))
    backdrop().save(f"{MENUS}/backdrop.png", rim=0)
    face_button().save(f"{MENUS}/button.png", rim=0)
    face_round().save(f"{MENUS}/button_round.png", rim=0)
    face_panel().save(f"{MENUS}/panel.png", rim=0)
    focus_ring().save(f"{MENUS}/ring.png", rim=0)
    face_rim().save(f"{MENUS}/rim.png", rim=0)
    hud_panel().save(f"{HUD}/panel.png", rim=0)
    hud_plate().save(f"{HUD}/plate.png", rim=0)
    hud_plate_round().save(f"{HUD}/plate_round.png", rim=0)
    S = 128
    for name, fn in (("help", icon_help), ("more_games", icon_more), ("exit", icon_exit), ("edit", icon_edit),
                     ("globe", icon_globe), ("check", icon_check), ("play", icon_play)):
        fn(S).save(f"{MENUS}/{name}.png")
    for name, fn in PROMO_GAMES.items():
        fn(S).save(f"{PROMO}/{name}.png", rim=0)
    print("draw_menu_pictures: done")


if __name__ == "__main__":
    sys.exit(main())
