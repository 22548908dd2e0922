#!/usr/bin/env python3
"""Writes Bowblade's model, effect, pool, clip, controller, material, mesh and scene data.

Everything under assets/Prefabs, assets/Meshes, assets/Materials, assets/Animations,
assets/AnimatorControllers and assets/Scenes is made here from primitives and keyframes, in one
look: bright flat colours, soft faceted shapes, a dark plum outline colour in the UI. Run it from
anywhere (Python 3, standard library only) and commit what it writes:

    python3 tools/gen_content.py

The names the game looks up (child paths, clip names, triggers, pool names) are listed in
content/ASSETS.md and checked by content_tests.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
OWNED = ["Prefabs", "Meshes", "Materials", "Animations", "AnimatorControllers", "Scenes"]
written = []


# ----------------------------------------------------------------------------- output

def fmt_num(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    r = round(v, 4)
    if r == int(r):
        return str(int(r))
    return repr(r)


def flat(obj):
    if isinstance(obj, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + flat(v) for k, v in obj.items()) + "}"
    if isinstance(obj, list):
        return "[" + ", ".join(flat(x) for x in obj) + "]"
    if isinstance(obj, (bool, int, float)):
        return fmt_num(obj)
    return json.dumps(obj, ensure_ascii=False)


def dump(obj, indent=0):
    """JSON with short arrays and small objects on one line, so the files stay readable."""
    pad = "  " * indent
    if isinstance(obj, (dict, list)):
        one = flat(obj)
        if len(one) + len(pad) <= 110 or (isinstance(obj, list) and all(not isinstance(x, (dict, list)) for x in obj)):
            return one
        if isinstance(obj, dict):
            items = [pad + "  " + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in obj.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        return "[\n" + ",\n".join(pad + "  " + dump(x, indent + 1) for x in obj) + "\n" + pad + "]"
    return flat(obj)


def write(rel, obj):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(obj) + "\n")
    written.append(rel)
    return rel


# Folders under the owned ones that other parts of the game write by hand (panel templates).
KEEP = ["Prefabs/UI"]


MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gen_content.files")


def clean():
    """Removes what the previous run wrote (listed in the manifest), and nothing else: other
    folders under assets/ (the screens' layouts, the tables) belong to others."""
    if not os.path.exists(MANIFEST):
        return
    with open(MANIFEST, encoding="utf-8") as f:
        for line in f:
            rel = line.strip()
            if not rel or rel.startswith("#") or ".." in rel:
                continue
            path = os.path.join(ROOT, rel + ".json")
            if os.path.isfile(path):
                os.remove(path)
    for d in OWNED:  # folders left empty
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, d), topdown=False):
            if not os.listdir(dirpath):
                os.rmdir(dirpath)


def save_manifest():
    with open(MANIFEST, "w", encoding="utf-8") as f:
        f.write("# files under assets/ written by tools/gen_content.py (removed and written again on each run)\n")
        for rel in sorted(written):
            f.write(rel + "\n")


# ----------------------------------------------------------------------------- small maths

def v3(x, y=None, z=None):
    if y is None:
        return [x, x, x]
    return [x, y, z]


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % int(round(lerp(a[i], b[i], t))) for i in range(3))


def shade(c, k):
    """k < 1 darker, k > 1 lighter (towards white)."""
    return mix(c, "#000000", 1 - k) if k < 1 else mix(c, "#FFFFFF", k - 1)


# ----------------------------------------------------------------------------- materials

def material(name, shader="Standard", color="#FFFFFF", **extra):
    m = {"shader": shader, "color": color}
    m.update(extra)
    write("Materials/" + name, m)
    return "Materials/" + name


def materials():
    mats = {}
    mats["Toon"] = material("Toon")
    # effects: vertex colour x texture, blended
    for n, tex, shader in [("Soft", "Soft", "Particle"), ("SoftAdd", "Soft", "ParticleAdditive"),
                           ("Spark", "Spark", "ParticleAdditive"), ("Star", "Star", "Particle"),
                           ("Ring", "Ring", "ParticleAdditive"), ("Smoke", "Smoke", "Particle"),
                           ("Coin", "Coin", "Particle"), ("Diamond", "Diamond", "Particle"),
                           ("Flame", "Flame", "ParticleAdditive")]:
        mats["Effects/" + n] = material("Effects/" + n, shader, mainTexture="Textures/Particles/" + tex)
    mats["Effects/Trail"] = material("Effects/Trail", "ParticleAdditive", "#FFFFFF", mainTexture="Textures/Particles/Soft")
    # ground markers: unlit, faded, drawn over the floor
    mats["Markers/RedCircle"] = material("Markers/RedCircle", "Unlit", "#FF3B30CC", blend="fade",
                                         mainTexture="Textures/Markers/Circle", renderQueue=3001)
    mats["Markers/RedDisc"] = material("Markers/RedDisc", "Unlit", "#FF5A3CCC", blend="fade",
                                       mainTexture="Textures/Markers/Disc", renderQueue=3002)
    mats["Markers/StompCircle"] = material("Markers/StompCircle", "Unlit", "#FF8A00CC", blend="fade",
                                           mainTexture="Textures/Markers/Circle", renderQueue=3001)
    mats["Markers/StrikeBase"] = material("Markers/StrikeBase", "Unlit", "#FF3B3066", blend="fade",
                                          mainTexture="Textures/Markers/Strip", renderQueue=3001)
    mats["Markers/StrikeFill"] = material("Markers/StrikeFill", "Fill", "#FF3B30E6", blend="fade",
                                          mainTexture="Textures/Markers/Strip", renderQueue=3002, floats={"_Fill": 0})
    mats["Markers/Rectangle"] = material("Markers/Rectangle", "Unlit", "#FFD447B3", blend="fade",
                                         mainTexture="Textures/Markers/Rectangle", renderQueue=3001)
    mats["Markers/WhiteCircle"] = material("Markers/WhiteCircle", "Unlit", "#FFFFFFCC", blend="fade",
                                           mainTexture="Textures/Markers/WhiteCircle", renderQueue=3001)
    mats["Markers/PlayerCircle"] = material("Markers/PlayerCircle", "Unlit", "#6DD34ACC", blend="fade",
                                            mainTexture="Textures/Particles/Ring", renderQueue=3001)
    mats["Markers/Shadow"] = material("Markers/Shadow", "Unlit", "#FFFFFF", blend="fade",
                                      mainTexture="Textures/Ground/Blob", renderQueue=2999)
    return mats


# ----------------------------------------------------------------------------- meshes

def part(shape, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), color="#FFFFFF", top=None, **size):
    p = {"shape": shape}
    p.update(size)
    if list(pos) != [0, 0, 0]:
        p["position"] = list(pos)
    if list(rot) != [0, 0, 0]:
        p["rotation"] = list(rot)
    if list(scale) != [1, 1, 1]:
        p["scale"] = list(scale)
    p["color"] = color
    if top:
        p["top"] = top
    return p


def ball(pos, r, color, top=None, seg=10, rings=7, scale=(1, 1, 1), rot=(0, 0, 0)):
    return part("Sphere", pos, rot, scale, color, top, radius=r, segments=seg, rings=rings)


def box(pos, size, color, top=None, rot=(0, 0, 0)):
    return part("Cube", pos, rot, (1, 1, 1), color, top, size=list(size))


def cyl(pos, r, h, color, top=None, seg=8, rot=(0, 0, 0), scale=(1, 1, 1)):
    return part("Cylinder", pos, rot, scale, color, top, radius=r, height=h, segments=seg)


def frustum(pos, r0, r1, h, color, top=None, seg=8, rot=(0, 0, 0), scale=(1, 1, 1)):
    return part("Frustum", pos, rot, scale, color, top, radius=r0, topRadius=r1, height=h, segments=seg)


def cone(pos, r, h, color, top=None, seg=8, rot=(0, 0, 0), scale=(1, 1, 1)):
    return part("Cone", pos, rot, scale, color, top, radius=r, height=h, segments=seg)


def capsule(pos, r, h, color, top=None, seg=8, rings=4, rot=(0, 0, 0), scale=(1, 1, 1)):
    return part("Capsule", pos, rot, scale, color, top, radius=r, height=h, segments=seg, rings=rings)


def torus(pos, r, tube, color, arc=360, seg=16, sides=6, rot=(0, 0, 0), scale=(1, 1, 1)):
    return part("Torus", pos, rot, scale, color, None, radius=r, tube=tube, segments=seg, sides=sides, arc=arc)


def wedge(pos, size, color, top=None, rot=(0, 0, 0)):
    return part("Wedge", pos, rot, (1, 1, 1), color, top, size=list(size))


def mesh(rel, parts, smooth=False):
    m = {"parts": parts}
    if smooth:
        m["smooth"] = True
    write("Meshes/" + rel, m)
    return "Meshes/" + rel


def scaled(parts, k):
    """The parts grown by k about the origin (the same model drawn at another size)."""
    out = []
    for p in parts:
        q = dict(p)
        q["position"] = [x * k for x in p.get("position", [0, 0, 0])]
        q["scale"] = [x * k for x in p.get("scale", [1, 1, 1])]
        out.append(q)
    return out


# ----------------------------------------------------------------------------- nodes and components

def node(name, pos=None, rot=None, scale=None, comps=None, children=None, layer=None, active=None, tag=None,
         prefab=None, transform=None):
    n = {"name": name}
    if prefab:
        n["prefab"] = prefab
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    if transform:
        n["transform"] = transform
    if pos is not None and list(pos) != [0, 0, 0]:
        n["position"] = list(pos)
    if rot is not None and list(rot) != [0, 0, 0]:
        n["rotation"] = list(rot)
    if scale is not None and not isinstance(scale, (list, tuple)):
        scale = [scale] * 3
    if scale is not None and list(scale) != [1, 1, 1]:
        n["scale"] = list(scale)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def mesh_comps(mesh_path, mat, skinned=False, shadow=False):
    if skinned:
        c = {"type": "SkinnedMeshRenderer", "mesh": mesh_path, "material": mat}
        if shadow:
            c["blobShadow"] = True
        return [c]
    c = {"type": "MeshRenderer", "material": mat}
    if shadow:
        c["blobShadow"] = True
    return [{"type": "MeshFilter", "mesh": mesh_path}, c]


def sphere_collider(r, center, trigger=False):
    c = {"type": "SphereCollider", "radius": r, "center": list(center)}
    if trigger:
        c["isTrigger"] = True
    return c


