#!/usr/bin/env python3
"""Regenerates all of the game's art, then the map templates that wear it.

Usage (from anywhere): python3 tools/art/make_art.py

Writes assets/Textures (block atlases, crate and bomb labels), assets/Meshes (blocks, their
damaged looks, bomb, crates, cages, pickups, coin, scenery, ground), assets/Materials and
assets/Sprites (the interface skin), and runs tools/content/make_templates.py. Python 3
standard library only; the output is the same on every run. The style it follows is
assets/STYLE.md."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ folders in the tree
sys.path.insert(0, HERE)

import block_textures  # noqa: E402
import blocks  # noqa: E402
import characters  # noqa: E402
import flow_ui  # noqa: E402
import interface  # noqa: E402
import items  # noqa: E402
import looks  # noqa: E402
import palette  # noqa: E402
import pickups  # noqa: E402
import popups  # noqa: E402
import scenery  # noqa: E402
import taps  # noqa: E402
import upgrades  # noqa: E402

ASSETS = looks.ASSETS


def out_path(relative):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def write_json(relative, data):
    with open(out_path(relative), "w", encoding="utf-8") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def material(texture=None, colour=(1, 1, 1, 1), gloss=0.15, shading="Lit", extra=None):
    m = {"shading": shading, "numbers": {"_Glossiness": gloss, **(extra or {})},
         "colors": {"_Color": [round(c, 4) for c in colour]}}
    if texture:
        m["textures"] = {"_MainTex": texture}
    return m


GLOSS = {"Dirt": 0.05, "Tree": 0.08, "Rock": 0.15, "IronOre": 0.25, "GoldOre": 0.35, "DiamondOre": 0.45,
         "Obsidian": 0.8}


def write_blocks(report):
    resources = looks.read_resources()
    for kind in looks.BLOCK_KINDS:
        block_textures.write_atlas(kind, out_path(f"Textures/Blocks/{kind}.png"))
        write_json(f"Materials/Blocks/{kind}.material", material(f"Textures/Blocks/{kind}", gloss=GLOSS[kind]))
        intact, damaged, _ = looks.block_look(kind, len(resources.get(kind, ["", ""])))
        for mesh_path, stage in [(intact, 0)] + [(m, int(m[-1])) for m in sorted(set(damaged))]:
            mesh = blocks.BUILDERS[kind](stage)
            mesh.write(out_path(mesh_path + ".mesh"))
            report.append((mesh_path, *mesh.counts()))


def write_items(report):
    crate_mesh, _ = looks.weapon_look(looks.WEAPONS[0])
    mesh = items.crate_mesh()
    mesh.write(out_path(crate_mesh + ".mesh"))
    report.append((crate_mesh, *mesh.counts()))
    for weapon in looks.WEAPONS:
        _, mat = looks.weapon_look(weapon)
        items.crate_texture(weapon, out_path(f"Textures/Blocks/{weapon}.png"))
        write_json(mat + ".material", material(f"Textures/Blocks/{weapon}", gloss=0.3))
    rows = items.cage_rows(os.path.join(ASSETS, "Data", "Map"))
    for cage_id in looks.read_resources():
        if not cage_id.startswith("Cage_"):
            continue
        mesh_path, mat = looks.cage_look(cage_id)
        mesh = items.cage_mesh(cage_id, rows.get(cage_id, "Dirt"))
        mesh.write(out_path(mesh_path + ".mesh"))
        report.append((mesh_path, *mesh.counts()))
    write_json(mat + ".material", material(gloss=0.2))
    mesh_path, mat = looks.BOMB
    items.tnt_texture(out_path("Textures/Blocks/TNT.png"))
    mesh = items.tnt_mesh()
    mesh.write(out_path(mesh_path + ".mesh"))
    report.append((mesh_path, *mesh.counts()))
    write_json(mat + ".material", material("Textures/Blocks/TNT", gloss=0.2))


def write_pickups(report):
    for drop in looks.DROPS:
        mesh_path, mat = looks.drop_look(drop)
        mesh = pickups.BUILDERS[drop]()
        mesh.write(out_path(mesh_path + ".mesh"))
        report.append((mesh_path, *mesh.counts()))
    write_json(mat + ".material", material(gloss=0.4))
    mesh_path, mat = looks.COIN
    mesh = pickups.coin()
    mesh.write(out_path(mesh_path + ".mesh"))
    report.append((mesh_path, *mesh.counts()))
    write_json(mat + ".material", material(gloss=0.6))


def write_scenery(report):
    mesh_path, mat = looks.GROUND
    mesh = scenery.trail_mesh()
    mesh.write(out_path(mesh_path + ".mesh"))
    report.append((mesh_path, *mesh.counts()))
    write_json(mat + ".material", material(gloss=0.0))
    for piece in looks.SCENERY_PIECES:
        tops, sides, rocks = scenery.piece(piece)
        for part, mesh in (("Top", tops), ("Side", sides), ("Rocks", rocks)):
            path = looks.scenery_mesh(piece, part)
            mesh.write(out_path(path + ".mesh"))
            report.append((path, *mesh.counts()))
    for skin in looks.SCENERY_SKINS:
        ground, rock, top = scenery.SKIN_COLOURS[skin]
        for kind, name, gloss in (("Ground", ground, 0.0), ("Rock", rock, 0.1), ("Top", top, 0.0)):
            write_json(looks.scenery_material(skin, kind) + ".material", material(colour=palette.rgba(name), gloss=gloss))
    write_json("Materials/Environment/Mountain.material", material(colour=palette.rgba("Mountain"), gloss=0.0))
    mesh_path, mat = looks.MOUNTAIN
    mesh = scenery.mountain_mesh()
    mesh.write(out_path(mesh_path + ".mesh"))
    report.append((mesh_path, *mesh.counts()))
    write_json(mat + ".material", material(gloss=0.0))


def catalog():
    """Every look the preview shows: block kinds with their damaged looks, then extras."""
    resources = looks.read_resources()
    out = {"blocks": [], "extras": []}
    for kind in looks.BLOCK_KINDS:
        intact, damaged, mat = looks.block_look(kind, len(resources.get(kind, ["", ""])))
        out["blocks"].append({"mesh": intact, "looks": damaged, "material": mat})
    for weapon in looks.WEAPONS:
        mesh, mat = looks.weapon_look(weapon)
        out["extras"].append({"mesh": mesh, "material": mat})
    for cage_id in sorted(k for k in resources if k.startswith("Cage_")):
        mesh, mat = looks.cage_look(cage_id)
        out["extras"].append({"mesh": mesh, "material": mat})
    out["extras"].append({"mesh": looks.BOMB[0], "material": looks.BOMB[1]})
    for drop in looks.DROPS:
        mesh, mat = looks.drop_look(drop)
        out["extras"].append({"mesh": mesh, "material": mat, "scale": 1.6})
    out["extras"].append({"mesh": looks.COIN[0], "material": looks.COIN[1], "scale": 1.6})
    return out


def main():
    report = []
    write_blocks(report)
    write_items(report)
    write_pickups(report)
    write_scenery(report)
    characters.write(out_path, write_json, report)
    interface.write_sprites(out_path)
    popups.write_sprites(out_path)
    flow_ui.write_sprites(out_path)
    upgrades.write_sprites(out_path)
    sys.path.insert(0, os.path.join(HERE, "..", "content"))
    import make_templates
    make_templates.main()
    taps.write(out_path, write_json, report)  # after the templates: it adds their tap handlers
    for path, verts, tris in report:
        print(f"{path}: {verts} vertices, {tris} triangles")


if __name__ == "__main__":
    main()
