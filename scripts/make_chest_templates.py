#!/usr/bin/env python3
"""Writes the chest dialogs, their stand-alone open buttons, the main menu's rewards canvas and
the pictures they and the chest bar name, in the look of the other dialogs
(make_dialog_templates.py) and menu icons (make_menu_icons.py):

- Prefabs/UI/ChestOpenContentStrategy.UIContentStrategy: title, the chest model's holder with its
  opening burst and glow ("bgFx", hidden until the chest opens), the button frame, the item
  spawner, and a close control;
- Prefabs/UI/ChestItemContentStrategy.UIContentStrategy: title, the row of rewards, "Collect"
  and a close control;
- Prefabs/UI/ChestWatchAdBtn, ChestTimedOpenBtn, ChestWaitTimeBtn, ChestFreeOpenBtn: amber buttons
  whose first text is the caption (the countdown on the waiting one);
- Prefabs/UI/RewardsAchievements.UICanvas: a canvas with a "Rewards" row and an "Achievements" row;
- Prefabs/UI/CashStackParticles.UIElement, GoldStackParticles.UIElement: the attention badges of
  the money and gems displays, a fountain whose particle count is the badge's weighting;
- Sprites/Video.Sprite (a play mark in a screen), Loadout.Sprite (crossed rifles), Shop.Sprite (a bag).

Sizes for the 1920 x 1080 reference screen, so that they read on a phone. Run from the
repository root; the files it writes are committed.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dialog_templates import (AMBER, INK, PANEL, WHITE, button, canvas_root, component_ref, dim,  # noqa: E402
                                   image, layout, node, rect, text)
from make_menu_icons import polygon_distance, segment, tinted  # noqa: E402
from make_ui_templates import AMBER as ICON_AMBER, RIM, SPRITES, coverage, write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "UI")
GLOW = [1.0, 0.8, 0.3, 0.9]


def fixed(name, components, children=None, active=True, ignore_layout=False):
    if ignore_layout:
        components = components + [{"type": "LayoutElement", "fields": {"ignoreLayout": True}}]
    return node(name, components, children, active)


def close_control(path_name="CloseButton"):
    """A round "X" in the panel's top right corner, outside its layout."""
    return fixed(path_name, [rect((1, 1), (1, 1), (96, 96), position=(-24, -24)), image(AMBER), {"type": "Button"}],
                 [node("Text", [rect(), text("X", 48, INK, bold=True)])], ignore_layout=True)


def plate():
    return fixed("Background", [rect(), image(PANEL)], ignore_layout=True)


def burst():
    """The opening effect: a shower of amber sparks from the chest, started when it opens."""
    return fixed("OpenFx", [rect(size=(10, 10)), {"type": "ParticleSystem", "fields": {
        "duration": 1.2, "looping": False, "playOnAwake": False, "startLifetime": [0.8, 1.6],
        "startSpeed": [300, 700], "startSize": [14, 30], "startColor": [1.0, 0.85, 0.3, 1.0],
        "endColor": [1.0, 0.5, 0.1, 0.0], "endSizeMultiplier": 0.3, "gravityModifier": 0.0,
        "maxParticles": 160, "destroyWhenDone": False, "rateOverTime": 0.0, "bursts": [[0, 80]],
        "shape": "Cone", "angle": 50, "radius": 20}},
        {"type": "ParticleSystemRenderer", "fields": {"additive": True}}], ignore_layout=True)


CHEST_PANEL = "Panel"

