"""Blocks that are not plain resources: the weapon item crates (one shared crate, a label
texture per weapon), the soldier cages (a slab of their row's block above and below, iron
bars, the soldier waiting inside, its emblem on the roof) and the TNT bomb."""
import collections
import math
import os

import palette
from blocks import H, clip_cell, face_shade, lit_boost, vary
from meshkit import (MeshBuilder, Solid, add, align_y_to, bevel_box, box_uv, crystal, point_uv, prism, rot_x, rot_y,
                     rot_z, unseen_from_front)
from raster import Canvas, mix
from uv import pixel_rect, pixel_uv

CRATE_TEX = 128
PLAIN_PX = (3, 3, 15, 15)  # kept white in every crate and bomb texture


def plain_point(width, height):
    x0, y0, x1, y1 = PLAIN_PX
    return point_uv(*pixel_uv((x0 + x1) / 2, (y0 + y1) / 2, width, height))


# ---------------------------------------------------------------- weapon crates
WEAPON_COLOURS = {"Item_W_Aka": "Aka Red", "Item_W_Laser": "Laser Cyan", "Item_W_Meteorite": "Magma Orange",
                  "Item_W_100T": "Steel Violet"}


def crate_mesh():
    """A chunky crate: label panels on every side inside a brass frame with corner caps."""
    mesh = MeshBuilder()
    mesh.hidden = unseen_from_front()
    panel_uv = box_uv(pixel_rect(2, 2, CRATE_TEX - 2, CRATE_TEX - 2, CRATE_TEX, CRATE_TEX), scale=1 / 0.84)
    plain = plain_point(CRATE_TEX, CRATE_TEX)
    body = bevel_box(0.42, 0.42, 0.42, 0.02, tag="panel")
    mesh.add_solid(body, lambda tag, n, c: (1, 1, 1), lambda tag: panel_uv)
    brass = palette.rgb("Brass")
    e, t = 0.415, 0.05
    for axis in range(3):
        for a in (-1, 1):
            for b in (-1, 1):
                half = [t, t, t]
                half[axis] = 0.44
                centre = [0.0, 0.0, 0.0]
                others = [i for i in range(3) if i != axis]
                centre[others[0]], centre[others[1]] = a * e, b * e
                beam = Solid.box(*half, "frame").map(lambda p, c=centre: add(p, tuple(c)))
                mesh.add_solid(beam, lambda tag, n, c: face_shade(palette.scaled(brass, 0.9), brass, n, 0.04, c),
                               lambda tag: plain)
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                corner = (sx * 0.42, sy * 0.42, sz * 0.42)
                cap = bevel_box(0.07, 0.07, 0.07, 0.02, corner=0.02, tag="cap").map(lambda p, at=corner: add(p, at))
                mesh.add_solid(clip_cell(cap, 0.49),
                               lambda tag, n, c: face_shade(brass, palette.rgb("Gold Light"), n, 0.03, c), lambda tag: plain)
    return mesh


def _bolt(cx, cy, s):
    return [(cx - 0.05 * s, cy - 0.5 * s), (cx + 0.32 * s, cy - 0.5 * s), (cx + 0.08 * s, cy - 0.08 * s),
            (cx + 0.34 * s, cy - 0.08 * s), (cx - 0.22 * s, cy + 0.55 * s), (cx - 0.02 * s, cy + 0.06 * s),
            (cx - 0.3 * s, cy + 0.06 * s)]