def box_collider(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": list(size), "center": list(center)}
    if trigger:
        c["isTrigger"] = True
    return c


def rigidbody(kinematic=True):
    return {"type": "Rigidbody", "useGravity": False, "isKinematic": kinematic}


def animator(controller):
    return {"type": "Animator", "controller": "AnimatorControllers/" + controller}


class Rig:
    """A model's animated nodes: their paths and rest poses, so every clip of a controller writes
    every node (a state never leaves a limb where another state put it)."""

    def __init__(self):
        self.rest = {}  # path -> (position, rotation, scale)
        self.order = []

    def add(self, path, pos, rot=(0, 0, 0), scale=(1, 1, 1)):
        self.rest[path] = (list(pos), list(rot), list(scale))
        self.order.append(path)


def build_tree(desc, rig=None, prefix=""):
    """desc: (name, pos, rot, comps, children[, scale]) tuples -> nodes; records animated nodes in rig."""
    name, pos, rot, comps, kids = desc[:5]
    scale = desc[5] if len(desc) > 5 else None
    path = prefix + name
    if rig is not None:
        rig.add(path, pos, rot, scale or (1, 1, 1))
    return node(name, pos, rot, scale, comps, [build_tree(k, rig, path + "/") for k in kids] if kids else None)


# ----------------------------------------------------------------------------- clips

class Clip:
    """Keyframes on a rig's nodes; every node of the rig is written (at rest where not keyed)."""

    def __init__(self, rig, name, length, loop=False):
        self.rig, self.name, self.length, self.loop = rig, name, length, loop
        self.keys = {}

    def _ch(self, path, channel):
        if path not in self.rig.rest:
            raise KeyError("clip %s: no node %s in the rig" % (self.name, path))
        return self.keys.setdefault(path, {}).setdefault(channel, {})

    def rot(self, path, t, x=0, y=0, z=0):
        """Absolute local Euler rotation (degrees) at time t."""
        self._ch(path, "rotation")[round(t, 4)] = [x, y, z]
        return self

    def turn(self, path, t, x=0, y=0, z=0):
        """Rotation relative to the rest pose."""
        r = self.rig.rest[path][1]
        return self.rot(path, t, r[0] + x, r[1] + y, r[2] + z)

    def move(self, path, t, dx=0, dy=0, dz=0):
        """Position relative to the rest pose."""
        p = self.rig.rest[path][0]
        self._ch(path, "position")[round(t, 4)] = [p[0] + dx, p[1] + dy, p[2] + dz]
        return self

    def size(self, path, t, s):
        self._ch(path, "scale")[round(t, 4)] = s if isinstance(s, list) else [s, s, s]
        return self

    def pose(self, t, **turns):
        """Several relative rotations at one time: pose(0.2, UpperArm_R=(-90, 0, 0))."""
        for short, r in turns.items():
            self.turn(self.full(short), t, *r)
        return self

    def full(self, short):
        for p in self.rig.order:
            if p == short or p.endswith("/" + short):
                return p
        raise KeyError("clip %s: no node ending in %s" % (self.name, short))

    def save(self, rel):
        tracks = []
        for path in self.rig.order:
            rest = self.rig.rest[path]
            tr = {"path": path}
            for ch, idx in (("position", 0), ("rotation", 1), ("scale", 2)):
                keys = self.keys.get(path, {}).get(ch)
                if not keys:
                    tr[ch] = [[0] + list(rest[idx])]
                    continue
                ts = sorted(keys)
                rows = [[t] + list(keys[t]) for t in ts]
                if self.loop and ts[-1] < self.length - 1e-4:
                    rows.append([self.length] + list(keys[ts[0]]))
                tr[ch] = rows
            tracks.append(tr)
        write(rel, {"name": self.name, "length": self.length, "loop": self.loop, "tracks": tracks})
        return rel


def controller(name, clip_folder, states, transitions, default=None, triggers=None):
    c = {"name": name, "clipFolder": clip_folder}
    if default:
        c["defaultState"] = default
    if triggers:
        c["triggers"] = triggers
    c["states"] = states
    c["transitions"] = transitions
    write("AnimatorControllers/" + name, c)
    return "AnimatorControllers/" + name


def state(name, clip, speed=1, loop=None):
    s = {"name": name, "clip": clip}
    if speed != 1:
        s["speed"] = speed
    if loop is not None:
        s["loop"] = loop
    return s


def on(trigger, to, frm=None, self_ok=False):
    t = {"trigger": trigger, "to": to}
    if frm:
        t["from"] = frm
    if self_ok:
        t["canTransitionToSelf"] = True
    return t


def at_end(frm, to):
    return {"from": frm, "to": to, "exitTime": 1}


# ----------------------------------------------------------------------------- the hunters

SKINS = [
    # name, tunic, trim, pants, skin, hair, hat, hatTrim, hat kind (the portraits in content/Atlases.cpp agree)
    ("Hunter", "#FFFFFF", "#8A5A34", "#6D4C41", "#FFD3B0", "#5D3A1A", "#4CAF50", "#2E7D32", "Hood"),
    ("JungleRanger", "#3FA34D", "#FFD447", "#5D4037", "#C98E63", "#2E1B0E", "#8BC34A", "#FF7043", "Headband"),
    ("LavaKnight", "#E0492E", "#FFB74D", "#424242", "#FFD3B0", "#3A2E39", "#4A3B48", "#FFB74D", "HornHelmet"),
    ("CanyonScout", "#F39C3D", "#8D5524", "#4E6A8C", "#E0A878", "#7B4A22", "#A0522D", "#FFE0A0", "Cowboy"),
    ("FrostArcher", "#6EC6FF", "#FFFFFF", "#3F51B5", "#FFE0C8", "#E8E8F0", "#F4F8FF", "#B3E5FC", "FurHood"),
    ("IslandCaptain", "#2F5DAA", "#FFD54F", "#F5F5F5", "#D7A27A", "#3B2A1A", "#222A3A", "#FFD54F", "Tricorn"),
    ("GoldenHunter", "#FFC83D", "#E53935", "#8D6E63", "#FFD3B0", "#6D4C2A", "#FFE082", "#E53935", "Crown"),
]

HAND_L = "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_L/UpperArm_L/ForeArm_L/Hand_L/LeftHandPivot"
HAND_R = "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_R/UpperArm_R/ForeArm_R/Hand_R/RightHandPivot"
OUTLINE = "#3D2B56"


def hat_parts(kind, hat, trim, hair):
    y = 0.25  # head centre above the Head node
    if kind == "Hood":
        return [ball((0, y + 0.03, -0.07), 0.3, hat, shade(hat, 1.1)),
                cone((0, y + 0.3, -0.16), 0.12, 0.3, hat, rot=(-35, 0, 0)),
                torus((0, y - 0.02, 0.02), 0.25, 0.04, trim, rot=(80, 0, 0), seg=12)]
    if kind == "Headband":
        return [ball((0, y + 0.07, -0.02), 0.275, hair, scale=(1, 0.85, 1)),
                torus((0, y + 0.08, 0), 0.275, 0.035, hat, seg=14),
                wedge((0.24, y + 0.2, -0.08), (0.06, 0.26, 0.03), trim, rot=(0, 0, -25))]
    if kind == "HornHelmet":
        return [ball((0, y + 0.06, 0), 0.3, hat, shade(hat, 1.2), scale=(1, 0.85, 1)),
                torus((0, y + 0.02, 0), 0.29, 0.04, trim, seg=14),
                cone((0.26, y + 0.26, 0), 0.07, 0.3, trim, shade(trim, 1.3), rot=(0, 0, -50)),
                cone((-0.26, y + 0.26, 0), 0.07, 0.3, trim, shade(trim, 1.3), rot=(0, 0, 50))]
    if kind == "Cowboy":
        return [ball((0, y + 0.07, -0.02), 0.275, hair, scale=(1, 0.85, 1)),
                cyl((0, y + 0.2, 0), 0.46, 0.04, hat, seg=14),
                frustum((0, y + 0.31, 0), 0.22, 0.18, 0.2, hat, shade(hat, 1.15), seg=10),
                cyl((0, y + 0.25, 0), 0.225, 0.05, trim, seg=10)]
    if kind == "FurHood":
        return [ball((0, y + 0.03, -0.07), 0.33, hat, "#FFFFFF"),
                torus((0, y - 0.01, 0.04), 0.26, 0.07, trim, rot=(80, 0, 0), seg=12)]
    if kind == "Tricorn":
        return [ball((0, y + 0.07, -0.02), 0.275, hair, scale=(1, 0.85, 1)),
                frustum((0, y + 0.26, 0), 0.44, 0.2, 0.16, hat, seg=3, rot=(0, 30, 0)),
                torus((0, y + 0.19, 0), 0.4, 0.03, trim, seg=3, rot=(0, 30, 0)),
                ball((0, y + 0.3, 0.28), 0.05, "#FFFFFF")]
    # Crown
    parts = [ball((0, y + 0.07, -0.02), 0.275, hair, scale=(1, 0.85, 1)),
             frustum((0, y + 0.3, 0), 0.2, 0.22, 0.12, hat, shade(hat, 1.2), seg=10)]
    for i in range(5):
        a = math.radians(i * 72)
        parts.append(cone((math.sin(a) * 0.2, y + 0.42, math.cos(a) * 0.2), 0.05, 0.12, hat))
    parts.append(ball((0, y + 0.32, 0.21), 0.045, trim))
    return parts


def face_parts(skin, y=0.25):
    return [ball((0, y, 0), 0.27, skin, shade(skin, 1.08), seg=12, rings=8),
            ball((0.095, y + 0.01, 0.235), 0.042, OUTLINE, seg=6, rings=4),
            ball((-0.095, y + 0.01, 0.235), 0.042, OUTLINE, seg=6, rings=4),
            ball((0.105, y + 0.03, 0.262), 0.014, "#FFFFFF", seg=5, rings=3),
            ball((-0.085, y + 0.03, 0.262), 0.014, "#FFFFFF", seg=5, rings=3),
            ball((0.16, y - 0.07, 0.2), 0.045, "#FF9AB5", seg=6, rings=4, scale=(1, 0.6, 0.5)),
            ball((-0.16, y - 0.07, 0.2), 0.045, "#FF9AB5", seg=6, rings=4, scale=(1, 0.6, 0.5)),
            ball((0, y - 0.04, 0.26), 0.03, shade(skin, 0.9), seg=6, rings=4)]


def human_skeleton(meshes, mats, robot=False):
    """The shared skeleton; `meshes` maps a bone name to its mesh path (or absent)."""
    def m(bone, mat="Toon"):
        return mesh_comps(meshes[bone], mats[mat]) if bone in meshes else None

    arm = lambda s: ("Shoulder_" + s, (0.27 if s == "R" else -0.27, 0.16, 0), (0, 0, 0), None, [
        ("UpperArm_" + s, (0, 0, 0), (0, 0, 4 if s == "R" else -4), m("UpperArm_" + s), [
            ("ForeArm_" + s, (0, -0.28, 0), (0, 0, 0), m("ForeArm_" + s), [
                ("Hand_" + s, (0, -0.25, 0), (0, 0, 0), m("Hand_" + s), [
                    ("RightHandPivot" if s == "R" else "LeftHandPivot", (0, -0.05, 0), (0, 0, 0), None, [])])])])])
    leg = lambda s: ("Thigh_" + s, (0.11 if s == "R" else -0.11, -0.05, 0), (0, 0, 0), m("Thigh_" + s), [
        ("Shin_" + s, (0, -0.38, 0), (0, 0, 0), m("Shin_" + s), [
            ("Foot_" + s, (0, -0.33, 0), (0, 0, 0), m("Foot_" + s), [])])])
    return ("Armature", (0, 0, 0), (0, 0, 0), None, [
        ("Pelvis", (0, 0.85, 0), (0, 0, 0), m("Pelvis"), [
            ("Abdomen", (0, 0.1, 0), (0, 0, 0), None, [
                ("Thorax", (0, 0.25, 0), (0, 0, 0), m("Thorax"), [
                    ("Neck", (0, 0.22, 0), (0, 0, 0), None, [
                        ("Head", (0, 0.06, 0), (0, 0, 0), m("Head"), [])]),
                    arm("L"), arm("R")])]),
            leg("L"), leg("R")])])


def hunter_meshes(look, robot=False):
    name, tunic, trim, pants, skin, hair, hat, hat_trim, kind = look
    d = "Skins/" + name + "/"
    glove = shade(trim, 0.9)
    boots = shade(pants, 0.7) if not robot else "#5B6170"
    out = {}
    if robot:
        metal, dark, glow = "#E8EEF4", "#5B6170", "#4DD0E1"
        out["Skin"] = mesh(d + "Skin", [
            box((0, 1.12, 0), (0.46, 0.5, 0.32), metal, "#FFFFFF"),
            box((0, 1.14, 0.165), (0.24, 0.2, 0.02), dark),
            ball((0, 1.16, 0.175), 0.05, glow, seg=8, rings=5),
            cyl((0, 0.88, 0), 0.2, 0.08, dark, seg=10),
            ball((0.24, 1.36, 0), 0.1, metal), ball((-0.24, 1.36, 0), 0.1, metal)])
        out["Head"] = mesh(d + "Head", [
            box((0, 0.25, 0), (0.46, 0.4, 0.42), metal, "#FFFFFF"),
            box((0, 0.27, 0.2), (0.38, 0.16, 0.04), "#37474F"),
            ball((0.09, 0.27, 0.22), 0.045, glow, seg=6, rings=4),
            ball((-0.09, 0.27, 0.22), 0.045, glow, seg=6, rings=4),
            cyl((0, 0.5, 0), 0.015, 0.14, dark, seg=5),
            ball((0, 0.58, 0), 0.04, "#FF5252", seg=6, rings=4),
            cyl((0.24, 0.25, 0), 0.06, 0.04, dark, rot=(0, 0, 90)),
            cyl((-0.24, 0.25, 0), 0.06, 0.04, dark, rot=(0, 0, 90))])
        sleeve, hand, thigh = "#C9D2DC", dark, "#C9D2DC"
    else:
        torso = [frustum((0, 1.1, 0), 0.2, 0.245, 0.52, tunic, shade(tunic, 1.08), seg=10, scale=(1, 1, 0.78)),
                 box((0, 1.05, 0.17), (0.1, 0.4, 0.03), trim),
                 cyl((0, 0.88, 0), 0.21, 0.07, shade(trim, 0.8), seg=10, scale=(1, 1, 0.8)),
                 box((0, 0.88, 0.175), (0.09, 0.07, 0.02), "#FFD447"),
                 ball((0.23, 1.36, 0), 0.1, tunic), ball((-0.23, 1.36, 0), 0.1, tunic)]
        if kind in ("Hood", "FurHood"):  # a quiver on the back
            torso += [cyl((0.08, 1.2, -0.2), 0.07, 0.42, "#8A5A34", rot=(0, 0, -18)),
                      cone((0.16, 1.46, -0.2), 0.04, 0.08, "#FF5252", rot=(0, 0, -18))]
        if kind in ("HornHelmet", "Tricorn", "Crown"):  # a cape
            torso += [box((0, 1.02, -0.21), (0.44, 0.66, 0.03), hat_trim if kind != "Tricorn" else "#B71C1C",
                          rot=(8, 0, 0))]
        out["Skin"] = mesh(d + "Skin", torso)
        out["Head"] = mesh(d + "Head", face_parts(skin) + hat_parts(kind, hat, hat_trim, hair))
        sleeve, hand, thigh = tunic, skin, pants
    out["Pelvis"] = mesh(d + "Pelvis", [ball((0, -0.02, 0), 0.21, thigh, seg=10, rings=6, scale=(1, 0.62, 0.8))])
    for s in ("L", "R"):
        out["UpperArm_" + s] = mesh(d + "UpperArm_" + s, [capsule((0, -0.13, 0), 0.078, 0.3, sleeve)])
        out["ForeArm_" + s] = mesh(d + "ForeArm_" + s, [capsule((0, -0.12, 0), 0.068, 0.26, sleeve if robot else glove)])
        out["Hand_" + s] = mesh(d + "Hand_" + s, [ball((0, -0.02, 0), 0.08, hand, seg=8, rings=5)])
        out["Thigh_" + s] = mesh(d + "Thigh_" + s, [capsule((0, -0.18, 0), 0.092, 0.4, thigh)])
        out["Shin_" + s] = mesh(d + "Shin_" + s, [capsule((0, -0.15, 0), 0.082, 0.32, boots)])
        out["Foot_" + s] = mesh(d + "Foot_" + s, [box((0, -0.045, 0.05), (0.15, 0.1, 0.25), boots, shade(boots, 1.2))])
    return out


def add_links(n, path, body, **flags):
    """Every mesh part under `n` follows the body renderer at `body` (paths from the model root)."""
    comps = n.get("components", [])
    if path != body and any(c["type"] == "MeshRenderer" for c in comps):
        comps.append(link(path, body, **flags))
    for ch in n.get("children", []):
        add_links(ch, path + "/" + ch["name"] if path else ch["name"], body, **flags)


def hunter_model(look, mats, robot=False):
    name = look[0]
    meshes = hunter_meshes(look, robot)
    rig = Rig()
    body_mat = material("Skins/" + name)  # white: the default skin and the robots are tinted in code
    base = ("HumanCharacterBase", (0, 0, 0), (0, 0, 0), None, [
        ("Skin", (0, 0, 0), (0, 0, 0), [{"type": "SkinnedMeshRenderer", "mesh": meshes["Skin"], "material": body_mat,
                                         "blobShadow": True}], []),
        human_skeleton(meshes, mats)])
    tree = build_tree(base, rig)
    # the limbs and head blink with the body while the hero is invincible
    add_links(tree, "HumanCharacterBase", "HumanCharacterBase/Skin", color=False, texture=False)
    comps = [{"type": "CharacterController", "center": [0, 1.0, 0], "radius": 0.4, "height": 2.0},
             animator("RobotAnimatorController" if robot else "PlayerAnimatorController")]
    root = node(name, comps=comps, layer=None if robot else 8, children=[
        tree,
        node("Blood", (0, 2.4, 0)),
        node("Name", (0, 2.7, 0)),
        node("Arrow", (0, 1.2, 0)),
        node("Skill", (0, 0, 0))])
    write("Prefabs/Models/" + name, root)
    return rig


# How long the attacks take, from the weapon grade table's AttackInterval (the forge screen shows it):
# the bow fires once per loop of its clip; a sword swing lasts 0.6 of its clip (the hit, which starts
# the next combo step) plus the frame the next step takes to begin, so at 60 frames a second the
# swing clip is (interval - 1/60) / 0.6 long, rounded down to the hundredth. The faster
# attack-speed columns play the same clips at the controller's speeds below.
BOW_ATTACK_INTERVAL_MS = 1000
SWORD_ATTACK_INTERVAL_MS = 800
BOW_SHOT_SECONDS = BOW_ATTACK_INTERVAL_MS / 1000.0
SWORD_SWING_CLIP_SECONDS = math.floor((SWORD_ATTACK_INTERVAL_MS / 1000.0 - 1 / 60.0) / 0.6 * 100) / 100  # 1.3
ATTACK_SPEEDS = (1.0, 1.35, 1.7)  # attack-speed columns 0, 1 and 2 (no, one, two AttackSpeed buffs)


def human_clips(rig):
    """The hero's and robot's clips (the lobby and barbecue figures use the same ones)."""
    B = "HumanCharacterBase"
    out = {}

    def save(c):
        out[c.name] = c.save("Animations/Player/" + c.name)

    # idle: breathing, a little sway
    c = Clip(rig, "PlayerIdle", 2.0, True)
    for t, k in ((0, 0), (1.0, 1), (2.0, 0)):
        c.move(B, t, 0, -0.025 * k, 0)
        c.pose(t, UpperArm_L=(-6 * k, 0, -4 - 3 * k), UpperArm_R=(-6 * k, 0, 4 + 3 * k), Head=(4 * k, 0, 0),
               ForeArm_L=(-12, 0, 0), ForeArm_R=(-12, 0, 0))
    save(c)

    # run: legs and arms swing in turn, the body leans in and bobs
    c = Clip(rig, "PlayerRun", 0.6, True)
    for i, t in enumerate((0, 0.15, 0.3, 0.45)):
        s = (1, 0, -1, 0)[i]
        c.rot(B, t, 10, 0, 0).move(B, t, 0, 0.06 if s == 0 else 0, 0)
        c.pose(t, Thigh_L=(-45 * s, 0, 0), Thigh_R=(45 * s, 0, 0),
               Shin_L=(60 if s < 0 else 15, 0, 0), Shin_R=(60 if s > 0 else 15, 0, 0),
               UpperArm_L=(40 * s, 0, 0), UpperArm_R=(-40 * s, 0, 0), ForeArm_L=(-40, 0, 0), ForeArm_R=(-40, 0, 0))
    save(c)

    # spawn: pops out of the ground and waves
    c = Clip(rig, "PlayerSpawn", 1.0)
    c.size(B, 0, 0.05).size(B, 0.25, 1.15).size(B, 0.4, 1.0)
    c.move(B, 0, 0, -0.3, 0).move(B, 0.25, 0, 0.3, 0).move(B, 0.45, 0, 0, 0)
    c.pose(0, UpperArm_L=(0, 0, -10), UpperArm_R=(0, 0, 10))
    c.pose(0.3, UpperArm_L=(0, 0, -150), UpperArm_R=(0, 0, 150))
    c.pose(0.6, UpperArm_L=(0, 0, -130), UpperArm_R=(0, 0, 160))
    c.pose(0.8, UpperArm_L=(0, 0, -150), UpperArm_R=(0, 0, 130))
    c.pose(1.0, UpperArm_L=(0, 0, -4), UpperArm_R=(0, 0, 4))
    save(c)

    # bow shot, one a second (the grade table's AttackInterval of 1000 ms): the bow arm points ahead,
    # the hand turns the bow upright, the string arm draws, lets go at 0.2 of the clip (the arrow
    # leaves then), follows through and reaches back for the next arrow
    c = Clip(rig, "PlayerBowAttack", BOW_SHOT_SECONDS, True)
    aim = dict(UpperArm_L=(-88, 0, 0), Hand_L=(88, 0, 0), Head=(0, -10, 0))
    for t, draw in ((0, -60), (0.15, -122), (0.19, -125), (0.22, -30), (0.5, -10), (0.8, -35), (1.0, -60)):
        # the string hand turns back by the draw (and the arrow's own 70 degrees in the hand to 90),
        # so the arrow in it lies along the aim, straight at the target
        c.pose(t, ForeArm_R=(draw, 0, 0), UpperArm_R=(-85, 0, 0), Hand_R=(-draw, 0, -20), **aim)
        c.rot(B, t, 0, 0, 0)
    save(c)

    def swing(name, keys):
        c = Clip(rig, name, SWORD_SWING_CLIP_SECONDS, True)
        for t, body_yaw, arm, fore, lean in keys:
            c.rot(B, t, lean, body_yaw, 0)
            c.pose(t, UpperArm_R=arm, ForeArm_R=fore, UpperArm_L=(-30, 0, -25), Thigh_L=(-20, 0, 0),
                   Thigh_R=(15, 0, 0), Shin_L=(25, 0, 0))
        save(c)

    # three combo swings: forehand, backhand, overhead chop. Each lands at 0.6 of its clip, and the
    # hit starts the next step of the combo, so a swing lasts 0.6 of the clip plus the frame the next
    # one takes to begin: 0.8 s, the sword's AttackInterval. Wind up, hold, strike, and (seen only
    # when the combo stops) recover.
    swing("PlayerSwordAttack1", [(0, 40, (-80, 0, 20), (-20, 0, 0), 5), (0.3, 50, (-85, 0, 30), (-30, 0, 0), 5),
                                 (0.58, 52, (-86, 0, 32), (-32, 0, 0), 6), (0.8, -55, (-80, 0, 0), (0, 0, 0), 10),
                                 (1.3, 40, (-80, 0, 20), (-20, 0, 0), 5)])
    swing("PlayerSwordAttack2", [(0, -45, (-75, 0, 0), (-10, 0, 0), 5), (0.3, -55, (-80, 0, -10), (-20, 0, 0), 5),
                                 (0.58, -57, (-81, 0, -12), (-22, 0, 0), 6), (0.8, 50, (-80, 0, 30), (-30, 0, 0), 10),
                                 (1.3, -45, (-75, 0, 0), (-10, 0, 0), 5)])
    swing("PlayerSwordAttack3", [(0, 0, (-120, 0, 5), (-30, 0, 0), 0), (0.3, 0, (-175, 0, 5), (-40, 0, 0), -8),
                                 (0.58, 0, (-178, 0, 5), (-42, 0, 0), -9), (0.8, 0, (-40, 0, 5), (0, 0, 0), 18),
                                 (1.3, 0, (-120, 0, 5), (-30, 0, 0), 0)])

    # bow skill: a deep stance with the bow drawn level, the volley leaves at half the clip (the
    # arrows set off from the string hand at chest height, so they skim through the monsters ahead),
    # then a hop back to the feet
    c = Clip(rig, "PlayerBowSkill", 1.0)
    for t, h, draw, lift in ((0, 0, -40, -60), (0.3, -0.16, -120, -88), (0.5, -0.18, -130, -88), (0.55, -0.18, -30, -88),
                             (0.75, 0.25, -20, -70), (1.0, 0, -10, -20)):
        c.move(B, t, 0, h, 0)
        c.rot(B, t, 0, 0, 0)
        c.pose(t, UpperArm_L=(lift, 0, 0), Hand_L=(88, 0, 0), UpperArm_R=(lift + 3, 0, 0), ForeArm_R=(draw, 0, 0),
               Hand_R=(-draw, 0, -20),
               Thigh_L=(-45 * (h < 0), 0, 0), Shin_L=(70 * (h < 0), 0, 0), Thigh_R=(20 * (h < 0), 0, 0),
               Shin_R=(30 * (h > 0), 0, 0), Head=(0, -10 if t < 0.75 else 0, 0))
    save(c)

    # sword skill: arms out, blade level; the hero itself spins
    c = Clip(rig, "PlayerSwordSkill", 0.4, True)
    for t, k in ((0, 0), (0.2, 1), (0.4, 0)):
        c.move(B, t, 0, -0.08 - 0.03 * k, 0).rot(B, t, 0, 0, 6 * (k - 0.5))
        c.pose(t, UpperArm_R=(-90, 0, 60), UpperArm_L=(0, 0, -80), Thigh_L=(-25, 0, -10), Thigh_R=(-25, 0, 10),
               Shin_L=(45, 0, 0), Shin_R=(45, 0, 0))
    save(c)

    # knocked down: falls on the back and stays
    c = Clip(rig, "PlayerDown", 0.6)
    c.rot(B, 0, 0, 0, 0).rot(B, 0.25, -50, 0, 0).rot(B, 0.45, -88, 0, 0).rot(B, 0.6, -85, 0, 0)
    c.move(B, 0, 0, 0, 0).move(B, 0.45, 0, 0.22, -0.3).move(B, 0.6, 0, 0.2, -0.3)
    c.pose(0, UpperArm_L=(0, 0, -5), UpperArm_R=(0, 0, 5))
    c.pose(0.45, UpperArm_L=(0, 0, -120), UpperArm_R=(0, 0, 120), Thigh_L=(-30, 0, 0), Thigh_R=(-10, 0, 0), Head=(20, 0, 0))
    c.pose(0.6, UpperArm_L=(0, 0, -110), UpperArm_R=(0, 0, 110), Thigh_L=(-25, 0, 0), Thigh_R=(-10, 0, 0), Head=(15, 0, 0))
    save(c)

    # getting up: from the back to the feet
    c = Clip(rig, "PlayerUp", 0.8)
    c.rot(B, 0, -85, 0, 0).rot(B, 0.35, -30, 0, 0).rot(B, 0.6, 5, 0, 0).rot(B, 0.8, 0, 0, 0)
    c.move(B, 0, 0, 0.2, -0.3).move(B, 0.35, 0, 0.1, -0.1).move(B, 0.8, 0, 0, 0)
    c.pose(0, UpperArm_L=(0, 0, -110), UpperArm_R=(0, 0, 110), Thigh_L=(-25, 0, 0), Head=(15, 0, 0))
    c.pose(0.35, UpperArm_L=(20, 0, -20), UpperArm_R=(20, 0, 20), Thigh_L=(-60, 0, 0), Shin_L=(90, 0, 0))
    c.pose(0.8, UpperArm_L=(0, 0, -4), UpperArm_R=(0, 0, 4))
    save(c)

    # cheer: jumps with both arms up
    c = Clip(rig, "PlayerCheer", 0.8, True)
    for t, h, a in ((0, 0, 150), (0.2, 0.35, 170), (0.4, 0, 150), (0.6, 0.25, 165)):
        c.move(B, t, 0, h, 0)
        c.pose(t, UpperArm_L=(0, 0, -a), UpperArm_R=(0, 0, a), Thigh_L=(-20 * (h > 0), 0, 0), Thigh_R=(-20 * (h > 0), 0, 0),
               Shin_L=(40 * (h > 0), 0, 0), Shin_R=(40 * (h > 0), 0, 0), Head=(-10, 0, 0))
    save(c)

    # five dances
    c = Clip(rig, "PlayerDance1", 1.0, True)  # arm waves side to side
    for t, s in ((0, 1), (0.5, -1)):
        c.rot(B, t, 0, 0, 8 * s).move(B, t, 0.06 * s, 0, 0)
        c.pose(t, UpperArm_L=(0, 0, -150 + 20 * s), UpperArm_R=(0, 0, 150 + 20 * s), Head=(0, 0, -10 * s))
    save(c)
    c = Clip(rig, "PlayerDance2", 0.8, True)  # hops with knees up in turn
    for t, s, h in ((0, 1, 0), (0.2, 1, 0.2), (0.4, -1, 0), (0.6, -1, 0.2)):
        c.move(B, t, 0, h, 0)
        c.pose(t, Thigh_L=(-70 * (s > 0), 0, 0), Shin_L=(80 * (s > 0), 0, 0), Thigh_R=(-70 * (s < 0), 0, 0),
               Shin_R=(80 * (s < 0), 0, 0), UpperArm_L=(-60, 0, -30), UpperArm_R=(-60, 0, 30), ForeArm_L=(-60, 0, 0),
               ForeArm_R=(-60, 0, 0))
    save(c)
    c = Clip(rig, "PlayerDance3", 1.2, True)  # a full twirl
    for i in range(5):
        t = i * 0.3
        c.rot(B, t, 0, i * 90, 0).move(B, t, 0, 0.1 * (i % 2), 0)
        c.pose(t, UpperArm_L=(0, 0, -90), UpperArm_R=(0, 0, 90))
    save(c)
    c = Clip(rig, "PlayerDance4", 1.0, True)  # hip sway and clap
    for t, s in ((0, 1), (0.25, 0), (0.5, -1), (0.75, 0)):
        c.rot(B, t, 0, 20 * s, 0).move(B, t, 0, -0.05 * abs(s), 0)
        c.pose(t, UpperArm_L=(-70, 0, -10 - 30 * abs(s)), UpperArm_R=(-70, 0, 10 + 30 * abs(s)), ForeArm_L=(-50, 0, 0),
               ForeArm_R=(-50, 0, 0), Thigh_L=(-20 * (s > 0), 0, 0), Thigh_R=(-20 * (s < 0), 0, 0))
    save(c)
    c = Clip(rig, "PlayerDance5", 0.6, True)  # pumping a fist
    for t, k in ((0, 0), (0.15, 1), (0.3, 0), (0.45, 1)):
        c.move(B, t, 0, -0.08 * k, 0)
        c.pose(t, UpperArm_R=(0, 0, 120 + 50 * k), ForeArm_R=(-30 * (1 - k), 0, 0), UpperArm_L=(-20, 0, -20),
               Thigh_L=(-15 * k, 0, 0), Thigh_R=(-15 * k, 0, 0), Shin_L=(30 * k, 0, 0), Shin_R=(30 * k, 0, 0), Head=(-10 * k, 0, 0))
    save(c)

    # three sad poses
    c = Clip(rig, "PlayerSad1", 2.0, True)  # head hung low
    for t, k in ((0, 0), (1.0, 1), (2.0, 0)):
        c.rot(B, t, 12, 0, 0).move(B, t, 0, -0.03 * k, 0)
        c.pose(t, Head=(30 + 5 * k, 0, 0), UpperArm_L=(5, 0, 2), UpperArm_R=(5, 0, -2))
    save(c)
    c = Clip(rig, "PlayerSad2", 2.0, True)  # sitting on the ground
    for t, k in ((0, 0), (1.0, 1), (2.0, 0)):
        c.move(B, t, 0, -0.5, 0.1).rot(B, t, -10, 0, 0)
        c.pose(t, Thigh_L=(-85, 0, -8), Thigh_R=(-85, 0, 8), Shin_L=(40, 0, 0), Shin_R=(40, 0, 0),
               UpperArm_L=(-40, 0, -10), UpperArm_R=(-40, 0, 10), ForeArm_L=(-60, 0, 0), ForeArm_R=(-60, 0, 0),
               Head=(25 + 6 * k, 0, 0))
    save(c)
    c = Clip(rig, "PlayerSad3", 1.6, True)  # shaking the head
    for t, s in ((0, 0), (0.4, 1), (0.8, 0), (1.2, -1)):
        c.rot(B, t, 8, 0, 0)
        c.pose(t, Head=(20, 25 * s, 0), UpperArm_L=(10, 0, 0), UpperArm_R=(10, 0, 0))
    save(c)
    return out


def human_controllers():
    P = "Animations/Player"
    speeds = ATTACK_SPEEDS
    states = [state("Spawn", "PlayerSpawn"), state("Idle", "PlayerIdle"), state("Run", "PlayerRun")]
    trans = [at_end("Spawn", "Idle"), on("IsIdle", "Idle"), on("IsRun", "Run")]
    for i, sp in enumerate(speeds, 1):
        states.append(state("BowAttack%d" % i, "PlayerBowAttack", sp, True))
        trans.append(on("IsBowAttack%d" % i, "BowAttack%d" % i))
        for j in (1, 2, 3):
            states.append(state("SwordAttack%d%d" % (i, j), "PlayerSwordAttack%d" % j, sp, True))
            trans.append(on("IsSwordAttack%d%d" % (i, j), "SwordAttack%d%d" % (i, j)))
    states += [state("BowSkill", "PlayerBowSkill"), state("SwordSkill", "PlayerSwordSkill", 1, True),
               state("Down", "PlayerDown"), state("Up", "PlayerUp"), state("Cheer", "PlayerCheer", 1, True)]
    trans += [on("IsBowSkill", "BowSkill"), on("IsSwordSkill", "SwordSkill"), on("IsDown", "Down"), on("IsUp", "Up"),
              on("IsCheer", "Cheer"), at_end("BowSkill", "Idle"), at_end("Up", "Idle")]
    controller("PlayerAnimatorController", P, states, trans, "Spawn")

    states = [state("Spawn", "PlayerSpawn"), state("Idle", "PlayerIdle"), state("Run", "PlayerRun"),
              state("BowAttack", "PlayerBowAttack", 1, True)]
    trans = [at_end("Spawn", "Idle"), on("IsIdle", "Idle"), on("IsRun", "Run"), on("IsBowAttack", "BowAttack")]
    for j in (1, 2, 3):
        states.append(state("SwordAttack%d" % j, "PlayerSwordAttack%d" % j, 1, True))
        trans.append(on("IsSwordAttack%d" % j, "SwordAttack%d" % j))
    states += [state("BowSkill", "PlayerBowSkill"), state("SwordSkill", "PlayerSwordSkill", 1, True),
               state("Down", "PlayerDown"), state("Up", "PlayerUp")]
    trans += [on("IsBowSkill", "BowSkill"), on("IsSwordSkill", "SwordSkill"), on("IsDown", "Down"), on("IsUp", "Up"),
              at_end("BowSkill", "Idle"), at_end("Up", "Idle")]
    controller("RobotAnimatorController", P, states, trans, "Spawn")

    controller("PlayerIdleAnimatorController", P, [state("Idle", "PlayerIdle")], [], "Idle")

    states = [state("Idle", "PlayerIdle")]
    trans = [on("IsIdle", "Idle")]
    for i in range(1, 6):
        states.append(state("Dance%d" % i, "PlayerDance%d" % i))
        trans.append(on("IsDance%d" % i, "Dance%d" % i))
    for i in range(1, 4):
        states.append(state("Sad%d" % i, "PlayerSad%d" % i))
        trans.append(on("IsSad%d" % i, "Sad%d" % i))
    states.append(state("Cheer", "PlayerCheer", 1, True))
    trans.append(on("IsCheer", "Cheer", self_ok=True))
    controller("BarbecuePlayerAnimatorController", P, states, trans, "Idle")


# ----------------------------------------------------------------------------- monsters

def rel_path(frm, to):
    """Path from node `frm` to node `to` (both given from the model root)."""
    a = frm.split("/") if frm else []
    b = to.split("/") if to else []
    i = 0
    while i < len(a) and i < len(b) and a[i] == b[i]:
        i += 1
    return "/".join([".."] * (len(a) - i) + b[i:]) or "."


def link(owner, body, color=True, alpha=True, blend=True, texture=True):
    """Makes a part follow the body renderer's flash and fade (content/MaterialLink.h)."""
    c = {"type": "MaterialLink", "source": rel_path(owner, body)}
    for k, v in (("color", color), ("alpha", alpha), ("blend", blend), ("texture", texture)):
        if not v:
            c[k] = False
    return c


class Kit:
    """Builds one monster's node tree: bones with meshes, all following the body renderer."""

    def __init__(self, form, body_path, mats):
        self.form, self.body, self.mats, self.rig = form, body_path, mats, Rig()

    def bone(self, path, pos, rot=(0, 0, 0), mesh_path=None, mat=None, kids=(), extra=(), link_color=True, scale=None):
        name = path.split("/")[-1]
        comps = []
        if mesh_path:
            comps += mesh_comps(mesh_path, mat)
            comps.append(link(path, self.body, color=link_color))
        self.rig.add(path, pos, rot, scale or (1, 1, 1))
        children = [k for k in kids] + [e for e in extra]
        return node(name, pos, rot, scale, comps or None, children or None)

    def static(self, path, mesh_path, mat, pos=(0, 0, 0), link_color=False):
        """A part that never moves on its own (eyes, teeth): it rides on its bone."""
        comps = mesh_comps(mesh_path, mat) + [link(path, self.body, color=link_color)]
        return node(path.split("/")[-1], pos, comps=comps)


def eye_parts(x, y, z, r, pupil=OUTLINE, white="#FFFFFF", look=(0, 0, 1)):
    out = []
    for s in (-1, 1):
        out.append(ball((s * x, y, z), r, white, seg=8, rings=5))
        out.append(ball((s * x + look[0] * r * 0.1, y + r * 0.05, z + r * 0.62), r * 0.55, pupil, seg=7, rings=4))
        out.append(ball((s * x + r * 0.15, y + r * 0.3, z + r * 0.95), r * 0.16, "#FFFFFF", seg=5, rings=3))
    return out


def teeth(y, z, width, count, size, color="#FFFFFF", down=True):
    out = []
    for i in range(count):
        x = -width / 2 + width * (i + 0.5) / count
        out.append(wedge((x, y, z), (size, size * 1.3, size * 0.6), color, rot=(180 if down else 0, 0, 0)))
    return out


def dinosaur(form, mats):
    boss = form == "Dinosaur"
    d = "Monsters/" + form + "/"
    body_mat = material("Monsters/" + form + "Body")  # white: the game puts the spotted texture on it
    skin_mat = material("Monsters/" + form + "Skin", mainTexture="Models/Dinosaur/Textures/" + form)
    tongue_mat = material("Monsters/" + form + "Tongue", color="#FF6F91")
    toon = mats["Toon"]
    belly = "#FFF2B0"
    k = Kit(form, "aaa1", mats)
    body_parts = [ball((0, 0.95, 0.02), 0.56, "#FFFFFF", scale=(1, 0.9, 1.22), seg=12, rings=8),
                  ball((0, 0.82, 0.26), 0.42, belly, scale=(0.85, 0.85, 0.9), seg=10, rings=7)]
    if boss:
        for i in range(5):
            body_parts.append(wedge((0, 1.42 - 0.05 * abs(i - 1.5), 0.3 - i * 0.22), (0.12, 0.26, 0.18), "#E8504A",
                                    rot=(0, 90, 0)))
    bodym = mesh(d + "Body", body_parts)
    P = "Bip001/Bip001 Pelvis"
    S = P + "/Bip001 Spine"
    N = S + "/Bip001 Neck"
    H = N + "/Bip001 Head"
    J = H + "/Bone007"
    head = mesh(d + "Head", [ball((0, 0.16, 0.22), 0.4, "#FFFFFF", scale=(0.92, 0.82, 1.12), seg=12, rings=8),
                             ball((0, 0.1, 0.5), 0.26, "#FFFFFF", scale=(1, 0.7, 1.0), seg=10, rings=6)])
    face_bits = eye_parts(0.2, 0.32, 0.34, 0.1) + teeth(0.0, 0.66, 0.34, 5, 0.07)
    face_bits += [ball((0.08, 0.16, 0.74), 0.025, OUTLINE, seg=5, rings=3), ball((-0.08, 0.16, 0.74), 0.025, OUTLINE, seg=5, rings=3)]
    if boss:
        face_bits += [cone((0.2, 0.52, 0.1), 0.07, 0.26, "#FFF4E0", rot=(-25, 0, -20)),
                      cone((-0.2, 0.52, 0.1), 0.07, 0.26, "#FFF4E0", rot=(-25, 0, 20))]
    face = mesh(d + "Face", face_bits)
    jaw = mesh(d + "Jaw", [ball((0, -0.04, 0.18), 0.3, "#FFFFFF", scale=(0.85, 0.32, 1.05), seg=10, rings=6)])
    jaw_teeth = mesh(d + "JawTeeth", teeth(0.02, 0.42, 0.3, 4, 0.06, down=False))
    tongue = mesh(d + "Tongue", [ball((0, 0, 0.05), 0.13, "#FFFFFF", scale=(1, 0.3, 1.5), seg=8, rings=5)])
    thigh = mesh(d + "Thigh", [ball((0, -0.12, 0), 0.24, "#FFFFFF", scale=(0.9, 1.2, 1.0), seg=9, rings=6)])
    calf = mesh(d + "Calf", [capsule((0, -0.16, 0), 0.12, 0.36, "#FFFFFF"),
                             box((0, -0.36, 0.1), (0.26, 0.12, 0.34), "#FFFFFF")])
    claws = mesh(d + "Claws", [cone((x, -0.38, 0.3), 0.035, 0.1, "#FFF4E0", rot=(90, 0, 0)) for x in (-0.08, 0, 0.08)])
    arm = mesh(d + "Arm", [capsule((0, -0.08, 0.06), 0.06, 0.22, "#FFFFFF", rot=(40, 0, 0))])
    tail = mesh(d + "Tail", [cone((0, 0, -0.48), 0.3, 1.0, "#FFFFFF", rot=(-100, 0, 0), seg=9)])

    def leg(s):
        x = 0.3 if s == "R" else -0.3
        return k.bone(P + "/Bip001 %s Thigh" % s, (x, -0.05, -0.05), mesh_path=thigh, mat=skin_mat, kids=[
            k.bone(P + "/Bip001 %s Thigh/Bip001 %s Calf" % (s, s), (0, -0.32, 0.02), mesh_path=calf, mat=skin_mat,
                   extra=[k.static(P + "/Bip001 %s Thigh/Bip001 %s Calf/Claws" % (s, s), claws, toon)])])

    def small_arm(s):
        x = 0.3 if s == "R" else -0.3
        return k.bone(S + "/Bip001 %s UpperArm" % s, (x, 0.0, 0.3), (0, 0, 0), arm, skin_mat)

    armature = k.bone("Bip001", (0, 0, 0), kids=[
        k.bone(P, (0, 0.78, -0.1), kids=[
            k.bone(S, (0, 0.12, 0.3), kids=[
                k.bone(N, (0, 0.26, 0.3), kids=[
                    k.bone(H, (0, 0.16, 0.14), mesh_path=head, mat=skin_mat, kids=[
                        k.bone(J, (0, -0.06, 0.2), mesh_path=jaw, mat=skin_mat, kids=[
                            node("shetou", (0, 0.03, 0.16), comps=mesh_comps(tongue, tongue_mat))],
                               extra=[k.static(J + "/Teeth", jaw_teeth, toon)])],
                           extra=[k.static(H + "/Face", face, toon)])]),
                small_arm("L"), small_arm("R")]),
            leg("L"), leg("R"),
            k.bone(P + "/Bip001 Tail", (0, 0.1, -0.5), mesh_path=tail, mat=skin_mat)])])
    k.rig.add("aaa1", (0, 0, 0))
    # the tongue keeps its own material (the game fades it with the body)
    root = node(form, layer=12 if boss else 9, scale=2.0 if boss else None, comps=[
        sphere_collider(0.75, (0, 0.9, 0)), animator("DinosaurAnimatorController")], children=[
        node("aaa1", comps=[{"type": "SkinnedMeshRenderer", "mesh": bodym, "material": body_mat, "blobShadow": True}]),
        armature,
        node("Blood", (0, 2.1, 0))])
    write("Prefabs/Models/" + form, root)
    return k.rig


def dragon(form, mats):
    boss = form == "Dragon"
    d = "Monsters/" + form + "/"
    body_color = "#E8504A" if boss else "#FF9F3A"
    body_mat = material("Monsters/" + form + "Body", color=body_color)
    wing_mat = material("Monsters/" + form + "Wing", color=shade(body_color, 0.8))
    toon = mats["Toon"]
    k = Kit(form, "long", mats)
    belly = "#FFE9B0"
    bodym = mesh(d + "Body", [ball((0, 0.92, 0), 0.5, "#FFFFFF", scale=(1, 0.92, 1.3), seg=12, rings=8),
                              ball((0, 0.82, 0.2), 0.38, belly, scale=(0.85, 0.85, 0.95), seg=10, rings=6)] +
                 [wedge((0, 1.33 - 0.04 * i, 0.25 - 0.22 * i), (0.1, 0.2, 0.14), "#FFF4E0", rot=(0, 90, 0)) for i in range(4)])
    P = "Bip001/Bip001 Pelvis"
    S = P + "/Bip001 Spine"
    S1 = S + "/Bip001 Spine1"
    N = S1 + "/Bip001 Neck"
    H = N + "/Bip001 Head"
    neck = mesh(d + "Neck", [capsule((0, 0.12, 0.06), 0.16, 0.42, "#FFFFFF", rot=(30, 0, 0))])
    head = mesh(d + "Head", [ball((0, 0.1, 0.12), 0.3, "#FFFFFF", scale=(0.95, 0.85, 1.15), seg=11, rings=7),
                             box((0, 0.02, 0.38), (0.3, 0.2, 0.32), "#FFFFFF", belly)])
    face = mesh(d + "Face", eye_parts(0.16, 0.2, 0.25, 0.085) + teeth(-0.07, 0.52, 0.24, 4, 0.05) +
                [cone((0.14, 0.38, -0.05), 0.06, 0.3, "#FFF4E0", rot=(-50, 0, -10)),
                 cone((-0.14, 0.38, -0.05), 0.06, 0.3, "#FFF4E0", rot=(-50, 0, 10)),
                 ball((0.07, 0.08, 0.55), 0.022, OUTLINE, seg=5, rings=3),
                 ball((-0.07, 0.08, 0.55), 0.022, OUTLINE, seg=5, rings=3)])
    # a bony arm reaching out and up, with two sails of skin hanging from it
    wing = lambda s: mesh(d + ("WingL" if s < 0 else "WingR"), [
        capsule((s * 0.35, 0.2, 0), 0.045, 0.8, "#FFFFFF", rot=(0, 0, s * 60)),
        wedge((s * 0.32, 0.08, -0.04), (0.62, 0.5, 0.035), "#FFFFFF", shade("#FFFFFF", 0.8), rot=(15, 0, 180)),
        wedge((s * 0.62, 0.2, -0.06), (0.4, 0.6, 0.035), "#FFFFFF", shade("#FFFFFF", 0.8), rot=(15, 0, 180 - s * 20))])
    wing_l, wing_r = wing(-1), wing(1)
    thigh = mesh(d + "Thigh", [ball((0, -0.1, 0), 0.2, "#FFFFFF", scale=(0.9, 1.2, 1), seg=9, rings=6)])
    calf = mesh(d + "Calf", [capsule((0, -0.14, 0), 0.1, 0.3, "#FFFFFF"), box((0, -0.3, 0.08), (0.22, 0.1, 0.28), "#FFFFFF")])
    tail = mesh(d + "Tail", [cone((0, 0, -0.5), 0.26, 1.0, "#FFFFFF", rot=(-100, 0, 0), seg=9),
                             wedge((0, 0.05, -1.0), (0.36, 0.3, 0.04), "#FFFFFF", rot=(-90, 0, 0))])

    def leg(s):
        x = 0.28 if s == "R" else -0.28
        return k.bone(P + "/Bip001 %s Thigh" % s, (x, -0.05, 0), mesh_path=thigh, mat=body_mat, kids=[
            k.bone(P + "/Bip001 %s Thigh/Bip001 %s Calf" % (s, s), (0, -0.3, 0.02), mesh_path=calf, mat=body_mat)])

    armature = k.bone("Bip001", (0, 0, 0), kids=[
        k.bone(P, (0, 0.78, 0), kids=[
            k.bone(S, (0, 0.14, 0.18), kids=[
                k.bone(S1, (0, 0.14, 0.14), kids=[
                    k.bone(N, (0, 0.18, 0.24), mesh_path=neck, mat=body_mat, kids=[
                        k.bone(H, (0, 0.3, 0.18), mesh_path=head, mat=body_mat, kids=[
                            node("Bip001 HeadNub", (0, 0.04, 0.58))], extra=[k.static(H + "/Face", face, toon)])]),
                    k.bone(S1 + "/Bip001 L Wing", (-0.28, 0.18, -0.05), mesh_path=wing_l, mat=wing_mat),
                    k.bone(S1 + "/Bip001 R Wing", (0.28, 0.18, -0.05), mesh_path=wing_r, mat=wing_mat)])]),
            leg("L"), leg("R"),
            k.bone(P + "/Bip001 Tail", (0, 0.08, -0.45), mesh_path=tail, mat=body_mat)])])
    k.rig.add("long", (0, 0, 0))
    root = node(form, layer=12 if boss else 9, scale=2.0 if boss else None, comps=[
        sphere_collider(0.7, (0, 0.9, 0)), animator("DragonAnimatorController")], children=[
        node("long", comps=[{"type": "SkinnedMeshRenderer", "mesh": bodym, "material": body_mat, "blobShadow": True}]),
        armature,
        node("Blood", (0, 2.2, 0))])
    write("Prefabs/Models/" + form, root)
    return k.rig


def golem(form, mats):
    boss = form == "Golem"
    d = "Monsters/" + form + "/"
    body_color = "#6E6878" if boss else "#B08D5E"
    body_mat = material("Monsters/" + form + "Body", color=body_color)
    toon = mats["Toon"]
    moss = "#A8D66B" if not boss else "#FF8A3A"  # the boss glows with lava between its stones
    k = Kit(form, "RockGolemMesh2", mats)
    rock = lambda pos, r, sc=(1, 1, 1), c="#FFFFFF": ball(pos, r, c, seg=6, rings=4, scale=sc)
    bodym = mesh(d + "Body", [rock((0, 1.5, 0), 0.62, (1.1, 0.85, 0.85)), rock((0, 1.05, 0.02), 0.45, (1, 0.8, 0.8)),
                              rock((0.3, 1.78, -0.15), 0.22, c=moss), rock((-0.35, 1.25, 0.3), 0.16, c=moss),
                              rock((0, 1.55, 0.45), 0.2, c="#FFFFFF")])
    Hp = "Hips"
    Sp = Hp + "/Spine"
    head = mesh(d + "Head", [rock((0, 0.12, 0.05), 0.28, (1.1, 0.85, 1))])
    face = mesh(d + "Face", [ball((0.11, 0.14, 0.28), 0.06, "#FFE14D" if not boss else "#FF5A2A", seg=6, rings=4),
                             ball((-0.11, 0.14, 0.28), 0.06, "#FFE14D" if not boss else "#FF5A2A", seg=6, rings=4),
                             box((0, 0.27, 0.24), (0.3, 0.06, 0.06), OUTLINE, rot=(10, 0, 0))])
    upper = mesh(d + "UpperArm", [rock((0, -0.2, 0), 0.26, (0.9, 1.2, 0.9))])
    lower = mesh(d + "LowerArm", [rock((0, -0.2, 0), 0.22, (0.9, 1.15, 0.9))])
    fist = mesh(d + "Hand", [rock((0, -0.12, 0.04), 0.26, (1.1, 1.0, 1.1)), rock((0.1, -0.05, 0.2), 0.1, c=moss)])
    thigh = mesh(d + "UpperLeg", [rock((0, -0.16, 0), 0.24, (1, 1.1, 1))])
    shin = mesh(d + "LowerLeg", [rock((0, -0.2, 0.04), 0.26, (1.05, 1.0, 1.2))])

    def arm(s):
        x = 0.68 if s == "R" else -0.68
        base = Sp + "/Upper_Arm_" + s
        lower_p = base + "/Lower_Arm_" + s
        hand_p = lower_p + "/Hand_" + s
        return k.bone(base, (x, 0.5, 0), (0, 0, 8 if s == "R" else -8), upper, body_mat, kids=[
            k.bone(lower_p, (0, -0.42, 0), mesh_path=lower, mat=body_mat, kids=[
                k.bone(hand_p, (0, -0.38, 0), mesh_path=fist, mat=body_mat, kids=[
                    node("Index_Proximal_" + s, (0, -0.3, 0.15))])])])

    def leg(s):
        x = 0.34 if s == "R" else -0.34
        base = Hp + "/Upper_Leg_" + s
        return k.bone(base, (x, -0.1, 0), mesh_path=thigh, mat=body_mat, kids=[
            k.bone(base + "/Lower_Leg_" + s, (0, -0.36, 0), mesh_path=shin, mat=body_mat)])

    armature = k.bone(Hp, (0, 0.8, 0), kids=[
        k.bone(Sp, (0, 0.3, 0), kids=[
            k.bone(Sp + "/Head", (0, 0.72, 0.18), mesh_path=head, mat=body_mat, extra=[k.static(Sp + "/Head/Face", face, toon)]),
            arm("L"), arm("R")]),
        leg("L"), leg("R")])
    k.rig.add("RockGolemMesh2", (0, 0, 0))
    root = node(form, layer=12 if boss else 9, scale=2.0 if boss else None, comps=[
        sphere_collider(0.85, (0, 1.0, 0)), animator("GolemAnimatorController")], children=[
        node("RockGolemMesh2", comps=[{"type": "SkinnedMeshRenderer", "mesh": bodym, "material": body_mat,
                                       "blobShadow": True}]),
        armature,
        node("Blood", (0, 2.5, 0))])
    write("Prefabs/Models/" + form, root)
    return k.rig


def snowman(form, mats):
    boss = form == "Snowman"
    d = "Monsters/" + form + "/"
    snow = material("Monsters/" + form + "Snow")  # white: the game puts the snow texture on it
    cape_mat = material("Monsters/" + form + "Cape", color="#E53935" if boss else "#42A5F5")
    stick_mat = material("Monsters/" + form + "Stick", color="#8D6E63")
    rig = Rig()
    body = mesh(d + "Body", [ball((0, -0.05, 0), 0.56, "#FFFFFF", seg=12, rings=8),
                             ball((0, 0.55, 0), 0.42, "#FFFFFF", seg=12, rings=8),
                             ball((0, 0.62, 0.41), 0.05, OUTLINE, seg=6, rings=4),
                             ball((0, 0.45, 0.4), 0.05, OUTLINE, seg=6, rings=4),
                             ball((0, 0.2, 0.52), 0.05, OUTLINE, seg=6, rings=4),
                             cyl((0.52, 0.62, 0), 0.025, 0.5, "#8D6E63", rot=(0, 0, -60), seg=5),
                             cyl((0.7, 0.82, 0), 0.02, 0.16, "#8D6E63", rot=(0, 0, -20), seg=5)])
    head_parts = [ball((0, 0.25, 0), 0.34, "#FFFFFF", seg=12, rings=8),
                  cone((0, 0.22, 0.45), 0.06, 0.3, "#FF8A3A", rot=(90, 0, 0), seg=7),
                  ball((0.12, 0.33, 0.28), 0.045, OUTLINE, seg=6, rings=4),
                  ball((-0.12, 0.33, 0.28), 0.045, OUTLINE, seg=6, rings=4)]
    head_parts += [ball((x, 0.1, 0.3 - abs(x) * 0.35), 0.025, OUTLINE, seg=5, rings=3) for x in (-0.14, -0.07, 0, 0.07, 0.14)]
    if boss:  # a crown of ice
        head_parts += [frustum((0, 0.6, 0), 0.24, 0.26, 0.12, "#B3E5FC", "#E1F5FE", seg=8)]
        head_parts += [cone((math.sin(math.radians(a)) * 0.23, 0.72, math.cos(math.radians(a)) * 0.23), 0.05, 0.16,
                            "#E1F5FE") for a in range(0, 360, 60)]
    else:  # a top hat
        head_parts += [cyl((0, 0.55, 0), 0.34, 0.04, OUTLINE, seg=12), cyl((0, 0.72, 0), 0.22, 0.32, OUTLINE, seg=12),
                       cyl((0, 0.62, 0), 0.225, 0.06, "#E53935", seg=12)]
    head = mesh(d + "Head", head_parts)
    cape = mesh(d + "Cape", [torus((0, 0, 0.05), 0.3, 0.07, "#FFFFFF", seg=14),
                             box((0, -0.35, -0.28), (0.56, 0.7, 0.04), "#FFFFFF", shade("#FFFFFF", 0.85), rot=(10, 0, 0)),
                             box((0.18, -0.2, 0.33), (0.12, 0.34, 0.05), "#FFFFFF", rot=(-10, 0, 0))])
    hand = mesh(d + "Hand", [cyl((-0.2, 0, 0), 0.025, 0.42, "#FFFFFF", rot=(0, 0, 90), seg=5),
                             cyl((-0.38, 0.08, 0), 0.018, 0.16, "#FFFFFF", rot=(0, 0, 40), seg=5),
                             ball((-0.42, 0, 0), 0.09, "#FFFFFF", seg=8, rings=5)])
    foot = mesh(d + "Foot", [ball((0, 0.06, 0.05), 0.2, "#FFFFFF", scale=(1, 0.55, 1.2), seg=9, rings=6)])

    def bone(path, pos, rot=(0, 0, 0), kids=(), comps=None):
        rig.add(path, pos, rot)
        return node(path.split("/")[-1], pos, rot, None, comps, list(kids) or None)

    C = "Point_core"
    Bb = C + "/Bone_body"
    tree = bone(C, (0, 0, 0), kids=[
        bone(Bb, (0, 0.55, 0), kids=[
            bone(Bb + "/Bone_cape1", (0, 0.86, 0), kids=[
                node("snowman_cape", comps=[{"type": "SkinnedMeshRenderer", "mesh": cape, "material": cape_mat}])]),
            bone(Bb + "/Bone_head", (0, 0.9, 0), kids=[node("snowman_head", comps=mesh_comps(head, snow))]),
            bone(Bb + "/Bone_L_upperarm", (-0.38, 0.62, 0), (0, 0, -20), kids=[
                bone(Bb + "/Bone_L_upperarm/Bone_L_lowerarm", (-0.05, 0, 0), kids=[
                    node("snowman_L_hand", comps=[{"type": "SkinnedMeshRenderer", "mesh": hand, "material": stick_mat}])])]),
            bone(Bb + "/Point_body", (0, 0, 0), kids=[
                node("snowman_body", comps=mesh_comps(body, snow, shadow=True))])]),
        bone(C + "/Point_L_foot", (-0.24, 0, 0.12), kids=[node("snowman_L_foot", comps=mesh_comps(foot, snow))]),
        bone(C + "/Point_R_foot", (0.24, 0, 0.12), kids=[node("snowman_R_foot", comps=mesh_comps(foot, snow))])])
    root = node(form, layer=12 if boss else 9, scale=1.9 if boss else None, comps=[
        sphere_collider(0.6, (0, 0.7, 0))], children=[
        node("Snowman", comps=[animator("SnowmanAnimatorController")], children=[tree]),
        node("Blood", (0, 2.3, 0))])
    write("Prefabs/Models/" + form, root)
    return rig


def turtle(form, mats):
    boss = form == "TurtleShell"
    d = "Monsters/" + form + "/"
    shell_mat = material("Monsters/" + form + "Body", color="#5DBB63" if boss else "#4FC3F7")
    skin_mat = material("Monsters/" + form + "Skin", color="#B5E07A" if boss else "#FFE08A")
    toon = mats["Toon"]
    k = Kit(form, "polySurface7", mats)
    shell = mesh(d + "Shell", [ball((0, 0.42, 0), 0.72, "#FFFFFF", scale=(1, 0.62, 1.12), seg=12, rings=7),
                               torus((0, 0.32, 0), 0.7, 0.07, "#FFFFFF", seg=16, scale=(1, 1, 1.12)),
                               cyl((0, 0.26, 0), 0.66, 0.1, shade("#FFFFFF", 0.82), seg=14, scale=(1, 1, 1.1))] +
                 ([cone((0, 0.9, 0), 0.12, 0.3, "#FFF4E0", seg=6)] if boss else []))
    headm = mesh(d + "Head", [ball((0, 0.05, 0.12), 0.24, "#FFFFFF", scale=(1, 0.9, 1.15), seg=10, rings=6)])
    face = mesh(d + "Face", eye_parts(0.11, 0.14, 0.25, 0.07) + [box((0, -0.02, 0.38), (0.16, 0.025, 0.02), OUTLINE)])
    legm = mesh(d + "Leg", [capsule((0, -0.08, 0), 0.13, 0.3, "#FFFFFF")])
    tailm = mesh(d + "Tail", [cone((0, 0, -0.12), 0.09, 0.28, "#FFFFFF", rot=(-90, 0, 0), seg=6)])
    B = "Body"
    legs = []
    for name, x, z in (("Leg_FL", -0.5, 0.45), ("Leg_FR", 0.5, 0.45), ("Leg_BL", -0.5, -0.45), ("Leg_BR", 0.5, -0.45)):
        legs.append(k.bone(B + "/" + name, (x, 0.22, z), mesh_path=legm, mat=skin_mat))
    bodyn = k.bone(B, (0, 0, 0), kids=[
        k.bone(B + "/Head", (0, 0.36, 0.78), mesh_path=headm, mat=skin_mat, extra=[k.static(B + "/Head/Face", face, toon)]),
        k.bone(B + "/Tail", (0, 0.3, -0.8), mesh_path=tailm, mat=skin_mat)] + legs)
    k.rig.add("polySurface7", (0, 0, 0))
    root = node(form, layer=12 if boss else 9, comps=[sphere_collider(0.6, (0, 0.5, 0)),
                                                      animator("TurtleShellAnimatorController")], children=[
        node("polySurface7", comps=[{"type": "SkinnedMeshRenderer", "mesh": shell, "material": shell_mat,
                                     "blobShadow": True}]),
        bodyn,
        node("Blood", (0, 1.6, 0))])
    write("Prefabs/Models/" + form, root)
    return k.rig


def body_move(c, bodies, t, dy=0, rx=0, ry=0, rz=0, dz=0):
    """The body renderer and the armature move as one (both sit at the model's origin)."""
    for b in bodies:
        c.move(b, t, 0, dy, dz).rot(b, t, rx, ry, rz)


def monster_clips(kind, rig):
    out = {}
    folder = "Animations/" + kind + "/"

    def save(c):
        out[c.name] = c.save(folder + c.name)

    if kind in ("Dinosaur", "Dragon"):
        bodies = ["aaa1" if kind == "Dinosaur" else "long", "Bip001"]
        P = "Bip001/Bip001 Pelvis"
        S = P + "/Bip001 Spine"
        N = S + ("/Bip001 Neck" if kind == "Dinosaur" else "/Bip001 Spine1/Bip001 Neck")
        H = N + "/Bip001 Head"
        legs = lambda c, t, a, b=0: c.turn(P + "/Bip001 L Thigh", t, a).turn(P + "/Bip001 R Thigh", t, -a) \
            .turn(P + "/Bip001 L Thigh/Bip001 L Calf", t, b if a < 0 else 0).turn(P + "/Bip001 R Thigh/Bip001 R Calf", t, b if a > 0 else 0)
        tail = lambda c, t, y: c.turn(P + "/Bip001 Tail", t, 0, y, 0)
        wings = (lambda c, t, z: c.turn(S + "/Bip001 Spine1/Bip001 L Wing", t, 0, 0, z).turn(
            S + "/Bip001 Spine1/Bip001 R Wing", t, 0, 0, -z)) if kind == "Dragon" else (lambda c, t, z: c)
        jaw = (lambda c, t, x: c.turn(H + "/Bone007", t, x)) if kind == "Dinosaur" else (lambda c, t, x: c)

        c = Clip(rig, "Idle", 1.6, True)
        for t, k in ((0, 0), (0.8, 1)):
            body_move(c, bodies, t, -0.03 * k)
            c.turn(H, t, 5 * k)
            tail(c, t, 12 * (1 - 2 * k))
            jaw(c, t, 6 * k)
            wings(c, t, -10 + 8 * k)
        save(c)
        for name, length, amp, lean in (("Walk", 0.8, 28, 3), ("Run", 0.5, 40, 10), ("Strike", 0.4, 45, 18),
                                        ("Backward", 0.9, -24, -4)):
            if kind == "Dragon" and name in ("Run", "Strike", "Backward"):
                continue
            c = Clip(rig, name, length, True)
            q = length / 4
            for i, s in enumerate((1, 0, -1, 0)):
                t = i * q
                body_move(c, bodies, t, 0.05 if s == 0 else 0, lean, 0, 3 * s)
                legs(c, t, -amp * s, 30)
                tail(c, t, 15 * s)
                c.turn(H, t, 6 * abs(s) - (10 if name == "Strike" else 0))
                wings(c, t, -12)
            save(c)
        if kind == "Dragon":
            c = Clip(rig, "Fly", 0.6, True)
            for i, t in enumerate((0, 0.15, 0.3, 0.45)):
                up = (0, 1, 0, -1)[i]
                body_move(c, bodies, t, 0.9 + 0.08 * up, 8, 0, 0)
                wings(c, t, 45 * up)
                legs(c, t, 20, 40)
                tail(c, t, 10 * up)
            save(c)
            c = Clip(rig, "ShootFireballs", 1.0)  # rears back, breathes out at half the clip
            for t, lean, head in ((0, 0, 0), (0.35, -18, -30), (0.5, 10, 25), (0.7, 5, 15), (1.0, 0, 0)):
                body_move(c, bodies, t, 0, lean)
                c.turn(H, t, head)
                wings(c, t, 30 if 0 < t < 1 else -10)
            save(c)
        if kind == "Dinosaur":
            c = Clip(rig, "Stomp", 1.0)  # rears up, slams down at 0.6
            for t, lean, dy, leg in ((0, 0, 0, 0), (0.35, -22, 0.25, -40), (0.55, 6, -0.05, 10), (0.62, 10, -0.1, 10),
                                     (1.0, 0, 0, 0)):
                body_move(c, bodies, t, dy, lean)
                c.turn(P + "/Bip001 L Thigh", t, leg).turn(P + "/Bip001 R Thigh", t, leg * 0.3)
                jaw(c, t, 25 if 0.3 < t < 0.7 else 0)
            save(c)
        c = Clip(rig, "SummonMeteorites", 1.2)  # a roar at the sky
        for t, lean, head in ((0, 0, 0), (0.3, -15, -35), (0.8, -18, -40), (1.2, 0, 0)):
            body_move(c, bodies, t, 0, lean)
            c.turn(H, t, head)
            jaw(c, t, 35 if 0.2 < t < 1.0 else 0)
            wings(c, t, 50 if 0.2 < t < 1.0 else -10)
        save(c)
        c = Clip(rig, "Attack", 0.8)  # lunges and bites
        for t, lean, head, j in ((0, 0, 0, 0), (0.22, -8, -15, 35), (0.35, 15, 25, 40), (0.45, 15, 25, 0),
                                 (0.8, 0, 0, 0)):
            body_move(c, bodies, t, 0, lean, 0, 0, 0.15 if 0.3 < t < 0.6 else 0)
            c.turn(H, t, head)
            jaw(c, t, j)
        save(c)
        c = Clip(rig, "Death", 1.0)  # topples over and stays
        for t, rz, dy in ((0, 0, 0), (0.4, 40, 0.15), (0.8, 88, 0.35), (1.0, 85, 0.35)):
            body_move(c, bodies, t, dy, 0, 0, rz)
            legs(c, t, 30 * t)
            jaw(c, t, 20 * t)
            wings(c, t, -20)
        save(c)
    elif kind == "Golem":
        bodies = ["RockGolemMesh2", "Hips"]
        Sp = "Hips/Spine"
        arm = lambda c, t, s, up, low=0, side=0: c.turn(Sp + "/Upper_Arm_" + s, t, up, 0, side).turn(
            Sp + "/Upper_Arm_" + s + "/Lower_Arm_" + s, t, low)
        legs = lambda c, t, a: c.turn("Hips/Upper_Leg_L", t, a).turn("Hips/Upper_Leg_R", t, -a) \
            .turn("Hips/Upper_Leg_L/Lower_Leg_L", t, 25 if a < 0 else 0).turn("Hips/Upper_Leg_R/Lower_Leg_R", t, 25 if a > 0 else 0)
        c = Clip(rig, "Idle", 2.0, True)
        for t, k in ((0, 0), (1.0, 1)):
            body_move(c, bodies, t, -0.04 * k)
            arm(c, t, "L", 4 * k, -10)
            arm(c, t, "R", 4 * k, -10)
            c.turn(Sp + "/Head", t, 4 * k)
        save(c)
        c = Clip(rig, "Walk", 1.0, True)
        for i, s in enumerate((1, 0, -1, 0)):
            t = i * 0.25
            body_move(c, bodies, t, 0.06 if s == 0 else -0.02, 4, 0, 4 * s)
            legs(c, t, -25 * s)
            arm(c, t, "L", 20 * s, -15)
            arm(c, t, "R", -20 * s, -15)
        save(c)
        c = Clip(rig, "Stomp", 1.0)  # both fists up, slammed down at 0.6
        for t, up, lean in ((0, 0, 0), (0.35, -170, -10), (0.55, -60, 15), (0.62, -30, 20), (1.0, 0, 0)):
            body_move(c, bodies, t, 0, lean)
            arm(c, t, "L", up, -20)
            arm(c, t, "R", up, -20)
        save(c)
        c = Clip(rig, "ThrowStone", 1.0)  # the right fist winds up over the head and throws at 0.6
        for t, up, low, lean, twist in ((0, 0, 0, 0, 0), (0.35, -200, -60, -12, 25), (0.6, -80, 0, 14, -20),
                                        (0.75, -50, 0, 10, -15), (1.0, 0, 0, 0, 0)):
            body_move(c, bodies, t, 0, lean, twist)
            arm(c, t, "R", up, low)
            arm(c, t, "L", -20, -20)
        save(c)
        c = Clip(rig, "Attack", 0.9)  # a punch that lands at 0.6
        for t, up, low, twist in ((0, 0, 0, 0), (0.35, -40, -90, 30), (0.58, -95, 0, -25), (0.7, -90, 0, -20),
                                  (0.9, 0, 0, 0)):
            body_move(c, bodies, t, 0, 6 if t > 0.4 else 0, twist)
            arm(c, t, "R", up, low)
        save(c)
        c = Clip(rig, "Death", 1.2)  # crumbles forward into a heap
        for t, lean, dy, s in ((0, 0, 0, 1), (0.5, 35, -0.2, 1), (1.0, 80, -0.55, 0.85), (1.2, 82, -0.6, 0.85)):
            body_move(c, bodies, t, dy, lean)
            arm(c, t, "L", -30 * t, -40 * t, -30 * t)
            arm(c, t, "R", -30 * t, -40 * t, 30 * t)
            legs(c, t, -40 * t)
        save(c)
    elif kind == "Snowman":
        Bb = "Point_core/Bone_body"
        c = Clip(rig, "Idle", 1.6, True)
        for t, k in ((0, 0), (0.8, 1)):
            c.move(Bb, t, 0, -0.03 * k).size(Bb, t, [1 + 0.02 * k, 1 - 0.03 * k, 1 + 0.02 * k])
            c.turn(Bb + "/Bone_head", t, 0, 0, 4 * k)
            c.turn(Bb + "/Bone_L_upperarm", t, 0, 0, -10 * k)
        save(c)
        c = Clip(rig, "Walk", 0.8, True)
        for i, s in enumerate((1, 0, -1, 0)):
            t = i * 0.2
            c.turn(Bb, t, 5, 0, 8 * s).move(Bb, t, 0, 0.07 if s == 0 else 0, 0)
            c.move("Point_core/Point_L_foot", t, 0, 0.1 if s > 0 else 0, 0.08 * s)
            c.move("Point_core/Point_R_foot", t, 0, 0.1 if s < 0 else 0, -0.08 * s)
            c.turn(Bb + "/Bone_L_upperarm", t, 20 * s, 0, 0)
            c.turn(Bb + "/Bone_cape1", t, -8 * abs(s))
        save(c)
        c = Clip(rig, "SpitSnowball", 1.0)  # leans back and spits at 0.4
        for t, lean, head in ((0, 0, 0), (0.3, -14, -20), (0.42, 12, 20), (0.6, 8, 10), (1.0, 0, 0)):
            c.turn(Bb, t, lean).turn(Bb + "/Bone_head", t, head)
            c.turn(Bb + "/Bone_L_upperarm", t, 0, 0, -40 if 0.2 < t < 0.8 else 0)
        save(c)
        c = Clip(rig, "Death", 1.2)  # melts down
        for t, sy, dy, head in ((0, 1, 0, 0), (0.5, 0.7, -0.12, 20), (1.0, 0.35, -0.35, 40), (1.2, 0.3, -0.38, 45)):
            c.size(Bb, t, [1 + (1 - sy) * 0.4, sy, 1 + (1 - sy) * 0.4]).move(Bb, t, 0, dy, 0)
            c.turn(Bb + "/Bone_head", t, head, 0, head * 0.5)
        save(c)
    elif kind == "TurtleShell":
        bodies = ["polySurface7", "Body"]
        legs = ["Body/Leg_FL", "Body/Leg_FR", "Body/Leg_BL", "Body/Leg_BR"]
        c = Clip(rig, "Idle", 1.6, True)
        for t, k in ((0, 0), (0.8, 1)):
            body_move(c, bodies, t, -0.02 * k)
            c.turn("Body/Head", t, 6 * k, 10 * (1 - 2 * k), 0)
            c.turn("Body/Tail", t, 0, 20 * (1 - 2 * k), 0)
        save(c)
        c = Clip(rig, "Walk", 0.6, True)
        for i, s in enumerate((1, 0, -1, 0)):
            t = i * 0.15
            body_move(c, bodies, t, 0.03 if s == 0 else 0, 0, 0, 3 * s)
            for j, l in enumerate(legs):
                c.turn(l, t, 30 * s * (1 if j in (0, 3) else -1))
            c.turn("Body/Head", t, 0, 6 * s, 0)
        save(c)
        c = Clip(rig, "Strike", 0.4, True)  # hides in the shell and spins as it charges
        for i in range(5):
            t = i * 0.1
            body_move(c, bodies, t, 0.05, 0, i * 90, 0)
            for l in legs + ["Body/Head", "Body/Tail"]:
                c.size(l, t, 0.2)
        save(c)
        c = Clip(rig, "Attack", 0.8)  # the head snaps forward at 0.6
        for t, dz, tilt in ((0, 0, 0), (0.4, -0.12, -10), (0.58, 0.3, 15), (0.7, 0.25, 10), (0.8, 0, 0)):
            c.move("Body/Head", t, 0, 0, dz).turn("Body/Head", t, tilt)
            body_move(c, bodies, t, 0, tilt * 0.3)
        save(c)
        c = Clip(rig, "Death", 1.0)  # flips onto its back
        for t, rz, dy in ((0, 0, 0), (0.4, 90, 0.6), (0.8, 180, 0.75), (1.0, 180, 0.75)):
            body_move(c, bodies, t, dy, 0, 0, rz)
            for l in legs:
                c.turn(l, t, 40 * t)
        save(c)
    return out


MONSTER_STATES = {
    # kind: [(state, trigger, clip, one-shot)]
    "Dinosaur": [("Idle", "IsIdle", "Idle", 0), ("Walk", "IsWalk", "Walk", 0), ("PursueTarget", "IsPursueTarget", "Run", 0),
                 ("Stomp", "IsStomp", "Stomp", 1), ("SummonMeteorites", "IsSummonMeteorites", "SummonMeteorites", 1),
                 ("Strike", "IsStrike", "Strike", 0), ("Death", "IsDeath", "Death", 2), ("Attack", "IsAttack", "Attack", 1),
                 ("Backward", "IsBackward", "Backward", 0)],
    "Dragon": [("Idle", "IsIdle", "Idle", 0), ("Walk", "IsWalk", "Walk", 0),
               ("SummonMeteorites", "IsSummonMeteorites", "SummonMeteorites", 1),
               ("ShootFireballs", "IsShootFireballs", "ShootFireballs", 1), ("Death", "IsDeath", "Death", 2),
               ("Attack", "IsAttack", "Attack", 1), ("Fly", "IsFly", "Fly", 0)],
    "Golem": [("Idle", "IsIdle", "Idle", 0), ("Walk", "IsWalk", "Walk", 0), ("Stomp", "IsStomp", "Stomp", 1),
              ("Death", "IsDeath", "Death", 2), ("Attack", "IsAttack", "Attack", 1),
              ("ThrowStone", "IsThrowStone", "ThrowStone", 1)],
    "Snowman": [("Idle", "IsIdle", "Idle", 0), ("Walk", "IsWalk", "Walk", 0), ("Death", "IsDeath", "Death", 2),
                ("SpitSnowball", "IsSpitSnowball", "SpitSnowball", 1)],
    "TurtleShell": [("Idle", "IsIdle", "Idle", 0), ("Walk", "IsWalk", "Walk", 0), ("Strike", "IsStrike", "Strike", 0),
                    ("Death", "IsDeath", "Death", 2), ("Attack", "IsAttack", "Attack", 1)],
}


def monster_controller(kind):
    states, trans = [], []
    for st, trig, clip, kind_of in MONSTER_STATES[kind]:
        states.append(state(st, clip, 1, kind_of == 0))
        trans.append(on(trig, st))
        if kind_of == 1:  # a one-shot skill goes back to idle when it has played
            trans.append(at_end(st, "Idle"))
    controller(kind + "AnimatorController", "Animations/" + kind, states, trans, "Idle")


# ----------------------------------------------------------------------------- weapons

BOW_LOOKS = [  # limb, limb tip, string, grip, gem
    ("#B8743A", "#7D4A22", "#FFF7E6", "#F2514B", None),
    ("#5CB85C", "#2E7D32", "#FFF7E6", "#8D5524", "#FFD447"),
    ("#90A4C0", "#FFC83D", "#FFFFFF", "#2B86C8", "#4FD4FF"),
    ("#A77BF3", "#6E4BC2", "#E1D5FF", "#3D2B56", "#FF7DA8"),
    ("#FFC83D", "#FF7A2F", "#FFF3A0", "#B8312F", "#FF5252"),
]
SWORD_LOOKS = [  # blade, blade edge, guard, grip, pommel
    ("#DDE7F0", "#FFFFFF", "#B8743A", "#7D4A22", "#B8743A"),
    ("#C8F0C0", "#FFFFFF", "#5CB85C", "#2E7D32", "#FFD447"),
    ("#BFE3FF", "#FFFFFF", "#FFC83D", "#2B86C8", "#4FD4FF"),
    ("#D9C6FF", "#FFFFFF", "#6E4BC2", "#3D2B56", "#FF7DA8"),
    ("#FFE082", "#FFF8E1", "#E53935", "#7D4A22", "#FF5252"),
]


def bow_parts(g):
    limb, tip, string, grip, gem = BOW_LOOKS[g]
    # limbs: an arc 40 high that bulges forward (+z) around the grip at the origin; the string 8 behind
    r, half = 29.0, math.degrees(math.asin(20.0 / 29.0))
    parts = [torus((0, 0, -29), r, 1.7 + 0.15 * g, limb, arc=2 * half, seg=14, sides=6, rot=(0, 0, 90)),
             cyl((0, 0, -8), 0.32, 40, string, seg=5),
             ball((0, 20, -8), 1.6, tip, seg=7, rings=5), ball((0, -20, -8), 1.6, tip, seg=7, rings=5),
             cyl((0, 0, 0), 2.3, 8, grip, seg=8)]
    if g >= 1:
        parts += [wedge((0, s * 11, 1.4), (2.4, 5 + g, 2.4), tip, rot=(0, 0, 0 if s > 0 else 180)) for s in (-1, 1)]
    if gem:
        parts.append(ball((0, 0, 2.4), 1.7 + 0.2 * g, gem, seg=7, rings=5))
    if g >= 3:
        parts += [wedge((s * 3.5, s * 15, -1), (3, 7, 1.2), tip, rot=(0, 0, -s * 30)) for s in (-1, 1)]
    if g == 4:
        parts += [cone((0, s * 23, -8), 1.4, 5, "#FF7A2F", rot=(0, 0, 0 if s > 0 else 180)) for s in (-1, 1)]
    return parts


def sword_parts(g, k):
    """The blade along +z from the grip at the origin; k is the drawing size (0.55 long at k = 1)."""
    blade, edge, guard, grip, pommel = SWORD_LOOKS[g]
    w = 0.07 + 0.006 * g
    parts = [box((0, 0, 0.31), (w, 0.018, 0.44), blade, edge),
             wedge((0, 0, 0.56), (w, 0.07, 0.018), edge, rot=(90, 0, 0)),
             box((0, 0, 0.075), (0.2 + 0.02 * g, 0.04, 0.04), guard),
             cyl((0, 0, -0.02), 0.02, 0.16, grip, seg=6, rot=(90, 0, 0)),
             ball((0, 0, -0.11), 0.035, pommel, seg=7, rings=5)]
    if g >= 2:
        parts += [ball((0, 0.025, 0.075), 0.025, pommel, seg=6, rings=4)]
    if g >= 3:
        parts += [wedge((s * 0.13, 0, 0.1), (0.05, 0.08, 0.03), guard, rot=(90, 0, -s * 60)) for s in (-1, 1)]
    if g == 4:
        parts += [box((0, 0, 0.31), (w * 0.35, 0.022, 0.4), "#FF7A2F")]
    return scaled(parts, k)


def weapons(mats):
    toon = mats["Toon"]
    trail = mats["Effects/Trail"]
    colors = ["#FFFFFF", "#B8F5A0", "#9EDCFF", "#D9B8FF", "#FFD36B"]
    for g in range(5):
        write("Prefabs/Models/Bow%d" % g, node("Bow%d" % g, comps=mesh_comps(mesh("Weapons/Bow%d" % g, bow_parts(g)), toon)))
        k = 1.0 if g == 0 else 67.0  # Sword0 is held at 2 and shown at 70, the others at 0.03 and 1
        comps = mesh_comps(mesh("Weapons/Sword%d" % g, sword_parts(g, k)), toon) + [
            rigidbody(), box_collider((0.12 * k, 0.06 * k, 0.5 * k), (0, 0, 0.32 * k))]
        trail_comp = {"type": "TrailRenderer", "material": trail, "emitting": False, "time": 0.18,
                      "minVertexDistance": 0.03, "startWidth": 0.45, "endWidth": 0.0,
                      "startColor": colors[g] + "E6", "endColor": colors[g] + "00"}
        write("Prefabs/Models/Sword%d" % g, node("Sword%d" % g, comps=comps, children=[
            node("WeaponTrail", (0, 0, 0.45 * k), comps=[trail_comp], children=[node("EndPoint", (0, 0, 0.12 * k))])]))
    # the arrow held in the hand (drawn at 5): along +x from the nock
    arrow_parts = [cyl((0.07, 0, 0), 0.004, 0.15, "#B8743A", seg=5, rot=(0, 0, 90)),
                   cone((0.155, 0, 0), 0.012, 0.03, "#93A6BA", seg=5, rot=(0, 0, -90)),
                   wedge((0.0, 0.008, 0), (0.03, 0.014, 0.002), "#F2514B"),
                   wedge((0.0, -0.008, 0), (0.03, 0.014, 0.002), "#F2514B", rot=(180, 0, 0))]
    write("Prefabs/Models/Arrow", node("Arrow", comps=mesh_comps(mesh("Weapons/Arrow", arrow_parts), toon)))
    square = mesh("Markers/Square", [part("Plane", (0, 0.03, 0), width=1, depth=1)], smooth=True)
    write("Prefabs/Models/PlayerCircle", node("PlayerCircle", comps=mesh_comps(square, mats["Markers/PlayerCircle"]),
                                                scale=(2.2, 1, 2.2)))


# ----------------------------------------------------------------------------- particle effects

def ps(**kw):
    """A particle system with friendly defaults: a one-shot burst of soft dots."""
    p = {"type": "ParticleSystem", "duration": 1.0, "looping": False, "startLifetime": [0.4, 0.8],
         "startSpeed": [2, 4], "startSize": [0.2, 0.4], "startColor": "#FFFFFF", "playOnAwake": True,
         "maxParticles": 200, "rateOverTime": 0, "bursts": [{"time": 0, "count": 20}], "shape": "Sphere",
         "shapeRadius": 0.2, "colorOverLifetime": True, "endColor": "#FFFFFF00", "material": "Materials/Effects/Soft",
         "simulationSpace": "World"}
    for k, v in kw.items():
        if v is None:
            p.pop(k, None)
        else:
            p[k] = v
    return p


def burst(n, t=0):
    return [{"time": t, "count": n}]


def effects(mats):
    E = "Prefabs/Effects/"
    up = (-90, 0, 0)  # cones and hemispheres emit along +z: this turns them to the sky

    # hit sparks: a main burst with a child "Sparks"
    write(E + "Bleed", node("Bleed", rot=up, comps=[
        ps(startColor={"min": "#FF5A3C", "max": "#FFB03A"}, bursts=burst(12), startSize=[0.25, 0.5],
           startSpeed=[2, 5], gravityModifier=0.6, shape="Hemisphere")], children=[
        node("Sparks", comps=[ps(material="Materials/Effects/Spark", startColor="#FFF3A0", bursts=burst(8),
                                 startSize=[0.3, 0.6], startSpeed=[3, 6], startLifetime=[0.2, 0.4], renderMode="Stretch")])]))

    fire = lambda n, size: ps(material="Materials/Effects/Flame", startColor={"min": "#FF7A2F", "max": "#FFD447"},
                              bursts=burst(n), startSize=size, startSpeed=[1.5, 4], startLifetime=[0.4, 0.8],
                              shape="Hemisphere", shapeRadius=0.4, sizeOverLifetime=True, endSizeScale=1.8)
    write(E + "FireExplosion", node("FireExplosion", rot=up, comps=[fire(26, [0.8, 1.4])], children=[
        node("Smoke", comps=[ps(material="Materials/Effects/Smoke", startColor="#6D6A75B3", bursts=burst(10),
                                startSize=[1.0, 1.6], startSpeed=[0.5, 1.5], startLifetime=[0.8, 1.4], shape="Hemisphere",
                                sizeOverLifetime=True, endSizeScale=2.0)]),
        node("Sparks", comps=[ps(material="Materials/Effects/Spark", startColor="#FFF3A0", bursts=burst(14),
                                 startSpeed=[4, 8], startSize=[0.2, 0.4], gravityModifier=1.0, renderMode="Stretch",
                                 shape="Hemisphere")])]))

    write(E + "RefreshMonster", node("RefreshMonster", rot=up, comps=[
        ps(material="Materials/Effects/SoftAdd", startColor="#B3E5FC", bursts=burst(24), shape="Circle",
           shapeRadius=0.8, startSpeed=[0.5, 1.5], startSize=[0.4, 0.8], startLifetime=[0.5, 0.9])], children=[
        node("Ring", comps=[ps(material="Materials/Effects/Ring", startColor="#FFFFFF", bursts=burst(1), startSpeed=0,
                               startSize=0.5, startLifetime=0.5, sizeOverLifetime=True, endSizeScale=6,
                               renderMode="HorizontalBillboard", shape="Point")]),
        node("Stars", comps=[ps(material="Materials/Effects/Star", startColor={"min": "#FFF3A0", "max": "#B3E5FC"},
                                bursts=burst(10), startSpeed=[2, 4], startSize=[0.2, 0.35], shape="Cone", shapeAngle=30)])]))

    write(E + "Stomp", node("Stomp", comps=[
        ps(material="Materials/Effects/Ring", startColor="#FFD8A0", bursts=burst(2, 0), startSpeed=0, startSize=2,
           startLifetime=0.5, sizeOverLifetime=True, endSizeScale=5, renderMode="HorizontalBillboard", shape="Point",
           simulationSpace="Local")], children=[
        node("Dust", rot=up, comps=[ps(material="Materials/Effects/Smoke", startColor="#C8B29AB3", bursts=burst(24),
                                       shape="Circle", shapeRadius=2.5, startSpeed=[1, 3], startSize=[1, 1.8],
                                       startLifetime=[0.6, 1.0], sizeOverLifetime=True, endSizeScale=1.6,
                                       simulationSpace="Local")])]))

    # ground markers lie flat (discs face up); the inner disc grows from nothing
    square = mesh("Markers/Square", [part("Plane", (0, 0.03, 0), width=1, depth=1)], smooth=True)
    flat = lambda name, mat, y=0.02, scale=None, active=None: node(name, (0, y, 0), scale=scale, active=active,
                                                                   comps=mesh_comps(square, mats[mat]))
    for name in ("MeteoriteRedCircle", "FireballRedCircle", "StoneRedCircle"):
        write(E + name, node(name, comps=mesh_comps(square, mats["Markers/RedCircle"]), children=[
            flat("ChangeRedCircle", "Markers/RedDisc", 0.01, scale=(0, 0, 0))]))
    write(E + "StompRedCircle", node("StompRedCircle", children=[flat("Circle", "Markers/StompCircle", 0.02)]))
    write(E + "WhiteCircle", node("WhiteCircle", children=[flat("Circle", "Markers/WhiteCircle", 0.02)]))

    # the charge warning: a strip along +z centred on the object; "_Fill" reveals it from the monster outwards
    strip = mesh("Markers/Strip", [part("Plane", width=1.4, depth=1.67)], smooth=True)
    write(E + "Strike", node("Strike", children=[
        node("Strike", comps=mesh_comps(strip, mats["Markers/StrikeFill"]), children=[
            node("Base", (0, -0.005, 0), comps=mesh_comps(strip, mats["Markers/StrikeBase"]))])]))
    write(E + "TurtleShellStrike", node("TurtleShellStrike", children=[
        node("Strike", comps=mesh_comps(strip, mats["Markers/StrikeBase"]))]))
    rect = mesh("Markers/Rectangle", [part("Plane", width=1.8, depth=1.67)], smooth=True)
    write(E + "Rectangle", node("Rectangle", children=[
        node("Rectangle", (0, 0.01, 0), comps=mesh_comps(rect, mats["Markers/Rectangle"]))]))

    toon = mats["Toon"]
    rock = lambda c, c2: [ball((0, 0, 0), 0.45, c, c2, seg=6, rings=4), ball((0.2, 0.15, 0.1), 0.25, c2, seg=5, rings=4)]
    trail = lambda color: node("Trail", comps=[ps(material="Materials/Effects/Flame", startColor=color, looping=True,
                                                  duration=1, rateOverTime=40, bursts=[], startSpeed=[0, 0.3],
                                                  startSize=[0.5, 0.8], startLifetime=[0.25, 0.4], shape="Sphere",
                                                  shapeRadius=0.2, sizeOverLifetime=True, endSizeScale=0.2)])
    write(E + "Meteorite", node("Meteorite", comps=mesh_comps(mesh("Effects/Meteorite", rock("#6D4C41", "#FF7A2F")), toon),
                                scale=1.6, children=[trail({"min": "#FF5A2A", "max": "#FFC23A"})]))
    write(E + "Fireball", node("Fireball", comps=mesh_comps(mesh("Effects/Fireball", [
        ball((0, 0, 0), 0.35, "#FF8A2A", "#FFE14D", seg=8, rings=6), ball((0, 0, 0.15), 0.22, "#FFF3A0", seg=6, rings=4)]),
        mats["Toon"]), children=[trail({"min": "#FF7A2F", "max": "#FFE14D"})]))
    write(E + "Stone", node("Stone", comps=mesh_comps(mesh("Effects/Stone", rock("#9C8B7A", "#C9B8A6")), toon), children=[
        node("Dust", comps=[ps(material="Materials/Effects/Smoke", startColor="#C8B29A99", looping=True, duration=1,
                               rateOverTime=20, bursts=[], startSpeed=[0, 0.2], startSize=[0.4, 0.7],
                               startLifetime=[0.3, 0.5])])]))
    write(E + "Snowball", node("Snowball", comps=mesh_comps(mesh("Effects/Snowball", [
        ball((0, 0, 0), 0.3, "#FFFFFF", "#FFFFFF", seg=9, rings=6), ball((0.1, 0.12, 0.12), 0.12, "#E3F2FD", seg=5, rings=3)]),
        toon) + [rigidbody(), sphere_collider(0.3, (0, 0, 0))]))
    # the pooled arrow: it looks along +z at its target
    write(E + "BowArrow", node("BowArrow", layer=10, comps=mesh_comps(mesh("Effects/BowArrow", [
        cyl((0, 0, 0), 0.025, 0.7, "#B8743A", seg=5, rot=(90, 0, 0)),
        cone((0, 0, 0.4), 0.06, 0.14, "#DDE7F0", seg=6, rot=(90, 0, 0)),
        wedge((0, 0.04, -0.3), (0.012, 0.07, 0.16), "#F2514B", rot=(0, 0, 0)),
        wedge((0, -0.04, -0.3), (0.012, 0.07, 0.16), "#F2514B", rot=(0, 0, 180))]), toon) +
        [rigidbody(), {"type": "CapsuleCollider", "radius": 0.12, "height": 0.8, "direction": 2, "center": [0, 0, 0.05]}]))
    # deep gold with bright faces, so a pile seen from high above still reads as coins on the grass
    coins = [cyl((x, 0.03 + 0.06 * i, z), 0.16, 0.05, "#C98A12", "#FFCB2E", seg=10)
             for i, (x, z) in enumerate([(0, 0), (0.2, 0.1), (-0.15, 0.18), (0.05, -0.2), (0.02, 0.05), (0.1, 0.02)])]
    coins += [ball((0, 0.35, 0), 0.07, "#FFF3A0", seg=6, rings=4)]
    write(E + "GoldPile", node("GoldPile", layer=17, comps=mesh_comps(mesh("Effects/GoldPile", coins), toon) +
                               [sphere_collider(0.45, (0, 0.2, 0), trigger=True)]))

    # floating labels on the screen canvas
    text = lambda size, color: {"type": "Text", "text": "", "fontSize": size, "fontStyle": "Bold", "color": color,
                                "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
                                "verticalOverflow": "Overflow", "raycastTarget": False}
    rt = lambda w, h: {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [w, h]}
    write(E + "Blood", node("Blood", transform=rt(320, 140), comps=[text(80, "#FFFFFF")]))
    write(E + "BuffLabel", node("BuffLabel", transform=rt(420, 80), comps=[text(40, "#FFE14D")]))

    # rewards and celebrations
    coin_fx = lambda n, speed, grav: ps(material="Materials/Effects/Coin", startColor="#FFFFFF", bursts=burst(n),
                                        startSpeed=speed, startSize=[0.35, 0.55], startLifetime=[1.0, 1.6],
                                        gravityModifier=grav, shape="Cone", shapeAngle=35, colorOverLifetime=False)
    glow = lambda c: node("Glow", comps=[ps(material="Materials/Effects/SoftAdd", startColor=c, bursts=burst(1),
                                            startSpeed=0, startSize=3, startLifetime=0.6, shape="Point",
                                            sizeOverLifetime=True, endSizeScale=1.8)])
    sparks = lambda c: node("Sparks", comps=[ps(material="Materials/Effects/Spark", startColor=c, bursts=burst(16),
                                                startSpeed=[3, 6], startSize=[0.3, 0.6], startLifetime=[0.4, 0.8],
                                                shape="Cone", shapeAngle=50)])
    dust = lambda c: node("Dust", comps=[ps(material="Materials/Effects/Smoke", startColor=c, bursts=burst(10),
                                            startSpeed=[0.5, 1.5], startSize=[0.6, 1.2], startLifetime=[0.6, 1.0],
                                            shape="Cone", shapeAngle=70)])
    write(E + "PlayerCollectCoin", node("PlayerCollectCoin", comps=[coin_fx(24, [5, 8], 1.5)], children=[
        dust("#FFF3C4B3"), glow("#FFE98A"), sparks("#FFF3A0")]))
    write(E + "Upgrade", node("Upgrade", comps=[ps(material="Materials/Effects/Star", startColor={"min": "#FFD447", "max": "#FFFFFF"},
                                                   bursts=burst(24), startSpeed=[3, 6], startSize=[0.3, 0.5],
                                                   shape="Cone", shapeAngle=40, gravityModifier=0.4)], children=[
        dust("#B3E5FCB3"), glow("#B3E5FC"), sparks("#FFFFFF")]))
    write(E + "LevelUp", node("LevelUp", children=[node("LevelUp", rot=up, comps=[
        ps(material="Materials/Effects/Star", startColor={"min": "#FFD447", "max": "#6DD34A"}, bursts=burst(30),
           startSpeed=[2, 5], startSize=[0.3, 0.6], shape="Cone", shapeAngle=45)])]))
    write(E + "GetBuff", node("GetBuff", rot=up, comps=[
        ps(material="Materials/Effects/SoftAdd", startColor={"min": "#FFE14D", "max": "#6EC6FF"}, bursts=burst(30),
           shape="Circle", shapeRadius=0.8, startSpeed=[1.5, 3], startSize=[0.3, 0.5], startLifetime=[0.8, 1.2],
           stopAction="Destroy")], children=[
        node("Ring", comps=[ps(material="Materials/Effects/Ring", startColor="#FFFFFF", bursts=burst(1), startSpeed=0,
                               startSize=1, startLifetime=0.6, sizeOverLifetime=True, endSizeScale=4,
                               renderMode="HorizontalBillboard", shape="Point")])]))
    # the collector at the hero, and the coins and diamonds that scatter from the boss and fly to it
    write(E + "Collect", node("Collect", children=[
        node("Collect", (0, 1, 0), comps=[sphere_collider(1.0, (0, 0, 0), trigger=True)], children=[glow("#FFE98A")])]))
    for name, child, mat, color in (("GoldScattering", "Gold", "Materials/Effects/Coin", "#FFFFFF"),
                                    ("DiamondScattering", "Diamond", "Materials/Effects/Diamond", "#FFFFFF")):
        write(E + name, node(name, rot=up, children=[
            node(child, comps=[ps(material=mat, startColor=color, bursts=burst(30), startSpeed=[4, 8],
                                  startSize=[0.35, 0.6], startLifetime=[0.8, 1.2], gravityModifier=1.2,
                                  shape="Cone", shapeAngle=50, colorOverLifetime=False)]),
            node("Collect", comps=[ps(material=mat, startColor=color, bursts=burst(16, 0.6), startSpeed=[6, 9],
                                      startSize=[0.3, 0.5], startLifetime=[1.5, 2.0], gravityModifier=0.6,
                                      shape="Cone", shapeAngle=20, colorOverLifetime=False, triggerRadius=1.0)])]))

    # the special skills, named by the skill table's Effect
    spin = {"type": "Animator", "controller": "AnimatorControllers/SpinAnimatorController"}
    swirl = mesh("Effects/Whirlwind", [torus((0, 0.3 + 0.35 * i, 0), 2.6 - 0.3 * i, 0.08, "#FFFFFF", arc=240 - 30 * i,
                                             seg=16, sides=4, rot=(0, i * 100, 0)) for i in range(4)])
    write(E + "WhirlwindEffect", node("WhirlwindEffect", comps=[spin], children=[
        node("Swirl", comps=mesh_comps(swirl, mats["Effects/SoftAdd"])),
        node("Wind", rot=up, comps=[ps(material="Materials/Effects/SoftAdd", startColor="#B3E5FC99", looping=True,
                                       duration=1, rateOverTime=60, bursts=[], shape="Circle", shapeRadius=2.8,
                                       startSpeed=[0.5, 1.5], startSize=[0.4, 0.8], startLifetime=[0.4, 0.7],
                                       simulationSpace="Local")]),
        flat("Ground", "Markers/WhiteCircle", 0.03, scale=(6.5, 1, 6.5))]))
    write(E + "ArrowRainEffect", node("ArrowRainEffect", children=[
        node("Arrows", (0, 6, 0), rot=(90, 0, 0), comps=[
            ps(material="Materials/Effects/Spark", startColor={"min": "#FFFFFF", "max": "#FFE14D"}, looping=True,
               duration=1, rateOverTime=50, bursts=[], shape="Cone", shapeAngle=0, shapeRadius=3.2, startSpeed=[10, 14],
               startSize=[0.35, 0.5], startLifetime=[0.4, 0.5], renderMode="Stretch", lengthScale=4,
               simulationSpace="Local")]),
        flat("Ground", "Markers/WhiteCircle", 0.03, scale=(7, 1, 7))]))


# ----------------------------------------------------------------------------- pools

POOLS = [  # pool, copies of, maxCount, initCount
    ("BowArrowObjectPool", "Prefabs/Effects/BowArrow", 40, 20),
    ("BloodObjectPool", "Prefabs/Effects/Blood", 30, 15),
    ("BuffObjectPool", "Prefabs/Effects/BuffLabel", 6, 3),
    ("MeteoriteRedCircleObjectPool", "Prefabs/Effects/MeteoriteRedCircle", 12, 6),
    ("FireballRedCircleObjectPool", "Prefabs/Effects/FireballRedCircle", 12, 6),
    ("StoneRedCircleObjectPool", "Prefabs/Effects/StoneRedCircle", 12, 6),
    ("StompRedCircleObjectPool", "Prefabs/Effects/StompRedCircle", 6, 2),
    ("StompObjectPool", "Prefabs/Effects/Stomp", 6, 2),
    ("FireExplosionObjectPool", "Prefabs/Effects/FireExplosion", 16, 8),
    ("RefreshMonsterObjectPool", "Prefabs/Effects/RefreshMonster", 12, 6),
    ("WhiteCircleObjectPool", "Prefabs/Effects/WhiteCircle", 4, 2),
    ("MeteoriteObjectPool", "Prefabs/Effects/Meteorite", 12, 6),
    ("FireballObjectPool", "Prefabs/Effects/Fireball", 12, 6),
    ("StoneObjectPool", "Prefabs/Effects/Stone", 12, 6),
    ("SnowballObjectPool", "Prefabs/Effects/Snowball", 30, 12),
    ("BleedObjectPool", "Prefabs/Effects/Bleed", 20, 10),
    ("StrikeObjectPool", "Prefabs/Effects/Strike", 4, 2),
    ("TurtleShellStrikeObjectPool", "Prefabs/Effects/TurtleShellStrike", 8, 2),
    ("RectangleObjectPool", "Prefabs/Effects/Rectangle", 8, 2),
    ("GoldObjectPool", "Prefabs/Effects/GoldPile", 6, 6),
]
FORMS = ["SmallDinosaur", "Dinosaur", "SmallDragon", "Dragon", "SmallGolem", "Golem", "SmallTurtleShell",
         "TurtleShell", "SmallSnowman", "Snowman"]


def pools():
    rows = list(POOLS)
    for f in FORMS:
        small = f.startswith("Small")
        rows.append((f + "ObjectPool", "Prefabs/Models/" + f, 12 if small else (7 if f == "TurtleShell" else 2),
                     4 if small else (3 if f == "TurtleShell" else 1)))
    for name, prefab, mx, init in rows:
        comp = {"type": "U3DAutoRestoreObjectPool", "prefab": prefab, "parent": "", "maxCount": mx, "initCount": init}
        ui = name in ("BloodObjectPool", "BuffObjectPool")  # these live under the screen canvas
        tr = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]} if ui else None
        write("Prefabs/ObjectPools/" + name, node(name, transform=tr, comps=[comp]))
    return [r[0] for r in rows]


