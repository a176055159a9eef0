#!/usr/bin/env python3
"""Writes the interface templates the factory builds screens from, their pictures and fonts.

- assets/Prefabs/UI/: the twelve button templates "<UIButtonType>.UIElement", the sliding
  panels and their tab control, and the scroll bar;
- assets/Sprites/: the pictures they show (PNG), and the screen background
  "MainBackground.Sprite";
- assets/Fonts/: "PrimaryFont" (DejaVu Sans Condensed Bold: labels and titles),
  "SecondaryFont" (DejaVu Sans Condensed: descriptions and messages) and "TertiaryFont"
  (DejaVu Sans Mono with its bold face: counters), copied from the Debian packages
  fonts-dejavu-core and fonts-dejavu-extra (licence: Fonts/DejaVu-LICENSE.txt).

One look: deep blue-black glass panels with a thin cyan rim, white labels, amber-rimmed badges.
Sizes are for the canvases' reference resolution of 1920 x 1080, where a phone held in landscape
shows a 90-unit button about 8 mm high. Parts the elements look for by name: "Title",
"Description", "Message" in "MessagePanel", "Icon" or "Image", "LockPanel", "MetaDataPanel",
"RichDescription"; the panels: "HeaderText", "ContentPanel", "ButtonsPanel".

Run from anywhere; the files it writes are committed. Pure standard library.
"""

import json
import math
import os
import shutil
import struct
import sys
import zlib

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
UI = os.path.join(ASSETS, "Prefabs", "UI")
SPRITES = os.path.join(ASSETS, "Sprites")
FONTS = os.path.join(ASSETS, "Fonts")
FONT_SOURCE = "/usr/share/fonts/truetype/dejavu"
FONT_COPIES = {
    "PrimaryFont.ttf": "DejaVuSansCondensed-Bold.ttf",
    "SecondaryFont.ttf": "DejaVuSansCondensed.ttf",
    "TertiaryFont.ttf": "DejaVuSansMono.ttf",
    "TertiaryFont-Bold.ttf": "DejaVuSansMono-Bold.ttf",
}

UI_LAYER = 5

# The palette.
GLASS_TOP = (0.12, 0.17, 0.27)
GLASS_BOTTOM = (0.05, 0.08, 0.14)
RIM = (0.30, 0.85, 1.00)
TAB_TOP = (0.10, 0.24, 0.33)
TAB_BOTTOM = (0.05, 0.12, 0.18)
AMBER = (1.00, 0.72, 0.18)
WHITE = [1, 1, 1, 1]
PALE = [0.72, 0.82, 0.92, 1]
AMBER_TEXT = [1.00, 0.78, 0.30, 1]


# ----- pictures -----

