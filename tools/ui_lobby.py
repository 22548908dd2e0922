#!/usr/bin/env python3
"""Writes the lobby's layouts: the scene "Main" and the templates its screens are made from.

    assets/Scenes/Main.json              the lobby scene: light, the five backdrops, camera, Canvas
    assets/Prefabs/UI/MainPanel.json     the lobby screen (nested by the scene)
    assets/Prefabs/UI/OfflinePanel.json  the offline earnings screen
    assets/Prefabs/UI/DialPanel.json     the large lucky wheel

Run it from anywhere (Python 3, standard library only) and commit what it writes:

    python3 tools/ui_lobby.py

The reference canvas is 1080 x 1920 (portrait). Only buttons and other controls take pointer
hits; pictures and labels never do, except the shades of the modal screens, which keep taps from
reaching the lobby beneath them. The weapon list ("Prefabs/UI/WeaponPanel") belongs to the weapon
screens and is only nested here.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_content as gc  # noqa: E402  (its JSON writer and node helpers; nothing of it runs on import)
import ui_tabs  # noqa: E402  (the tab bar the barbecue shares)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

INK = "#3D2B56"       # the dark plum of the UI's outlines and texts on light panels
WHITE = "#FFFFFF"
GOLD_TEXT = "#FFD34D"


def write(rel, obj):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(gc.dump(obj) + "\n")
    print("wrote assets/%s.json" % rel)


# ----------------------------------------------------------------------------- small builders

def rt(anchor=(0.5, 0.5), size=(0, 0), pos=(0, 0), anchor_max=None, pivot=(0.5, 0.5)):
    return gc.rect(anchor, anchor_max or anchor, size, pos, pivot)


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent, `inset` pixels in from the left, bottom, right and top."""
    l, b, r, t = inset
    return gc.rect((0, 0), (1, 1), (-(l + r), -(b + t)), ((l - r) / 2, (b - t) / 2))


def ui(name, transform, comps=None, children=None, active=None):
    return gc.node(name, layer=5, transform=transform, comps=comps, children=children, active=active)


def img(sprite=None, color=WHITE, raycast=False, sliced=False):
    c = gc.image(sprite, color, raycast)
    if sliced:
        c["imageType"] = 1
    return c


