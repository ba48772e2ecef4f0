"""The crew's art: the miner's part meshes, its seven level looks (a body and a pickaxe palette
texture per level), its materials, its motion set, the miner template that wears them and the
crew's particle effects. make_art.py calls write(); the style is assets/STYLE.md, "Characters".

The template's root, tagged "Player", carries the controller and its helpers (the drag handle
and the box it is grabbed by); below it:
  Model     the motion player and the event source, set 0.3 forward and 0.5 down (the feet on
            the trail; the pickaxe reaches the block the miner stops in front of)
    Shadow  a soft oval on the ground
    Body    the body's texture swapper and the bones (Hips/LegL, LegR, Torso/Head, ArmL, ArmR)
    Tool    the pickaxe's texture swapper and the pickaxe, posed in the model's space
  Label     the level number; Warning  the boss-arrival marker; Effects  the event effects"""
import json

import miner_effects
import miner_looks
import miner_meshes
import miner_motion
import png
from rig import euler_of

TEMPLATE = "Prefabs/Character/Miner"
MOTION = "Motion/Miner"
MESHES = "Meshes/Characters/Miner"
MATERIALS = "Materials/Characters"
TEXTURES = "Textures/Characters/Miner"
UNIT_DATA = "Data/Units/Miner"
LEVELS = len(miner_looks.LEVELS)
MODEL_OFFSET = (0.0, -0.5, 0.3)  # the trail is 0.5 below the miner's origin
LABEL_HEIGHT = 0.98               # above the helmet, clear of the raised pickaxe
INK = [0.106, 0.11, 0.169, 1]
PLAYER_TAG = "Player"             # what the drag's rays look for
MINER_LAYER = 8                   # the grab box's layer, so the tap ray can leave the miners out
GRAB_BOX = {"centre": [0.0, 0.0, 0.3], "size": [0.8, 1.1, 0.8]}  # round the body, the origin inside

# effect entries of the level data: (effectName, template, animation event)
EFFECTS = [
    ("StrikeDust", "VFX/Strike Dust", miner_motion.STRIKE_EVENT),
    ("StrikeChips", "VFX/Strike Chips", miner_motion.STRIKE_EVENT),
    ("LevelUp", "VFX/Level Up", miner_motion.LEVEL_UP_EVENT),
]


def body_texture(level):
    return f"{TEXTURES}/Miner_Lv{level}"


def pickaxe_texture(level):
    return f"{TEXTURES}/Pickaxe_Lv{level}"


def material(texture=None, colour=(1, 1, 1, 1), gloss=0.15, shading="Lit", transparent=False):
    m = {"shading": shading, "numbers": {"_Glossiness": gloss}, "colors": {"_Color": [round(c, 4) for c in colour]}}
    if transparent:
        m["numbers"]["_Transparent"] = 1
    if texture:
        m["textures"] = {"_MainTex": texture}
    return m


MATERIAL = {
    "Miner": material(body_texture(1), gloss=0.2),
    "MinerPickaxe": material(pickaxe_texture(1), gloss=0.45),
    "MinerMarker": material(gloss=0.3),
    "MinerShadow": material(colour=tuple(INK[:3]) + (0.3,), shading="Unlit", transparent=True, gloss=0),
}


def _view(mesh, mat):
    return {"type": "MeshView", "fields": {"mesh": f"{MESHES}/{mesh}", "materials": [f"{MATERIALS}/{mat}"]}}


def _r(v, k=4):
    return [round(x, k) + 0.0 for x in v]


def _bone_node(name, rest):
    bone = miner_meshes.RIG.bones[name]
    node = {"name": name, "position": _r(bone.rest), "rotation": _r(rest[name]["rot"], 2)}
    if name != "Body":
        node["attachments"] = [_view(name, "Miner")]
    children = [_bone_node(b, rest) for b in miner_meshes.RIG.order if miner_meshes.RIG.bones[b].parent == name]
    if children:
        node["children"] = children
    return node


EFFECT_STAND_OFF = 0.25  # the strike's effects start this far out of the block face, or it hides them


def strike_point():
    """Where the front pick bites at the strike event, in the miner's space."""
    tip = miner_motion.pick_tip(miner_motion.attack(miner_motion.STRIKE_TIME))
    return tuple(a + b for a, b in zip(tip, MODEL_OFFSET))


def strike_effect_point():
    x, y, z = strike_point()
    return (x, y, z - EFFECT_STAND_OFF)