# ----------------------------------------------------------------------------- props and places

THEMES = {
    # scene: name, floor, floor edge, far ground, sky, light colour, props
    "1": ("Jungle", "#7CCB5A", "#5EAF45", "#3F8F3A", "#9FE3FF", "#FFF4E0"),
    "2": ("Volcano", "#7A5A55", "#5E4444", "#3A2A2E", "#FFB38A", "#FFD9B0"),
    "3": ("Canyon", "#F2C27E", "#E0A868", "#C97E4A", "#FFD99A", "#FFF0D0"),
    "4": ("Tundra", "#F2F7FF", "#D8E6F8", "#B8CCE8", "#C8DCFF", "#F0F6FF"),
    "5": ("Isles", "#F5DFA0", "#E8C880", "#3FB8E8", "#8FE3FF", "#FFF8E8"),
}


def props(mats):
    toon = mats["Toon"]
    P = {}

    def prop(name, parts, collider=None):
        comps = mesh_comps(mesh("Props/" + name, parts), toon)
        if collider:
            comps.append(collider)
        write("Prefabs/Props/" + name, node(name, comps=comps))
        P[name] = "Prefabs/Props/" + name

    prop("JungleTree", [cyl((0, 1.2, 0), 0.28, 2.4, "#8A5A34", "#A86F42", seg=7),
                        ball((0, 3.0, 0), 1.3, "#3FA34D", "#6DD34A", seg=8, rings=6),
                        ball((0.8, 2.6, 0.3), 0.9, "#2E8B3A", "#5CC24E", seg=7, rings=5),
                        ball((-0.7, 2.7, -0.3), 0.85, "#3FA34D", "#6DD34A", seg=7, rings=5)],
         box_collider((1.2, 3, 1.2), (0, 1.5, 0)))
    prop("Palm", [frustum((0.3 * i * i / 4, 0.45 + 0.9 * i, 0), 0.22 - 0.02 * i, 0.2 - 0.02 * i, 0.9, "#B8743A",
                          "#D9955A", seg=7, rot=(0, 0, -8 * i)) for i in range(4)] +
         [wedge((1.1 + math.cos(math.radians(a)) * 1.0, 3.7, math.sin(math.radians(a)) * 1.0), (0.6, 0.15, 2.0),
                "#3FA34D", "#6DD34A", rot=(0, -a + 90, 20)) for a in range(0, 360, 60)] +
         [ball((1.05, 3.55, 0.0), 0.18, "#8D5524", seg=6, rings=4), ball((0.85, 3.5, 0.2), 0.16, "#8D5524", seg=6, rings=4)],
         box_collider((1, 3, 1), (0, 1.5, 0)))
    prop("Bush", [ball((0, 0.4, 0), 0.6, "#4FAE46", "#7CD65A", seg=7, rings=5),
                  ball((0.5, 0.3, 0.2), 0.42, "#3F9E3A", "#6DD34A", seg=6, rings=4),
                  ball((-0.45, 0.32, -0.1), 0.45, "#4FAE46", "#7CD65A", seg=6, rings=4),
                  ball((0.1, 0.75, 0.3), 0.12, "#FF7DA8", seg=5, rings=3)])
    prop("Rock", [ball((0, 0.35, 0), 0.7, "#9EA3B0", "#C5CAD6", seg=6, rings=4, scale=(1, 0.7, 0.9)),
                  ball((0.55, 0.22, 0.2), 0.4, "#8A8F9C", "#B5BAC6", seg=5, rings=4)], box_collider((1.6, 1, 1.4), (0, 0.5, 0)))
    prop("Flowers", [ball((0.3 * math.cos(a), 0.12, 0.3 * math.sin(a)), 0.09, c, seg=6, rings=4)
                     for a, c in zip((0, 1.3, 2.6, 3.9, 5.2), ("#FF7DA8", "#FFD447", "#FFFFFF", "#A77BF3", "#FF9F3A"))] +
         [cyl((0, 0.05, 0), 0.35, 0.06, "#5EAF45", seg=7)])
    prop("LavaRock", [ball((0, 0.5, 0), 0.9, "#4A3B48", "#6B5A66", seg=6, rings=4, scale=(1, 0.8, 1)),
                      ball((0.3, 0.9, 0.4), 0.2, "#FF7A2F", seg=5, rings=3), ball((-0.4, 0.6, 0.5), 0.15, "#FFC23A", seg=5, rings=3)],
         box_collider((1.8, 1.4, 1.8), (0, 0.7, 0)))
    prop("LavaPool", [cyl((0, 0.02, 0), 1.6, 0.04, "#FF6A2A", "#FFC23A", seg=12, scale=(1, 1, 0.7)),
                      torus((0, 0.04, 0), 1.6, 0.12, "#4A3B48", seg=14, sides=4, scale=(1, 0.5, 0.7))])
    prop("Volcano", [frustum((0, 4, 0), 9, 2.4, 8, "#5E4444", "#7A5A55", seg=10),
                     cyl((0, 8.05, 0), 2.3, 0.1, "#FF6A2A", seg=10)] +
         [wedge((math.cos(math.radians(a)) * 4.5, 4.5, math.sin(math.radians(a)) * 4.5), (0.8, 5, 0.5), "#FF7A2F",
                rot=(0, -a + 90, 30)) for a in (20, 140, 260)])
    prop("Mesa", [box((0, 2, 0), (4, 4, 3.2), "#D9763A", "#E88A46"), box((0, 4.05, 0), (4.2, 0.2, 3.4), "#C06633"),
                  box((0, 1.2, 0), (4.05, 0.25, 3.25), "#B85A2A")], box_collider((4, 4, 3.2), (0, 2, 0)))
    prop("Cactus", [capsule((0, 0.9, 0), 0.25, 1.8, "#4FAE46", "#6DD34A"), capsule((0.42, 1.0, 0), 0.15, 0.6, "#4FAE46"),
                    capsule((0.3, 0.7, 0), 0.12, 0.4, "#4FAE46", rot=(0, 0, 90)),
                    capsule((-0.38, 1.3, 0), 0.14, 0.5, "#4FAE46"), ball((0, 1.85, 0), 0.1, "#FF7DA8", seg=6, rings=4)],
         box_collider((1, 2, 1), (0, 1, 0)))
    prop("Pine", [cyl((0, 0.5, 0), 0.2, 1.0, "#7D4A22", seg=6)] +
         [cone((0, 1.2 + 0.8 * i, 0), 1.3 - 0.3 * i, 1.4, "#2F7A4A", "#3F9E5A", seg=8) for i in range(3)] +
         [cone((0, 1.45 + 0.8 * i, 0), 1.0 - 0.26 * i, 0.7, "#FFFFFF", seg=8) for i in range(3)],
         box_collider((1.4, 3, 1.4), (0, 1.5, 0)))
    prop("IceRock", [ball((0, 0.4, 0), 0.75, "#B3E5FC", "#E1F5FE", seg=5, rings=3, scale=(1, 0.8, 1)),
                     cone((0.4, 0.7, 0.1), 0.25, 1.0, "#E1F5FE", seg=5, rot=(0, 0, -15))], box_collider((1.5, 1.2, 1.5), (0, 0.6, 0)))
    prop("Snowdrift", [ball((0, 0, 0), 1.0, "#FFFFFF", seg=8, rings=5, scale=(1.4, 0.4, 1))])
    prop("Water", [part("Plane", (0, 0, 0), color="#3FB8E8", width=140, depth=140)])
    prop("Shell", [ball((0, 0.08, 0), 0.2, "#FFB3CC", "#FFFFFF", seg=6, rings=4, scale=(1, 0.5, 1))])
    prop("Crate", [box((0, 0.45, 0), (0.9, 0.9, 0.9), "#C98A4A", "#E0A868"), box((0, 0.45, 0.46), (0.92, 0.12, 0.02), "#8A5A34")],
         box_collider((0.9, 0.9, 0.9), (0, 0.45, 0)))
    return P


