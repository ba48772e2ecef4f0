"""The tap's look and the bomb: one pickaxe model per pickaxe of the shop table ("Prefabs/Pickaxe/
<name>": a wooden handle with a head in its own colour, tilted so the head's lower tip meets
the tapped block), the dig particles, the bomb's blast, the bomb block template ("TNT") and the
tap handler of every block template. Run by make_art.py after the map templates are written,
since it adds the tap handlers to them. Deterministic."""
import json
import os

import looks
import palette
from blocks import face_shade
from meshkit import MeshBuilder, Solid, add, bevel_box, prism

ASSETS = looks.ASSETS

PICKAXE_MATERIAL = "Materials/Pickaxe/Pickaxe"
# head colours by position in the shop: stone, iron, gold, diamond, obsidian, then the weapons'
HEADS = [("Granite", "Granite Light"), ("Iron", "Iron Light"), ("Gold", "Gold Light"),
         ("Diamond", "Diamond Light"), ("Obsidian", "Obsidian Sheen"), ("Laser Cyan", "Diamond Light"),
         ("Magma Orange", "Gold Light"), ("Steel Violet", "Obsidian Sheen")]
# the model leans from where the swing is shown (up and to the left of the hit) down to the hit
SWING_TILT = (20.0, 0.0, -141.0)
HANDLE = 0.95

DIG_EFFECT = "VFX/Pickaxe Dig"
EXPLOSION = "VFX/Explosion Bomb"
BOMB_DATA = "Data/Bomb/Boom"
# which tap handler each kind of block carries, by its block attachment
TAP_HANDLERS = {"ItemOptionCollectState": "TapToItemOption", "ItemCollectStateManager": "TapToItem",
                "BoomStateManager": "TapToTNT", "ResourceStateManager": "TapToCube"}


def pickaxe_names():
    names = []
    with open(os.path.join(ASSETS, "Data", "PickaxeShop.tsv"), encoding="utf-8") as table:
        for line in table:
            cells = line.rstrip("\n").split("\t")
            if cells[0] and not cells[0].startswith("#"):
                names.append(cells[0])
    return names


def pickaxe_mesh(head, light):
    """Handle along +y from the grip at the origin; the head across x at its top, both ends
    drawn out to points."""
    mesh = MeshBuilder()
    bark, sap = palette.rgb("Bark"), palette.rgb("Heartwood")
    handle = prism(6, 0.06, HANDLE / 2, "handle").map(lambda p: (p[0], p[1] + HANDLE / 2, p[2]))
    mesh.add_solid(handle, lambda t, n, c: face_shade(bark, sap, n, 0.05, c))
    grip = palette.rgb("Fuse Black")
    wrap = prism(6, 0.072, 0.1, "grip").map(lambda p: (p[0], p[1] + 0.12, p[2]))
    mesh.add_solid(wrap, lambda t, n, c: face_shade(grip, palette.scaled(grip, 1.4), n, 0.04, c))
    base, shine = palette.rgb(head), palette.rgb(light)
    collar = bevel_box(0.1, 0.09, 0.1, 0.025, tag="head").map(lambda p: (p[0], p[1] + HANDLE, p[2]))
    mesh.add_solid(collar, lambda t, n, c: face_shade(base, shine, n, 0.05, c))
    for side in (1, -1):
        arm = Solid.box(0.22, 0.075, 0.075, "head")
        # taper towards the tip and bend it down a little: a pick, not a hammer
        arm.cut((side * 0.3, 1, 0), 0.14)
        arm.cut((side * 0.3, -1, 0), 0.14)
        arm.cut((side, 0, 0.7), 0.2)
        arm.cut((side, 0, -0.7), 0.2)
        mesh.add_solid(arm, lambda t, n, c: face_shade(base, shine, n, 0.05, c),
                       transform=lambda p, s=side: add((p[0] + s * 0.26, p[1] - 0.1 * ((p[0] * s + 0.22) / 0.44) ** 2, p[2]),
                                                       (0.0, HANDLE, 0.0)))
    return mesh


def rgba(name, alpha=1.0):
    return [round(c, 3) for c in palette.rgba(name, alpha)]


def faded(colour):
    return colour[:3] + [0.0]


def emitter(**fields):
    base = {"duration": 0.4, "looping": False, "autoPlay": True, "burstCount": 0, "seed": 0}
    base.update(fields)
    return {"type": "FxEmitter", "fields": base}


