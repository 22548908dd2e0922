#!/usr/bin/env python3
"""Writes the barbecue screen's template, assets/Prefabs/UI/BarbecuePanel.json.

Reference canvas 1080 x 1920, portrait. The grills and the gold piles of the scene show through
the middle; the grill's stage and level sit on a card at the top, the countdown, the meat and the
video buttons on a card at the bottom, above the tabs back to the lobby. Only buttons take
pointer hits; every picture and label lets taps through to the piles and the buttons under it.

Run it again after editing (python3 tools/ui_barbecue.py); the texts are placeholders that the
screen replaces in the player's language.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_tabs  # noqa: E402  (the tab bar the lobby shares)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
DARK = "#5A3A1E"   # labels on the cream cards
CREAM = "#FFF6E6"


def rect(anchor, size, pos=(0, 0), pivot=(0.5, 0.5), stretch=None):
    a_min, a_max = (stretch if stretch else (anchor, anchor))
    return {"type": "RectTransform", "anchorMin": list(a_min), "anchorMax": list(a_max),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": list(pivot)}


def fill(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), stretch=((0, 0), (1, 1)))


def node(name, transform, comps=None, children=None, active=None, scale=None):
    n = {"name": name, "layer": 5, "transform": transform}
    if active is not None:
        n["active"] = active
    if scale is not None:
        n["scale"] = [scale, scale, 1]
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite=None, color="#FFFFFF", raycast=False, sliced=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    return c


def text(value, size, color="#FFFFFF", align="MiddleCenter", bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "fontStyle": "Bold" if bold else "Normal", "horizontalOverflow": "Overflow",
            "raycastTarget": False}


def label(name, transform, value, size, color="#FFFFFF", align="MiddleCenter"):
    return node(name, transform, [text(value, size, color, align)])


def slider(name, transform, fill_sprite, child, fill_color="#FFFFFF"):
    """A bar that shows a value (0..1); it takes no pointer."""
    return node(name, transform, [{"type": "Slider", "interactable": False, "transition": "None",
                                   "minValue": 0, "maxValue": 1, "value": 0, "fillRect": "Fill Area/Fill"}], [
        node("Background", fill(), [image("Main:Bar", sliced=True)]),
        node("Fill Area", fill(6), children=[
            node("Fill", rect((0, 0), (0, 0), stretch=((0, 0), (0, 1))), [image(fill_sprite, fill_color, sliced=True)])]),
        child])


def video_button(name, sprite, value, extra=(), color="#FFFFFF"):
    """A button for a rewarded video: a frame, the coloured button inside, the video picture and
    the label. Drawn 1.6 times the size the screen gives it, so the label reads on a phone."""
    return node(name, rect((0.5, 0), (240, 99), (170, 280)), [image("Main:PanelDark", raycast=True, sliced=True)], [
        node("Button", rect((0.5, 0.5), (230, 83)), [image(sprite, sliced=True)]),
        node("Video", rect((0.5, 0.5), (52, 52), (-84, 0)), [image("Main:Video")]),
        *extra,
        label("Text", rect((0.5, 0.5), (160, 83), (24, 0)), value, 32, color),
    ], scale=1.6)


def panel():
    stars = node("Stars", rect((0.5, 1), (440, 90), (-210, -318)), children=[
        node(str(i), rect((0.5, 0.5), (84, 84), (-150 + 100 * i, 0)), [image("Barbecue:StarDark")]) for i in range(4)])
    children = [
        # the top card: the grill's stage (stars), level and experience, or the call to the next stage
        node("TopCard", rect((0.5, 1), (1000, 310), (0, -150), pivot=(0.5, 1)), [image("Main:Panel", sliced=True)]),
        label("Title", rect((0.5, 1), (900, 100), (0, -218)), "BBQ Party", 76, DARK),
        stars,
        # the level blinks red, yellow and white while the next stage calls: it sits on a dark plate
        node("LevelPlate", rect((0.5, 1), (360, 84), (250, -318)), [image("Main:PanelDark", sliced=True)]),
        label("Level", rect((0.5, 1), (360, 80), (250, -318)), "Lv.1/12", 50),
        slider("ExpSlider", rect((0.5, 1), (860, 60), (0, -398)), "Main:BarFill",
               label("Exp", fill(), "0/30", 40), fill_color="#8BE05A"),
        node("NextStageButton", rect((0.5, 1), (460, 92), (0, -398)),
             [image("Main:ButtonYellow", raycast=True, sliced=True)], [
            label("Text", fill(), "Next Stage", 46, DARK)], active=False),
        # the gold counter, where collected piles fly to
        node("Gold", rect((0, 1), (330, 96), (40, -36), pivot=(0, 1)), [image("Main:PanelDark", sliced=True)], [
            node("Image", rect((0, 0.5), (110, 110), (20, 0)), [image("Main:Gold")]),
            label("Text", rect((0, 0.5), (210, 90), (190, 0)), "0", 54, "#FFE14D", "MiddleLeft")]),
        # the bottom card: the burning batch, the meat, the videos
        node("BottomCard", rect((0.5, 0), (1000, 300), (0, 206), pivot=(0.5, 0)), [image("Main:Panel", sliced=True)]),
        label("Remaining", rect((0.5, 0), (900, 60), (0, 458)), "Time left", 42, DARK),
        slider("CountdownSlider", rect((0.5, 0), (900, 72), (0, 390)), "Main:BarFill",
               label("Countdown", fill(), "00:00:00", 46)),
        node("MeatIcon", rect((0.5, 0), (100, 100), (-360, 280)), [image("Main:Meat")]),
        label("MeatCount", rect((0.5, 0), (200, 80), (-200, 280)), "x0", 58, DARK, "MiddleLeft"),
        # a glow behind the speed-up button while it shows
        node("SpeedUp2Button", rect((0.5, 0), (520, 240), (170, 280)), [image("Main:Shine", "#FFFFFF99")]),
        # it blinks red, yellow and white: a dark label reads on all three
        video_button("SpeedUpButton", "Main:ButtonYellow", "Speed Up", extra=[
            node("FiveTimes", rect((0.5, 0.5), (52, 52), (-86, 0)), [image("Main:ArrowRight")], active=False)], color=DARK),
        video_button("GetMeatButton", "Main:ButtonGreen", "Get Meat"),
        # the tabs back to the lobby, as the lobby has them
        *ui_tabs.tab_bar(2),
    ]
    return {"name": "BarbecuePanel", "layer": 5,
            "transform": rect((0, 0), (0, 0), stretch=((0, 0), (1, 1))), "children": children}


def main():
    path = os.path.join(ROOT, "Prefabs", "UI", "BarbecuePanel.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(panel(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
