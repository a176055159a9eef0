#!/usr/bin/env python3
"""Writes the templates the front-end screens build on.

- Prefabs/UI/BlankCanvas.UICanvas: an empty screen canvas scaled for a 1920 x 1080 reference
  screen; a screen takes one for its content and one, at sorting order -1, for its background.
- Prefabs/UI/UI.skybox: the sky behind the menus, a dusk gradient of the game's look.
- Prefabs/UI/MenuParticles.UIElement: the particle backdrop of the screens' background panel, a
  drift of soft dots scattered over the whole screen (a fixed seed keeps the file stable).
- Prefabs/UI/ProgressBar.UIElement: the statistics screen's accuracy bar, a line of text over a
  thin bar filled in the game's warm accent; it takes a row of its list as any text does.
- Prefabs/UI/ModelUICamera.camera: the camera of a character shown on a screen's canvas (the
  loadout): it looks at the canvas face on, without perspective, so the character stands where
  its panel is; drawn among the screen's overlays, over the backdrop and under the buttons, and
  lit by its own key light from the front.
- Prefabs/UI/MultiplayerPanel.UiElement: the lobby's panel beside the character: a shaded card
  with the title, a line on the test match and "Actions", the row where the lobby puts its button.
- Prefabs/Environment/UI.enviroment: the main menu's 3D backdrop around the character's pedestal:
  a floor, a lit back wall with glowing strips and two pillars, with its own key and rim lights.

Run from the repository root; the files it writes are committed.
"""

import json
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "UI")
ENVIRONMENT = os.path.join(ROOT, "..", "Environment")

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


def menu_particles():
    rng = random.Random(7)
    dots = []
    for i in range(28):
        size = rng.choice([10, 14, 18, 26])
        anchor = [round(rng.random(), 3), round(rng.random(), 3)]
        alpha = round(rng.uniform(0.25, 0.7), 2)
        dots.append({"name": "Dot%02d" % i, "layer": UI_LAYER, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                                 "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                 "sizeDelta": [size, size]}},
            {"type": "Image", "fields": {"color": [0.6, 0.9, 1.0, alpha], "raycastTarget": False}},
            {"type": "ImageSprite", "fields": {"sprite": "MenuParticle.Sprite"}}]})
    return {
        "name": "MenuParticles.UIElement",
        "layer": UI_LAYER,
        "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
            {"type": "LayoutElement", "fields": {"ignoreLayout": True}},
        ],
        "children": dots,
    }


def ui_node(name, components, children=None):
    node = {"name": name, "layer": UI_LAYER, "components": components}
    if children:
        node["children"] = children
    return node


def anchored(anchor_min, anchor_max, offset=(0, 0)):
    # Stretched between the anchors, inset by `offset` on every side.
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                "sizeDelta": [-2 * offset[0], -2 * offset[1]]}}


def progress_bar():
    track, fill, text = [0.16, 0.18, 0.24, 1.0], [1.0, 0.78, 0.25, 1.0], [0.95, 0.96, 1.0, 1.0]
    bar = ui_node("ProgressBar.UIElement", [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 64]}},
        {"type": "LayoutElement", "fields": {"minHeight": 64, "preferredHeight": 64, "flexibleWidth": 1}},
        {"type": "ProgressUiElement", "fields": {"ProgressFill": {"ref": "Bar/Fill", "component": "Image"},
                                                 "Text": {"ref": "Text", "component": "Text"}}},
    ], [
        ui_node("Text", [anchored((0, 0.42), (1, 1)),
                         {"type": "Text", "fields": {"text": "", "font": "PrimaryFont", "fontSize": 26,
                                                     "alignment": "MiddleLeft", "color": text,
                                                     "raycastTarget": False}}]),
        ui_node("Bar", [anchored((0, 0.06), (1, 0.36)),
                        {"type": "Image", "fields": {"color": track, "raycastTarget": False}}], [
            ui_node("Fill", [anchored((0, 0), (1, 1), (2, 2)),
                             {"type": "Image", "fields": {"color": fill, "raycastTarget": False,
                                                          "type": "Filled", "fillAmount": 0.0}}]),
        ]),
    ])
    bar["labels"] = ["UIElement"]
    return bar


