#!/usr/bin/env python3
"""Writes the templates of the scene's dialog host and its dialog contents.

- Prefabs/GameConstructs/ModalDialogController.GameConstruct: the host, with its dialog
  container "ModalDialog" as a child (inactive while no dialog shows).
- Prefabs/UI/ModalDialogUICamera.camera: the camera of modal dialogs; it draws nothing of the
  world (only the dialog layer, after the other cameras, without clearing).
- Prefabs/UI/<Name>.UIContentStrategy: one canvas per content, its content component on the root.
  The contents find their parts by the references written here ("Title", "Text", "OkButton",
  "CommandPannel", ...); the slides of the host move the rectangle named "Panel", and its fade
  moves the canvas group on the root.

One look for every dialog: a dark, slightly blue panel over a dimmed screen, white titles, amber
buttons, sizes for a 1920 x 1080 reference screen so that they read on a phone.
Run from the repository root; the files it writes are committed.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs")

UI_LAYER = 5
MODAL_DIALOG_LAYER = 26
FONT = "DejaVuSans"
PANEL = [0.10, 0.12, 0.18, 0.97]
DIM = [0.0, 0.0, 0.0, 0.6]
AMBER = [0.95, 0.62, 0.12, 1.0]
INK = [0.05, 0.05, 0.08, 1.0]
WHITE = [1.0, 1.0, 1.0, 1.0]
TRACK = [0.22, 0.25, 0.33, 1.0]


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
    return node("Background", [rect(), image(DIM)])


def panel(children, anchor_min, anchor_max, spacing=24):
    return node("Panel", [
        rect(anchor_min, anchor_max),
        image(PANEL),
        {"type": "VerticalLayoutGroup", "fields": {
            "padding": [48, 48, 40, 40], "spacing": spacing, "childAlignment": "UpperCenter",
            "childControlWidth": True, "childControlHeight": True,
            "childForceExpandWidth": True, "childForceExpandHeight": False}},
    ], children)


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
