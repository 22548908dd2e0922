"""The bar of three tabs that the lobby and the barbecue share, and the guide's copy of its weapons
tab: one builder, so that they look alike (ui_lobby.py, ui_barbecue.py and ui_progression.py
import it; nothing runs on import). TabBar (game/screens/TabBar.h) dresses them at run time: the
chosen tab on "Frame1" with a white label over its dark shadow, the others on "Frame2" with blue
labels and blue pictures.

The reference canvas is 1080 x 1920; the tabs stand along the bottom.
"""

LABEL_BLUE = "#4EC3F6"
SHADOW = "#6B2E00"     # under the chosen tab's white label, which alone reads poorly on the yellow frame
STRIP = "#2B2350E8"
Y = 104                # the tabs' centre above the bottom edge

# name, English label (the screens put the player's language in), picture, red point
TABS = (("WeaponsButton", "Weapons", "WeaponsDepot", True),
        ("GameLandButton", "Hunt", "GameLand", False),
        ("HookButton", "Barbecue", "Hook", True))


def _rect(anchor, size, pos):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": [0.5, 0.5]}


def _node(name, transform, comps, children=None, active=None, scale=None):
    n = {"name": name, "layer": 5}
    if active is not None:
        n["active"] = active
    n["transform"] = transform
    if scale is not None:
        n["scale"] = [scale, scale, scale]
    n["components"] = comps
    if children:
        n["children"] = children
    return n


def _image(sprite, raycast=False, color="#FFFFFF"):
    return {"type": "Image", "color": color, "raycastTarget": raycast, "sprite": sprite}


def _label(value, color):
    return {"type": "Text", "text": value, "fontSize": 40, "alignment": 4, "color": color, "raycastTarget": False,
            "fontStyle": 1}


def tab(index, chosen=False, on_click=None):
    """Tab `index` (0 weapons, 1 hunt, 2 barbecue) at its place along the bottom; its frame takes
    the taps. `on_click` names the method its ButtonEffect calls on the screen ("OnWeaponsClick");
    without it the screen binds the tab in code."""
    name, title, picture, red_point = TABS[index]
    label_y, picture_y = (44, -16) if chosen else (48, -12)
    kids = [
        # the pictures are drawn 120 across; at 0.7 they sit under the label instead of running into it
        _node("Image", _rect((0.5, 0.5), (120, 120), (0, picture_y)),
              [_image("Main:" + picture + ("" if chosen else "Blue"))], scale=0.7),
        _node("Shadow", _rect((0.5, 0.5), (300, 60), (3, label_y - 5)), [_label(title, SHADOW)],
              active=chosen),
        _node("Text", _rect((0.5, 0.5), (300, 60), (0, label_y)),
              [_label(title, "#FFFFFF" if chosen else LABEL_BLUE)]),
    ]
    if red_point:
        kids.append(_node("RedPoint", _rect((0.5, 0.5), (52, 52), (128, 64)), [_image("Main:RedPoint")], active=False))
    comps = [_image("Main:Frame1" if chosen else "Main:Frame2", raycast=True)]
    if on_click:
        comps.append({"type": "ButtonEffect", "onClick": [{"target": "..", "method": on_click}]})
    return _node(name, _rect((0.5, 0), (320, 184), (340 * (index - 1), Y)), comps, kids)


def tab_bar(chosen, on_click=None):
    """The dark strip along the bottom and the three tabs on it, `chosen` raised. `on_click`, when
    given, names each tab's method by its index."""
    strip = _node("TabBar", _rect((0.5, 0), (1080, 210), (0, Y)), [{"type": "Image", "color": STRIP,
                                                                    "raycastTarget": False}])
    return [strip] + [tab(i, i == chosen, on_click[i] if on_click else None) for i in range(3)]
