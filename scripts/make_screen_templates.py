#!/usr/bin/env python3
"""Writes the templates the front-end screens build on.

- Prefabs/UI/BlankCanvas.UICanvas: an empty screen canvas scaled for a 1920 x 1080 reference
  screen; a screen takes one for its content and one, at sorting order -1, for its background.
- Prefabs/UI/UI.skybox: the sky behind the menus, a dusk gradient of the game's look.

Run from the repository root; the files it writes are committed.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "UI")

UI_LAYER = 5


def blank_canvas():
    return {
        "name": "BlankCanvas.UICanvas",
        "layer": UI_LAYER,
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1920, 1080],
                                                "matchWidthOrHeight": 0.5}},
        ],
    }


def sky():
    return {
        "name": "UI.skybox",
        "components": [{"type": "Skybox", "fields": {"skyColor": [0.10, 0.13, 0.28, 1.0],
                                                     "horizonColor": [0.45, 0.32, 0.52, 1.0],
                                                     "groundColor": [0.08, 0.07, 0.10, 1.0]}}],
    }


def main():
    for node in (blank_canvas(), sky()):
        with open(os.path.join(ROOT, node["name"] + ".prefab.json"), "w") as out:
            json.dump(node, out)
            out.write("\n")


if __name__ == "__main__":
    main()
