#!/usr/bin/env python3
"""Looks at the crew in the game's own drawing before the crew runs: copies the assets to a
scratch folder, adds a preview scene of posed miners beside a row of blocks, and prints the
command that draws it. Nothing under assets/ is touched.

Usage: python3 tools/art/character_preview.py SCRATCH_DIR [crew|levels|poses|closeup] [LEVEL]
       python3 tools/art/character_preview.py SCRATCH_DIR sheet OUT.png ORECREW [LEVEL] [side|back|front]
  crew     six miners at their columns in front of the first row, at different moments of
           the strike, under the game camera
  levels   the seven levels side by side mid-swing, closer
  poses    one level (default 1) in every clip at a few moments
  fx       every effect of the crew playing, in front of a block
  closeup  the seven levels at rest, close up from the front
  sheet    draws every clip at a few moments, one miner per picture, and tiles them into OUT.png
Then: orecrew --assets SCRATCH_DIR --scene CharacterPreview --screenshot OUT.png --seconds 0.2"""
import copy
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import characters  # noqa: E402
import miner_motion  # noqa: E402
import looks  # noqa: E402
import png  # noqa: E402

GAME_CAMERA = ([0.5, 10, 8.5], [45, 180, 0], 50)
SUN = {"name": "Sun", "rotation": [57.5, -146.3, 0], "attachments": [{"type": "DirectionalLight", "fields": {
    "color": [1.0, 0.957, 0.878, 1.0], "intensity": 0.7, "ambient": [0.549, 0.588, 0.706, 1.0]}}]}


def camera(position, rotation, fov):
    return {"name": "Camera", "position": position, "rotation": rotation,
            "attachments": [{"type": "ViewCamera", "fields": {"fov": fov, "nearPlane": 0.3, "farPlane": 200, "main": True}}]}


def block(kind, x, z, y=0):
    mesh, _, mat = looks.block_look(kind, 2)
    return {"name": f"{kind} {x} {z}", "position": [x, y, z],
            "attachments": [{"type": "MeshView", "fields": {"mesh": mesh, "materials": [mat]}}]}


def ground():
    mesh, mat = looks.GROUND
    return {"name": "Ground", "position": [0.5, -0.5, 6], "attachments": [
        {"type": "MeshView", "fields": {"mesh": mesh, "materials": [mat]}}]}


def puppet(level, state, position, rotation=(0, 180, 0)):
    """The template's tree without the game's classes: the level's materials, the player in
    `state`, the label showing the level."""
    tree = copy.deepcopy(characters.template()["node"])
    tree["name"] = f"Miner {level} {state}"
    tree["position"], tree["rotation"] = list(position), list(rotation)
    tree.pop("attachments", None)
    tree["children"] = [c for c in tree["children"] if c["name"] in ("Model", "Label")]

    def dress(node):
        node["attachments"] = [a for a in node.get("attachments", []) if a["type"] in ("MeshView", "MotionPlayer", "WorldText")]
        for a in node["attachments"]:
            f = a["fields"]
            if a["type"] == "MeshView":
                swap = {f"{characters.MATERIALS}/Miner": f"{characters.MATERIALS}/Preview/Miner_Lv{level}",
                        f"{characters.MATERIALS}/MinerPickaxe": f"{characters.MATERIALS}/Preview/Pickaxe_Lv{level}"}
                f["materials"] = [swap.get(m, m) for m in f["materials"]]
            elif a["type"] == "MotionPlayer":
                f["set"], f["defaultState"] = "Motion/MinerPreview", state
            elif a["type"] == "WorldText":
                f["text"] = str(level)
        for child in node.get("children", []):
            dress(child)

    dress(tree)
    return tree


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=1)


def hold(clip, t):
    return f"Hold_{clip}_{int(round(t * 1000))}"