def dig_effect():
    """A burst of chips and dust where the pickaxe meets the block."""
    chip, dust, spark = rgba("Pebble"), rgba("Cream", 0.9), rgba("Spark")
    return {"node": {"name": "Pickaxe Dig", "attachments": [emitter(
        duration=0.35, emitBurst=7, lifetime=0.4, startSpeed=3.2, spread=60, gravity=9, startSize=0.1, endSize=0.05,
        startColor=chip, endColor=faded(chip), sprite="VFX/Sprites/Chip", maxParticles=24)],
        "children": [
            {"name": "Dust", "attachments": [emitter(
                duration=0.45, emitBurst=5, lifetime=0.45, startSpeed=0.9, spread=80, gravity=0.4, startSize=0.14,
                endSize=0.36, startColor=dust, endColor=faded(dust), sprite="VFX/Sprites/Puff", maxParticles=20)]},
            {"name": "Spark", "attachments": [emitter(
                duration=0.15, emitBurst=1, lifetime=0.1, startSpeed=0, spread=0, startSize=0.2, endSize=0.38,
                startColor=spark, endColor=faded(spark), sprite="VFX/Sprites/Spark", maxParticles=2)]}]}}


def explosion_effect():
    """The bomb's blast: a white-hot flash, a ball of fire, smoke that lingers and flying sparks."""
    flash, fire = rgba("Spark"), rgba("Magma Orange")
    smoke, spark = rgba("Slate", 0.85), rgba("Gold Light")
    return {"node": {"name": "Explosion Bomb", "attachments": [emitter(
        duration=0.3, emitBurst=1, lifetime=0.25, startSpeed=0, spread=0, startSize=1.2, endSize=3.2,
        startColor=flash, endColor=faded(flash), sprite="VFX/Sprites/Spark", maxParticles=2)],
        "children": [
            {"name": "Fire", "attachments": [emitter(
                duration=0.6, emitBurst=16, lifetime=0.6, startSpeed=3.5, spread=180, gravity=-1, startSize=0.6,
                endSize=1.3, startColor=fire, endColor=[0.9, 0.25, 0.1, 0.0], sprite="VFX/Sprites/Puff",
                maxParticles=40)]},
            {"name": "Smoke", "attachments": [emitter(
                duration=1.6, emitBurst=10, lifetime=1.5, startSpeed=1.2, spread=120, gravity=-0.8, startSize=0.7,
                endSize=1.8, startColor=smoke, endColor=faded(smoke), sprite="VFX/Sprites/Puff",
                maxParticles=30)]},
            {"name": "Sparks", "attachments": [emitter(
                duration=0.6, emitBurst=18, lifetime=0.7, startSpeed=7, spread=180, gravity=9, startSize=0.12,
                endSize=0.04, startColor=spark, endColor=[1.0, 0.6, 0.2, 0.0], sprite="VFX/Sprites/Spark",
                maxParticles=40)]}]}}


def bomb_template():
    mesh, material = looks.BOMB
    return {"node": {"name": "TNT", "attachments": [
        {"type": "MeshView", "fields": {"mesh": mesh, "materials": [material]}},
        {"type": "BoxShape"},
        {"type": "BoomStateManager", "fields": {"dataConfig": BOMB_DATA}},
        {"type": "TapToTNT"}]}}


def add_tap_handlers(write_json):
    """Every block template gets the tap handler of its kind, once."""
    folder = os.path.join(ASSETS, "Prefabs", "Cube")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            template = json.load(f)
        attachments = template["node"].setdefault("attachments", [])
        types = [a.get("type") for a in attachments]
        handler = next((TAP_HANDLERS[t] for t in TAP_HANDLERS if t in types), None)
        if handler and handler not in types:
            attachments.append({"type": handler})
            write_json(f"Prefabs/Cube/{name[:-5]}.json", template)


def write(out_path, write_json, report):
    write_json(PICKAXE_MATERIAL + ".material", {"shading": "Lit", "numbers": {"_Glossiness": 0.45},
                                                "colors": {"_Color": [1, 1, 1, 1]}})
    for i, name in enumerate(pickaxe_names()):
        head, light = HEADS[i % len(HEADS)]
        mesh_path = f"Meshes/Pickaxe/{name}"
        mesh = pickaxe_mesh(head, light)
        mesh.write(out_path(mesh_path + ".mesh"))
        report.append((mesh_path, *mesh.counts()))
        write_json(f"Prefabs/Pickaxe/{name}.json", {"node": {"name": name, "children": [
            {"name": "Model", "rotation": list(SWING_TILT), "scale": [0.9, 0.9, 0.9], "attachments": [
                {"type": "MeshView", "fields": {"mesh": mesh_path, "materials": [PICKAXE_MATERIAL]}}]}]}})
    write_json(DIG_EFFECT + ".json", dig_effect())
    write_json(EXPLOSION + ".json", explosion_effect())
    write_json("Prefabs/Cube/TNT.json", bomb_template())
    add_tap_handlers(write_json)
