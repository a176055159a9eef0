#!/usr/bin/env python3
"""Writes the three pictures of the wave items of the heads-up display (assets/Sprites/):

- "Timer.Sprite": a stopwatch, shown beside the count-down before a wave;
- "Kills.Sprite": a crosshair, beside the kills of the wave;
- "WaveProgress.Sprite": three stacked chevrons, beside the wave number.

White on transparent, 64 x 64, in the look of the interface's lock icon (make_ui_templates.py,
whose drawing helpers it uses). Run from anywhere; the files it writes are committed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_templates import SPRITES, coverage, rounded_box_distance, write_png  # noqa: E402

SIZE = 64


def ring(x, y, cx, cy, radius, thickness):
    return abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius) - thickness / 2


def segment(x, y, ax, ay, bx, by, thickness):
    """Distance to the segment from a to b, less half its thickness."""
    px, py = x + 0.5 - ax, y + 0.5 - ay
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - t * dx, py - t * dy) - thickness / 2


def timer(x, y):
    c = SIZE / 2
    face = ring(x, y, c, c + 3, 22, 5)
    crown = rounded_box_distance(x - (c - 5), y - 2, 10, 6, 2)
    hand = segment(x, y, c, c + 3, c + 9, c - 6, 4)
    return (1, 1, 1, max(coverage(face), coverage(crown), coverage(hand)))


def kills(x, y):
    c = SIZE / 2
    parts = [ring(x, y, c, c, 19, 4), math.hypot(x + 0.5 - c, y + 0.5 - c) - 3.5]
    for ax, ay, bx, by in ((c, 4, c, 20), (c, 44, c, 60), (4, c, 20, c), (44, c, 60, c)):
        parts.append(segment(x, y, ax, ay, bx, by, 4))
    return (1, 1, 1, max(coverage(d) for d in parts))


def wave_progress(x, y):
    parts = []
    for i, top in enumerate((10, 26, 42)):
        alpha = 0.45 + 0.275 * i
        d = min(segment(x, y, 12, top + 12, 32, top, 5), segment(x, y, 32, top, 52, top + 12, 5))
        parts.append(coverage(d) * alpha)
    return (1, 1, 1, max(parts))


def main():
    os.makedirs(SPRITES, exist_ok=True)
    pictures = {"Timer.Sprite": timer, "Kills.Sprite": kills, "WaveProgress.Sprite": wave_progress}
    for name, pixel in pictures.items():
        write_png(os.path.join(SPRITES, name + ".png"), SIZE, SIZE, pixel)
    print("wrote %d sprites" % len(pictures))


if __name__ == "__main__":
    main()
