#!/usr/bin/env python3
"""Writes the contents of the map builder's three level dialogs, in the dialogs' one look.

- Prefabs/UI/LevelNameDialogContentStrategy.UIContentStrategy: the level's name, zone and order
  index as text fields, a line that says why a save was refused, "Save" and "Cancel".
- Prefabs/UI/LevelSettingsContentStrategy.UIContentStrategy: drop-downs of the environment, sky
  box, camera and player-controller templates, the offsets, unit scale and cell size as number
  fields (X, Y, Z in a row), the refusal line, "Apply" and "Cancel".
- Prefabs/UI/LoadLevelContentStrategy.UIContentStrategy: a zone and a level drop-down, the
  refusal line, "Load" and "Cancel".

The contents find their parts by the references written here. Run from the repository root; the
files it writes are committed.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_dialog_templates as dialog  # noqa: E402  (its helpers and palette; writes nothing on import)

FIELD = [0.07, 0.09, 0.14, 1.0]
PALE = [0.72, 0.82, 0.92, 1.0]
REFUSAL = [1.0, 0.55, 0.45, 1.0]
ROW = 64


LABEL_SHARE = 0.34  # of a row's width; the controls share the rest
GAP = 0.012


def slot(index, count):
    """The anchors of control `index` of `count` beside the label."""
    width = (1.0 - LABEL_SHARE) / count
    left = LABEL_SHARE + index * width
    return (left + GAP, 0), (left + width - GAP, 1)


def input_field(name, row_name, index=0, count=1):
    """References run from the template's root: the field sits in Panel/<row>/<name>."""
    text_path = "Panel/%s/%s/Text" % (row_name, name)
    low, high = slot(index, count)
    return dialog.node(name, [
        dialog.rect(low, high), dialog.image(FIELD),
        {"type": "InputField", "fields": {"textComponent": dialog.component_ref(text_path, "Text")}},
    ], [dialog.node("Text", [dialog.rect(size=(-24, 0)), dialog.text("", 34, dialog.WHITE, "MiddleLeft")])])


def drop_down(name, row_name):
    label_path = "Panel/%s/%s/Label" % (row_name, name)
    low, high = slot(0, 1)
    return dialog.node(name, [
        dialog.rect(low, high), dialog.image(FIELD),
        {"type": "Dropdown", "fields": {"itemHeight": ROW, "captionText": dialog.component_ref(label_path, "Text")}},
    ], [dialog.node("Label", [dialog.rect(size=(-24, 0)), dialog.text("", 34, dialog.WHITE, "MiddleLeft")])])


def row(name, label, fields):
    """A label and its controls side by side, placed by their anchors."""
    return dialog.node(name, [dialog.rect(), dialog.layout(ROW)],
                       [dialog.node("Label", [dialog.rect((0, 0), (LABEL_SHARE - GAP, 1)),
                                              dialog.text(label, 34, PALE, "MiddleLeft")])] + fields)


def buttons(submit):
    # A grid of fixed cells, as the message dialogs' button row: its size never depends on the labels.
    return dialog.node("Buttons", [
        dialog.rect(),
        {"type": "GridLayoutGroup", "fields": {"childAlignment": "MiddleCenter", "cellSize": [360, 100],
                                               "spacing": [40, 24]}},
        dialog.layout(110),
    ], [dialog.button("SubmitButton", submit), dialog.button("CancelButton", "Cancel")])


def refusal_line():
    return dialog.node("Message", [dialog.rect(), dialog.text("", 30, REFUSAL), dialog.layout(48)])


def content(name, title, parts, fields, anchor_min, anchor_max, submit, spacing=12):
    refs = {key: dialog.component_ref("Panel/" + path, kind) for key, (path, kind) in fields.items()}
    refs["message"] = dialog.component_ref("Panel/Message", "Text")
    refs["submitButton"] = dialog.component_ref("Panel/Buttons/SubmitButton", "Button")
    refs["cancelButton"] = dialog.component_ref("Panel/Buttons/CancelButton", "Button")
    return dialog.canvas_root(name + ".UIContentStrategy", {"type": name, "fields": refs}, [
        dialog.dim(),
        dialog.panel([dialog.node("Title", [dialog.rect(), dialog.text(title, 56, bold=True), dialog.layout(80)])]
                     + parts + [refusal_line(), buttons(submit)], anchor_min, anchor_max, spacing=spacing),
    ])


def level_name():
    parts = [row(name, label, [input_field("Field", name)])
             for name, label in [("Name", "Level name"), ("Zone", "Zone"), ("Order", "Order")]]
    fields = {"LevelName": ("Name/Field", "InputField"), "ZoneName": ("Zone/Field", "InputField"),
              "OrderIndex": ("Order/Field", "InputField")}
    return content("LevelNameDialogContentStrategy", "Save level", parts, fields, (0.22, 0.2), (0.78, 0.8), "Save",
                   spacing=24)


NUMBER_ROWS = [("TerrainOffset", "Terrain offset", "terrainOffset", "XYZ"),
               ("ObjectOffset", "Object offset", "objectOffset", "XYZ"),
               ("UnitActorScale", "Unit scale", "unitActorScale", "XYZ"),
               ("UnitActorOffset", "Unit offset", "unitActorOffset", "XYZ"),
               ("GridSize", "Cell size X, Y", "gridSize", "XY")]
PICKERS = [("Environment", "Environment", "enviromentDropDown"), ("SkyBox", "Sky box", "skyBoxDropDown"),
           ("Camera", "Camera", "cameraDropDown"), ("PlayerController", "Player controller",
                                                    "playerControllerDropDown")]


def level_settings():
    parts, fields = [], {}
    for node_name, label, key in PICKERS:
        parts.append(row(node_name, label, [drop_down("Field", node_name)]))
        fields[key] = (node_name + "/Field", "Dropdown")
    for node_name, label, key, axes in NUMBER_ROWS:
        parts.append(row(node_name, label, [input_field(axis, node_name, i, len(axes)) for i, axis in enumerate(axes)]))
        for axis in axes:
            fields[key + axis] = (node_name + "/" + axis, "InputField")
    return content("LevelSettingsContentStrategy", "Level settings", parts, fields, (0.18, 0.02), (0.82, 0.98),
                   "Apply", spacing=10)


def load_level():
    parts = [row(name, name, [drop_down("Field", name)]) for name in ("Zone", "Level")]
    fields = {"zoneDropDown": ("Zone/Field", "Dropdown"), "levelDropDown": ("Level/Field", "Dropdown")}
    return content("LoadLevelContentStrategy", "Load level", parts, fields, (0.22, 0.25), (0.78, 0.75), "Load",
                   spacing=24)


def main():
    target = os.path.join(dialog.ROOT, "UI")
    for template in (level_name(), level_settings(), load_level()):
        with open(os.path.join(target, template["name"] + ".prefab.json"), "w") as out:
            json.dump(template, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