open_dialog = canvas_root("ChestOpenContentStrategy.UIContentStrategy", {
    "type": "ChestOpenContentStrategy",
    "fields": {
        "bannerText": component_ref(CHEST_PANEL + "/Title", "Text"),
        "chestHolder": {"ref": CHEST_PANEL + "/Stage/ChestHolder"},
        "bgFx": {"ref": CHEST_PANEL + "/Stage/Glow"},
        "openFx": component_ref(CHEST_PANEL + "/Stage/OpenFx", "ParticleSystem"),
        "chestPicture": component_ref(CHEST_PANEL + "/Stage/ChestPicture", "Image"),
        "btnFrame": {"ref": CHEST_PANEL + "/ButtonFrame"},
        "itemSpawner": {"ref": CHEST_PANEL + "/ItemSpawner"},
        "closeButton": component_ref(CHEST_PANEL + "/CloseButton", "Button"),
    },
}, [
    dim(),
    node(CHEST_PANEL, [
        rect((0.27, 0.08), (0.73, 0.92)),
        {"type": "VerticalLayoutGroup", "fields": {
            "padding": [48, 48, 40, 40], "spacing": 24, "childAlignment": "UpperCenter",
            "childControlWidth": True, "childControlHeight": True,
            "childForceExpandWidth": True, "childForceExpandHeight": False}},
    ], [
        plate(),
        node("Title", [rect(), text("", 72, bold=True), layout(100)]),
        node("Stage", [rect(), layout(420, flexible_height=1)], [
            fixed("Glow", [rect((0.5, 0.5), (0.5, 0.5), (560, 560)), image(GLOW, raycast=False),
                           {"type": "ImageSprite", "fields": {"sprite": "MenuParticle.Sprite"}}], active=False),
            # The chest's picture, so that the chest reads at once whatever light its model gets.
            fixed("ChestPicture", [rect((0.5, 0.5), (0.5, 0.5), (620, 620)),
                                   {"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False,
                                                                "preserveAspect": True}}]),
            # The model is 1.2 times this holder, whose scale makes a chest of about half a metre
            # fill the stage; turned a little so that its lid shows.
            {"name": "ChestHolder", "layer": 5, "position": [0, -40, -200], "scale": [360, 360, 360],
             "rotation": [18, 152, 0], "components": []},
            burst(),
        ]),
        node("ButtonFrame", [rect(), layout(190),
                             {"type": "HorizontalLayoutGroup", "fields": {
                                 "childAlignment": "MiddleCenter", "spacing": 30,
                                 "childControlWidth": True, "childControlHeight": True,
                                 "childForceExpandWidth": True, "childForceExpandHeight": False}}]),
        fixed("ItemSpawner", [rect(size=(0, 0)), {"type": "ShowChestItems"}], ignore_layout=True),
        close_control(),
    ]),
])

item_dialog = canvas_root("ChestItemContentStrategy.UIContentStrategy", {
    "type": "ChestItemContentStrategy",
    "fields": {
        "bannerText": component_ref(CHEST_PANEL + "/Title", "Text"),
        "itemHolder": {"ref": CHEST_PANEL + "/Items"},
        "collectButton": component_ref(CHEST_PANEL + "/CollectButton", "Button"),
        "closeButton": component_ref(CHEST_PANEL + "/CloseButton", "Button"),
    },
}, [
    dim(),
    node(CHEST_PANEL, [
        rect((0.22, 0.1), (0.78, 0.9)),
        {"type": "VerticalLayoutGroup", "fields": {
            "padding": [48, 48, 40, 40], "spacing": 24, "childAlignment": "UpperCenter",
            "childControlWidth": True, "childControlHeight": True,
            "childForceExpandWidth": True, "childForceExpandHeight": False}},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
    ], [
        plate(),
        node("Title", [rect(), text("", 72, bold=True), layout(100)]),
        node("Items", [rect(), layout(500, flexible_height=1),
                       {"type": "HorizontalLayoutGroup", "fields": {
                           "childAlignment": "MiddleCenter", "spacing": 30,
                           "childControlWidth": False, "childControlHeight": False,
                           "childForceExpandWidth": False, "childForceExpandHeight": False}}]),
        button("CollectButton", "Collect", 480),
        close_control(),
    ]),
])


def open_button(name, caption):
    """A stand-alone open button; its first text is the caption, the countdown on the waiting one."""
    made = button(name, caption, 420)
    made["components"][0] = rect(size=(420, 130))
    made["components"][-1] = layout(130, width=420)
    return made


