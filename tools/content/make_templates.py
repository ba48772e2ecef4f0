#!/usr/bin/env python3
"""Writes the map's templates, meshes and materials from the shipped tables: one block
template per resource row and per weapon pickup ("Prefabs/Cube/<id>", one worn look per
state but the last), the grid target, the background tile, the drops ("Prefabs/Resource/<id>")
and the pool's holder. Run from the repository root; the output is deterministic."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# block colours (r, g, b): earthy for soil, grey for rock, tints for ores
BLOCK_COLOURS = {
    "Dirt": (0.45, 0.30, 0.18), "Tree": (0.22, 0.45, 0.16), "Rock": (0.50, 0.50, 0.52),
    "IronOre": (0.55, 0.42, 0.36), "GoldOre": (0.70, 0.58, 0.20), "DiamondOre": (0.40, 0.70, 0.80),
    "Obsidian": (0.16, 0.12, 0.22),
}
CAGE_COLOUR = (0.60, 0.45, 0.25)
WEAPON_COLOUR = (0.85, 0.20, 0.20)
DROP_COLOURS = {
    "Land": (0.50, 0.34, 0.20), "Stone": (0.62, 0.62, 0.64), "Iron": (0.72, 0.55, 0.45),
    "Gold": (0.95, 0.78, 0.20), "Diamond": (0.55, 0.90, 1.00), "Money": (1.00, 0.85, 0.10),
}
WEAPONS = ["Item_W_Aka", "Item_W_Laser", "Item_W_Meteorite", "Item_W_100T"]
WORN = [1.0, 0.94, 0.88, 0.82, 0.76]  # the cube's size in each look, whole first


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=None if relative.endswith(".mesh") else 1)
        out.write("\n")


def cube_mesh(size):
    """A cube of the given edge centred on the origin: 24 vertices, outward normals."""
    h = size / 2
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
             ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0))]
    positions, normals, uvs, indices = [], [], [], []
    for n, u, v in faces:
        base = len(positions)
        for su, sv, uv in ((-1, -1, (0, 0)), (1, -1, (1, 0)), (1, 1, (1, 1)), (-1, 1, (0, 1))):
            positions.append([round(h * (n[i] + su * u[i] + sv * v[i]), 6) for i in range(3)])
            normals.append(list(n))
            uvs.append(list(uv))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return {"positions": positions, "normals": normals, "uvs": uvs, "indices": indices}


def material(colour, gloss=0.1):
    return {"shading": "Lit", "numbers": {"_Glossiness": gloss}, "colors": {"_Color": [*colour, 1]}}


def read_resources():
    rows = {}
    with open(os.path.join(ROOT, "Data", "Resource.tsv"), encoding="utf-8") as table:
        for line in table:
            cells = line.rstrip("\n").split("\t")
            if not cells[0] or cells[0].startswith("#"):
                continue
            rows[cells[0]] = [c for c in cells[1:] if c]
    return rows


def block_template(block_id, looks, colour_material, attachment):
    return {"node": {"name": block_id, "attachments": [
        {"type": "MeshView", "fields": {"mesh": "Meshes/Blocks/Worn0", "materials": [colour_material]}},
        {"type": "BoxShape"},
        attachment(looks),
    ]}}


def main():
    for i, size in enumerate(WORN):
        write(f"Meshes/Blocks/Worn{i}.mesh", cube_mesh(size))
    write("Meshes/Drop.mesh", cube_mesh(0.3))

    for block_id, rows in read_resources().items():
        looks = [f"Meshes/Blocks/Worn{min(i + 1, len(WORN) - 1)}" for i in range(max(len(rows) - 1, 0))]
        colour = BLOCK_COLOURS.get(block_id, CAGE_COLOUR)
        write(f"Materials/Blocks/{block_id}.material", material(colour))
        write(f"Prefabs/Cube/{block_id}.json", block_template(
            block_id, looks, f"Materials/Blocks/{block_id}",
            lambda l: {"type": "ResourceStateManager", "fields": {"meshes": l}}))
    write("Materials/Blocks/Weapon.material", material(WEAPON_COLOUR, 0.6))
    for weapon in WEAPONS:
        write(f"Prefabs/Cube/{weapon}.json", block_template(
            weapon, [], "Materials/Blocks/Weapon", lambda l: {"type": "ItemOptionCollectState"}))

    # a grid target is saved switched off: it announces itself when the fly-in switches it on
    write("Prefabs/Map/girdMapTarget.json", {"node": {"name": "girdMapTarget", "on": False, "attachments": [
        {"type": "MapTargetObject", "fields": {"type": "Attack"}},
        {"type": "TargetManager", "fields": {"targetObject": "girdMapTarget"}}]}})
    write("Materials/Map/Ground.material", material((0.33, 0.26, 0.18)))
    write("Prefabs/Map/GroundTile.json", {"node": {"name": "GroundTile", "children": [
        {"name": "Floor", "position": [0, -0.6, -14.5], "scale": [7, 0.2, 30], "attachments": [
            {"type": "MeshView", "fields": {"mesh": "Meshes/Cube", "materials": ["Materials/Map/Ground"]}}]}]}})
    write("Prefabs/Map/PoolHolder.json", {"node": {"name": "PoolHolder"}})

    for drop, colour in DROP_COLOURS.items():
        write(f"Materials/Drops/{drop}.material", material(colour, 0.5))
        view = {"type": "MeshView", "fields": {"mesh": "Meshes/Drop", "materials": [f"Materials/Drops/{drop}"]}}
        if drop == "Money":
            write("Prefabs/Resource/Money.json", {"node": {"name": "Money", "attachments": [
                view, {"type": "RubbishController", "fields": {"_text": "Money/Label"}}],
                "children": [{"name": "Label", "position": [0, 0.6, 0], "attachments": [
                    {"type": "WorldText", "fields": {"text": "$0", "color": [1, 0.9, 0.2, 1], "size": 0.6}}]}]}})
        else:
            write(f"Prefabs/Resource/{drop}.json", {"node": {"name": drop, "attachments": [
                view, {"type": "SphereShape", "fields": {"radius": 0.3}}, {"type": "ResourceController"}]}})


if __name__ == "__main__":
    main()