def ground_node(theme, key, w=36, d=48, place="Arenas"):
    name, floor, edge, far = theme[0], theme[1], theme[2], theme[3]
    parts = [box((0, -0.1, 0), (w, 0.2, d), floor, floor),
             box((0, -0.25, 0), (w + 1.2, 0.3, d + 1.2), edge, edge)]
    # softer patches on the floor
    for i, (x, z, r) in enumerate([(-8, 4, 3), (7, -3, 2.5), (3, 9, 2), (-5, -7, 2.2), (10, 7, 1.8)]):
        parts.append(cyl((x, 0.005, z), r, 0.01, shade(floor, 1.06 if i % 2 else 0.95), seg=10))
    far_plane = part("Plane", (0, -0.3, 0), color=far, width=160, depth=160)
    return [node("Ground", (0, 0, -2), comps=mesh_comps(mesh("%s/%s/Ground" % (place, name), parts), "Materials/Toon")),
            node("Far", (0, 0, 2), comps=mesh_comps(mesh("%s/%s/Far" % (place, name), [far_plane], smooth=True), "Materials/Toon"))]


def scatter(prefab, spots, tag):
    return [node("%s%d" % (tag, i), p[:3] if len(p) >= 3 else (p[0], 0, p[1]),
                 rot=(0, p[3] if len(p) > 3 else (i * 57) % 360, 0), scale=p[4] if len(p) > 4 else None, prefab=prefab)
            for i, p in enumerate(spots)]