def crate_texture(weapon, path):
    size = CRATE_TEX
    base = palette.rgba(WEAPON_COLOURS[weapon])
    dark = tuple(c * 0.72 for c in base[:3]) + (1,)
    ink = palette.rgba("Ink")
    cream = palette.rgba("Cream")
    canvas = Canvas(size, size, base)
    # planks
    for i in range(1, 4):
        y = i * size / 4
        canvas.line([(0, y), (size, y)], 3, dark)
    # a round badge holds the emblem
    canvas.disc(size / 2, size / 2, 40, ink)
    canvas.disc(size / 2, size / 2, 36, mix(base, cream, 0.15))
    canvas.disc(size / 2, size / 2, 31, tuple(c * 0.55 for c in base[:3]) + (1,))
    cx, cy = size / 2, size / 2
    if weapon == "Item_W_Aka":
        # three cartridges: brass cases, copper tips
        for dx in (-16, 0, 16):
            canvas.rounded_rect(cx + dx - 5.5, cy - 8, cx + dx + 5.5, cy + 20, 2, ink)
            canvas.rounded_rect(cx + dx - 4, cy - 6, cx + dx + 4, cy + 18, 1.5, palette.rgba("Brass"))
            canvas.polygon([(cx + dx - 5.5, cy - 7), (cx + dx + 5.5, cy - 7), (cx + dx, cy - 24)], ink)
            canvas.polygon([(cx + dx - 4, cy - 7), (cx + dx + 4, cy - 7), (cx + dx, cy - 21)], palette.rgba("Iron"))
    elif weapon == "Item_W_Laser":
        canvas.polygon(_bolt(cx, cy, 50), ink)
        canvas.polygon(_bolt(cx, cy, 42), palette.rgba("Spark"))
    elif weapon == "Item_W_Meteorite":
        for k, (dx, dy) in enumerate(((20, -20), (26, -8), (10, -26))):
            canvas.line([(cx + 2, cy + 2), (cx + dx, cy + dy)], 9 - k * 2, palette.rgba("Spark"))
        canvas.disc(cx - 4, cy + 6, 15, ink)
        canvas.disc(cx - 4, cy + 6, 12.5, palette.rgba("Magma Orange"))
        canvas.disc(cx - 8, cy + 2, 4, palette.rgba("Spark"))
    else:  # 100T: a weight with its ring
        canvas.disc(cx, cy - 16, 8, ink)
        canvas.disc(cx, cy - 16, 4.5, tuple(c * 0.55 for c in base[:3]) + (1,))
        canvas.polygon([(cx - 15, cy - 11), (cx + 15, cy - 11), (cx + 24, cy + 20), (cx - 24, cy + 20)], ink)
        canvas.polygon([(cx - 12.5, cy - 8.5), (cx + 12.5, cy - 8.5), (cx + 21, cy + 17.5), (cx - 21, cy + 17.5)],
                       palette.rgba("Curb"))
        # "T" on the weight
        canvas.line([(cx - 8, cy - 1), (cx + 8, cy - 1)], 4, ink)
        canvas.line([(cx, cy - 1), (cx, cy + 13)], 4, ink)
    x0, y0, x1, y1 = PLAIN_PX
    canvas.shade(lambda x, y, c: (1, 1, 1, 1), (x0 - 2, y0 - 2, x1 + 2, y1 + 2))
    canvas.write(path)


# ---------------------------------------------------------------- soldier cages
SOLDIER_COLOURS = {"Knight": "Knight Blue", "Archer": "Archer Green", "Ninja": "Ninja Purple",
                   "Hunter": "Hunter Brown", "Bomber": "Bomber Red", "Viking": "Viking Gold"}
ROW_COLOURS = {"Dirt": "Soil", "Tree": "Bark", "Rock": "Granite", "IronOre": "Ore Stone", "GoldOre": "Ore Stone",
               "DiamondOre": "Deep Stone", "Obsidian": "Obsidian"}


def cage_rows(map_folder):
    """The block kind around each cage in the shipped maps (the most common in its row)."""
    around = collections.defaultdict(collections.Counter)
    for name in sorted(os.listdir(map_folder)):
        with open(os.path.join(map_folder, name), encoding="utf-8") as table:
            for line in table:
                cells = line.rstrip("\n").split("\t")
                for cell in cells:
                    if cell.startswith("Cage_"):
                        for other in cells:
                            if other in ROW_COLOURS:
                                around[cell][other] += 1
    return {cage: counts.most_common(1)[0][0] for cage, counts in around.items() if counts}


def _emblem(soldier, colour, ink):
    """Small solids on the roof naming the soldier by shape: (solid, colour) pairs."""
    y = 0.47
    parts = []
    if soldier == "Knight":  # a shield
        s = prism(5, 0.1, 0.03, tag="e", twist=-90).map(lambda p: add(rot_x(p, 90), (0, y - 0.02, 0.1)))
        parts.append((s, colour))
    elif soldier == "Archer":  # an arrow
        shaft = Solid.box(0.13, 0.015, 0.015, "e").map(lambda p: add(rot_y(p, 30), (0, y - 0.01, 0.05)))
        head = prism(3, 0.05, 0.015, "e").map(lambda p: add(rot_y(p, 30), (-0.12, y - 0.01, 0.12)))
        parts += [(shaft, palette.rgb("Crate Wood")), (head, colour)]
    elif soldier == "Ninja":  # a four-point star
        for a in (0, 90):
            arm = Solid.box(0.12, 0.015, 0.035, "e").map(lambda p, a=a: add(rot_y(rot_y(p, 45), a), (0, y - 0.01, 0.05)))
            parts.append((arm, colour))
    elif soldier == "Hunter":  # an axe
        handle = Solid.box(0.015, 0.015, 0.12, "e").map(lambda p: add(rot_y(p, 35), (0, y - 0.01, 0.05)))
        blade = prism(6, 0.06, 0.018, "e").map(lambda p: add(p, (0.06, y - 0.01, -0.03)))
        parts += [(handle, palette.rgb("Crate Wood")), (blade, colour)]
    elif soldier == "Bomber":  # a round bomb with its fuse
        bomb = Solid.box(0.07, 0.07, 0.07, "e")
        for i in range(10):
            a = math.radians(i * 137.5)
            yy = 1 - 2 * (i + 0.5) / 10
            r = math.sqrt(1 - yy * yy)
            bomb.cut((math.cos(a) * r, yy, math.sin(a) * r), 0.065)
        parts.append((bomb.map(lambda p: add(p, (0, y + 0.0, 0.05))), colour))
        parts.append((Solid.box(0.012, 0.03, 0.012, "e").map(lambda p: add(p, (0.03, y + 0.07, 0.05))), ink))
    else:  # Viking: a horned helmet
        dome = Solid.box(0.08, 0.05, 0.08, "e")
        for i in range(8):
            a = math.radians(i * 45)
            dome.cut((math.cos(a), 0.8, math.sin(a)), 0.07)
        parts.append((dome.map(lambda p: add(p, (0, y - 0.02, 0.05))), colour))
        for sx in (-1, 1):
            horn = crystal(4, 0.02, 0.09, 0.05).map(lambda p, sx=sx: add(rot_z(p, -sx * 55), (sx * 0.07, y - 0.01, 0.05)))
            parts.append((horn, palette.rgb("Paper")))
    return parts


