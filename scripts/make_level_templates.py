#!/usr/bin/env python3
"""Writes the interface templates of the level scene under assets/Prefabs/UI/ and its interaction
controller under assets/Prefabs/Controllers/.

- "PlayerCanvas.UICanvas": the player's heads-up canvas over the screen, with the stack of progress
  items of the running objective: the grid "Wave" across the top and the grid "Center" in the middle.
- "Progress.UIElement": one progress item: an icon, a bar and a short text.
- "PlayerHud.UICanvas": a character's health bar. The same template serves both ways it is shown:
  over the screen for the player (picture, health and shield bars at the top left, points and money
  below them) and in the world above every other character (composition makes the canvas a square
  of 150 layout units at a hundredth of a unit each; the bar runs across its top). Its own scaler
  has a small reference size, so that over the screen a layout unit is a few pixels.
- "ActorDialog.UICanvas": a character's speech bubble, in the world above its head.
- "WaveObjectiveCanvas.UICanvas", "WaveObjectiveStartCanvas.UICanvas": the wave display of an
  objective element (wave number, timer and kills; the countdown).
- "LevelControls.InteractionController": the level's on-screen controls over the screen: the stick
  "Movement" at the bottom left, put away when the level ends; the weapon control at the bottom
  right (the wielded item's display, which opens the item wheel "InventoryWheel" when tapped, and
  the fire button), the game menu's button at the top right, and the "Talk" button of a character
  who offers a conversation, low in the middle.

The player's canvas also holds the two empty panels an inventory bar fills when a scene binds one:
"InventoryPanel" (the slot buttons, bottom middle) and "ActionPanel" (the active item's commands,
above the fire button).

Run from the repository root; the files it writes are committed.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs")
UI_LAYER = 5

# The game's look: dark translucent frames, warm health, cool shield, light text.
FRAME = [0.05, 0.06, 0.09, 0.85]
TRACK = [0.16, 0.18, 0.24, 1.0]
HEALTH = [0.96, 0.32, 0.2, 1.0]
SHIELD = [0.3, 0.85, 1.0, 1.0]
PROGRESS = [1.0, 0.78, 0.25, 1.0]
TEXT = [0.95, 0.96, 1.0, 1.0]
MONEY = [1.0, 0.85, 0.35, 1.0]
FONT = "PrimaryFont"

# The health bar in its own layout units: 150 wide, the width of the world-space square.
HUD_WIDTH, ICON, BAR_GAP, BORDER = 150, 40, 4, 2
HUD_REFERENCE = [800, 450]


def rect(anchor_min, anchor_max, pivot=(0.5, 0.5), position=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "anchoredPosition": list(position),
                                                "sizeDelta": list(size)}}


def image(colour, fill=None):
    fields = {"color": colour, "raycastTarget": False}
    if fill is not None:
        fields.update({"type": "Filled", "fillAmount": fill})
    return {"type": "Image", "fields": fields}


def node(name, components, children=None, active=True, **pose):
    out = {"name": name, "layer": UI_LAYER}
    if not active:
        out["active"] = False
    out.update(pose)
    out["components"] = components
    if children:
        out["children"] = children
    return out


def scaler(reference=(1920, 1080)):
    return {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                               "referenceResolution": list(reference), "matchWidthOrHeight": 0.5}}


def text(value, size, colour=TEXT, alignment="MiddleLeft"):
    return {"type": "Text", "fields": {"text": value, "font": FONT, "fontSize": size, "alignment": alignment,
                                       "color": colour, "raycastTarget": False}}


def stretch(margin=0):
    return rect((0, 0), (1, 1), size=(-2 * margin, -2 * margin))


def grid(name, anchor, pivot, position, cell, spacing, constraint_size):
    return node(name, [rect(anchor, anchor, pivot, position, constraint_size),
                       {"type": "GridLayoutGroup", "fields": {"cellSize": list(cell), "spacing": list(spacing),
                                                              "childAlignment": "UpperCenter"}}])


def player_canvas():
    return node("PlayerCanvas.UICanvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 1}},
        scaler(),
        {"type": "InGameUIStack", "fields": {"Grid": {"ref": "Wave", "component": "GridLayoutGroup"},
                                             "CenterStack": {"ref": "Center", "component": "GridLayoutGroup"}}},
    ], [
        # Items across the top, clear of the health bar at the top left.
        grid("Wave", (0.5, 1), (0.5, 1), (120, -24), (380, 84), (16, 12), (1200, 200)),
        grid("Center", (0.5, 0.5), (0.5, 0.5), (0, 120), (520, 96), (16, 12), (1100, 220)),
        # Between the stick and the weapon control, which stand over this canvas; the commands of
        # the active item in a column above the fire button, near the thumb.
        row("InventoryPanel", (-172, 36), (640, 150)),
        column("ActionPanel", (-48, 330), (340, 330)),
    ], labels=["UICanvas"])


def column(name, position, size):
    return node(name, [rect((1, 0), (1, 0), (1, 0), position, size),
                       {"type": "VerticalLayoutGroup", "fields": {
                           "childAlignment": "LowerRight", "spacing": 12, "childControlWidth": False,
                           "childControlHeight": False, "childForceExpandWidth": False,
                           "childForceExpandHeight": False}}])


def row(name, position, size):
    return node(name, [rect((0.5, 0), (0.5, 0), (0.5, 0), position, size),
                       {"type": "HorizontalLayoutGroup", "fields": {
                           "childAlignment": "MiddleCenter", "spacing": 12, "childControlWidth": False,
                           "childControlHeight": False, "childForceExpandWidth": False,
                           "childForceExpandHeight": False}}])


def progress_item():
    return node("Progress.UIElement", [
        rect((0.5, 0.5), (0.5, 0.5), size=(380, 84)),
        {"type": "ProgressUiElement", "fields": {
            "ProgressFill": {"ref": "Bar/Fill", "component": "Image"},
            "Text": {"ref": "Text", "component": "Text"},
            "IconPanel": {"ref": "IconPanel"},
            "Icon": {"ref": "IconPanel/Icon", "component": "Image"}}},
    ], [
        node("Background", [stretch(), image(FRAME)]),
        node("IconPanel", [rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (68, 68)), image(TRACK)], [
            node("Icon", [stretch(6), image([1, 1, 1, 1])]),
        ]),
        node("Text", [rect((0, 0.35), (1, 1), size=(-96, 0), position=(40, 0)), text("", 36)]),
        node("Bar", [rect((0, 0), (1, 0.35), size=(-96, -12), position=(40, 2)), image(TRACK)], [
            node("Fill", [stretch(2), image(PROGRESS, 0.0)]),
        ]),
    ], labels=["UIElement"])


def value_bar(name, colour, anchor_min, anchor_max):
    return node(name, [rect(anchor_min, anchor_max, size=(0, 0)), image(TRACK),
                       {"type": "ValueBar", "fields": {"fill": {"ref": f"Offset/Frame/Bars/{name}/Fill", "component": "Image"}}}], [
        node("Fill", [stretch(BORDER), image(colour, 1.0)]),
    ])


def health_bar():
    bars = node("Bars", [rect((0, 0), (1, 1), (0, 0.5), (ICON + 2 * BAR_GAP, 0), (-(ICON + 3 * BAR_GAP), -2 * BAR_GAP))], [
        value_bar("Health", HEALTH, (0, 0.4), (1, 1)),
        value_bar("Shield", SHIELD, (0, 0), (1, 0.34)),
    ])
    frame = node("Frame", [rect((0, 1), (0, 1), (0, 1), (0, 0), (HUD_WIDTH, ICON + 2 * BAR_GAP)), image(FRAME)], [
        node("CharacterIcon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (BAR_GAP, 0), (ICON, ICON)), image([1, 1, 1, 1])]),
        bars,
    ])
    # Only the player's display shows these; showing them activates them.
    points = node("Points", [rect((0, 1), (0, 1), (0, 1), (0, -(ICON + 2 * BAR_GAP + 2)), (HUD_WIDTH, 22)), image(FRAME)], [
        node("Label", [stretch(4), text("0", 16)]),
        node("Caption", [stretch(4), text("POINTS", 12, [0.6, 0.64, 0.72, 1.0], "MiddleRight")]),
    ], active=False)
    wallet = node("Wallet", [rect((0, 1), (0, 1), (0, 1), (0, -(ICON + 2 * BAR_GAP + 26)), (HUD_WIDTH, 22)), image(FRAME)], [
        node("Label", [stretch(4), text("0", 16, MONEY)]),
        node("Caption", [stretch(4), text("CREDITS", 12, [0.6, 0.64, 0.72, 1.0], "MiddleRight")]),
    ], active=False)
    return node("PlayerHud.UICanvas", [
        {"type": "RectTransform", "fields": {"sizeDelta": [HUD_WIDTH, HUD_WIDTH]}},
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
        scaler(HUD_REFERENCE),
        {"type": "RotateTowardsCamera"},
    ], [node("Offset", [rect((0, 1), (0, 1), (0, 1), (12, -12), (HUD_WIDTH, 100))], [frame, points, wallet])],
        labels=["UICanvas"])


def actor_dialog():
    return node("ActorDialog.UICanvas", [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
        {"type": "RotateTowardsCamera"},
    ], [
        node("DialogContent", [stretch(), image([0.95, 0.96, 1.0, 0.92])], [
            node("Text", [stretch(10), text("", 30, [0.05, 0.06, 0.09, 1.0], "MiddleCenter")]),
        ]),
    ], labels=["UICanvas"])


def wave_canvas():
    def line(name, y):
        return node(name, [rect((0, 1), (1, 1), (0.5, 1), (0, y), (-24, 56)), text("", 40)])
    return node("WaveObjectiveCanvas.UICanvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 1}},
        scaler(),
        {"type": "WaveUI", "fields": {"waveNo": {"ref": "Panel/WaveNo", "component": "Text"},
                                      "timer": {"ref": "Panel/Timer", "component": "Text"},
                                      "kills": {"ref": "Panel/Kills", "component": "Text"}}},
    ], [
        node("Panel", [rect((1, 1), (1, 1), (1, 1), (-24, -24), (360, 200)), image(FRAME)], [
            line("WaveNo", -12), line("Timer", -72), line("Kills", -132),
        ]),
    ], labels=["UICanvas"])


def wave_start_canvas():
    return node("WaveObjectiveStartCanvas.UICanvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 1}},
        scaler(),
    ], [
        node("Countdown", [rect((0.5, 0.5), (0.5, 0.5), size=(600, 240)), text("", 180, TEXT, "MiddleCenter")]),
    ], labels=["UICanvas"])


def level_controls():
    # The stick's area: a finger that lands in it takes the stick.
    stick = node("Movement", [
        rect((0, 0), (0, 0), (0, 0), (96, 96), (360, 360)),
        {"type": "Image", "fields": {"color": [0.85, 0.9, 1.0, 0.8], "preserveAspect": True}},
        {"type": "ImageSprite", "fields": {"sprite": "StickBase.Sprite"}},
        {"type": "OnScreenJoystick", "fields": {"joystickName": "Movement", "handleRange": 1.0, "deadZone": 0.1,
                                                "handle": {"ref": "Movement/Handle", "component": "RectTransform"}}},
        {"type": "StickController"},
    ], [
        node("Handle", [rect((0.5, 0.5), (0.5, 0.5), size=(150, 150)),
                        {"type": "Image", "fields": {"color": [0.95, 0.96, 1.0, 0.85], "raycastTarget": False,
                                                     "preserveAspect": True}},
                        {"type": "ImageSprite", "fields": {"sprite": "StickKnob.Sprite"}}]),
    ])
    return node("LevelControls.InteractionController", [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 2}},
        scaler(),
    ], [stick, weapon_control(), talk_control()], labels=["InteractionController"])


def talk_control():
    """The "Talk" button of a character who offers a conversation, low in the middle of the screen
    between the thumbs; the control hides its own object while nobody offers."""
    panel = node("Panel", [stretch(),
                           {"type": "HorizontalLayoutGroup", "fields": {
                               "childAlignment": "MiddleCenter", "spacing": 12, "childControlWidth": False,
                               "childControlHeight": False, "childForceExpandWidth": False,
                               "childForceExpandHeight": False}}])
    return node("Interaction", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 220), (480, 160)),
                                {"type": "InteractionControl",
                                 "fields": {"InteractionPanel": {"ref": "Interaction/Panel"}}}], [panel])


def sprite_image(sprite, colour=(1, 1, 1, 1), raycast=False, enabled=True):
    out = [{"type": "Image", "fields": {"color": list(colour), "raycastTarget": raycast, "preserveAspect": True}},
           {"type": "ImageSprite", "fields": {"sprite": sprite}}]
    if not enabled:
        out[0]["enabled"] = False
    return out


def ref(path, component=None):
    out = {"ref": "Weapon/" + path}
    if component:
        out["component"] = component
    return out


def weapon_control():
    """The wielded item's display left of the fire button at the bottom right, the wheel over a dim
    screen in the middle, the game menu's button at the top right. Sizes read at phone size: the
    fire button is about 2 cm across on a 15 cm screen."""
    display = node("CurrentItemDisplay", [
        rect((1, 0), (1, 0), (1, 0), (-330, 48), (470, 190)),
        *sprite_image("WeaponPanel.Sprite", (1, 1, 1, 0.95), raycast=True),
        {"type": "Button"},
    ], [
        node("CurrentItem", [rect((0, 0.5), (0, 0.5), (0, 0.5), (18, 0), (150, 150)),
                             {"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False,
                                                          "preserveAspect": True}}]),
        node("Message", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (300, 60)), text("", 40, TEXT, "MiddleCenter")]),
        node("OrdnanceImage", [rect((0, 1), (0, 1), (0, 1), (180, -26), (64, 64)),
                               {"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False,
                                                            "preserveAspect": True}}]),
        node("Ordnance", [rect((0, 1), (1, 1), (0, 1), (252, -24), (-270, 68)), text("", 44, TEXT, "MiddleLeft")]),
        node("ItemCount", [rect((1, 0), (1, 0), (1, 0), (-22, 16), (200, 50)),
                           text("", 34, [0.72, 0.82, 0.92, 1.0], "MiddleRight")]),
        node("UnwieldButton", [rect((1, 1), (1, 1), (0.5, 0.5), (-4, -4), (76, 76)),
                               *sprite_image("WheelSlot.Sprite", raycast=True), {"type": "Button"}], [
            node("Icon", [rect((0, 0), (1, 1), size=(-36, -36)), *sprite_image("UnwieldIcon.Sprite", (1, 0.6, 0.5, 1))]),
        ]),
    ])
    fire = node("Fire", [
        rect((1, 0), (1, 0), (1, 0), (-48, 48), (250, 250)),
        *sprite_image("FireButton.Sprite", raycast=True),
        {"type": "FireButton", "fields": {"disabledAlpha": 0.35}},
    ])
    wheel = node("InventoryWheel", [
        rect((0.5, 0.5), (0.5, 0.5), size=(820, 820)),
        *sprite_image("WheelRing.Sprite", (1, 1, 1, 0.96), raycast=True),
        {"type": "RadialMenu", "fields": {"menuName": "InventoryWheel", "radius": 290, "buttonSize": [200, 200],
                                          "iconInset": 34, "labelFont": "TertiaryFont", "labelSize": 30,
                                          "buttonPlate": ref("InventoryWheel/Plate", "Image")}},
    ], [
        # The look every wheel button copies; never drawn itself.
        node("Plate", [rect((0.5, 0.5), (0.5, 0.5)), *sprite_image("WheelSlot.Sprite", enabled=False)]),
        node("Hint", [rect((0.5, 0.5), (0.5, 0.5), size=(300, 80)), text("CHOOSE", 36, [0.72, 0.82, 0.92, 1.0],
                                                                          "MiddleCenter")]),
    ])
    menu = node("GameMenuButton", [
        rect((1, 1), (1, 1), (1, 1), (-28, -28), (120, 120)),
        *sprite_image("WheelSlot.Sprite", raycast=True), {"type": "Button"},
    ], [node("Icon", [rect((0, 0), (1, 1), size=(-56, -56)), *sprite_image("MenuIcon.Sprite")])])
    return node("Weapon", [
        rect((0, 0), (1, 1)),
        {"type": "InventoryWheel", "fields": {
            "Background": ref("Background"), "CurrentItemDisplay": ref("CurrentItemDisplay"),
            "OrdnanceImage": ref("CurrentItemDisplay/OrdnanceImage", "Image"),
            "MainCommandButton": ref("Fire", "FireButton"),
            "OpenWheelButton": ref("CurrentItemDisplay", "Button"),
            "UnwieldButton": ref("CurrentItemDisplay/UnwieldButton", "Button"),
            "GameMenuButton": ref("GameMenuButton", "Button")}},
    ], [
        node("Background", [rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": [0.01, 0.02, 0.05, 0.55],
                                                                               "raycastTarget": False}}],
             active=False),
        display, fire, wheel, menu,
    ])


def write(folder, template):
    path = os.path.join(ROOT, folder, template["name"] + ".prefab.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(json.dumps(template, separators=(", ", ": ")))
        out.write("\n")


def main():
    write("UI", player_canvas())
    write("UI", progress_item())
    write("UI", health_bar())
    write("UI", actor_dialog())
    write("UI", wave_canvas())
    write("UI", wave_start_canvas())
    write("Controllers", level_controls())
    print("wrote 7 templates")


if __name__ == "__main__":
    main()