def theme_props(key, P):
    """The arena's dressing, kept off the field the fights take place on."""
    ring = []
    for i in range(22):  # the far side and the flanks; the camera looks in from the near side
        a = math.radians(-35 + 250 * i / 21)
        x, z = math.cos(a) * 20.5, 2 + math.sin(a) * 18.5
        ring.append((x, 0, z, (i * 73) % 360, 0.9 + 0.3 * ((i * 7) % 3) / 2))
    for i, z in enumerate((-6, -12, -18, -24)):  # the flanks run back past the camera
        ring.append((-21 - (i % 2), 0, z, i * 40, 1.0))
        ring.append((21 + (i % 2), 0, z, i * 70, 1.0))
    inner = [(-11, 0, 11), (12, 0, 12), (-13, 0, -6), (13, 0, -8), (0, 0, 16), (-6, 0, 15), (7, 0, -11)]
    if key == "1":
        return (scatter(P["JungleTree"], ring[::2], "Tree") + scatter(P["Bush"], ring[1::2], "Bush") +
                scatter(P["Rock"], inner[:3], "Rock") + scatter(P["Flowers"], [(-4, 0, 3), (5, 0, 6), (2, 0, -4), (-7, 0, -2)], "Flowers"))
    if key == "2":
        return (scatter(P["LavaRock"], ring[::2], "LavaRock") + scatter(P["Rock"], ring[1::2], "Rock") +
                scatter(P["LavaPool"], [(-10, 0, 8), (11, 0, -4), (-12, 0, -8)], "LavaPool") +
                [node("Volcano", (8, 0, 48), prefab=P["Volcano"])])
    if key == "3":
        mesas = [(-24, 0, 10), (24, 0, 6), (-16, 0, 30), (14, 0, 32), (0, 0, 38)]
        return (scatter(P["Mesa"], mesas, "Mesa") + scatter(P["Cactus"], ring[::3], "Cactus") +
                scatter(P["Rock"], ring[1::3], "Rock") + scatter(P["Crate"], inner[3:6], "Crate"))
    if key == "4":
        return (scatter(P["Pine"], ring[::2], "Pine") + scatter(P["IceRock"], ring[1::2], "IceRock") +
                scatter(P["Snowdrift"], [(-6, 0, 6), (7, 0, 2), (0, 0, -5), (-11, 0, -3), (10, 0, 10)], "Drift"))
    return (scatter(P["Palm"], ring[::2], "Palm") + scatter(P["Rock"], ring[1::4], "Rock") +
            scatter(P["Shell"], [(-4, 0, 3), (5, 0, 6), (2, 0, -4), (-7, 0, -2), (9, 0, 9)], "Shell") +
            [node("Sea", (0, -0.28, 2), prefab=P["Water"])])