def write_png(path, width, height, pixel):
    """`pixel(x, y)` gives (r, g, b, a) in 0..1 with y = 0 the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c * 255)))) for c in pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_box_distance(x, y, w, h, r):
    """Signed distance from the pixel centre to a rounded rectangle filling w x h."""
    px, py = abs(x + 0.5 - w / 2) - (w / 2 - r), abs(y + 0.5 - h / 2) - (h / 2 - r)
    outside = math.hypot(max(px, 0), max(py, 0))
    return outside + min(max(px, py), 0) - r


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def over(top, alpha, bottom):
    return mix(bottom, top, alpha)


def frame(w, h, radius, rim_width, top, bottom, rim=RIM, rim_alpha=1.0, gloss=0.10):
    """A glass plate: a vertical gradient, a soft highlight on the upper half, a rim."""
    def pixel(x, y):
        d = rounded_box_distance(x, y, w, h, radius)
        alpha = coverage(d)
        if alpha == 0.0:
            return (0, 0, 0, 0)
        colour = mix(top, bottom, y / max(1, h - 1))
        if y < h * 0.45:
            colour = over((1, 1, 1), gloss * (1 - y / (h * 0.45)), colour)
        ring = coverage(d + rim_width) if rim_width > 0 else 1.0
        colour = over(rim, (1 - ring) * rim_alpha, colour)
        return colour + (alpha,)
    return pixel


def lock_icon(size):
    """A padlock: a shackle ring over a body, white on transparent."""
    def pixel(x, y):
        cx, u, v = size / 2, (x + 0.5) / size, (y + 0.5) / size
        body = rounded_box_distance(x - size * 0.2, y - size * 0.45, size * 0.6, size * 0.45, size * 0.06)
        ring = abs(math.hypot(x + 0.5 - cx, y + 0.5 - size * 0.45) - size * 0.19) - size * 0.055
        shackle = ring if v < 0.47 else 1e9
        hole = math.hypot(u - 0.5, v - 0.64) * size - size * 0.06
        a = max(coverage(body), coverage(shackle))
        a *= 1 - coverage(hole) * (1 if body < 0 else 0)
        return (1, 1, 1, a)
    return pixel


def ring_icon(size, thickness):
    """A faint ring: the picture an icon slot shows until its command gives one."""
    def pixel(x, y):
        d = abs(math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) - size * 0.38) - thickness / 2
        return RIM + (coverage(d) * 0.45,)
    return pixel


def background(w, h):
    """Deep space: a blue glow low in the middle, a faint grid, darker edges."""
    def pixel(x, y):
        u, v = x / w, y / h
        glow = math.exp(-(((u - 0.5) * 1.6) ** 2 + ((v - 0.78) * 2.4) ** 2))
        colour = mix((0.02, 0.03, 0.06), (0.07, 0.18, 0.30), glow)
        if x % 64 == 0 or y % 64 == 0:
            colour = over(RIM, 0.06 + 0.10 * glow, colour)
        vignette = 1 - 0.55 * (((u - 0.5) * 2) ** 2 * 0.5 + ((v - 0.5) * 2) ** 2 * 0.5)
        return tuple(c * vignette for c in colour) + (1,)
    return pixel


def pill(w, h, rim, rim_width):
    """A dark capsule with a bright rim: messages (drawn in the game's accent colour) read on it."""
    def pixel(x, y):
        d = rounded_box_distance(x, y, w, h, h / 2)
        colour = over(rim, 1 - coverage(d + rim_width), (0.04, 0.05, 0.08))
        return colour + (coverage(d),)
    return pixel


def rim_only(w, h, radius, width, colour):
    """A bright rounded rim with nothing inside: a highlight laid over a button."""
    def pixel(x, y):
        d = rounded_box_distance(x, y, w, h, radius)
        return tuple(colour) + (coverage(d) * (1 - coverage(d + width)),)
    return pixel


SPRITE_TABLE = {
    # name: (width, height, pixel function)
    "ButtonMain.Sprite": (320, 96, frame(320, 96, 22, 3, GLASS_TOP, GLASS_BOTTOM)),
    "ButtonCard.Sprite": (256, 320, frame(256, 320, 26, 3, GLASS_TOP, GLASS_BOTTOM)),
    "ButtonSquare.Sprite": (160, 160, frame(160, 160, 30, 3, GLASS_TOP, GLASS_BOTTOM)),
    "ButtonTab.Sprite": (256, 80, frame(256, 80, 18, 2, TAB_TOP, TAB_BOTTOM, rim_alpha=0.8)),
    "PanelBackground.Sprite": (256, 512, frame(256, 512, 24, 2, (0.07, 0.10, 0.16), (0.03, 0.05, 0.09),
                                               rim_alpha=0.7, gloss=0.04)),
    "ScrollbarTrack.Sprite": (32, 256, frame(32, 256, 14, 0, (0.08, 0.11, 0.16), (0.08, 0.11, 0.16), gloss=0)),
    "ScrollbarHandle.Sprite": (32, 128, frame(32, 128, 14, 0, RIM, mix(RIM, (0, 0, 0), 0.35), gloss=0.2)),
    "MessageBadge.Sprite": (128, 48, pill(128, 48, AMBER, 3)),
    "Lock.Sprite": (96, 96, lock_icon(96)),
    "SlotBorder.Sprite": (168, 168, rim_only(168, 168, 34, 7, AMBER)),
    "IconFrame.Sprite": (128, 128, ring_icon(128, 5)),
    "MainBackground.Sprite": (1024, 512, background(1024, 512)),
}


# ----- templates -----

def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(0, 0), position=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "anchoredPosition": list(position), "sizeDelta": list(size)}}


def stretch(left=0, bottom=0, right=0, top=0):
    """Anchored to the parent's edges with these insets."""
    return rect((0, 0), (1, 1), (-(left + right), -(bottom + top)), ((left - right) / 2, (bottom - top) / 2))


