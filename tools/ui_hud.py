#!/usr/bin/env python3
"""Writes the battle's screen templates under assets/Prefabs/UI: the HUD (GamePanel), the name plate
and marker over the fighters (Name, Arrow), the end of battle (SettlementPanel and its reward tile
Item, ResurgencePanel, LeaveHuntPanel), the toast (TipPanel) and the new weapon and skin screens
(NewWeaponPanel, NewSkinPanel) and the buff screen (BuffPanel). Run it from anywhere (Python 3, standard library only) and commit
what it writes:

    python3 tools/ui_hud.py

Sizes are canvas units of the 1080 x 1920 portrait reference. Only buttons take pointer hits, and
the full-screen backdrop of a screen that ends or halts the fight (settlement, revive, new weapon,
new skin, buffs); the HUD itself, the leave dialog and the toast leave the joystick under them free. The
child paths are the ones the screens look up (game/screens/*.cpp).
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "UI")

# the UI kit's colours (content/ASSETS.md, atlas "Main")
WHITE = "#FFFFFF"
YELLOW = "#FFD34D"
CREAM_TEXT = "#5A3A1E"
DARK = "#241E44"
PLUM = "#2B2340"


# ----------------------------------------------------------------------------- building blocks

def rect(size=(0, 0), pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    amax = amax if amax is not None else amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def full():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["transform"] = transform
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=WHITE, raycast=False, kind=None, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if kind:
        c["imageType"] = kind
    c.update(extra)
    return c


def sliced(sprite, color=WHITE, raycast=False):
    return image(sprite, color, raycast, "Sliced")


def text(value, size, color=WHITE, align="MiddleCenter", rich=False, bold=False, wrap=True):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "supportRichText": rich}
    if bold:
        c["fontStyle"] = "Bold"
    if not wrap:
        c["horizontalOverflow"] = "Overflow"
    return c


def label(name, value, size, color=WHITE, size_box=(600, 100), pos=(0, 0), **kw):
    return node(name, rect(size_box, pos), [text(value, size, color, **kw)])


def button(name, sprite, size, pos, caption, caption_size, caption_color=WHITE, icon=None, active=True,
           caption_pos=(0, 0), caption_box=None):
    """A kit button: its picture takes the taps, the panel adds the button behaviour; its label is
    the child "Text"."""
    kids = []
    box = caption_box or (size[0] - 40, size[1] - 20)
    if icon:
        kids.append(node("Icon", rect((96, 96), (-size[0] / 2 + 80, 0)), [image(icon)]))
    kids.append(node("Text", rect(box, caption_pos), [text(caption, caption_size, caption_color, bold=True)]))
    return node(name, rect(size, pos), [sliced(sprite, raycast=True)], kids, active)


def backdrop(alpha_hex):
    """The full-screen dimming of a screen that stops the fight: it takes the taps meant for the HUD."""
    return image(None, "#000000" + alpha_hex, raycast=True)


def write(name, root):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(root) + "\n")
    print("wrote", os.path.relpath(path))


def dump(n, indent=0):
    """One object per line, children indented: readable in a diff."""
    pad = "  " * indent
    head = {k: v for k, v in n.items() if k != "children"}
    s = json.dumps(head, ensure_ascii=False)
    if "children" not in n:
        return pad + s
    kids = ",\n".join(dump(c, indent + 2) for c in n["children"])
    return pad + s[:-1] + ', "children": [\n' + kids + "\n" + pad + "]}"


# ----------------------------------------------------------------------------- the HUD

def game_panel():
    top = dict(amin=(0, 1), pivot=(0, 1))
    hp_bar = node("PlayerHpSlider", rect((440, 60), (210, -70), **top),
                  [{"type": "Slider", "interactable": False, "transition": "None", "fillRect": "Fill Area/Fill",
                    "value": 1}],
                  [node("Background", full(), [sliced("Main:Bar")]),
                   node("Fill Area", rect((-16, -16), (0, 0), (0, 0), (1, 1)),
                        children=[node("Fill", full(), [sliced("Main:BarFill", "#6FE05A")])]),
                   node("Heart", rect((92, 92), (0, 0), (0, 0.5)), [image("Main:Heart")]),
                   node("Hp", rect((-50, 0), (25, 2), (0, 0), (1, 1)), [text("100/100", 40, WHITE, bold=True)])])
    boss_bar = node("BossHpSlider", rect((760, 48), (0, -232), (0.5, 1)),
                    [{"type": "Slider", "interactable": False, "transition": "None", "fillRect": "Fill Area/Fill",
                      "value": 1}],
                    [node("Background", full(), [sliced("Main:Bar")]),
                     node("Fill Area", rect((-14, -14), (0, 0), (0, 0), (1, 1)),
                          children=[node("Fill", full(), [sliced("Main:BarFill", "#FF5A4E")])]),
                     node("NamePlate", rect((520, 64), (0, 58)), [sliced("Main:PanelDark", "#FFFFFFD0")]),
                     node("BossName", rect((500, 60), (0, 58)), [text("", 40, YELLOW, bold=True)])],
                    active=False)
    wave = node("WavePlate", rect((340, 96), (-30, -52), (1, 1), pivot=(1, 1)), [sliced("Main:PanelDark", "#FFFFFFD8")])
    wave_text = node("Wave", rect((320, 90), (-40, -55), (1, 1), pivot=(1, 1)), [text("", 48, WHITE, bold=True)])
    back = node("BackButton", rect((116, 116), (34, -42), **top), [image("Main:Back", raycast=True)])
    power = node("PowerButton", rect((250, 250), (-190, 330), (1, 0)),
                 [image("Main:Circle", "#241E44B0", raycast=True), {"type": "Button", "transition": "None"}],
                 [node("Power", rect((250, 250)), [image("Main:PowerRing", WHITE, kind="Filled", fillMethod="Radial360",
                                                         fillOrigin=2, fillAmount=0)]),
                  node("Skill", rect((160, 160)), [image("Skill:BowArrowRain", "#DCDCDC")]),
                  # the flame rises from the icon's top edge, the icon still showing under it
                  node("SkillFire", rect((170, 170), (0, 96)), [image("Fire:0")], active=False)])
    root = node("GamePanel", full(), children=[hp_bar, boss_bar, wave, wave_text, back, power])
    write("GamePanel", root)


def name_plate():
    # the label is the plate's own text; a player's name is shown as written
    write("Name", node("Name", rect((360, 64)), [text("", 40, PLUM, bold=True, rich=False, wrap=False)]))


def arrow():
    # the marker stands at the hero's middle; its chevron points down at the hero from above the name
    chevron = node("Chevron", rect((76, 76), (0, 350)), [image("Main:ArrowRight", YELLOW)])
    chevron["rotation"] = [0, 0, -90]
    write("Arrow", node("Arrow", rect((76, 76)), children=[chevron]))


# ----------------------------------------------------------------------------- the end of battle

def settlement():
    list_view = node("ScrollView", rect((880, 270), (14, 0)),
                     [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "vertical": False,
                       "movementType": "Clamped"}],
                     [node("Viewport", full(), [image(None, "#FFFFFF00", raycast=True), {"type": "RectMask2D"}],
                           [node("Content", full(), [{"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter",
                                                       "spacing": 18, "childControlWidth": False,
                                                       "childControlHeight": False, "childForceExpandWidth": False,
                                                       "childForceExpandHeight": False}])])])
    collection = [
        node("Item", rect((210, 210), (0, 370)), [image("Main:Circle", "#FFFFFF30")],
             [node("Icon", rect((160, 160)), [image("Item:Sword")])], active=False),
        node("SliderBackground", rect((620, 46), (0, 225)), [sliced("Main:Bar")], active=False),
        node("SliderForeground", rect((604, 32), (0, 225)),
             [image("Main:BarFill", "#FFC94A", kind="Filled", fillMethod="Horizontal", fillAmount=0)], active=False),
        node("Percent", rect((200, 46), (0, 226)), [text("0%", 34, WHITE, bold=True)], active=False),
    ]
    root = node("SettlementPanel", full(), [backdrop("B8")], [
        node("Background", rect((960, 1420), (0, -30)), [sliced("Main:PanelDark")]),
        node("Shine", rect((820, 820), (0, 600)), [image("Main:Shine", "#FFE07A50")]),
        node("Title", rect((900, 150), (0, 590)), [text("Victory!", 104, YELLOW, bold=True)]),
        *collection,
        node("SubTitle", rect((800, 80), (0, 180)), [text("Rewards", 50, WHITE)]),
        list_view,
        button("DoubleRewardButton", "Main:ButtonYellow", (620, 160), (0, -420), "Double Reward", 50, CREAM_TEXT,
               icon="Main:Video", caption_pos=(50, 0), caption_box=(450, 130)),
        button("ClaimButton", "Main:ButtonGreen", (420, 124), (0, -630), "Claim", 50, active=False),
    ])
    write("SettlementPanel", root)


def reward_tile():
    write("Item", node("Item", rect((190, 240)), [sliced("Main:Panel")], [
        node("Icon", rect((160, 160), (0, 24)), [image("Settlement:Gold")]),
        node("Count", rect((180, 60), (0, -84)), [text("+0", 44, CREAM_TEXT, bold=True, wrap=False)]),
    ]))


def resurgence():
    root = node("ResurgencePanel", full(), [backdrop("C0")], [
        node("Background", rect((860, 1080), (0, 80)), [sliced("Main:PanelDark")]),
        node("Heart", rect((200, 200), (0, 520)), [image("Main:Heart")]),
        node("Ring", rect((360, 360), (0, 240)), [image("Main:Circle", "#FFFFFF22")]),
        node("Countdown", rect((360, 300), (0, 236)), [text("10", 210, YELLOW, bold=True, wrap=False)]),
        button("ResurgenceButton", "Main:ButtonGreen", (580, 170), (0, -120), "Revive", 62, icon="Main:Video",
               caption_pos=(40, 0), caption_box=(420, 130)),
        button("GiveUpButton", "Main:ButtonGray", (400, 110), (0, -340), "No, thanks", 44, active=False),
    ])
    write("ResurgencePanel", root)


def leave_hunt():
    # the battle goes on behind the question: nothing but its buttons takes a tap
    root = node("LeaveHuntPanel", full(), children=[
        node("Background", rect((900, 640), (0, 80)), [sliced("Main:Panel")]),
        node("Content", rect((800, 300), (0, 190)), [text("", 52, CREAM_TEXT)]),
        button("YesButton", "Main:ButtonRed", (340, 136), (-200, -120), "Leave", 54),
        button("NoButton", "Main:ButtonGreen", (340, 136), (200, -120), "Stay", 54),
    ])
    write("LeaveHuntPanel", root)


def tip():
    # the toast never takes a tap
    root = node("TipPanel", full(), children=[
        node("Background", rect((940, 150), (0, 560)), [sliced("Main:PanelDark", "#00000080")]),
        node("Text", rect((880, 130), (0, 560)), [text("", 44, WHITE)]),
    ])
    write("TipPanel", root)


def announcement(name, preview_texture, extra_buttons):
    root = node(name, full(), [backdrop("D8")], [
        node("ShineBig", rect((980, 980), (0, 260)), [image("Main:Shine", "#FFE07A70")]),
        node("ShineSmall", rect((700, 700), (0, 260)), [image("Main:Shine", "#FFFFFFA0")]),
        node("Preview", rect((760, 760), (0, 260)), [{"type": "RawImage", "texture": preview_texture,
                                                       "raycastTarget": False}]),
        node("Title", rect((900, 150), (0, 720)), [text("", 104, YELLOW, bold=True)]),
        *extra_buttons,
    ])
    write(name, root)


def new_weapon():
    announcement("NewWeaponPanel", "RenderTextures/WeaponCamera", [
        node("Description", rect((900, 140), (0, -230)), [text("", 54, WHITE, rich=True)]),
        button("GetItButton", "Main:ButtonGreen", (500, 156), (0, -480), "Get It", 60),
    ])


def new_skin():
    announcement("NewSkinPanel", "RenderTextures/SkinCamera", [
        button("GetItButton", "Main:ButtonGreen", (500, 156), (0, -420), "Get It", 60),
        button("GiveUpButton", "Main:ButtonGray", (400, 110), (0, -640), "No, thanks", 44, active=False),
    ])


# ----------------------------------------------------------------------------- the buff screen

def buff_panel():
    # three reel windows of four cards each; the screen moves the windows and the cards itself, so
    # their positions here are only where they rest (card 0 in the window, the others above and
    # below it, clipped by the window)
    def card(j):
        y = (0, -330, 660, 330)[j]
        return node(str(j), rect((150, 150), (0, y)), [image("Buff:BuffAttack", raycast=True)],
                    [node("Title", rect((204, 84), (0, -122)), [text("", 28, CREAM_TEXT, bold=True)])])

    def reel(i):
        # the window reaches lower than the card's middle, where the card's name sits
        return node("Mask%d" % i, rect((214, 330), ((-230, 0, 230)[i], 120), pivot=(0.5, 0.6)),
                    [sliced("Main:Panel"), {"type": "RectMask2D"}], [card(j) for j in range(4)])

    root = node("BuffPanel", full(), [backdrop("C0")], [
        node("Background", rect((900, 1180), (0, 20)), [sliced("Main:PanelDark")]),
        node("Shine", rect((760, 760), (0, 120)), [image("Main:Shine", "#FFE07A40")]),
        node("Title", rect((860, 140), (0, 470)), [text("Pick a Buff", 84, YELLOW, bold=True)]),
        *[reel(i) for i in range(3)],
        button("GetAllButton", "Main:ButtonYellow", (560, 150), (0, -250), "Get All", 54, CREAM_TEXT,
               icon="Main:Video", caption_pos=(40, 0), caption_box=(400, 120), active=False),
        button("SkipButton", "Main:ButtonGray", (360, 110), (0, -450), "Skip", 46, active=False),
    ])
    write("BuffPanel", root)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    game_panel()
    name_plate()
    arrow()
    settlement()
    reward_tile()
    resurgence()
    leave_hunt()
    tip()
    new_weapon()
    new_skin()
    buff_panel()