def label(text, size, color=WHITE, align=4, bold=False, wrap=True):
    c = {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        c["fontStyle"] = 1
    if not wrap:
        c["horizontalOverflow"] = 1
    return c


def text_node(name, transform, text, size, color=WHITE, align=4, bold=False, active=None):
    return ui(name, transform, [label(text, size, color, align, bold)], active=active)


def button(name, transform, sprite, children=None, color=WHITE, sliced=False, bound=None, active=None):
    """A control: its picture takes the taps; a ButtonEffect on it (bound by name when `bound`)."""
    effect = {"type": "ButtonEffect"}
    if bound:
        effect["onClick"] = [{"target": bound[0], "method": bound[1]}]
    return ui(name, transform, [img(sprite, color, True, sliced), effect], children, active)


# ----------------------------------------------------------------------------- the lobby screen

def stage_strip():
    dots = [ui("Line", rt(size=(340, 8)), [img(None, "#FFFFFF55")])]
    for i in range(5):
        dots.append(ui(str(i), rt(size=(24, 50), pos=(-160 + 80 * i, 0)), [img("Main:Circle")]))
    return ui("Scene", rt((0.5, 1), (980, 230), (0, -300)), [img("Main:PanelDark", "#FFFFFFD8", sliced=True)], [
        text_node("ThemeName", rt(size=(600, 70), pos=(0, 70)), "1.Jungle Gate", 46, bold=True),
        ui("CurrentScene", rt(size=(200, 140), pos=(-360, -15)), [img("Scene:Jungle")]),
        ui("NextArrow", rt(size=(56, 56), pos=(225, -25)), [img("Main:ArrowRight", "#FFFFFFAA")]),
        ui("NextScene", rt(size=(200, 140), pos=(360, -15)), [img("Scene:Volcano", "#FFFFFFC0")]),
        ui("Stages", rt(size=(400, 100), pos=(0, -35)), children=dots),
    ])


def top_bar():
    gold = ui("Gold", rt((0, 1), (330, 100), (195, -110)), [img("Main:PanelDark", sliced=True)], [
        ui("Icon", rt(size=(84, 84), pos=(-112, 0)), [img("Main:Gold")]),
        text_node("Text", rt(size=(230, 80), pos=(38, 0)), "0", 48, GOLD_TEXT, bold=True),
    ])
    name = ui("Rename", rt((0.5, 1), (400, 100), (0, -110)), [img("Main:PanelDark", sliced=True)], [
        text_node("Text", rt(size=(370, 80)), "Hunter", 44, bold=True),
    ])
    # the entry lies over the name plate: a tap there starts typing a new name
    entry = ui("RenameInputField", rt((0.5, 1), (400, 100), (0, -110)), [
        img(None, "#FFFFFF00", True),
        {"type": "InputField", "textComponent": "Text", "characterLimit": 12},
    ], [
        text_node("Text", rt(size=(370, 80)), "", 44, "#FFE066", bold=True),
        text_node("Placeholder", rt(size=(370, 80)), "Type a name", 36, "#FFFFFF99", active=True),
    ])
    return [gold, name, entry]


def side_buttons():
    skin = button("SkinButton", rt((0, 0.5), (180, 180), (125, 330)), "Main:ButtonBlue", sliced=True, children=[
        ui("Icon", rt(size=(120, 120), pos=(0, 18)), [img("Skin:Hunter")]),
        text_node("Text", rt(size=(176, 50), pos=(0, -62)), "Skins", 34, bold=True),
        ui("NewSkin", rt(size=(52, 52), pos=(70, 70)), [img("Main:RedPoint")], active=False),
    ])
    # the developer's way to the daily missions and the sign-in: what they pay as their pictures
    daily = button("DailyMissionButton", rt((0, 0.5), (180, 180), (125, 120)), "Main:ButtonYellow", sliced=True,
                   children=[ui("Icon", rt(size=(96, 96), pos=(0, 26)), [img("Weapon:Star")]),
                             text_node("Text", rt(size=(176, 60), pos=(0, -56)), "Daily", 32, bold=True)], active=False)
    sign = button("SignButton", rt((0, 0.5), (180, 180), (125, -90)), "Main:ButtonGreen", sliced=True,
                  children=[ui("Icon", rt(size=(90, 90), pos=(0, 34)), [img("Item:Diamond")]),
                            text_node("Text", rt(size=(176, 76), pos=(0, -48)), "7-Day Sign-in", 28, bold=True)],
                  active=False)
    return [skin, daily, sign]


def wheel():
    slots = [ui(str(j), rt(size=(45, 45)), [img("Item:Bow")]) for j in range(6)]
    return ui("Dial", rt((1, 0.5), (230, 230), (-150, 330)), [img("Main:Circle", INK + "E0")], [
        ui("Rim", rt(size=(214, 214)), [img("Main:Circle", "#FFD34D")]),
        ui("Face", rt(size=(196, 196)), [img("Main:Circle", "#4A3F7A")]),
        *slots,
        ui("Select", rt(size=(60, 60)), [img("Main:Circle", "#FFD34D")], [
            ui("SelectWeapon", rt(size=(45, 45)), [img("Item:Bow")]),
        ]),
        gc.node("Pointer", layer=5, rot=(0, 0, -90), transform=rt(size=(48, 48), pos=(0, 118)), comps=[img("Main:ArrowRight")]),
        button("VideoButton", rt(size=(210, 84), pos=(0, -165)), "Main:ButtonYellow", sliced=True, children=[
            ui("Icon", rt(size=(56, 56), pos=(-62, 0)), [img("Main:Video")]),
            text_node("Text", rt(size=(130, 70), pos=(28, 0)), "Spin", 36, bold=True),
        ]),
    ], active=False)


CARDS = [("EnergyButton", -345, "Main:Heart", "#81DC5B", "Energy"),
         ("DamageButton", 0, "Item:Sword", "#3AC0F1", "Damage"),
         ("OfflineButton", 345, "Item:Gold", "#FFDC60", "Offline")]


def card(name, x, icon, color, title):
    return button(name, rt((0.5, 0), (320, 310), (x, 400)), "Main:PanelDark", sliced=True, children=[
        ui("LevelUp", rt(size=(400, 400)), [img("Main:Shine", "#FFF3A0C0")], active=False),
        text_node("Title", rt(size=(300, 60), pos=(0, 112)), title, 44, color, bold=True),
        ui("Icon", rt(size=(96, 96), pos=(0, 34)), [img(icon)]),
        ui("Add", rt(size=(56, 56), pos=(82, 58)), [img("Main:Circle", "#5BD45B")], [
            text_node("Plus", rt(size=(56, 56), pos=(0, 3)), "+", 48, bold=True),
        ]),
        text_node("Level", rt(size=(300, 50), pos=(0, -34)), "Lv.1", 38, color),
        ui("GoldIcon", rt(size=(60, 60), pos=(-88, -90)), [img("Main:Gold")]),
        ui("Video", rt(size=(62, 62), pos=(-88, -90)), [img("Main:Video")], active=False),
        text_node("Gold", rt(size=(200, 60), pos=(15, -90)), "100", 42, bold=True),
    ])


def settings_drawer():
    # the drawer's content slides between 0 (open) and 300 (closed, above its mask)
    move = ui("Move", rt(size=(140, 300), pos=(0, 300)), children=[
        ui("Back", rt(size=(140, 300)), [img("Main:PanelDark", sliced=True)]),
        button("AudioButton", rt(size=(90, 90), pos=(0, 100)), "Main:Audio"),
        button("VibrateButton", rt(size=(90, 90), pos=(0, 0)), "Main:Vibrate"),
        button("PrivacyURLButton", rt(size=(128, 84), pos=(0, -100)), "Main:ButtonBlue", sliced=True, children=[
            text_node("Text", rt(size=(124, 80)), "Privacy", 24, bold=True),
        ]),
    ])
    return button("SetupButton", rt((1, 1), (110, 110), (-90, -110)), "Main:Setup", children=[
        ui("SetupMask", rt(size=(140, 300), pos=(-10, -215)), [{"type": "RectMask2D"}], [move]),
    ])


def developer_panel():
    row = ui("RowTemplate", rt((0.5, 1), (920, 96), (0, -48)), [img(None, "#FFFFFF1E", True)], [
        text_node("Label", rt(size=(560, 80), pos=(-170, 0)), "Setting", 32, align=3),
        ui("InputField", rt(size=(190, 70), pos=(255, 0)), [
            img(None, "#F2FBFF", True),
            {"type": "InputField", "textComponent": "Text", "contentType": 1, "characterLimit": 11},
        ], [text_node("Text", rt(size=(176, 64)), "0", 34, INK, bold=True)]),
        ui("Check", rt(size=(64, 64), pos=(410, 0)), [img("Main:Circle", "#FFFFFF40")], [
            ui("Mark", rt(size=(44, 44)), [img("Main:Circle", "#5BD45B")]),
        ]),
        ui("Go", rt(size=(56, 56), pos=(410, 0)), [img("Main:ArrowRight")]),
    ], active=False)
    window = ui("Window", rt(size=(1000, 1560)), [img("Main:PanelDark", sliced=True)], [
        text_node("Title", rt(size=(760, 80), pos=(0, 712)), "Developer settings", 48, bold=True),
        button("CloseButton", rt(size=(90, 90), pos=(440, 712)), "Main:Close"),
        ui("Viewport", rt(size=(940, 1380), pos=(0, -50)), [img(None, "#00000001", True), {"type": "RectMask2D"},
                                                            {"type": "ScrollRect", "content": "Content",
                                                             "viewport": ".", "horizontal": False}], [
            ui("Content", gc.rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1))),
        ]),
    ])
    return ui("GMConfig", stretch(), children=[
        ui("Background", stretch(), [img(None, "#000000B4", True)]),
        window,
        row,
    ])


