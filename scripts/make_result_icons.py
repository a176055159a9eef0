#!/usr/bin/env python3
"""Writes the pictures of the level's result dialogs and of its waypoint markers
(assets/Sprites/), in the look of the menu icons (make_menu_icons.py):

- "StarAward.Sprite": an amber star with a bright rim, one per star won;
- "StarRewardOff.Sprite": the same star dimmed to a slate outline, for the stars not won;
- "Menu.Sprite": a house (the way home to the main menu);
- "Refresh.Sprite": a circular arrow (restart the level);
- "Target.Sprite": a four-bracket reticle around a dot, tinted red on an enemy's marker;
- "Objective.Sprite": an exclamation mark in a ring, over an objective's character;
- "ObjectiveMoneyReward.Sprite": a banknote, over a reward on the ground.

White where the marker tints the picture (Target, Objective, ObjectiveMoneyReward and the button
icons); 64 x 64 with thick strokes so that they read on a phone. Run from anywhere; the files it
writes are committed. "Video.Sprite", which the defeat dialog's video revive shows, is the chest
dialogs' picture (make_chest_templates.py).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_menu_icons import polygon_distance, segment, star_points, tinted  # noqa: E402
from make_ui_templates import AMBER, SPRITES, coverage, rounded_box_distance, write_png  # noqa: E402

SIZE = 64
C = SIZE / 2
SLATE = (0.32, 0.38, 0.48)
BRIGHT = (1.00, 0.93, 0.62)


def ring(x, y, cx, cy, radius, thickness):
    return abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius) - thickness / 2


def white(d):
    return (1, 1, 1, coverage(d))


def star_award(x, y):
    d = polygon_distance(x, y, star_points(C, 34, 30, 13))
    rim = coverage(d + 3)
    colour = tuple(BRIGHT[i] + (AMBER[i] - BRIGHT[i]) * rim for i in range(3))
    return tinted(colour, coverage(d))


def star_off(x, y):
    d = polygon_distance(x, y, star_points(C, 34, 30, 13))
    body = coverage(d)
    outline = 1 - coverage(d + 3)
    colour = tuple(SLATE[i] * (0.6 + 0.4 * outline) for i in range(3))
    return tinted(colour, body * (0.55 + 0.45 * outline))


def menu(x, y):
    roof = min(segment(x, y, 8, 32, C, 9, 7), segment(x, y, C, 9, 56, 32, 7))
    walls = polygon_distance(x, y, [(16, 30), (48, 30), (48, 56), (16, 56)])
    door = polygon_distance(x, y, [(27, 40), (37, 40), (37, 57), (27, 57)])
    return white(min(roof, max(walls, -door)))


def refresh(x, y):
    px, py = x + 0.5 - C, y + 0.5 - C
    angle = math.degrees(math.atan2(py, px)) % 360
    # An open ring from 40 degrees round to 320; its head points on along the ring into the gap.
    arc = ring(x, y, C, C, 20, 7) if 40 <= angle <= 320 else 99
    end = math.radians(320)
    radial = (math.cos(end), math.sin(end))
    along = (-radial[1], radial[0])
    tip = (C + 20 * radial[0], C + 20 * radial[1])
    head = polygon_distance(x, y, [(tip[0] + 11 * radial[0], tip[1] + 11 * radial[1]),
                                   (tip[0] + 13 * along[0], tip[1] + 13 * along[1]),
                                   (tip[0] - 11 * radial[0], tip[1] - 11 * radial[1])])
    return white(min(arc, head))


def target(x, y):
    arms = []
    for sx in (-1, 1):
        for sy in (-1, 1):
            cx, cy = C + sx * 22, C + sy * 22
            arms.append(segment(x, y, cx, cy, cx - sx * 12, cy, 6))
            arms.append(segment(x, y, cx, cy, cx, cy - sy * 12, 6))
    dot = math.hypot(x + 0.5 - C, y + 0.5 - C) - 7
    return white(min(min(arms), dot))


def objective(x, y):
    circle = ring(x, y, C, C, 25, 6)
    bar = segment(x, y, C, 17, C, 37, 8)
    dot = math.hypot(x + 0.5 - C, y + 0.5 - 47) - 4.5
    return white(min(circle, bar, dot))


def money(x, y):
    # A banknote: a plate with a ring in its middle and a dot at each end.
    note = rounded_box_distance(x - 4, y - 14, 56, 36, 5)
    middle = ring(x, y, C, C, 9, 4)
    ends = min(math.hypot(x + 0.5 - 15, y + 0.5 - C), math.hypot(x + 0.5 - 49, y + 0.5 - C)) - 3.5
    return white(max(note, -min(middle, ends)))


PICTURES = {
    "StarAward.Sprite": star_award,
    "StarRewardOff.Sprite": star_off,
    "Menu.Sprite": menu,
    "Refresh.Sprite": refresh,
    "Target.Sprite": target,
    "Objective.Sprite": objective,
    "ObjectiveMoneyReward.Sprite": money,
}


def main():
    os.makedirs(SPRITES, exist_ok=True)
    for name, pixel in PICTURES.items():
        write_png(os.path.join(SPRITES, name + ".png"), SIZE, SIZE, pixel)
    print("wrote %d sprites" % len(PICTURES))


if __name__ == "__main__":
    main()
