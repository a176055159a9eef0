#!/usr/bin/env python3
"""Writes the pictures of the main menu, the zone screens and the statistics screen
(assets/Sprites/), in the look of the interface's lock icon (make_ui_templates.py):

- "Play.Sprite": a play triangle; "Back.Sprite": a back chevron; "Points.Sprite": a medal;
- "Star.Sprite": an amber star, one per star earned on a level's button;
- "MenuParticle.Sprite": a soft dot of the menus' particle backdrop;
- one rank insignia per achievement ("Mercenary.Sprite" .. "Phantom.Sprite"): chevrons for the
  first ranks, stars above them for the higher ones.

64 x 64 (the dot 32 x 32). Run from anywhere; the files it writes are committed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_templates import AMBER, RIM, SPRITES, coverage, write_png  # noqa: E402

SIZE = 64
RANKS = ["Mercenary", "Cadet", "Captain", "Major", "Lieutenant", "General", "Marshal", "Phantom"]


def segment(x, y, ax, ay, bx, by, thickness):
    px, py = x + 0.5 - ax, y + 0.5 - ay
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - t * dx, py - t * dy) - thickness / 2


def polygon_distance(x, y, points):
    """Signed distance to a closed polygon (negative inside)."""
    px, py = x + 0.5, y + 0.5
    d = min(segment(x, y, *points[i], *points[(i + 1) % len(points)], 0) for i in range(len(points)))
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return -d if inside else d


def star_points(cx, cy, outer, inner):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def tinted(colour, alpha):
    return tuple(colour) + (alpha,)


def star(x, y):
    d = polygon_distance(x, y, star_points(32, 34, 28, 12))
    edge = coverage(d + 3)
    colour = tuple(AMBER[i] * (0.75 + 0.25 * edge) for i in range(3))
    return tinted(colour, coverage(d))


def play(x, y):
    return (1, 1, 1, coverage(polygon_distance(x, y, [(20, 12), (52, 32), (20, 52)])))


def back(x, y):
    d = min(segment(x, y, 40, 12, 20, 32, 8), segment(x, y, 20, 32, 40, 52, 8))
    return (1, 1, 1, coverage(d))


def points(x, y):
    ribbon = min(segment(x, y, 22, 4, 28, 26, 7), segment(x, y, 42, 4, 36, 26, 7))
    disc = math.hypot(x + 0.5 - 32, y + 0.5 - 40) - 18
    inner = polygon_distance(x, y, star_points(32, 40, 11, 5))
    if coverage(disc) > 0:
        colour = (1, 1, 1) if coverage(inner) > 0.5 else AMBER
        return tinted(colour, max(coverage(disc), coverage(ribbon)))
    return tinted(RIM, coverage(ribbon))


def particle(x, y):
    r = math.hypot(x + 0.5 - 16, y + 0.5 - 16) / 16
    return (0.6, 0.9, 1.0, max(0.0, 1 - r) ** 2)


def insignia(rank):
    chevrons = min(rank, 3)
    stars = max(0, rank - 3)

    def pixel(x, y):
        parts = []
        top = 52 - 12 * chevrons
        for i in range(chevrons):
            y0 = top + 12 * i
            parts.append(min(segment(x, y, 12, y0, 32, y0 + 10, 6), segment(x, y, 32, y0 + 10, 52, y0, 6)))
        d = min(parts) if parts else 99
        star_d = 99
        for i in range(stars):
            cx = 32 + (i - (stars - 1) / 2) * 12
            star_d = min(star_d, polygon_distance(x, y, star_points(cx, 10, 7, 3)))
        if coverage(star_d) > 0:
            return tinted(AMBER, coverage(star_d))
        return (1, 1, 1, coverage(d))
    return pixel


def main():
    os.makedirs(SPRITES, exist_ok=True)
    pictures = {"Star.Sprite": star, "Play.Sprite": play, "Back.Sprite": back, "Points.Sprite": points}
    for index, name in enumerate(RANKS):
        pictures[name + ".Sprite"] = insignia(index + 1)
    for name, pixel in pictures.items():
        write_png(os.path.join(SPRITES, name + ".png"), SIZE, SIZE, pixel)
    write_png(os.path.join(SPRITES, "MenuParticle.Sprite.png"), 32, 32, particle)
    print("wrote %d sprites" % (len(pictures) + 1))


if __name__ == "__main__":
    main()
