#!/usr/bin/env python3
"""Writes the interface templates of the level scene under assets/Prefabs/UI/ and its interaction
controller under assets/Prefabs/Controllers/.

- "PlayerCanvas.UICanvas": the player's heads-up canvas over the screen; the heads-up display's
  panels are made into it at run time.
- "PlayerHud.UICanvas": a character's health bar. The same template serves both ways it is shown:
  over the screen for the player (the bar at the top left) and in the world above every other
  character (the canvas is as large as the bar with its margin, turned like the camera, 2.4 units
  up and a few hundredths of a unit per pixel, so that it reads at phone size from the level camera).
- "LevelControls.InteractionController": the level's interaction controller, shown and hidden with
  the heads-up display; its behaviour comes with the display.

Run from the repository root; the files it writes are committed.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs")
UI_LAYER = 5

# The game's look: dark translucent frames, warm health, cool shield.
FRAME = [0.05, 0.06, 0.09, 0.85]
HEALTH = [0.96, 0.32, 0.2, 1.0]
SHIELD = [0.3, 0.85, 1.0, 1.0]

BAR_WIDTH, BAR_HEIGHT, MARGIN = 360, 40, 24
BORDER = 4


def rect(anchor_min, anchor_max, pivot=(0.5, 0.5), position=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "anchoredPosition": list(position),
                                                "sizeDelta": list(size)}}


def image(colour, fill=None):
    fields = {"color": colour, "raycastTarget": False}
    if fill is not None:
        fields.update({"type": "Filled", "fillAmount": fill})
    return {"type": "Image", "fields": fields}


def node(name, components, children=None, **pose):
    out = {"name": name, "layer": UI_LAYER}
    out.update(pose)
    out["components"] = components
    if children:
        out["children"] = children
    return out


def scaler():
    return {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                               "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}


def player_canvas():
    return node("PlayerCanvas.UICanvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 1}},
        scaler(),
    ], labels=["UICanvas"])


def health_bar():
    inner = (-2 * BORDER, -2 * BORDER)
    frame = node("Frame", [rect((0, 1), (0, 1), (0, 1), (MARGIN, -MARGIN), (BAR_WIDTH, BAR_HEIGHT)), image(FRAME)], [
        node("Health", [rect((0, 0.3), (1, 1), size=inner), image(HEALTH, 1.0)]),
        node("Shield", [rect((0, 0), (1, 0.3), size=(inner[0], 0)), image(SHIELD, 0.0)]),
    ])
    return node("PlayerHud.UICanvas", [
        {"type": "RectTransform", "fields": {"sizeDelta": [BAR_WIDTH + 2 * MARGIN, BAR_HEIGHT + 2 * MARGIN]}},
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
        scaler(),
        {"type": "RotateTowardsCamera"},
    ], [frame], labels=["UICanvas"], position=[0, 2.4, 0], scale=[0.004, 0.004, 0.004])


def level_controls():
    return {"name": "LevelControls.InteractionController", "labels": ["InteractionController"]}


def write(folder, template):
    path = os.path.join(ROOT, folder, template["name"] + ".prefab.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(json.dumps(template, separators=(", ", ": ")))
        out.write("\n")


def main():
    write("UI", player_canvas())
    write("UI", health_bar())
    write("Controllers", level_controls())
    print("wrote 3 templates")


if __name__ == "__main__":
    main()