SHOTS = [("Attack", t) for t in (0.0, 0.2, 0.4, 0.5, 0.55, 0.6, 0.68, 0.85)] + \
        [("MoveFindTarget", t) for t in (0.0, 0.075, 0.15, 0.225)] + [("Idle", 0.6), ("Idle", 1.8)] + \
        [("Appear", t) for t in (0.1, 0.27, 0.5)] + [("Drag", t) for t in (0.0, 0.3, 0.6)] + \
        [("Upgrade", t) for t in (0.12, 0.3, 0.4, 0.62, 0.9)] + [("RunAway", 0.06), ("RunAway", 0.18), ("Move", 0.0)]
VIEWS = {"side": ([4.6, 0.8, -0.75], [6, -90, 0]), "back": ([0.0, 2.3, 3.2], [30, 180, 0]),
         "front": ([0.0, 1.4, -3.6], [10, 0, 0])}


def sheet(scratch, out, orecrew, level, view):
    """One picture per shot, tiled four across."""
    prepare(scratch)
    motion = miner_motion.motion_set()
    cell_w, cell_h = 270, 480
    tiles = []
    for i, (clip, t) in enumerate(SHOTS):
        name = hold(clip, t)
        motion["clips"].append(miner_motion.hold_clip(name, miner_motion.CLIPS[clip][2](t)))
        motion["states"].append({"name": name, "clip": name})
    write_json(f"{scratch}/Motion/MinerPreview.json", motion)
    position, rotation = VIEWS[view]
    for i, (clip, t) in enumerate(SHOTS):
        nodes = [SUN, ground(), camera(position, rotation, 40), block("Rock", 0, -1.55),
                 puppet(level, hold(clip, t), (0, 0, 0)),
                 {"name": "Caption", "position": [0, 1.25, 0.3], "attachments": [{"type": "WorldText", "fields": {
                     "text": f"{clip} {t:g}", "size": 0.16, "color": [1, 1, 1, 1], "outline": [0, 0, 0, 1]}}]}]
        write_json(f"{scratch}/Scenes/CharacterPreview.json", {"nodes": nodes})
        shot = f"{scratch}/shot_{i}.png"
        subprocess.run([orecrew, "--assets", scratch, "--scene", "CharacterPreview", "--screenshot", shot,
                        "--seconds", "0.05", "--size", f"{cell_w}x{cell_h}"], check=True, capture_output=True)
        tiles.append(png.read(shot))
    across = 6
    rows = (len(tiles) + across - 1) // across
    width, height = across * cell_w, rows * cell_h
    pixels = bytearray(width * height * 4)
    for i, (w, h, px) in enumerate(tiles):
        ox, oy = (i % across) * cell_w, (i // across) * cell_h
        for y in range(h):
            pixels[((oy + y) * width + ox) * 4:((oy + y) * width + ox + w) * 4] = px[y * w * 4:(y + 1) * w * 4]
    png.write(out, width, height, pixels)
    print(out)


def prepare(scratch):
    if os.path.exists(scratch):
        shutil.rmtree(scratch)
    shutil.copytree(looks.ASSETS, scratch)
    for lv in range(1, characters.LEVELS + 1):
        write_json(f"{scratch}/Materials/Characters/Preview/Miner_Lv{lv}.material",
                   characters.material(characters.body_texture(lv), gloss=0.2))
        write_json(f"{scratch}/Materials/Characters/Preview/Pickaxe_Lv{lv}.material",
                   characters.material(characters.pickaxe_texture(lv), gloss=0.45))


def main():
    scratch = sys.argv[1]
    layout = sys.argv[2] if len(sys.argv) > 2 else "crew"
    if layout == "sheet":
        level = int(sys.argv[5]) if len(sys.argv) > 5 else 1
        return sheet(scratch, sys.argv[3], sys.argv[4], level, sys.argv[6] if len(sys.argv) > 6 else "side")
    level = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    prepare(scratch)
    motion = miner_motion.motion_set()
    holds = {}
    nodes = [SUN, ground()]
    if layout == "crew":
        nodes.append(camera(*GAME_CAMERA))
        moments = [0.0, 0.2, 0.4, 0.55, miner_motion.STRIKE_TIME, 0.8]
        kinds = ["Dirt", "Tree", "Dirt", "Rock", "Dirt", "Tree"]
        for k in range(6):
            x = 3 - k
            for row in range(6):
                nodes.append(block(kinds[(k + row) % 6], x, -row))
            t = moments[k]
            holds[hold("Attack", t)] = miner_motion.attack(t)
            nodes.append(puppet(min(k + 1, 7), hold("Attack", t), (x, 0, 1.57)))
        for k in range(5):  # waiting in the spawn zone
            nodes.append(puppet(1 + k % 2, "Appear", (2.5 - 1.0 * k, 0, 3.6)))
    elif layout == "levels":
        nodes.append(camera([0.5, 4.0, 6.6], [36, 180, 0], 50))
        for lv in range(1, 8):
            front = lv <= 4
            x = (2.0 - (lv - 1) * 1.0) if front else (1.5 - (lv - 5) * 1.0)
            z = 0.6 if front else 2.6
            if front:
                nodes.append(block("Rock", x, z - 1.55))
            t = [0.0, 0.3, 0.4, 0.55, 0.6, 0.8, 0.5][lv - 1]
            holds[hold("Attack", t)] = miner_motion.attack(t)
            nodes.append(puppet(lv, hold("Attack", t), (x, 0, z)))
    elif layout == "closeup":
        nodes.append(camera([0.5, 2.4, 6.4], [16, 180, 0], 45))
        for lv in range(1, 8):
            x = 2.0 - ((lv - 1) % 4) * 1.0 + (0.5 if lv > 4 else 0)
            z = 0 if lv <= 4 else 1.6
            holds[hold("Idle", 0)] = miner_motion.idle(0)
            nodes.append(puppet(lv, hold("Idle", 0), (x, 0, z), rotation=(0, 0, 0)))
    elif layout == "fx":  # every effect playing, 0.15 s in
        import miner_effects
        nodes.append(camera([0.5, 3.0, 4.6], [32, 180, 0], 50))
        for i, (path, (name, emitters, _)) in enumerate(miner_effects.EFFECTS.items()):
            x = 2.0 - i * 1.0
            nodes.append(block("Dirt", x, -0.5))
            node = miner_effects.effect(name, emitters, True)["node"]
            node["position"], node["rotation"] = [x, 0.0, 0.15], [-55, 0, 0]
            nodes.append(node)
    else:  # poses
        nodes.append(camera([0.0, 3.2, 6.4], [26, 180, 0], 50))
        shots = [("Attack", t) for t in (0.0, 0.2, 0.4, 0.55, 0.6, 0.8)] + \
                [("MoveFindTarget", t) for t in (0.0, 0.075, 0.15)] + [("Idle", 0.6), ("Appear", 0.27), ("Appear", 0.5)] + \
                [("Drag", t) for t in (0.0, 0.3)] + [("Upgrade", t) for t in (0.3, 0.45, 0.9)] + \
                [("RunAway", 0.06), ("Move", 0.0)]
        for i, (clip, t) in enumerate(shots):
            col, row = i % 7, i // 7
            holds[hold(clip, t)] = miner_motion.CLIPS[clip][2](t)
            nodes.append(puppet(level, hold(clip, t), (3.0 - col * 1.0, 0, 1.5 - row * 1.6)))
    for name, p in holds.items():
        motion["clips"].append(miner_motion.hold_clip(name, p))
        motion["states"].append({"name": name, "clip": name})
    write_json(f"{scratch}/Motion/MinerPreview.json", motion)
    write_json(f"{scratch}/Scenes/CharacterPreview.json", {"nodes": nodes})
    print(f"orecrew --assets {scratch} --scene CharacterPreview --screenshot OUT.png --seconds 0.2")


if __name__ == "__main__":
    main()
