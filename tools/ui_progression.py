#!/usr/bin/env python3
"""Writes the layouts of the progression screens under assets/Prefabs/UI: the weapon screen and the
forge, the skins, the daily missions, the sign-in and the novice guide (Python 3, standard library
only). Edit this script and run it again rather than the files.

Layouts are laid out on the 1080 x 1920 portrait reference canvas. Only buttons take pointer hits;
every picture and label lets them through."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_tabs  # noqa: E402  (the lobby's tab bar, for the guide's copy of its weapons tab)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "UI")

INK = "#3D2B56"         # labels on the cream panels
WHITE = "#FFFFFF"
GOLD_TEXT = "#FFE066"
DIM = "#000000A6"       # the veil behind a dialog (it also keeps taps off the lobby)


# ---------------------------------------------------------------- building blocks

def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    anchor_max = anchor_min if anchor_max is None else anchor_max
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": list(pivot)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (-2 * inset, -2 * inset))


def node(name, transform, comps=None, children=None, active=None):
    n = {"name": name, "layer": 5, "transform": transform}
    if active is not None:
        n["active"] = active
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=WHITE, raycast=False, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def sliced(sprite, color=WHITE, raycast=False):
    return image(sprite, color, raycast, imageType="Sliced")


def text(value, size=44, color=WHITE, align="MiddleCenter", bold=False, rich=False):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False, "supportRichText": rich}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def label(name, transform, value, size=44, color=WHITE, align="MiddleCenter", bold=False, active=None):
    return node(name, transform, [text(value, size, color, align, bold)], active=active)


def icon(name, sprite, size, pos=(0, 0), anchor=(0.5, 0.5), active=None, color=WHITE):
    return node(name, rect(anchor, size=size, pos=pos), [image(sprite, color, preserveAspect=True)], active=active)


def button(name, sprite, size, pos, children=(), anchor=(0.5, 0.5), active=None, caption=None, caption_size=52):
    """A button: a picture that takes pointer hits; the screen gives it its behaviour."""
    kids = list(children)
    if caption is not None:
        kids.append(label("Text", stretch(), caption, caption_size, WHITE, bold=True))
    return node(name, rect(anchor, size=size, pos=pos), [sliced(sprite, raycast=True)], kids, active)


def icon_button(name, sprite, size, pos, anchor=(0.5, 0.5), active=None):
    return node(name, rect(anchor, size=size, pos=pos), [image(sprite, raycast=True, preserveAspect=True)], active=active)


def counter(name, sprite, pos, anchor=(0.5, 1), width=280, value="0"):
    """A currency chip: "<name>/Image" and "<name>/Text" on a dark pill."""
    return node(name, rect(anchor, size=(width, 92), pos=pos), [sliced("Main:PanelDark")], [
        node("Image", rect((0, 0.5), size=(84, 84), pos=(46, 0)), [image(sprite, preserveAspect=True)]),
        label("Text", rect((0, 0), (1, 1), (-100, 0), (42, 0)), value, 44, WHITE, "MiddleCenter", True)])


def veil():
    return node("Veil", stretch(), [image(None, DIM, raycast=True)])


def dump(tree):
    """One node a line block: short objects and lists of numbers stay on one line."""
    def fmt(v, depth):
        flat = json.dumps(v, ensure_ascii=False)
        if not isinstance(v, (dict, list)) or len(flat) + 2 * depth <= 150:
            return flat
        pad, inner = "  " * depth, "  " * (depth + 1)
        if isinstance(v, list):
            return "[\n" + ",\n".join(inner + fmt(x, depth + 1) for x in v) + "\n" + pad + "]"
        items = [inner + json.dumps(k) + ": " + fmt(x, depth + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return fmt(tree, 0) + "\n"


def write(name, tree, folder=ROOT):
    path = os.path.join(folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(tree))
    print("wrote", os.path.relpath(path))


def panel_root(name, children, comps=None):
    return {"name": name, "layer": 5, "transform": rect((0, 0), (1, 1)), "components": comps or [], "children": children}


# ---------------------------------------------------------------- the weapon screen

def cost_row(name, pos):
    """An upgrade or forge cost row: two slots "Consume0|1" (icon and count) and "Text" for the top."""
    slots = [node("Consume%d" % i, rect((0.5, 0.5), size=(200, 90), pos=(-105 + 210 * i, 0)), children=[
        node("Image", rect((0, 0.5), size=(80, 80), pos=(42, 0)), [image("Item:Gold", preserveAspect=True)]),
        label("Text", rect((0, 0), (1, 1), (-84, 0), (42, 0)), "x0", 40, WHITE, "MiddleLeft", True)])
        for i in range(2)]
    return node(name, rect((0.5, 0), size=(430, 90), pos=pos), children=slots + [
        label("Text", stretch(), "Max", 40, GOLD_TEXT, bold=True, active=False)])


def weapon_panel():
    top = lambda y: (0, -y)  # positions measured down from the top of the card
    # an opaque card: the lobby's figure and backdrop stay out of the weapon's picture
    card = node("Card", rect((0, 0), (1, 1), (-40, -420), (0, 30)), [sliced("Main:Panel", "#2E2752")], [
        node("Face", stretch(), [sliced("Main:PanelDark")])])
    stars = node("Stars", rect((0.5, 1), size=(400, 90), pos=top(446)), children=[
        node(str(i), rect((0.5, 0.5), size=(84, 84), pos=(-150 + 100 * i, 0)), [image("Weapon:StarDark", preserveAspect=True)])
        for i in range(4)])
    preview = node("Preview", rect((0.5, 1), size=(620, 620), pos=top(770)),
                   [{"type": "RawImage", "texture": "RenderTextures/Weapons", "raycastTarget": False}])
    points = node("Points", rect((0.5, 1), size=(120, 40), pos=top(1090)), children=[
        node(str(i), rect((0.5, 0.5), size=(32, 32), pos=(-30 + 60 * i, 0)), [image("Weapon:Unselected")], active=False)
        for i in range(2)])
    change = button("ChangeWeaponButton", "Main:Panel", (280, 150), top(560), anchor=(0.5, 1), children=[
        node("Bow", rect((0.5, 0.5), size=(110, 110), pos=(-62, 0)), [image("Weapon:Bow", preserveAspect=True)]),
        node("Sword", rect((0.5, 0.5), size=(110, 110), pos=(62, 0)), [image("Weapon:SwordDark", preserveAspect=True)])])
    change["transform"]["anchoredPosition"] = [330, -1000]
    damage = node("Damage", rect((0.5, 1), size=(880, 130), pos=top(1165)), children=[
        label("Name", rect((0, 1), size=(440, 64), pos=(220, -32)), "Damage", 44, WHITE, "MiddleLeft", True),
        label("Value", rect((1, 1), size=(440, 64), pos=(-220, -32)), "0", 48, GOLD_TEXT, "MiddleRight", True),
        node("Slider", rect((0, 0), (1, 0), (0, 40), (0, 26)), [{"type": "Slider", "interactable": False,
                                                                "transition": "None", "fillRect": "Fill Area/Fill",
                                                                "minValue": 0, "maxValue": 1, "value": 0}], [
            node("Background", stretch(), [sliced("Main:Bar")]),
            node("Fill Area", stretch(), children=[node("Fill", rect((0, 0), (0, 1)), [sliced("Main:BarFill")])])])])
    critical = node("Critical", rect((0.5, 1), size=(880, 64), pos=top(1275)), children=[
        label("Name", rect((0, 0.5), size=(440, 64), pos=(220, 0)), "Critical", 44, WHITE, "MiddleLeft", True),
        label("Percent", rect((1, 0.5), size=(440, 64), pos=(-220, 0)), "0%", 48, GOLD_TEXT, "MiddleRight", True)])
    kids = [
        card,
        counter("Gold", "Main:Gold", (-330, -232)),
        counter("Diamond", "Main:Diamond", (0, -232)),
        counter("Fragment", "Item:Bow", (330, -232)),
        label("Name", rect((0.5, 1), size=(900, 84), pos=top(322)), "Hunting Bow", 64, WHITE, bold=True),
        label("Level", rect((0.5, 1), size=(600, 60), pos=top(390)), "Lv.1/30", 42, GOLD_TEXT, bold=True),
        stars, preview, points, change,
        icon_button("ArrowLeftButton", "Main:ArrowLeft", (110, 110), (-430, -770), anchor=(0.5, 1), active=False),
        icon_button("ArrowRightButton", "Main:ArrowRight", (110, 110), (430, -770), anchor=(0.5, 1), active=False),
        damage, critical,
        cost_row("UpgradeConsume", (-235, 540)),
        cost_row("ForgeConsume", (235, 540)),
        button("UpgradeButton", "Main:ButtonGreen", (420, 150), (-235, 390), anchor=(0.5, 0), caption="Upgrade", caption_size=56),
        button("ForgeButton", "Main:ButtonYellow", (420, 150), (235, 390), anchor=(0.5, 0), caption="Forge", caption_size=56),
    ]
    # the lobby's tab bar stays below the card (bottom 240) and its gold and name plates above it (top 180)
    write("WeaponPanel", panel_root("WeaponPanel", kids))


def forge_panel():
    # a dialog in the middle of the screen; its parts are the panel's own children, placed on it
    top = 640  # the dialog's upper edge above the screen's centre

    def at(x, y):
        return (x, top - y)

    def column(name, x):
        return node(name, rect(size=(400, 400), pos=at(x, 420)),
                    [{"type": "RawImage", "texture": "RenderTextures/" + name.replace("Preview", "Weapons"),
                      "raycastTarget": False}])

    def row(name, y, with_icon=False):
        kids = [label("Name", rect((0, 0.5), size=(300, 80), pos=(170, 0)), name, 42, INK, "MiddleLeft", True),
                label("Current", rect((0.5, 0.5), size=(200, 80), pos=(10, 0)), "0", 46, INK, bold=True),
                node("Arrow", rect((0.5, 0.5), size=(60, 60), pos=(150, 0)), [image("Main:ArrowRight", preserveAspect=True)]),
                label("Next", rect((1, 0.5), size=(200, 80), pos=(-100, 0)), "0", 46, "#2E9E3E", bold=True)]
        if with_icon:
            kids.insert(1, node("Icon", rect((0.5, 0.5), size=(84, 84), pos=(-120, 0)),
                                [image("Forge:BowArrowRain", preserveAspect=True)]))
        return node(name, rect(size=(880, 96), pos=at(0, y)), [sliced("Main:Panel", "#FFF4DE")], kids)

    kids = [
        veil(),
        node("Dialog", rect(size=(980, 1330), pos=(0, top - 665)), [sliced("Main:Panel", raycast=True)]),
        label("Title", rect(size=(800, 100), pos=at(0, 80)), "Forge", 66, INK, bold=True),
        counter("Gold", "Main:Gold", at(-310, 190), anchor=(0.5, 0.5), width=270),
        counter("Diamond", "Main:Diamond", at(0, 190), anchor=(0.5, 0.5), width=270),
        counter("Fragment", "Item:Bow", at(310, 190), anchor=(0.5, 0.5), width=270),
        column("CurrentPreview", -230),
        node("WeaponArrow", rect(size=(120, 120), pos=at(0, 420)), [image("Main:ArrowRight", preserveAspect=True)]),
        column("NextPreview", 230),
        row("Damage", 700), row("Critical", 810), row("FireRate", 920), row("Special", 1030, True),
        button("CancelButton", "Main:ButtonRed", (380, 150), at(-220, 1200), caption="Cancel"),
        button("ConfirmButton", "Main:ButtonGreen", (380, 150), at(220, 1200), caption="Confirm")]
    write("ForgePanel", panel_root("ForgePanel", kids))


# ---------------------------------------------------------------- skins

def skin_item():
    kids = [
        node("WhiteCircle", rect(size=(200, 200), pos=(0, 22)), [image("Main:Circle", "#FFFFFFE6")], active=False),
        node("Icon", rect(size=(180, 180), pos=(0, 22)), [image("Skin:HunterShadow")]),
        node("Select", rect((1, 1), size=(70, 70), pos=(-38, -38)), [image("Main:Circle", "#49C34B")], [
            label("Mark", stretch(), "\u2713", 48, WHITE, bold=True)], active=False),
        label("Count", rect((0.5, 0), size=(220, 50), pos=(0, 34)), "0/16", 36, WHITE, bold=True, active=False),
        button("ClaimButton", "Main:ButtonGreen", (190, 76), (0, 42), anchor=(0.5, 0), caption="Claim", caption_size=36,
               active=False)]
    write("SkinItem", {"name": "SkinItem", "layer": 5, "transform": rect(size=(230, 270)),
                       "components": [sliced("Main:PanelDark", raycast=True)], "children": kids})


def skin_panel():
    content = node("Content", rect((0, 1), (1, 1), (0, 560), (0, 0), (0.5, 1)), [
        {"type": "GridLayoutGroup", "cellSize": [230, 270], "spacing": [16, 20], "childAlignment": "UpperCenter",
         "constraint": "FixedColumnCount", "constraintCount": 4},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    scroll = node("ScrollView", rect((0.5, 0), size=(1000, 580), pos=(0, 540)),
                  [{"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped",
                    "content": "Viewport/Content", "viewport": "Viewport"}],
                  [node("Viewport", stretch(), [image(None, "#FFFFFF01", raycast=True), {"type": "RectMask2D"}], [content])])
    unlock = button("UnlockButton", "Main:ButtonYellow", (440, 150), (-240, 150), anchor=(0.5, 0), children=[
        node("Icon", rect(size=(70, 70), pos=(-50, 26)), [image("Main:Diamond", preserveAspect=True)]),
        label("Diamond", rect(size=(160, 60), pos=(70, 26)), "50", 46, WHITE, "MiddleLeft", True),
        label("Text", rect((0.5, 0), size=(400, 56), pos=(0, 40)), "Unlock", 40, WHITE, bold=True)])
    video = button("VideoUnlockButton", "Main:ButtonGreen", (440, 150), (240, 150), anchor=(0.5, 0), children=[
        node("Icon", rect((0, 0.5), size=(90, 90), pos=(80, 0)), [image("Main:Video", preserveAspect=True)]),
        label("Text", rect((0, 0), (1, 1), (-130, 0), (55, 0)), "Unlock", 48, WHITE, bold=True)])
    kids = [
        node("Background", rect((0, 0), (1, 0), (0, 960), (0, 480)), [sliced("Main:Panel", raycast=True)], [
            label("Title", rect((0.5, 1), size=(800, 90), pos=(0, -70)), "Skins", 60, INK, bold=True)]),
        scroll, unlock, video,
        counter("Diamond", "Main:Diamond", (-190, -120), anchor=(1, 1)),
        icon_button("CloseButton", "Main:Back", (130, 130), (110, -120), anchor=(0, 1))]
    write("SkinPanel", panel_root("SkinPanel", kids))


# ---------------------------------------------------------------- daily missions and sign-in

def dialog_back(height, y=0):
    return node("Dialog", rect(size=(980, height), pos=(0, y)), [sliced("Main:Panel", raycast=True)])


def daily_mission_panel():
    def mission(i):
        y = 380 - 300 * i
        return node(str(i), rect(size=(900, 270), pos=(0, y)), [sliced("Main:PanelDark")], [
            label("Description", rect((0, 1), size=(600, 120), pos=(330, -75)), "Mission", 42, WHITE, "MiddleLeft", True),
            node("Gold", rect((0, 0), size=(260, 80), pos=(160, 60)), children=[
                node("Image", rect((0, 0.5), size=(72, 72), pos=(40, 0)), [image("Main:Gold", preserveAspect=True)]),
                label("Text", rect((0, 0), (1, 1), (-84, 0), (42, 0)), "200", 44, GOLD_TEXT, "MiddleLeft", True)]),
            node("Schedule", rect((1, 0.5), size=(220, 64), pos=(-150, 0)), [sliced("Main:Bar")], [
                label("Text", stretch(), "0/10", 40, WHITE, bold=True)]),
            node("Completed", rect((1, 0.5), size=(230, 90), pos=(-150, 0)), [sliced("Main:ButtonGray")], [
                label("Text", stretch(), "Done", 42, WHITE, bold=True)], active=False),
            button("GetButton", "Main:ButtonGreen", (230, 110), (-150, 0), anchor=(1, 0.5), caption="Collect",
                   caption_size=42, active=False)])

    kids = [
        veil(), dialog_back(1180, 30),
        label("DailyMissions", rect(size=(700, 100), pos=(0, 540)), "Daily Missions", 64, INK, bold=True),
        label("CountDownLabel", rect(size=(330, 60), pos=(-245, 440)), "Resets in", 40, INK, "MiddleRight"),
        label("CountDown", rect(size=(240, 60), pos=(45, 440)), "00:00:00", 44, "#C0392B", "MiddleLeft", True),
        counter("Gold", "Main:Gold", (310, 440), anchor=(0.5, 0.5), width=260),
        icon_button("BackButton", "Main:Back", (120, 120), (-390, 540)),
        node("Missions", rect(size=(900, 900), pos=(0, -155)), children=[mission(i) for i in range(3)])]
    write("DailyMissionPanel", panel_root("DailyMissionPanel", kids))


def sign_item():
    kids = [
        label("Title", rect((0.5, 1), size=(200, 56), pos=(0, -36)), "Day 1", 38, INK, bold=True),
        node("Icon", rect(size=(110, 110), pos=(0, 6)), [image("Item:Gold", preserveAspect=True)]),
        label("Count", rect((0.5, 0), size=(200, 56), pos=(0, 38)), "300", 42, INK, bold=True),
        node("Received", stretch(), [sliced("Main:PanelDark", "#FFFFFFB3")], [
            node("Check", rect(size=(110, 110)), [image("Main:Circle", "#49C34B")], [
                label("Mark", stretch(), "\u2713", 76, WHITE, bold=True)])], active=False)]
    write("SignItem", {"name": "SignItem", "layer": 5, "transform": rect(size=(210, 250)),
                       "components": [sliced("Main:Panel", "#FFE8C2")], "children": kids})


def sign_panel():
    grid = node("Grid", rect((0, 1), (1, 1), (0, 540), (0, 0), (0.5, 1)), [
        {"type": "GridLayoutGroup", "cellSize": [210, 250], "spacing": [20, 24], "childAlignment": "UpperCenter",
         "constraint": "FixedColumnCount", "constraintCount": 4}])
    kids = [
        veil(), dialog_back(1160, 0),
        label("Title", rect(size=(800, 100), pos=(0, 470)), "7-Day Sign-in", 64, INK, bold=True),
        icon_button("CloseButton", "Main:Close", (110, 110), (410, 480)),
        node("ScrollRect", rect(size=(920, 560), pos=(0, 90)), children=[
            node("Viewport", stretch(), children=[grid])]),
        button("GetButton", "Main:ButtonGreen", (460, 150), (0, -410), caption="Claim", caption_size=56)]
    write("SignPanel", panel_root("SignPanel", kids))


# ---------------------------------------------------------------- the novice guide

def novice_guide_panel():
    dark = "#000000A6"
    hole = 280  # half the hole's side
    mask = node("Mask", rect(size=(2400, 1920)), children=[
        node("Top", rect((0, 0.5), (1, 1), (0, -hole), (0, hole / 2)), [image(None, dark)]),
        node("Bottom", rect((0, 0), (1, 0.5), (0, -hole), (0, -hole / 2)), [image(None, dark)]),
        node("Left", rect((0, 0.5), (0.5, 0.5), (-hole, 2 * hole), (-hole / 2, 0)), [image(None, dark)]),
        node("Right", rect((0.5, 0.5), (1, 0.5), (-hole, 2 * hole), (hole / 2, 0)), [image(None, dark)])], active=False)
    weapons = ui_tabs.tab(0)  # laid over the lobby's own when its step shows
    weapons["active"] = False
    upgrade = button("UpgradeButton", "Main:ButtonGreen", (420, 150), (-235, 390), anchor=(0.5, 0), caption="Upgrade",
                     caption_size=56, active=False)
    consume = cost_row("UpgradeConsume", (-235, 540))
    consume["active"] = False
    change = button("ChangeWeaponButton", "Main:Panel", (280, 150), (330, -1000), anchor=(0.5, 1), active=False, children=[
        node("Bow", rect(size=(110, 110), pos=(-62, 0)), [image("Weapon:Bow", preserveAspect=True)]),
        node("Sword", rect(size=(110, 110), pos=(62, 0)), [image("Weapon:SwordDark", preserveAspect=True)])])
    kids = [
        node("Background", stretch(), [image(None, "#00000001")]),
        mask, weapons, consume, upgrade, change,
        # opaque, as the weapon card is: the caption may lie over the weapon's name
        node("Title", rect(size=(920, 190)), [sliced("Main:Panel", "#2E2752")], [
            node("Face", stretch(), [sliced("Main:PanelDark")]),
            label("Text", stretch(30), "Guide", 48, WHITE, bold=True)], active=False),
        # the hand points up from its wrist (its pivot); the guide turns it over to point down
        node("Hand", rect(size=(150, 150), pivot=(0.5, 0)), [image("Main:Hand", preserveAspect=True)], active=False)]
    write("NoviceGuidePanel", panel_root("NoviceGuidePanel", kids))


def main():
    os.makedirs(ROOT, exist_ok=True)
    weapon_panel()
    forge_panel()
    skin_item()
    skin_panel()
    daily_mission_panel()
    sign_item()
    sign_panel()
    novice_guide_panel()


if __name__ == "__main__":
    main()