rewards_canvas = node("RewardsAchievements.UICanvas", [
    rect(),
    {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "sortingOrder": 1, "planeDistance": 1}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                        "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}},
], [
    # Down the left edge, clear of the character in the middle and the bar at the bottom; the
    # buttons take the size the canvas gives them, whatever their template's.
    node("Rewards", [rect((0.01, 0.45), (0.2, 0.8)),
                     {"type": "VerticalLayoutGroup", "fields": {
                         "spacing": 12, "childAlignment": "UpperLeft", "childControlWidth": True,
                         "childControlHeight": True, "childForceExpandWidth": False,
                         "childForceExpandHeight": False}}]),
    node("Achievements", [rect((0.8, 0.45), (0.99, 0.8)),
                          {"type": "VerticalLayoutGroup", "fields": {
                              "spacing": 12, "childAlignment": "UpperRight", "childControlWidth": True,
                              "childControlHeight": True, "childForceExpandWidth": False,
                              "childForceExpandHeight": False}}]),
])

def badge(name, colour):
    """A badge on a money display: a small fountain above the button, as many particles as the
    badge weighs (the button sets the count)."""
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), (10, 10)),
                       {"type": "LayoutElement", "fields": {"ignoreLayout": True}},
                       {"type": "ParticleSystem", "fields": {
                           "duration": 2.0, "looping": True, "playOnAwake": True, "startLifetime": [0.8, 1.4],
                           "startSpeed": [60, 140], "startSize": [8, 16], "startColor": list(colour) + [1.0],
                           "endColor": list(colour) + [0.0], "endSizeMultiplier": 0.5, "gravityModifier": 0.0,
                           "maxParticles": 100, "destroyWhenDone": False, "rateOverTime": 20.0, "bursts": [],
                           "shape": "Cone", "angle": 35, "radius": 30}},
                       {"type": "ParticleSystemRenderer", "fields": {"additive": True}}])


TEMPLATES = [open_dialog, item_dialog, rewards_canvas,
             badge("CashStackParticles.UIElement", (0.4, 1.0, 0.5)),
             badge("GoldStackParticles.UIElement", (1.0, 0.85, 0.3))] + [
    open_button("ChestWatchAdBtn", "Watch to open"),
    open_button("ChestTimedOpenBtn", "Start timer"),
    open_button("ChestWaitTimeBtn", "00:00:00"),
    open_button("ChestFreeOpenBtn", "Open"),
]


# ----- pictures ----------------------------------------------------------------------------------
def video(x, y):
    """A play mark in a rounded screen."""
    screen = max(abs(x + 0.5 - 32) - 26, abs(y + 0.5 - 32) - 20)
    mark = polygon_distance(x, y, [(25, 20), (44, 32), (25, 44)])
    if coverage(mark) > 0:
        return (1, 1, 1, coverage(mark))
    rim = coverage(abs(screen) - 3)
    return tinted(ICON_AMBER, max(rim, 0.35 * coverage(screen)))


def loadout(x, y):
    """Two crossed rifles."""
    d = min(segment(x, y, 10, 52, 54, 12, 7), segment(x, y, 10, 12, 54, 52, 7))
    grips = min(segment(x, y, 16, 46, 12, 56, 6), segment(x, y, 16, 18, 12, 8, 6))
    return tinted((1, 1, 1), coverage(min(d, grips)))


def shop(x, y):
    """A shopping bag with its handle."""
    bag = polygon_distance(x, y, [(12, 24), (52, 24), (56, 58), (8, 58)])
    handle = abs(math.hypot(x + 0.5 - 32, y + 0.5 - 24) - 12) - 3
    if y > 24:
        handle = 99
    if coverage(bag) > 0:
        return tinted(ICON_AMBER, coverage(bag))
    return tinted(RIM, coverage(handle))


def main():
    for template in TEMPLATES:
        with open(os.path.join(ROOT, template["name"] + ".prefab.json"), "w") as out:
            json.dump(template, out, indent=1)
            out.write("\n")
    for name, pixel in {"Video.Sprite": video, "Loadout.Sprite": loadout, "Shop.Sprite": shop}.items():
        write_png(os.path.join(SPRITES, name + ".png"), 64, 64, pixel)
    print("wrote %d templates and 3 sprites" % len(TEMPLATES))


if __name__ == "__main__":
    main()