def main_panel():
    kids = [stage_strip()] + top_bar() + side_buttons() + [
        wheel(),
        button("TaptoStartButton", rt(size=(640, 130), pos=(0, -330)), "Main:PanelDark", color="#FFFFFFA0",
               sliced=True, children=[text_node("Text", rt(size=(620, 120)), "Tap to Start", 72, bold=True)]),
    ] + [card(*c) for c in CARDS] + [
        ui("Logo", rt((0.5, 1), (640, 320), (0, -430)), [img("Main:Logo")], active=False),
        # the weapon list: the weapon screens' own template
        gc.node("WeaponPanel", prefab="Prefabs/UI/WeaponPanel", active=False),
        *ui_tabs.tab_bar(1, ("OnWeaponsClick", "OnGameLandClick", "OnHookClick")),
        settings_drawer(),
        # developers only: in the top bar, between the name and the settings, clear of every tab's content
        button("GMConfigButton", rt((1, 1), (150, 74), (-250, -110)), "Main:ButtonGray", sliced=True,
               children=[text_node("Text", rt(size=(146, 70)), "Dev", 32, bold=True)]),
        developer_panel(),
    ]
    return ui("MainPanel", stretch(), children=kids)


# ----------------------------------------------------------------------------- other screens

def offline_panel():
    # the texts and buttons are the screen's own children (the code finds them there), over its window
    return ui("OfflinePanel", stretch(), children=[
        ui("Background", stretch(), [img(None, "#000000B0", True)]),
        ui("Window", rt(size=(900, 940), pos=(0, 40)), [img("Main:Panel", sliced=True)]),
        ui("Shine", rt(size=(520, 520), pos=(0, 80)), [img("Main:Shine", "#FFE9A8")]),
        text_node("Title", rt(size=(820, 90), pos=(0, 412)), "Offline Earnings", 62, INK, bold=True),
        text_node("SubTitle", rt(size=(760, 130), pos=(0, 290)), "Your hunters kept working!", 36, INK),
        ui("Coin", rt(size=(150, 150), pos=(-190, 80)), [img("Item:Gold")]),
        text_node("Gold", rt(size=(380, 130), pos=(80, 80)), "0", 96, "#E8A317", align=3, bold=True),
        button("TribleButton", rt(size=(540, 150), pos=(0, -130)), "Main:ButtonYellow", sliced=True, children=[
            ui("Icon", rt(size=(80, 80), pos=(-190, 0)), [img("Main:Video")]),
            text_node("Text", rt(size=(380, 120), pos=(40, 0)), "Triple", 54, bold=True),
        ]),
        button("CollectButton", rt(size=(420, 120), pos=(0, -310)), "Main:ButtonGreen", sliced=True,
               children=[text_node("Text", rt(size=(400, 110)), "Collect", 46, bold=True)]),
    ])