def walls():
    # invisible walls keep the fighters on the field
    w = []
    for name, pos, size in (("WallLeft", (-17.5, 1.5, 2), (1, 3, 40)), ("WallRight", (17.5, 1.5, 2), (1, 3, 40)),
                            ("WallBack", (0, 1.5, -15.5), (36, 3, 1)), ("WallFront", (0, 1.5, 19.5), (36, 3, 1))):
        w.append(node(name, pos, comps=[box_collider(size)]))
    return node("Walls", children=w)


def ui_canvas(name, order, camera=None):
    c = {"type": "Canvas", "renderMode": "ScreenSpaceOverlay" if not camera else "ScreenSpaceCamera", "sortingOrder": order}
    if camera:
        c["worldCamera"] = camera
        c["planeDistance"] = 10
    return node(name, layer=5, transform={"type": "RectTransform"}, comps=[
        c, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
            "matchWidthOrHeight": 0.5}])


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": list(pivot)}


def image(sprite, color="#FFFFFF", raycast=False, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def battle_canvas():
    canvas = ui_canvas("Canvas", 10)
    joystick = node("Joystick", layer=5, transform=rect((0, 0), (1, 0.62)), comps=[
        image(None, "#FFFFFF00", True), {"type": "Joystick", "maxRadius": 100}], children=[
        node("Background", layer=5, transform=rect((0.5, 0.5), (0.5, 0.5), (320, 320)),
             comps=[image("Main:JoystickBase")], children=[
            node("Handle", layer=5, transform=rect((0.5, 0.5), (0.5, 0.5), (150, 150)), comps=[image("Main:JoystickHandle")]),
            node("Direction", layer=5, transform=rect((0.5, 0.5), (0.5, 0.5), (320, 320)), comps=[image("Main:JoystickDirection")])])])
    canvas["children"] = [joystick]
    return canvas


def arena(key, P):
    theme = THEMES[key]
    objects = [
        node("Directional Light", (0, 10, 0), (50, -30, 0),
             comps=[{"type": "Light", "color": theme[5], "intensity": 1.0, "shadows": "Soft"}]),
        node("Arena", children=ground_node(theme, key) + theme_props(key, P)),
        walls(),
        # the follow rig: the hero moves it every frame and the battle tilts it; this is its pose
        # with the hero at the centre, so the arena looks right before anything runs
        node("Camera", (0, 6, -14), (17, 0, 0), children=[
            node("Main Camera", tag="MainCamera", comps=[
                {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 220,
                 "clearFlags": "SolidColor", "backgroundColor": theme[4], "cullingMask": -1 & ~(1 << 5)}])]),
        node("NameCanvas", layer=5, transform={"type": "RectTransform"}, comps=[
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
             "matchWidthOrHeight": 0.5}]),
        battle_canvas(),
        # the battle controller, the single-touch switch and the pause counter of the battle
        node("GameManager", comps=[{"type": "GameManager"}, {"type": "Background"}, {"type": "TimeScaler"}]),
    ]
    write("Scenes/" + key, {"objects": objects})