def band(anchor_min, anchor_max, inset=(0, 0, 0, 0)):
    """A share of the parent (anchors) with insets left, bottom, right, top."""
    left, bottom, right, top = inset
    return rect(anchor_min, anchor_max, (-(left + right), -(bottom + top)), ((left - right) / 2, (bottom - top) / 2))


def image(sprite=None, colour=WHITE, raycast=False, preserve=False):
    comps = [{"type": "Image", "fields": {"color": colour, "raycastTarget": raycast, "preserveAspect": preserve}}]
    if sprite:
        comps.append({"type": "ImageSprite", "fields": {"sprite": sprite}})
    return comps


def text(value, font, size, alignment, colour=WHITE, auto=True):
    fields = {"text": value, "font": font, "fontSize": size, "alignment": alignment, "color": colour,
              "raycastTarget": False}
    if auto:
        fields.update({"enableAutoSizing": True, "fontSizeMin": max(10, size // 2), "fontSizeMax": size})
    return {"type": "Text", "fields": fields}


def node(name, components, children=None, active=True):
    n = {"name": name, "layer": UI_LAYER, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def title(layout, size, alignment="MiddleCenter", colour=WHITE):
    return node("Title", [layout, text("", "PrimaryFont", size, alignment, colour)])


def description(layout, size, alignment="UpperLeft"):
    return node("Description", [layout, text("", "SecondaryFont", size, alignment, PALE)], active=False)


def icon(layout, name="Icon"):
    return node(name, [layout] + image("IconFrame.Sprite", preserve=True))


def message(layout, size=26):
    """A badge in a corner; shown only while the element has a message."""
    return node("MessagePanel", [layout] + image("MessageBadge.Sprite"), [
        node("Message", [stretch(8, 2, 8, 2), text("", "SecondaryFont", size, "MiddleCenter", AMBER_TEXT)]),
    ], active=False)


def slot_content():
    """What an inventory bar shows of its slot: the item's picture, its count in the top-left
    corner and the label of its first record along the bottom. The bar finds it by its tag."""
    content = node("SlotContent", [stretch()], [
        icon(band((0, 0.25), (1, 1), (16, 0, 16, 14))),
        node("Count", [rect((0, 1), (0, 1), (70, 34), (8, -6), pivot=(0, 1)),
                       text("", "TertiaryFont", 28, "UpperLeft", AMBER_TEXT)]),
        node("MetaDataPanel", [band((0, 0), (1, 0.28), (8, 6, 8, 0))], [
            node("MetaData", [stretch(), text("", "TertiaryFont", 26, "MiddleCenter", PALE)]),
        ]),
    ])
    content["tag"] = "Link Content"
    return content


def slot_border():
    """The active slot's highlight, off until the bar marks a slot."""
    return node("Border", [stretch(-4, -4, -4, -4), {"type": "Image", "enabled": False, "fields": {
        "color": WHITE, "raycastTarget": False}}, {"type": "ImageSprite", "fields": {"sprite": "SlotBorder.Sprite"}}])


def lock_panel(icon_size):
    """A dark veil with a padlock in the top-right corner, clear of the label."""
    return node("LockPanel", [stretch()] + image(colour=[0.02, 0.03, 0.05, 0.6]), [
        node("LockIcon", [rect((1, 1), (1, 1), (icon_size, icon_size), (-8, -8), pivot=(1, 1))]
             + image("Lock.Sprite", colour=[1, 0.85, 0.4, 0.95], preserve=True)),
    ], active=False)


def metadata(layout):
    return node("MetaDataPanel", [layout, {"type": "HorizontalLayoutGroup", "fields": {
        "childAlignment": "MiddleLeft", "spacing": 6, "childControlWidth": False, "childControlHeight": False,
        "childForceExpandWidth": False, "childForceExpandHeight": False}}])


def rich_holder(layout):
    return node("RichDescription", [layout], active=False)


def button(kind_name, element, size, sprite, children):
    return node(kind_name + ".UIElement", [
        rect(size=size),
        {"type": "Image", "fields": {"color": WHITE, "raycastTarget": True}},
        {"type": "ImageSprite", "fields": {"sprite": sprite}},
        {"type": "Button", "fields": {"targetGraphic": {"ref": "", "component": "Image"}}},
        {"type": element},
    ], children)


def button_templates():
    top_right_badge = rect((1, 1), (1, 1), (120, 44), (-8, -8), pivot=(1, 1))
    return [
        button("MainButton", "MainButton", (320, 90), "ButtonMain.Sprite", [
            title(stretch(20, 8, 20, 8), 40),
            message(rect((1, 1), (1, 1), (96, 34), (6, 14), pivot=(1, 1)), 22),
            lock_panel(36),
        ]),
        button("MainRichButton", "MainButton", (520, 170), "ButtonMain.Sprite", [
            title(band((0, 0.55), (0.7, 1), (24, 0, 0, 10)), 40, "MiddleLeft"),
            description(band((0, 0), (0.7, 0.55), (24, 12, 0, 4)), 26),
            rich_holder(band((0.7, 0), (1, 1), (0, 12, 16, 12))),
            message(top_right_badge),
            lock_panel(56),
        ]),
        button("LargePictureButton", "LargePictureButton", (360, 440), "ButtonCard.Sprite", [
            icon(band((0, 0.22), (1, 1), (24, 0, 24, 24)), "Image"),
            title(band((0, 0), (1, 0.22), (16, 10, 16, 0)), 40),
            lock_panel(80),
        ]),
        # Laid out for the zone and level grids' wide, low cells: the picture takes most of the card.
        button("LargeRichPictureButton", "LargePictureButton", (250, 150), "ButtonCard.Sprite", [
            icon(band((0, 0.30), (1, 1), (8, 0, 8, 6)), "Image"),
            title(band((0, 0.12), (1, 0.32), (8, 0, 8, 0)), 28),
            description(band((0, 0), (1, 0.12), (8, 0, 8, 0)), 18, "UpperCenter"),
            metadata(band((0, 0), (1, 0.14), (10, 4, 10, 0))),
            rich_holder(band((0, 0.30), (1, 1), (8, 0, 8, 6))),
            message(top_right_badge),
            lock_panel(80),
        ]),
        button("InventoryButton", "IconButton", (140, 140), "ButtonSquare.Sprite", [
            title(band((0, 0), (1, 0.28), (8, 6, 8, 0)), 28),
            slot_content(),
            slot_border(),
            lock_panel(48),
        ]),
        button("TabButton", "MainButton", (260, 80), "ButtonTab.Sprite", [
            title(stretch(16, 6, 16, 6), 34),
        ]),
        button("MainIconButtonWithName", "MainIconButton", (320, 110), "ButtonMain.Sprite", [
            icon(rect((0, 0), (0, 1), (90, -20), (12, 0), pivot=(0, 0.5))),
            title(band((0, 0), (1, 1), (112, 8, 16, 8)), 36, "MiddleLeft"),
            lock_panel(48),
        ]),
        # The picture over its label: the map builder's templates read by name, not only by picture.
        button("MainIconButton", "MainIconButton", (120, 120), "ButtonSquare.Sprite", [
            icon(band((0, 0.28), (1, 1), (16, 0, 16, 10))),
            title(band((0, 0), (1, 0.28), (6, 6, 6, 0)), 22),
            lock_panel(44),
        ]),
        button("BigIconLeftButton", "IconButton", (250, 56), "ButtonMain.Sprite", [
            icon(rect((0, 0), (0, 1), (44, -10), (8, 0), pivot=(0, 0.5))),
            title(band((0, 0), (1, 1), (60, 4, 14, 4)), 30, "MiddleLeft"),
        ]),
        button("MainIconRichButton", "MainIconButton", (150, 150), "ButtonSquare.Sprite", [
            icon(band((0, 0.30), (1, 1), (26, 0, 26, 16))),
            title(band((0, 0), (1, 0.32), (8, 8, 8, 0)), 28),
            description(band((0, 0), (1, 0.2), (8, 4, 8, 0)), 18, "MiddleCenter"),
            message(rect((1, 1), (1, 1), (64, 30), (-4, -4), pivot=(1, 1)), 20),
            lock_panel(48),
        ]),
        button("ScaleableRichIconButton", "LargePictureButton", (400, 400), "ButtonCard.Sprite", [
            icon(band((0, 0.34), (1, 1), (40, 0, 40, 30)), "Image"),
            title(band((0, 0.20), (1, 0.34), (16, 0, 16, 0)), 40),
            description(band((0, 0.06), (1, 0.20), (20, 0, 20, 0)), 28, "MiddleCenter"),
            # Counts or a price under the label, where the store and loadout have no description.
            rich_holder(band((0, 0.02), (1, 0.21), (20, 0, 20, 0))),
            metadata(band((0, 0), (1, 0.07), (20, 6, 20, 0))),
            message(top_right_badge, 28),
            lock_panel(90),
        ]),
        button("IconButton", "IconButton", (110, 110), "ButtonSquare.Sprite", [
            icon(band((0, 0.24), (1, 1), (18, 0, 18, 12))),
            title(band((0, 0), (1, 0.3), (6, 4, 6, 0)), 26),
        ]),
    ]


def sliding_panel(side):
    """A full-height panel at one edge: header, scrolling content, then the factory's close
    button. Hidden until opened (the canvas group), so that its tab shows first."""
    return node("SlidingPanel" + side + ".UIElement", [
        rect((0, 0), (0, 1), (420, 0), pivot=(0 if side == "Left" else 1, 0.5)),
        {"type": "Image", "fields": {"color": WHITE, "raycastTarget": True}},
        {"type": "ImageSprite", "fields": {"sprite": "PanelBackground.Sprite"}},
        {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": False, "blocksRaycasts": False}},
        {"type": "VerticalLayoutGroup", "fields": {
            "padding": [16, 16, 16, 16], "spacing": 12, "childAlignment": "UpperCenter",
            "childControlWidth": True, "childControlHeight": True,
            "childForceExpandWidth": True, "childForceExpandHeight": False}},
    ], [
        node("HeaderText", [rect(), text("", "PrimaryFont", 40, "MiddleCenter", [0.55, 0.92, 1, 1]),
                            {"type": "LayoutElement", "fields": {"preferredHeight": 64, "flexibleHeight": 0}}]),
        node("ContentPanel", [rect(), {"type": "LayoutElement", "fields": {"flexibleHeight": 60}}]
             + image(colour=[0, 0, 0, 0.25], raycast=True)),
    ])


def sliding_panel_control():
    return node("SlidingPanelControl.UIElement", [stretch()], [
        node("ButtonsPanel", [stretch(12, 12, 12, 12), {"type": "VerticalLayoutGroup", "fields": {
            "padding": [0, 0, 0, 0], "spacing": 12, "childAlignment": "UpperLeft",
            "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}]),
    ])


def scrollbar():
    return node("Scrollbar.UIElement", [
        rect((1, 0), (1, 1), (25, 0)),
        {"type": "Image", "fields": {"color": WHITE, "raycastTarget": True}},
        {"type": "ImageSprite", "fields": {"sprite": "ScrollbarTrack.Sprite"}},
        {"type": "Scrollbar", "fields": {
            "size": 0.2, "handleRect": {"ref": "Sliding Area/Handle", "component": "RectTransform"},
            "targetGraphic": {"ref": "Sliding Area/Handle", "component": "Image"}}},
    ], [
        node("Sliding Area", [stretch(3, 3, 3, 3)], [
            node("Handle", [stretch()] + image("ScrollbarHandle.Sprite", raycast=True)),
        ]),
    ])


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    missing = [source for source in FONT_COPIES.values() if not os.path.exists(os.path.join(FONT_SOURCE, source))]
    if missing:
        sys.exit("missing fonts (install fonts-dejavu-core and fonts-dejavu-extra): " + ", ".join(missing))
    os.makedirs(UI, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    for copy, source in FONT_COPIES.items():
        shutil.copyfile(os.path.join(FONT_SOURCE, source), os.path.join(FONTS, copy))
    for name, (w, h, pixel) in SPRITE_TABLE.items():
        write_png(os.path.join(SPRITES, name + ".png"), w, h, pixel)
    templates = button_templates() + [sliding_panel("Left"), sliding_panel("Right"), sliding_panel_control(),
                                      scrollbar()]
    for t in templates:
        write_json(os.path.join(UI, t["name"] + ".prefab.json"), t)
    print("wrote %d templates, %d sprites, %d fonts" % (len(templates), len(SPRITE_TABLE), len(FONT_COPIES)))


if __name__ == "__main__":
    main()
