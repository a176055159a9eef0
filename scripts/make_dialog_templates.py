#!/usr/bin/env python3
"""Writes the templates of the scene's dialog host and its dialog contents.

- Prefabs/GameConstructs/ModalDialogController.GameConstruct: the host, with its dialog
  container "ModalDialog" as a child (inactive while no dialog shows).
- Prefabs/UI/ModalDialogUICamera.camera: the camera of modal dialogs; it draws nothing of the
  world (only the dialog layer, after the other cameras, without clearing).
- Prefabs/UI/<Name>.UIContentStrategy: one canvas per content, its content component on the root,
  the panel's plate its first child "Background".
  The contents find their parts by the references written here ("Title", "Text", "OkButton",
  "CommandPannel", ...); the slides of the host move the rectangle named "Panel", and its fade
  moves the canvas group on the root.

One look for every dialog: a dark, slightly blue panel (the menus over a dimmed screen), white titles, amber
buttons, sizes for a 1920 x 1080 reference screen so that they read on a phone.
Run from the repository root; the files it writes are committed.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs")

UI_LAYER = 5
MODAL_DIALOG_LAYER = 26
FONT = "DejaVuSans"
PANEL = [0.13, 0.17, 0.27, 0.97]
DIM = [0.0, 0.0, 0.0, 0.6]
AMBER = [0.95, 0.62, 0.12, 1.0]
INK = [0.05, 0.05, 0.08, 1.0]
WHITE = [1.0, 1.0, 1.0, 1.0]
TRACK = [0.22, 0.25, 0.33, 1.0]
# Keeps a message readable where it stands over the level without its panel (an in-level alert).
SHADOW = {"type": "Shadow", "fields": {"effectColor": [0.0, 0.0, 0.0, 0.8], "effectDistance": [3, -3]}}


def rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), position=None, pivot=None):
    fields = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "sizeDelta": list(size)}
    if position is not None:
        fields["anchoredPosition"] = list(position)
    if pivot is not None:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def node(name, components, children=None, active=True):
    made = {"name": name, "layer": UI_LAYER, "components": components}
    if not active:
        made["active"] = False
    if children:
        made["children"] = children
    return made


def image(colour, raycast=True):
    fields = {"color": list(colour)}
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value, size, colour=WHITE, alignment="MiddleCenter", bold=False):
    fields = {"text": value, "font": FONT, "fontSize": size, "alignment": alignment,
              "color": list(colour), "raycastTarget": False, "enableWordWrapping": True}
    if bold:
        fields["fontStyle"] = 1
    return {"type": "Text", "fields": fields}


def layout(height=None, flexible_height=None, width=None):
    fields = {}
    if height is not None:
        fields["preferredHeight"] = height
    if flexible_height is not None:
        fields["flexibleHeight"] = flexible_height
    if width is not None:
        fields["preferredWidth"] = width
    return {"type": "LayoutElement", "fields": fields}


def label(value, size, colour=WHITE, bold=False):
    """A text filling its parent."""
    return node("Text", [rect(), text(value, size, colour, bold=bold)])


def button(name, caption, width=360):
    """An amber button; the content that owns it wires its press."""
    return node(name, [rect(size=(width, 100)), image(AMBER), {"type": "Button"}, layout(100, width=width)],
                [label(caption, 40, INK, bold=True)])


def canvas_root(name, content_component, children):
    """A content's root: a canvas drawn by the camera the host gives it, a fade group, the
    dimmed screen behind everything."""
    return node(name, [
        rect(),
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "sortingOrder": 2, "planeDistance": 2}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}},
        {"type": "CanvasGroup"},
        content_component,
    ], children)


def dim():
    return node("Dim", [rect(), image(DIM)])


def plate():
    """The panel's own background, behind its parts and outside its layout."""
    return node("Background", [rect(), image(PANEL), {"type": "LayoutElement", "fields": {"ignoreLayout": True}}])


def panel(children, anchor_min, anchor_max, spacing=24):
    return node("Panel", [
        rect(anchor_min, anchor_max),
        {"type": "VerticalLayoutGroup", "fields": {
            "padding": [48, 48, 40, 40], "spacing": spacing, "childAlignment": "UpperCenter",
            "childControlWidth": True, "childControlHeight": True,
            "childForceExpandWidth": True, "childForceExpandHeight": False}},
    ], [plate()] + children)


def refs(**paths):
    return {name: {"ref": path} for name, path in paths.items()}


def component_ref(path, component):
    return {"ref": path, "component": component}


TEMPLATES = []  # (folder, template)

# ----- the host ----------------------------------------------------------------------------------
TEMPLATES.append(("GameConstructs", {
    "name": "ModalDialogController.GameConstruct",
    "components": [{"type": "ModalDialogController", "fields": refs(modalDialog="ModalDialog")}],
    "children": [{"name": "ModalDialog", "layer": UI_LAYER}],
}))

TEMPLATES.append(("UI", {
    "name": "ModalDialogUICamera.camera",
    "layer": MODAL_DIALOG_LAYER,
    "position": [0, 0, -1000],
    "components": [{"type": "Camera", "fields": {
        "orthographic": True, "clearFlags": "Depth", "depth": 10, "cullingMask": 1 << MODAL_DIALOG_LAYER}}],
}))