def to_local(world, origin, yaw):
    """A world point in the frame of a backdrop placed at `origin`, turned by `yaw` (0 or 180)."""
    x, y, z = world[0] - origin[0], world[1] - origin[1], world[2] - origin[2]
    return (-x, y, -z) if yaw == 180 else (x, y, z)


def backdrops(P):
    # the lobby places backdrop N at these spots; each lays its ground under the hero at (0, 0.4, 12.8)
    places = {"1": ((0, 0.34, 0), 0), "2": ((-20, 28.8, 100), 0), "3": ((0, 0.5, -5), 180), "4": ((0, 0.34, 0), 0),
              "5": ((0, 0.44, 0), 180)}
    for key, (origin, yaw) in places.items():
        theme = THEMES[key]
        name = theme[0]
        floor = mesh("Backdrops/%s/Ground" % name, [cyl((0, -0.1, 0), 9, 0.2, theme[1], seg=16),
                                                    cyl((0, -0.2, 0), 9.6, 0.2, theme[2], seg=16),
                                                    part("Plane", (0, -0.35, 0), color=theme[3], width=120, depth=120)])
        kids = [node("Ground", to_local((0, 0.4, 14), origin, yaw), (0, yaw, 0),
                     comps=mesh_comps(floor, "Materials/Toon"))]
        dressing = {"1": [("JungleTree", -4, 19), ("JungleTree", 5, 21), ("Bush", -2.5, 17), ("Bush", 3, 17.5),
                          ("Flowers", 1.5, 15.5), ("Rock", -5.5, 16), ("JungleTree", -8, 24), ("JungleTree", 9, 25)],
                    "2": [("LavaRock", -4, 18), ("LavaRock", 4.5, 19), ("LavaPool", 2, 16.5), ("Volcano", 2, 40),
                          ("Rock", -6, 16)],
                    "3": [("Mesa", -7, 24), ("Mesa", 8, 26), ("Cactus", -3, 17), ("Cactus", 3.5, 18), ("Rock", 5, 16),
                          ("Crate", -5, 16.5)],
                    "4": [("Pine", -4, 19), ("Pine", 4.5, 20), ("Pine", -8, 24), ("Pine", 9, 25), ("IceRock", 3, 16.5),
                          ("Snowdrift", -3, 16.5)],
                    "5": [("Palm", -4, 18), ("Palm", 4.5, 19.5), ("Shell", 1.5, 15.5), ("Rock", -5.5, 16),
                          ("Water", 0, 14)]}[key]
        for i, (prop, x, z) in enumerate(dressing):
            y = 0.4 if prop != "Water" else 0.02
            kids.append(node("%s%d" % (prop, i), to_local((x, y, z), origin, yaw), (0, (i * 47 + yaw) % 360, 0),
                             prefab=P[prop]))
        write("Prefabs/Scenes/Scene" + key, node("Scene" + key, children=kids))


def holders():
    # preview holders: each with its own camera drawing into a texture the screens show
    def cam(target, pos, fov=None, ortho=None, far=200):
        c = {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 0], "depth": -10,
             "nearClipPlane": 0.1, "farClipPlane": far, "targetTexture": "RenderTextures/" + target}
        if ortho:
            c["orthographic"] = True
            c["orthographicSize"] = ortho
        else:
            c["fieldOfView"] = fov or 45
        return node("Camera", pos, comps=[c])
    for name in ("Weapons", "CurrentWeapons", "NextWeapons"):
        # no light of its own: a directional light would light the whole lobby again
        write("Prefabs/Models/" + name, node(name, children=[cam(name, (5, 6, -90), fov=40)]))
    write("Prefabs/Camera/WeaponCamera", node("WeaponCamera", children=[cam("WeaponCamera", (6, 6, -5), ortho=30, far=60)]))
    write("Prefabs/Camera/SkinCamera", node("SkinCamera", children=[cam("SkinCamera", (0, 0.1, -0.6), fov=60, far=20)]))


