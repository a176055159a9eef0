#!/usr/bin/env python3
"""Writes "LoadoutWheel.UICanvas" (assets/Prefabs/UI/): the wheel of the player's items that the
loadout view stands around the player's character. Its LoadoutInventory hangs it under the
character; the world-space canvas "Wheel" (2.4 units across at the character's waist) turns to
the item added last, and its buttons (the radial menu "LoadoutWheel") carry the items' pictures
on the interface's glass discs (make_wheel_sprites.py).

Run from anywhere; the file it writes is committed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_templates import node, rect, write  # noqa: E402

SIZE = 600
UNIT = 0.004


def loadout_wheel():
    return node("LoadoutWheel.UICanvas", [{"type": "LoadoutInventory"}], [
        node("Wheel", [
            {"type": "RectTransform", "fields": {"sizeDelta": [SIZE, SIZE]}},
            {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
            {"type": "RadialMenu", "fields": {"menuName": "LoadoutWheel", "radius": 250, "buttonSize": [120, 120],
                                              "iconInset": 20, "labelFont": "TertiaryFont", "labelSize": 22,
                                              "buttonPlate": {"ref": "Wheel/Plate", "component": "Image"}}},
        ], [
            # The look every button copies; never drawn itself.
            node("Plate", [rect((0.5, 0.5), (0.5, 0.5)),
                           {"type": "Image", "enabled": False, "fields": {"color": [1, 1, 1, 0.9]}},
                           {"type": "ImageSprite", "fields": {"sprite": "WheelSlot.Sprite"}}]),
        ], position=[0, 0.9, 0], scale=[UNIT, UNIT, UNIT]),
    ], labels=["UICanvas"])


def main():
    write("UI", loadout_wheel())
    print("wrote 1 template")


if __name__ == "__main__":
    main()