def dial_panel():
    dish_kids = []
    for k in range(6):  # the borders between the slots
        dish_kids.append(gc.node("Line%d" % k, layer=5, rot=(0, 0, 30 + 60 * k), transform=rt(size=(8, 500)),
                                 comps=[img(None, "#FFFFFF55")]))
    for c in range(6):
        dish_kids.append(ui(str(c), rt(size=(128, 128)), [img("Item:Bow")]))
    return ui("DialPanel", stretch(), children=[
        ui("Background", stretch(), [img(None, "#00000001", True)]),
        ui("Dial", rt(size=(600, 600)), [img("Main:Circle", INK)], children=[
            ui("Rim", rt(size=(572, 572)), [img("Main:Circle", "#FFD34D")]),
            ui("Dish", rt(size=(540, 540)), [img("Main:Circle", "#4A3F7A")], dish_kids),
            ui("Hub", rt(size=(120, 120)), [img("Main:Circle", "#FFD34D")]),
            gc.node("Pointer", layer=5, rot=(0, 0, -90), transform=rt(size=(110, 110), pos=(0, 300)),
                    comps=[img("Main:ArrowRight")]),
        ]),
    ])


# ----------------------------------------------------------------------------- the scene

def main_scene():
    objects = [
        gc.node("Directional Light", (0, 10, 0), (50, -30, 0),
                comps=[{"type": "Light", "color": "#FFF4E0", "intensity": 1, "shadows": "Soft"}]),
    ]
    # the five backdrops; the lobby shows the stage's one and puts it in its place
    for i in range(1, 6):
        objects.append(gc.node("Scene%d" % i, prefab="Prefabs/Scenes/Scene%d" % i, active=i == 1))
    objects += [
        gc.node("Main Camera", (0, 1.14, 8), tag="MainCamera", comps=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 300, "clearFlags": "SolidColor",
             "backgroundColor": "#9FE3FF", "cullingMask": -1 & ~(1 << 5)}]),
        gc.node("Canvas", layer=5, transform={"type": "RectTransform"}, comps=[
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
             "matchWidthOrHeight": 0.5},
            {"type": "UIManager"},
        ], children=[
            gc.node("MainPanel", prefab="Prefabs/UI/MainPanel",
                    comps=[{"type": "MainPanel", "isOpenGmTools": False, "isAngleA": False}]),
        ]),
    ]
    return {"objects": objects}


def main():
    write("Prefabs/UI/MainPanel", main_panel())
    write("Prefabs/UI/OfflinePanel", offline_panel())
    write("Prefabs/UI/DialPanel", dial_panel())
    write("Scenes/Main", main_scene())


if __name__ == "__main__":
    main()