# ----- the message content and the level result dialogs built on it -----------------------------
# Title, body, a content area and the button row on a panel; the template's own button closes the
# dialog. No dimming of the screen for a message: an alert without its panel stands over the level
# as it plays. The result dialogs dim the level behind them and leave room for the star row and
# the rewards.
MESSAGE_PANEL = "Panel"


def message_template(name, component, anchor_min, anchor_max, dimmed=False, content_height=180):
    parts = [
        panel([
            node("Title", [rect(), text("", 64, bold=True), layout(90)]),
            node("Text", [rect(), text("", 35), SHADOW, layout(content_height, flexible_height=1)]),
            node("GenericContent", [rect(), {"type": "VerticalLayoutGroup", "fields": {
                "childAlignment": "MiddleCenter", "childControlWidth": True, "childControlHeight": True,
                "childForceExpandWidth": True, "childForceExpandHeight": False}}, layout(flexible_height=1)]),
            node("CommandPannel", [rect(), {"type": "GridLayoutGroup", "fields": {
                "childAlignment": "MiddleCenter", "cellSize": [360, 100], "spacing": [24, 24]}}, layout(110)],
                 [button("OkButton", "OK")]),
        ], anchor_min, anchor_max),
    ]
    return canvas_root(name, {
        "type": component,
        "fields": {
            "content": component_ref(MESSAGE_PANEL + "/Text", "Text"),
            "title": component_ref(MESSAGE_PANEL + "/Title", "Text"),
            "okButton": {"ref": MESSAGE_PANEL + "/CommandPannel/OkButton"},
            "backgroundTransform": {"ref": MESSAGE_PANEL + "/Background"},
            "genericContent": {"ref": MESSAGE_PANEL + "/GenericContent"},
            "commandPannel": {"ref": MESSAGE_PANEL + "/CommandPannel"},
        },
    }, ([dim()] if dimmed else []) + parts)


TEMPLATES.append(("UI", message_template("MessageContentStrategy.UIContentStrategy",
                                         "MessageDialogContentStrategy", (0.2, 0.2), (0.8, 0.8))))
for result in ["LevelCompletedContentStrategy", "LevelFailedContentStrategy"]:
    TEMPLATES.append(("UI", message_template(result + ".UIContentStrategy", result, (0.25, 0.08), (0.75, 0.92),
                                             dimmed=True, content_height=0)))

# ----- the in-level game menu --------------------------------------------------------------------
TEMPLATES.append(("UI", canvas_root("GameMenu.UIContentStrategy", {
    "type": "GameMenuContentStrategy",
    "fields": {"backButton": component_ref("Panel/MainMenuButton", "Button"),
               "closeButton": component_ref("Panel/ResumeButton", "Button")},
}, [
    dim(),
    panel([
        node("Title", [rect(), text("Paused", 72, bold=True), layout(120)]),
        button("ResumeButton", "Resume", 480),
        button("MainMenuButton", "Main Menu", 480),
    ], (0.3, 0.22), (0.7, 0.78), spacing=40),
])))

# ----- the scene-loading bar ---------------------------------------------------------------------
TEMPLATES.append(("UI", canvas_root("LoadingDialogContentStrategy.UIContentStrategy", {
    "type": "LoadingDialogContentStrategy",
    "fields": {"content": component_ref("Panel/Text", "Text"), "slider": component_ref("Panel/Bar", "Slider")},
}, [
    node("Background", [rect(), image([0.05, 0.06, 0.09, 1.0])]),
    node("Panel", [rect((0.2, 0.35), (0.8, 0.65))], [
        node("Text", [rect((0, 0.5), (1, 1)), text("Loading...", 72)]),
        node("Bar", [rect((0, 0.15), (1, 0.35)), image(TRACK),
                     {"type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "value": 0,
                                                   "fillRect": component_ref("Panel/Bar/Fill Area/Fill", "RectTransform")}}], [
            node("Fill Area", [rect()], [node("Fill", [rect((0, 0), (0, 1)), image(AMBER, raycast=False)])]),
        ]),
    ]),
])))

# ----- a plain text message (bound by no scene) --------------------------------------------------
TEMPLATES.append(("UI", canvas_root("ErrorMessageDialogContentStrategy.UIContentStrategy", {
    "type": "ErrorMessageDialogContentStrategy",
    "fields": {"content": component_ref("Panel/Text", "Text"),
               "closeButton": component_ref("Panel/OkButton", "Button")},
}, [
    dim(),
    panel([
        node("Title", [rect(), text("Error", 64, bold=True), layout(90)]),
        node("Text", [rect(), text("", 40), layout(180, flexible_height=1)]),
        button("OkButton", "OK"),
    ], (0.25, 0.25), (0.75, 0.75)),
])))

# ----- the level-complete content of the framework (never chosen, bound by no scene) -------------
TEMPLATES.append(("UI", canvas_root("LevelCompleteContentStrategy.UIContentStrategy", {
    "type": "LevelCompleteContentStrategy",
    "fields": {"content": component_ref("Panel/Text", "Text")},
}, [
    dim(),
    panel([node("Text", [rect(), text("", 48), layout(180, flexible_height=1)])], (0.25, 0.25), (0.75, 0.75)),
])))


def main():
    for folder, template in TEMPLATES:
        target = os.path.join(ROOT, folder)
        os.makedirs(target, exist_ok=True)
        with open(os.path.join(target, template["name"] + ".prefab.json"), "w") as out:
            json.dump(template, out, indent=1)
            out.write("\n")
    print("wrote %d templates" % len(TEMPLATES))


if __name__ == "__main__":
    main()