def cage_mesh(cage_id, row_kind):
    """Open on top so the soldier shows from the camera: a floor and back wall of the row's
    block, iron posts, a top rim with two bars across, bars in front and on the sides."""
    soldier = cage_id.split("_")[2]
    mesh = MeshBuilder()
    mesh.hidden = unseen_from_front()
    stone = palette.rgb(ROW_COLOURS.get(row_kind, "Soil"))
    iron = palette.rgb("Cage Iron")
    colour = palette.rgb(SOLDIER_COLOURS.get(soldier, "Knight Blue"))
    ink = palette.rgb("Ink")
    iron_shade = lambda tag, n, c: face_shade(iron, palette.scaled(iron, 1.8), n, 0.05, c)
    floor = bevel_box(H, 0.08, H, 0.035, tag="slab").map(lambda p: add(p, (0, -0.38, 0)))
    mesh.add_solid(floor, lambda tag, n, c: vary(lit_boost(stone), c, 0.05))
    back = bevel_box(H, 0.38, 0.07, 0.03, tag="slab").map(lambda p: add(p, (0, 0.0, -0.39)))
    mesh.add_solid(back, lambda tag, n, c: vary(lit_boost(palette.scaled(stone, 0.85)), c, 0.05))
    for sx in (-1, 1):
        for sz in (-1, 1):
            post = prism(6, 0.06, 0.38, "post").map(lambda p, sx=sx, sz=sz: add(p, (sx * 0.4, 0.0, sz * 0.4)))
            mesh.add_solid(post, iron_shade)
    for axis in (0, 2):
        for s_ in (-1, 1):
            half = (0.44, 0.035, 0.035) if axis == 0 else (0.035, 0.035, 0.44)
            at = (0, 0.4, s_ * 0.4) if axis == 0 else (s_ * 0.4, 0.4, 0)
            rim = Solid.box(*half, "rim").map(lambda p, at=at: add(p, at))
            mesh.add_solid(rim, iron_shade)
    for x in (-0.14, 0.14):
        mesh.add_solid(Solid.box(0.022, 0.022, 0.4, "bar").map(lambda p, x=x: add(p, (x, 0.41, 0))), iron_shade)
    bars = [(x, 0.41) for x in (-0.2, 0.0, 0.2)] + [(0.41, z) for z in (-0.14, 0.14)] + [(-0.41, z) for z in (-0.14, 0.14)]
    for x, z in bars:
        bar = prism(6, 0.025, 0.36, "bar").map(lambda p, x=x, z=z: add(p, (x, 0.02, z)))
        mesh.add_solid(bar, iron_shade)
    # the soldier waiting inside: a round body and head in its colour, its emblem over its head
    body = prism(8, 0.17, 0.12, "fig").map(lambda p: add(p, (0, -0.18, 0.02)))
    mesh.add_solid(body, lambda tag, n, c: face_shade(colour, palette.scaled(colour, 1.3), n, 0.04, c))
    head = Solid.box(0.12, 0.12, 0.12, "fig")
    for i in range(12):
        a = math.radians(i * 137.5)
        yy = 1 - 2 * (i + 0.5) / 12
        r = math.sqrt(1 - yy * yy)
        head.cut((math.cos(a) * r, yy, math.sin(a) * r), 0.11)
    mesh.add_solid(head.map(lambda p: add(p, (0, 0.04, 0.02))),
                   lambda tag, n, c: face_shade(palette.rgb("Paper"), palette.rgb("Cream"), n, 0.03, c))
    for solid, part_colour in _emblem(soldier, colour, ink):
        solid.map(lambda p: (p[0] * 1.4, (p[1] - 0.47) * 1.4 + 0.26, (p[2] - 0.05) * 1.4 + 0.12))
        mesh.add_solid(clip_cell(solid), lambda tag, n, c, pc=part_colour: face_shade(pc, palette.scaled(pc, 1.2), n, 0.04, c))
    return mesh


