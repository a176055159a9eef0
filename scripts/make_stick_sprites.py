#!/usr/bin/env python3
"""Writes the two pictures of the level's on-screen stick (assets/Sprites/):

- "StickBase.Sprite": the stick's area, a translucent disc with a light rim;
- "StickKnob.Sprite": the knob the finger drags, a solid disc with a darker edge.

White on transparent (the templates tint them), 128 x 128, drawn with the interface's helpers
(make_ui_templates.py). Run from anywhere; the files it writes are committed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_templates import SPRITES, coverage, write_png  # noqa: E402

SIZE = 128
CENTRE = SIZE / 2


def distance(x, y):
    return math.hypot(x + 0.5 - CENTRE, y + 0.5 - CENTRE)


def base(x, y):
    d = distance(x, y)
    disc = coverage(d - 62) * 0.35
    rim = coverage(abs(d - 59) - 3)
    return (1, 1, 1, max(disc, rim))


def knob(x, y):
    d = distance(x, y)
    shade = 1.0 if d < 52 else 0.75
    return (shade, shade, shade, coverage(d - 62))


def main():
    os.makedirs(SPRITES, exist_ok=True)
    pictures = {"StickBase.Sprite": base, "StickKnob.Sprite": knob}
    for name, pixel in pictures.items():
        write_png(os.path.join(SPRITES, name + ".png"), SIZE, SIZE, pixel)
    print("wrote %d sprites" % len(pictures))


if __name__ == "__main__":
    main()
