#!/usr/bin/env python3
"""Writes the map's templates from the shipped tables: one block template per resource row
and per weapon pickup ("Prefabs/Cube/<id>", one damaged look per state but the last), the
grid target, the background tile, the drops ("Prefabs/Resource/<id>") and the pool's holder.
The meshes and materials they wear are made by tools/art/make_art.py (which also runs this
script) and named by tools/art/looks.py. Run from anywhere; the output is deterministic."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ folders in the tree
sys.path.insert(0, os.path.join(HERE, "..", "art"))

import looks  # noqa: E402

ROOT = looks.ASSETS


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def mesh_view(mesh, material):
    return {"type": "MeshView", "fields": {"mesh": mesh, "materials": [material]}}


def block_template(block_id, mesh, material, state_attachment):
    return {"node": {"name": block_id, "attachments": [
        mesh_view(mesh, material),
        {"type": "BoxShape"},
        state_attachment,
    ]}}


def main():
    for block_id, rows in looks.read_resources().items():
        if block_id.startswith("Cage_"):
            mesh, material = looks.cage_look(block_id)
            damaged = []
        else:
            mesh, damaged, material = looks.block_look(block_id, len(rows))
        write(f"Prefabs/Cube/{block_id}.json", block_template(
            block_id, mesh, material, {"type": "ResourceStateManager", "fields": {"meshes": damaged}}))
    for weapon in looks.WEAPONS:
        mesh, material = looks.weapon_look(weapon)
        write(f"Prefabs/Cube/{weapon}.json", block_template(weapon, mesh, material, {"type": "ItemOptionCollectState"}))

    # a grid target is saved switched off: it announces itself when the fly-in switches it on
    write("Prefabs/Map/girdMapTarget.json", {"node": {"name": "girdMapTarget", "on": False, "attachments": [
        {"type": "MapTargetObject", "fields": {"type": "Attack"}},
        {"type": "TargetManager", "fields": {"targetObject": "girdMapTarget"}}]}})
    # one 30-unit stretch of the trail the grid stands on, its front edge at the tile's origin
    ground_mesh, ground_material = looks.GROUND
    write("Prefabs/Map/GroundTile.json", {"node": {"name": "GroundTile", "children": [
        {"name": "Floor", "position": [0, -0.5, 0], "attachments": [mesh_view(ground_mesh, ground_material)]}]}})
    write("Prefabs/Map/PoolHolder.json", {"node": {"name": "PoolHolder"}})

    for drop in looks.DROPS:
        mesh, material = looks.drop_look(drop)
        write(f"Prefabs/Resource/{drop}.json", {"node": {"name": drop, "attachments": [
            mesh_view(mesh, material), {"type": "SphereShape", "fields": {"radius": 0.3}},
            {"type": "ResourceController"}]}})
    # the money drop pays where the block was; its coin rises with the price label
    coin_mesh, coin_material = looks.COIN
    write("Prefabs/Resource/Money.json", {"node": {"name": "Money", "attachments": [
        {"type": "RubbishController", "fields": {"_text": "Money/Label"}}],
        "children": [{"name": "Label", "position": [0, 0.6, 0], "attachments": [
            {"type": "WorldText", "fields": {"text": "$0", **looks.MONEY_LABEL}}],
            "children": [{"name": "Coin", "position": list(looks.MONEY_COIN_OFFSET),
                          "attachments": [mesh_view(coin_mesh, coin_material)]}]}]}})
    write_scenery()


def skins(kind):
    return [{"materials": [looks.scenery_material(skin, kind)]} for skin in looks.SCENERY_SKINS]


def write_scenery():
    """The strip's pieces: banks' slopes (the piece's own skin), tops and rocks, each part
    changing its material every five levels."""
    first = looks.SCENERY_SKINS[0]
    for piece, length in looks.SCENERY_PIECES.items():
        children = []
        for part, kind in looks.SCENERY_PARTS.items():
            child = {"name": part, "attachments": [
                mesh_view(looks.scenery_mesh(piece, part), looks.scenery_material(first, kind))]}
            if part != "Side":
                child["attachments"].append(
                    {"type": "EnvironmentInformation", "fields": {"height": length, "_skins": skins(kind)}})
            children.append(child)
        write(f"Prefabs/Environment/{piece}.json", {"node": {"name": piece, "attachments": [
            {"type": "EnvironmentInformation", "fields": {
                "height": length, "_meshRenderer": f"{piece}/Side", "_skins": skins("Ground")}}],
            "children": children}})
    mesh, material = looks.MOUNTAIN
    write("Prefabs/Environment/Mountain.json", {"node": {"name": "Mountain", "position": [0.5, -4, 0], "children": [
        {"name": "Range", "attachments": [mesh_view(mesh, material)]}]}})


if __name__ == "__main__":
    main()