# ---------------------------------------------------------------- the bomb
TNT_W, TNT_H = 128, 64
TNT_LABEL_PX = (0, 18, 128, 64)


def tnt_texture(path):
    canvas = Canvas(TNT_W, TNT_H, palette.rgba("Paper"))
    x0, y0, x1, y1 = TNT_LABEL_PX
    canvas.shade(lambda x, y, c: (1, 1, 1, 1), (0, 0, TNT_W, y0))
    red, ink = palette.rgba("TNT Red"), palette.rgba("Ink")
    canvas.line([(4, y0 + 4), (124, y0 + 4)], 2, ink)
    canvas.line([(4, y1 - 4), (124, y1 - 4)], 2, ink)
    midy = (y0 + y1) / 2
    w = 9
    # T
    for ox in (22, 86):
        canvas.line([(ox, midy - 14), (ox + 22, midy - 14)], w, red)
        canvas.line([(ox + 11, midy - 14), (ox + 11, midy + 14)], w, red)
    # N
    canvas.line([(54, midy + 14), (54, midy - 14), (74, midy + 14), (74, midy - 14)], w, red)
    canvas.write(path)


def tnt_mesh():
    mesh = MeshBuilder()
    mesh.hidden = unseen_from_front()
    plain = point_uv(*pixel_uv(8, 8, TNT_W, TNT_H))
    red, paper = palette.rgb("TNT Red"), palette.rgb("Paper")
    for z in (0.16, -0.16):
        for x in (-0.28, 0.0, 0.28):
            stick = prism(6, 0.16, 0.41, "stick", cap_tag="cap", twist=30).map(lambda p, x=x, z=z: add(p, (x, -0.05, z)))
            mesh.add_solid(stick, lambda tag, n, c: vary(lit_boost(paper if tag == "cap" else red), c, 0.05),
                           lambda tag: plain)
    band = bevel_box(0.455, 0.1, 0.31, 0.02, tag="band")
    black = palette.rgb("Fuse Black")
    mesh.add_solid(band, lambda tag, n, c: face_shade(black, palette.scaled(black, 1.6), n, 0.03, c), lambda tag: plain)
    x0, y0, x1, y1 = TNT_LABEL_PX
    u0, v0, u1, v1 = pixel_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, TNT_W, TNT_H)

    def label_uv(p, n):
        s = (-p[0] + 0.3) / 0.6
        t = (p[1] + 0.085) / 0.17
        return (u0 + (u1 - u0) * min(max(s, 0), 1), v0 + (v1 - v0) * min(max(t, 0), 1))

    label = Solid.box(0.3, 0.085, 0.012, "label").map(lambda p: add(p, (0, 0, 0.318)))
    mesh.add_solid(label, lambda tag, n, c: (1, 1, 1) if n[2] > 0.9 else paper,
                   lambda tag: label_uv)
    # the fuse curls out of the middle stick; its spark is the brightest thing on the map
    fuse = [(0.0, 0.36, 0.16), (0.02, 0.42, 0.14), (0.07, 0.45, 0.1)]
    for a, b in zip(fuse, fuse[1:]):
        d = tuple(b[i] - a[i] for i in range(3))
        length = math.sqrt(sum(x * x for x in d))
        seg = prism(4, 0.018, length / 2 + 0.01, "fuse").map(lambda p, l=length: (p[0], p[1] + l / 2, p[2]))
        seg.map(lambda p, d=d, a=a: add(align_y_to(p, d), a))
        mesh.add_solid(seg, lambda tag, n, c: palette.rgb("Fuse Black"), lambda tag: plain)
    spark = Solid.box(0.045, 0.045, 0.045, "spark")
    for i in range(8):
        axis = ((1, 1, 1), (-1, 1, 1), (1, -1, 1), (1, 1, -1), (-1, -1, 1), (-1, 1, -1), (1, -1, -1), (-1, -1, -1))[i]
        spark.cut(axis, 0.045)
    spark.map(lambda p: add(rot_y(p, 20), (0.08, 0.455, 0.09)))
    mesh.add_solid(clip_cell(spark), lambda tag, n, c: palette.rgb("Spark"), lambda tag: plain)
    return mesh