def model_camera():
    return {
        "name": "ModelUICamera.camera",
        "position": [0, 0, -1000],
        "components": [{"type": "Camera", "fields": {
            "orthographic": True, "orthographicSize": 540, "nearClipPlane": 1, "farClipPlane": 2000,
            "clearFlags": "Depth", "cullingMask": 1 << UI_LAYER,
            "drawnWithInterface": True, "interfaceSortingOrder": 0}}],
        "children": [{"name": "Key", "rotation": [25, 20, 0], "components": [
            {"type": "Light", "fields": {"color": [1.0, 0.96, 0.9, 1.0], "intensity": 1.1}}]}],
    }


def lobby_text(name, value, font, size, height):
    return {"name": name, "layer": UI_LAYER, "components": [
        {"type": "RectTransform"},
        {"type": "LayoutElement", "fields": {"preferredHeight": height}},
        {"type": "Text", "fields": {"text": value, "font": font, "fontSize": size, "alignment": "MiddleCenter",
                                    "color": [1, 1, 1, 1], "raycastTarget": False,
                                    "enableAutoSizing": True, "fontSizeMin": size // 2, "fontSizeMax": size}}]}


def lobby_panel():
    actions = {"name": "Actions", "layer": UI_LAYER, "components": [
        {"type": "RectTransform"},
        {"type": "LayoutElement", "fields": {"preferredHeight": 120}},
        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 30, "childAlignment": "MiddleCenter",
                                                     "childControlWidth": False, "childControlHeight": False,
                                                     "childForceExpandWidth": False,
                                                     "childForceExpandHeight": False}}]}
    return {
        "name": "MultiplayerPanel.UiElement",
        "layer": UI_LAYER,
        "components": [
            {"type": "RectTransform"},
            {"type": "Image", "fields": {"color": [0.05, 0.08, 0.16, 0.72], "raycastTarget": False}},
            {"type": "VerticalLayoutGroup", "fields": {"padding": [40, 40, 40, 40],
                                                       "spacing": 24, "childAlignment": "MiddleCenter",
                                                       "childControlWidth": True, "childControlHeight": True,
                                                       "childForceExpandWidth": True,
                                                       "childForceExpandHeight": False}},
        ],
        "children": [
            lobby_text("Title", "Multiplayer", "PrimaryFont", 72, 110),
            lobby_text("Info", "No opponents online. Play the test match and post a score.", "SecondaryFont",
                       40, 120),
            actions,
        ],
    }


def box(name, position, scale, colour, shader="Lit", mesh="Box"):
    return {"name": name, "position": position, "scale": scale, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [{"shader": shader, "color": colour}]}}]}


def menu_backdrop():
    wall, trim, glow, amber = [0.14, 0.16, 0.22, 1.0], [0.22, 0.25, 0.32, 1.0], [0.3, 0.85, 1.0, 1.0], [1.0, 0.62, 0.2, 1.0]
    children = [
        box("Floor", [0, -0.02, -2], [3, 1, 3], [0.09, 0.1, 0.14, 1.0], mesh="Plane"),
        box("BackWall", [0, 4, -7], [22, 8, 0.5], wall),
        box("StripLow", [0, 1.2, -6.7], [16, 0.08, 0.05], glow, "Unlit"),
        box("StripHigh", [0, 5.6, -6.7], [12, 0.08, 0.05], glow, "Unlit"),
        box("PillarWest", [-4.2, 3, -5.5], [1, 6, 1], trim),
        box("PillarEast", [4.2, 3, -5.5], [1, 6, 1], trim),
        box("LampWest", [-4.2, 3, -4.98], [0.12, 4.5, 0.05], amber, "Unlit"),
        box("LampEast", [4.2, 3, -4.98], [0.12, 4.5, 0.05], amber, "Unlit"),
        {"name": "Key", "rotation": [35, 160, 0], "components": [
            {"type": "Light", "fields": {"color": [1.0, 0.95, 0.88, 1.0], "intensity": 1.0}}]},
        {"name": "Rim", "rotation": [20, -30, 0], "components": [
            {"type": "Light", "fields": {"color": [0.45, 0.75, 1.0, 1.0], "intensity": 0.45}}]},
    ]
    # Loaded with the menu's "Visual" group: a backdrop, not a level environment with a thumbnail.
    return {"name": "UI.enviroment", "labels": ["Visual"], "children": children}


def write(folder, node):
    with open(os.path.join(folder, node["name"] + ".prefab.json"), "w") as out:
        json.dump(node, out)
        out.write("\n")


def main():
    for node in (blank_canvas(), sky(), menu_particles(), progress_bar(), model_camera(), lobby_panel()):
        write(ROOT, node)
    write(ENVIRONMENT, menu_backdrop())


if __name__ == "__main__":
    main()