def prop_clips():
    rig = Rig()
    rig.add("Swirl", (0, 0, 0))
    c = Clip(rig, "Spin", 0.5, True)
    for i in range(5):
        c.rot("Swirl", i * 0.125, 0, -i * 90, 0)
    c.save("Animations/Effects/Spin")
    controller("SpinAnimatorController", "Animations/Effects", [state("Spin", "Spin", 1, True)], [], "Spin")

    # grill 1: the meat on the rack bobs in the heat
    r1 = Rig()
    r1.add("Meats", (0, 0, 0))
    r1.add("polySurface169", (0, 0.9, 0))
    c = Clip(r1, "Grill1", 1.0, True)
    for t, k in ((0, 0), (0.5, 1)):
        c.move("Meats", t, 0, 0.03 * k, 0).move("polySurface169", t, 0, 0.02 * k, 0).turn("polySurface169", t, 0, 8 * k, 0)
    c.save("Animations/Barbecue/Grill1")
    controller("Grill1AnimatorController", "Animations/Barbecue", [state("Grill", "Grill1", 1, True)], [], "Grill")
    # grills 2 and 4: the meat turns on a spit
    for g, paths in ((2, ["Meat0", "Meat1"]), (4, ["pCylinder253"])):
        r = Rig()
        for p in paths:
            r.add(p, (0, 0, 0))
        c = Clip(r, "Grill%d" % g, 1.2, True)
        for i in range(5):
            for p in paths:
                c.rot(p, i * 0.3, i * 90, 0, 0)
        c.save("Animations/Barbecue/Grill%d" % g)
        controller("Grill%dAnimatorController" % g, "Animations/Barbecue", [state("Grill", "Grill%d" % g, 1, True)], [],
                   "Grill")
    r = Rig()
    r.add("Fan", (0, 0, 0.3))
    c = Clip(r, "AirBlower", 0.3, True)
    for i in range(5):
        c.rot("Fan", i * 0.075, 0, 0, i * 90)
    c.save("Animations/Barbecue/AirBlower")
    controller("AirBlowerAnimatorController", "Animations/Barbecue", [state("Blow", "AirBlower", 1, True)], [], "Blow")


def barbecue_scene(mats, P):
    toon = mats["Toon"]
    meat = lambda: [ball((0, 0, 0), 0.22, "#D9573B", "#F08060", seg=7, rings=5, scale=(1.4, 0.8, 0.9)),
                    cyl((0.32, 0, 0), 0.04, 0.2, "#FFF4E0", rot=(0, 0, 90), seg=5)]
    meat_m = mesh("Barbecue/Meat", meat())
    meats_m = mesh("Barbecue/Meats", [ball((x, 0, z), 0.16, "#D9573B", "#F08060", seg=6, rings=4, scale=(1.3, 0.7, 0.9))
                                      for x, z in ((-0.4, 0), (0, 0.1), (0.4, -0.05))])
    # an open kettle: the bowl, charcoal in it (the fire above it shows when it burns), a rim, three
    # legs; the racks and meat lie on top
    kettle = mesh("Barbecue/Kettle", [frustum((0, 0.62, 0), 0.42, 0.84, 0.46, "#3A3F52", "#555B70", seg=14),
                                      cyl((0, 0.84, 0), 0.78, 0.03, "#2A2426", "#8A3A22", seg=14),
                                      torus((0, 0.86, 0), 0.84, 0.045, "#8A8F9C", seg=18)] +
                  [cyl((math.cos(a) * 0.5, 0.22, math.sin(a) * 0.5), 0.05, 0.5, "#3A3F52", seg=5)
                   for a in (0, 2.1, 4.2)])
    rack = mesh("Barbecue/Rack", [box((0, 0, -0.3 + 0.15 * i), (1.5, 0.03, 0.03), "#C5CAD6") for i in range(5)])
    brick = mesh("Barbecue/Brick", [box((0, 0.45, 0), (2.4, 0.9, 1.2), "#C0583A", "#D9764A"),
                                    box((0, 0.92, 0), (2.5, 0.06, 1.3), "#8A8F9C")])
    spit = mesh("Barbecue/Spit", [cyl((0, 0, 0), 0.04, 2.0, "#8A8F9C", rot=(0, 0, 90), seg=6)])
    post = mesh("Barbecue/Posts", [cyl((s * 1.05, 0.55, 0), 0.06, 1.1, "#7D4A22", seg=6) for s in (-1, 1)])
    fan = mesh("Barbecue/Fan", [box((0, 0, 0), (0.08, 0.5, 0.03), "#5B6170"), box((0, 0, 0), (0.5, 0.08, 0.03), "#5B6170"),
                                ball((0, 0, 0), 0.07, "#FFD447", seg=6, rings=4)])
    blower = mesh("Barbecue/Blower", [cyl((0, 0, 0), 0.34, 0.2, "#8A8F9C", rot=(90, 0, 0), seg=12),
                                      cyl((0, -0.5, 0), 0.05, 0.8, "#5B6170", seg=5)])
    fire = lambda: node("Fire", (0, 0.95, 0), (-90, 0, 0), active=False, comps=[
        ps(material="Materials/Effects/Flame", startColor={"min": "#FF6A2A", "max": "#FFD447"}, looping=True, duration=1,
           rateOverTime=30, bursts=[], shape="Circle", shapeRadius=0.5, startSpeed=[0.5, 1.2], startSize=[0.4, 0.7],
           startLifetime=[0.4, 0.7], sizeOverLifetime=True, endSizeScale=0.3)])
    mm = lambda name, pos: node(name, pos, comps=mesh_comps(meat_m, toon))
    # the set is drawn large: the gold piles lie in a ring some twenty units across and the camera
    # frames that ring, so grills and figures are scaled up to fill it
    G = 1.8
    g1 = node("Barbecue1", (0, 0, 0.5), scale=G, children=[fire(), node("Barbecue", comps=mesh_comps(kettle, toon) + [
        {"type": "Animator", "controller": "AnimatorControllers/Grill1AnimatorController"}], children=[
        node("polySurface169", (0, 0.9, 0), comps=mesh_comps(rack, toon), children=[mm("Meat", (0, 0.1, 0))]),
        node("Meats", (0, 0.95, 0), comps=mesh_comps(meats_m, toon)),
        node("Grill0", (0, 0.88, -0.2), comps=mesh_comps(rack, toon)),
        node("Grill1", (0, 0.88, 0.2), comps=mesh_comps(rack, toon))])])
    g2 = node("Barbecue2", (-4.6, 0, 4.4), (0, 20, 0), scale=G, children=[fire(), node("Barbecue", children=[
        node("Barbecue", comps=mesh_comps(brick, toon) + [
            {"type": "Animator", "controller": "AnimatorControllers/Grill2AnimatorController"}], children=[
            mm("Meat0", (-0.5, 1.1, 0)), mm("Meat1", (0.5, 1.1, 0))]),
        node("AirBlower", (1.6, 0.8, 0), comps=mesh_comps(blower, toon) + [
            {"type": "Animator", "controller": "AnimatorControllers/AirBlowerAnimatorController"}], children=[
            node("Fan", (0, 0, 0.3), comps=mesh_comps(fan, toon))]),
        node("Meats", (0, 0.98, 0.35), comps=mesh_comps(meats_m, toon))])])
    g3 = node("Barbecue3", (4.6, 0, 4.4), (0, -20, 0), scale=G, children=[fire(), node("Barbecue", comps=mesh_comps(brick, toon), children=[
        node("Meats", (0, 0.98, 0.35), comps=mesh_comps(meats_m, toon))] + [
        mm("Meat%d" % i, (-0.75 + 0.5 * i, 1.05, -0.15)) for i in range(4)])])
    g4 = node("Barbecue4", (0, 0, 7.6), scale=G, children=[fire(), node("Barbecue", comps=mesh_comps(post, toon), children=[
        node("Barbecue", comps=[{"type": "Animator", "controller": "AnimatorControllers/Grill4AnimatorController"}], children=[
            node("pCylinder253", (0, 1.15, 0), comps=mesh_comps(spit, toon), children=[
                mm("Meat0", (-0.4, 0, 0)), mm("Meat1", (0.4, 0, 0))])]),
        node("AirBlower", (-1.5, 0.6, 0), (0, 90, 0), comps=mesh_comps(blower, toon) + [
            {"type": "Animator", "controller": "AnimatorControllers/AirBlowerAnimatorController"}], children=[
            node("Fan", (0, 0, 0.3), comps=mesh_comps(fan, toon))]),
        mm("Meat0", (-0.3, 0.25, 0.6)), mm("Meat1", (0.3, 0.25, 0.6))])])
    figures = []
    skins = [s[0] for s in SKINS[:6]]
    for i in range(6):
        a = math.radians(200 + i * 28)
        x, z = math.cos(a) * 8, 3.6 + math.sin(a) * -6
        yaw = math.degrees(math.atan2(-x, 3.6 - z))
        figures.append(node("Player%d" % (i + 1), (x, 0, z), (0, yaw, 0), scale=1.7, children=[
            node("Player", prefab="Prefabs/Models/" + skins[i], comps=[
                {"type": "Animator", "controller": "AnimatorControllers/BarbecuePlayerAnimatorController"}])]))
    theme = THEMES["1"]
    objects = [
        node("Directional Light", (0, 10, 0), (50, -30, 0), comps=[{"type": "Light", "color": "#FFF4E0", "intensity": 1.0}]),
        node("Garden", children=ground_node(theme, "1", 44, 40, "Barbecue") + scatter(P["JungleTree"], [(-14, 0, 16), (13, 0, 17), (-15, 0, 10), (15, 0, 9)], "Tree") +
             scatter(P["Bush"], [(-9, 0, 15), (10, 0, 14), (-13, 0, -4), (13, 0, -6)], "Bush") +
             scatter(P["Flowers"], [(-3, 0, -4), (2.5, 0, -5), (-6.5, 0, 11), (6, 0, 11.5)], "Flowers")),
        # high and steep, so the whole ring of gold piles shows between the screen's two cards
        node("Main Camera", (0, 40, -14), (68, 0, 0), tag="MainCamera", comps=[
            {"type": "Camera", "fieldOfView": 48, "farClipPlane": 200, "clearFlags": "SolidColor",
             "backgroundColor": theme[4], "cullingMask": -1 & ~(1 << 5)}]),
        node("UICamera", (0, 0, -500), comps=[{"type": "Camera", "clearFlags": "Depth", "depth": 5, "cullingMask": 1 << 5,
                                             "orthographic": True, "orthographicSize": 9.6, "nearClipPlane": 0.1,
                                             "farClipPlane": 50}]),
        ui_canvas("Canvas", 10, camera="/UICamera"),
        g1, g2, g3, g4] + figures + [node("BarbecueManager", comps=[{"type": "BarbecueManager"}])]
    write("Scenes/Barbecue", {"objects": objects})


def gallery(mats):
    """The Gallery's stage: three places seen by three cameras, one strip of sprites, a button.
    The scene builder (content/Gallery.cpp) sets everything moving."""
    toon = mats["Toon"]
    floor = lambda name, w, d, c: node(name, (0, -0.1, 0), comps=mesh_comps(mesh("Gallery/" + name, [
        box((0, 0, 0), (w, 0.2, d), c, shade(c, 1.05))]), toon))
    heroes = [node(n, (-5.08 + 1.45 * i, 0, 0), (0, 180, 0), prefab="Prefabs/Models/" + n)
              for i, n in enumerate([s[0] for s in SKINS] + ["Robot"])]
    monsters = []
    for i, f in enumerate(FORMS):
        small = f.startswith("Small")
        col = i // 2
        # the turtle boss is drawn at the size its first generation fights at
        monsters.append(node(f, (-10 + col * 5, 0, 0 if small else 5), (0, 200, 0), 3 if f == "TurtleShell" else None,
                             prefab="Prefabs/Models/" + f))
    items = []
    for g in range(5):
        items.append(("Bow%d" % g, (0, 1.35, 0), (0, 90, 0), 0.06))
        items.append(("Sword%d" % g, (0, 0.2, 0), (-90, 0, 0), 3.6 if g == 0 else 0.054))
    items += [("Arrow", (0, 0.8, 0), (0, 0, 45), 8.0), ("PlayerCircle", (0, 0.02, 0), (0, 0, 0), 1.0)]
    effects = ["PlayerCollectCoin", "Collect", "GoldScattering", "DiamondScattering", "GetBuff", "LevelUp", "Upgrade",
               "WhirlwindEffect", "ArrowRainEffect", "Bleed", "FireExplosion", "RefreshMonster", "Stomp",
               "StompRedCircle", "WhiteCircle", "MeteoriteRedCircle", "FireballRedCircle", "StoneRedCircle", "Strike",
               "TurtleShellStrike", "Rectangle", "Meteorite", "Fireball", "Stone", "Snowball", "BowArrow", "GoldPile"]
    grid = []
    cols = 6
    for i, (name, off, rot, sc) in enumerate(items):
        x, z = -6.25 + 2.5 * (i % cols), -1.6 + 2.6 * (i // cols)  # the weapons stand in front
        grid.append(node(name, (x + off[0], off[1], z + off[2]), rot, sc, prefab="Prefabs/Models/" + name))
    small_markers = {"StompRedCircle": 2.2, "WhiteCircle": 2.2, "MeteoriteRedCircle": 2.0, "FireballRedCircle": 2.0,
                     "StoneRedCircle": 2.0, "Strike": 0.8, "TurtleShellStrike": 0.8, "Rectangle": 0.8,
                     "WhirlwindEffect": 0.35, "ArrowRainEffect": 0.3, "Stomp": 0.4}
    for j, name in enumerate(effects):
        i = j + len(items)
        x, z = -6.25 + 2.5 * (i % cols), -1.6 + 2.6 * (i // cols)
        y = 1.0 if name in ("Meteorite", "Fireball", "Stone", "Snowball", "BowArrow") else 0.0
        grid.append(node(name, (x, y, z), scale=small_markers.get(name), prefab="Prefabs/Effects/" + name))

    def cam(name, pos, rot, rect, color, fov):
        return node(name, pos, rot, comps=[{"type": "Camera", "fieldOfView": fov, "rect": rect, "clearFlags": "SolidColor",
                                            "backgroundColor": color, "farClipPlane": 120, "cullingMask": -1 & ~(1 << 5)}])

    def label(text, y):
        return node(text.split()[0] + "Label", layer=5, transform=rect((0, 1), (0, 1), (700, 60), (24, y), (0, 1)), comps=[
            {"type": "Text", "text": text, "fontSize": 40, "fontStyle": "Bold", "color": "#3D2B56",
             "alignment": "UpperLeft", "raycastTarget": False}])

    strip = []
    atlases = [("Main", ["Frame1", "Hook"]), ("Skill", ["SwordWhirlwind", "BowArrowRain"]), ("Item", ["Gold", "Diamond"]),
               ("Scene", ["Jungle", "Isles"]), ("Weapon", ["Star", "Sword"]), ("Barbecue", ["Star", "StarDark"]),
               ("Forge", ["BowArrowRain", "SwordWhirlwind"]), ("Buff", ["BuffAttack", "BuffRecover"]),
               ("Skin", ["Hunter", "FrostArcherShadow"]), ("Settlement", ["Meat", "SwordFragment"]), ("Fire", ["0", "4"])]
    for i, (atlas, sprites) in enumerate(atlases):
        for j, sp in enumerate(sprites):
            strip.append(node("%s_%s" % (atlas, sp), layer=5, transform=rect((0, 1), (0, 1), (88, 88), (50 + 98 * i, -60 - 100 * j)),
                              comps=[image("%s:%s" % (atlas, sp), preserveAspect=True)]))
    button = node("SoundButton", layer=5, transform=rect((1, 0), (1, 0), (300, 120), (-170, 90)), comps=[
        image("Main:ButtonGreen", raycast=True), {"type": "Button"}], children=[
        node("Text", layer=5, transform=rect((0, 0), (1, 1)), comps=[
            {"type": "Text", "text": "Button", "fontSize": 44, "fontStyle": "Bold", "color": "#FFFFFF",
             "alignment": "MiddleCenter", "raycastTarget": False}])])
    canvas = ui_canvas("Canvas", 10)
    canvas["children"] = [node("Sprites", layer=5, transform=rect((0, 1), (1, 1), (0, 250), (0, 0), (0.5, 1)),
                               comps=[image("Main:Panel", "#FFFFFFD9")], children=strip),
                          label("Hunters and the robot", -262), label("Monsters", -720),
                          label("Weapons, effects and markers", -1250), button,
                          node("Blood", layer=5, prefab="Prefabs/Effects/Blood", transform=rect((1, 1), (1, 1), (320, 140), (-150, -760)),
                               comps=[{"type": "Text", "text": "-125", "color": "#FFE14D", "fontSize": 100}]),
                          node("BuffLabel", layer=5, prefab="Prefabs/Effects/BuffLabel",
                               transform=rect((1, 1), (1, 1), (420, 80), (-230, -860)),
                               comps=[{"type": "Text", "text": "Attack Up"}])]
    objects = [
        node("Directional Light", (0, 10, 0), (40, -35, 0), comps=[{"type": "Light", "color": "#FFF4E0", "intensity": 1.0}]),
        node("Heroes", children=[floor("HeroFloor", 14, 4, "#BFE8A8")] + heroes),
        node("Monsters", (100, 0, 0), children=[floor("MonsterFloor", 26, 12, "#F2E0B0")] + monsters),
        node("Items", (200, 0, 0), children=[floor("ItemFloor", 16, 22, "#D8E8FF")] + grid),
        # the preview holders and the lobby backdrops, away from the three views
        node("Holders", (400, 0, 0), children=[node(n, (i * 50, 0, 0), prefab="Prefabs/Models/" + n) for i, n in
                                               enumerate(["Weapons", "CurrentWeapons", "NextWeapons"])] +
             [node(n, (150 + i * 50, 0, 0), prefab="Prefabs/Camera/" + n) for i, n in enumerate(["WeaponCamera", "SkinCamera"])]),
        node("Backdrops", (600, 0, 0), children=[node("Scene%d" % i, (i * 150, 0, 0), prefab="Prefabs/Scenes/Scene%d" % i)
                                                 for i in range(1, 6)]),
        cam("HeroCamera", (0, 1.35, -9.6), (2, 0, 0), [0, 0.62, 1, 0.245], "#E6F7FF", 30),
        cam("MonsterCamera", (100, 6.5, -15), (14, 0, 0), [0, 0.34, 1, 0.28], "#FFF4E0", 40),
        cam("ItemCamera", (200, 13, -9.5), (42, 0, 0), [0, 0, 1, 0.34], "#EEF2FF", 42),
        canvas]
    write("Prefabs/Gallery/Stage", node("Gallery", children=objects))


def main():
    clean()
    mats = materials()
    hunter_rig = None
    for look in SKINS:
        hunter_rig = hunter_model(look, mats)
    hunter_model(("Robot", "#FFFFFF", "#5B6170", "#C9D2DC", "#E8EEF4", "#5B6170", "#5B6170", "#5B6170", "Hood"), mats,
                 robot=True)
    human_clips(hunter_rig)
    human_controllers()
    rigs = {}
    for f in FORMS:
        kind = f.replace("Small", "")
        builder = {"Dinosaur": dinosaur, "Dragon": dragon, "Golem": golem, "Snowman": snowman, "TurtleShell": turtle}[kind]
        rig = builder(f, mats)
        rigs.setdefault(kind, rig)
    for kind, rig in rigs.items():
        monster_clips(kind, rig)
        monster_controller(kind)
    weapons(mats)
    effects(mats)
    pools()
    P = props(mats)
    for key in THEMES:
        arena(key, P)
    backdrops(P)
    holders()
    prop_clips()
    barbecue_scene(mats, P)
    gallery(mats)
    save_manifest()
    print("wrote %d files under %s" % (len(written), os.path.normpath(ROOT)))


if __name__ == "__main__":
    main()