def template(controller_fields=None):
    """The miner template; `controller_fields` are the miner controller's template fields."""
    rest = miner_motion.rest_pose()
    body = _bone_node("Body", rest)
    body["attachments"] = [{"type": "Skinner", "fields": {"type": "Skin"}}]
    tool_pos, tool_rot = miner_motion.tool_pose(rest)
    tool = {"name": "Tool", "attachments": [{"type": "MeshSkin", "fields": {"type": "Weapon"}}], "children": [
        {"name": "Pickaxe", "position": _r(tool_pos), "rotation": _r(euler_of(tool_rot), 2),
         "attachments": [_view("Pickaxe", "MinerPickaxe")]}]}
    model = {"name": "Model", "position": list(MODEL_OFFSET), "attachments": [
        {"type": "MotionPlayer", "fields": {"set": MOTION}},
        {"type": "AnimationCharacterFarmeByFarme"}],
        "children": [{"name": "Shadow", "position": [0, 0.004, 0], "attachments": [_view("Shadow", "MinerShadow")]},
                     body, tool]}
    x, y, z = MODEL_OFFSET
    strike = _r(strike_effect_point(), 3)
    effects = {"name": "Effects", "children": [
        # the effects' up axis points out of the block face, back towards the miner
        {"name": "StrikeDust", "position": strike, "rotation": [-55, 0, 0],
         "attachments": [{"type": "CharacterEffect", "fields": {"effectName": "StrikeDust"}}]},
        {"name": "StrikeChips", "position": strike, "rotation": [-40, 0, 0],
         "attachments": [{"type": "CharacterEffect", "fields": {"effectName": "StrikeChips"}}]},
        {"name": "LevelUp", "position": [x, y + 0.02, z],
         "attachments": [{"type": "CharacterEffect", "fields": {"effectName": "LevelUp"}}]},
    ]}
    label = {"name": "Label", "position": [x, LABEL_HEIGHT, z], "attachments": [
        {"type": "WorldText", "fields": {"text": "1", "size": 0.3, "color": [1, 1, 1, 1], "outline": INK,
                                         "outlineWidth": 0.12}}]}
    warning = {"name": "Warning", "on": False, "position": [x, LABEL_HEIGHT + 0.3, z],
               "attachments": [_view("Marker", "MinerMarker")]}
    root_attachments = []
    if controller_fields is not None:
        root_attachments.append({"type": "CharaterStateManager", "fields": controller_fields})
    root_attachments += [{"type": "EnumObjectAnimation", "fields": {"animation": "Miner/Model"}},
                         {"type": "SpeedPowerUpController"},
                         {"type": "BoxShape", "fields": GRAB_BOX}]
    if controller_fields is not None:
        root_attachments.append({"type": "DragDropObject", "fields": {"stateObject": "Miner"}})
    return {"node": {"name": "Miner", "tag": PLAYER_TAG, "layer": MINER_LAYER, "attachments": root_attachments,
                     "children": [model, label, warning, effects]}}


CONTROLLER_FIELDS = {
    "meshSkinner": "Miner/Model/Body",
    "pickaxeSkinner": "Miner/Model/Tool",
    "characterData": UNIT_DATA,
    "animator": "Miner",
    "txtLevel": "Miner/Label",
    "warningObj": "Miner/Warning",
}


def write(out_path, write_json, report):
    for name, build in miner_meshes.PARTS.items():
        mesh = build()
        mesh.write(out_path(f"{MESHES}/{name}.mesh"))
        report.append((f"{MESHES}/{name}", *mesh.counts()))
    for level in range(1, LEVELS + 1):
        png.write(out_path(body_texture(level) + ".png"), miner_looks.BODY_SIZE, miner_looks.BODY_SIZE,
                  miner_looks.palette_png(miner_looks.body_colours(level), miner_looks.BODY_SLOTS, miner_looks.BODY_SIZE))
        png.write(out_path(pickaxe_texture(level) + ".png"), miner_looks.TOOL_SIZE, miner_looks.TOOL_SIZE,
                  miner_looks.palette_png(miner_looks.tool_colours(level), miner_looks.TOOL_SLOTS, miner_looks.TOOL_SIZE))
    for name, m in MATERIAL.items():
        write_json(f"{MATERIALS}/{name}.material", m)
    with open(out_path(MOTION + ".json"), "w", encoding="utf-8") as out:
        json.dump(miner_motion.motion_set(), out, separators=(",", ":"))
        out.write("\n")
    write_json(TEMPLATE + ".json", template(CONTROLLER_FIELDS))
    miner_effects.write(out_path, write_json)


def main():
    """Run alone: writes only the crew's art (make_art.py writes everything)."""
    import sys
    sys.dont_write_bytecode = True
    import make_art
    report = []
    write(make_art.out_path, make_art.write_json, report)
    for path, verts, tris in report:
        print(f"{path}: {verts} vertices, {tris} triangles")


if __name__ == "__main__":
    main()
