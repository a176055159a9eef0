#!/usr/bin/env python3
"""Writes the pictures of the level's weapon control (assets/Sprites/), in the interface's look
(deep blue glass, a cyan rim; drawn with the helpers of make_ui_templates.py):

- "WheelRing.Sprite": the item wheel, a glass ring around a dim centre;
- "WheelSlot.Sprite": one button of the wheel, a glass disc with a rim;
- "FireButton.Sprite": the fire button, a warm disc with a crosshair;
- "WeaponPanel.Sprite": the frame of the wielded item's display;
- "MenuIcon.Sprite", "UnwieldIcon.Sprite": the pause bars and the cross of the two small buttons,
  white on transparent (the templates tint them).

Run from anywhere; the files it writes are committed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_templates import (GLASS_BOTTOM, GLASS_TOP, RIM, SPRITES, coverage, frame, mix,  # noqa: E402
                               over, rounded_box_distance, write_png)

WARM_TOP = (0.95, 0.42, 0.22)
WARM_BOTTOM = (0.62, 0.14, 0.08)


def ring(size):
    c = size / 2

    def pixel(x, y):
        d = math.hypot(x + 0.5 - c, y + 0.5 - c)
        outer, inner = size * 0.49, size * 0.22
        body = coverage(d - outer) * (1 - coverage(d - inner))
        colour = mix(GLASS_TOP, GLASS_BOTTOM, y / size)
        rims = max(coverage(abs(d - outer + 3) - 2.5), coverage(abs(d - inner - 3) - 2))
        colour = over(RIM, rims, colour)
        centre = coverage(d - inner) * 0.35
        return colour + (max(body * 0.82, rims, centre),)
    return pixel


def disc(size, top, bottom, rim, cross=False):
    c = size / 2

    def pixel(x, y):
        d = math.hypot(x + 0.5 - c, y + 0.5 - c)
        colour = mix(top, bottom, y / size)
        if y < size * 0.45:
            colour = over((1, 1, 1), 0.12 * (1 - y / (size * 0.45)), colour)
        colour = over(rim, coverage(abs(d - size * 0.46) - size * 0.02), colour)
        if cross:
            mark = max(coverage(abs(d - size * 0.2) - size * 0.018),
                       coverage(abs(x + 0.5 - c) - size * 0.018) * (1 if size * 0.08 < abs(y + 0.5 - c) < size * 0.32 else 0),
                       coverage(abs(y + 0.5 - c) - size * 0.018) * (1 if size * 0.08 < abs(x + 0.5 - c) < size * 0.32 else 0))
            colour = over((1, 1, 1), mark * 0.9, colour)
        return colour + (coverage(d - size * 0.48),)
    return pixel


def pause_bars(size):
    def pixel(x, y):
        bar = min(rounded_box_distance(x - size * 0.26, y - size * 0.2, size * 0.16, size * 0.6, size * 0.04),
                  rounded_box_distance(x - size * 0.58, y - size * 0.2, size * 0.16, size * 0.6, size * 0.04))
        return (1, 1, 1, coverage(bar))
    return pixel


def cross(size):
    c = size / 2

    def pixel(x, y):
        u, v = x + 0.5 - c, y + 0.5 - c
        a = abs(u - v) / math.sqrt(2) - size * 0.07
        b = abs(u + v) / math.sqrt(2) - size * 0.07
        inside = max(abs(u), abs(v)) < size * 0.32
        return (1, 1, 1, max(coverage(a), coverage(b)) if inside else 0)
    return pixel


PICTURES = {
    "WheelRing.Sprite": (512, 512, ring(512)),
    "WheelSlot.Sprite": (160, 160, disc(160, GLASS_TOP, GLASS_BOTTOM, RIM)),
    "FireButton.Sprite": (192, 192, disc(192, WARM_TOP, WARM_BOTTOM, (1.0, 0.78, 0.4), cross=True)),
    "WeaponPanel.Sprite": (320, 128, frame(320, 128, 28, 3, GLASS_TOP, GLASS_BOTTOM)),
    "MenuIcon.Sprite": (96, 96, pause_bars(96)),
    "UnwieldIcon.Sprite": (96, 96, cross(96)),
}


def main():
    os.makedirs(SPRITES, exist_ok=True)
    for name, (w, h, pixel) in PICTURES.items():
        write_png(os.path.join(SPRITES, name + ".png"), w, h, pixel)
    print("wrote %d sprites" % len(PICTURES))


if __name__ == "__main__":
    main()
