"""The seven block kinds of the map, each with its own silhouette inside the unit cell, and
their damaged looks: the same shape with the atlas tile of a later crack stage and chipped
corners. Also the bomb, the weapon item crates and the soldier cages.

Every block body stays inside a 0.92 cube (a dark seam between neighbours keeps the grid
readable); nuggets, crystals and leaves reach out to the cell's 0.5 limit at most."""
import math

import block_textures
import palette
from meshkit import (MeshBuilder, Rand, add, align_y_to, bevel_box, blob, box_uv, crystal, dot, face_normal, mul, norm,
                     point_uv, prism, rot_x, rot_y, rot_z, unseen_from_front)
from uv import pixel_rect, pixel_uv

H = 0.46  # half the body's edge
ORE = 0.43  # ore bodies are a little smaller: their nuggets stand out further

KINDS = ["Dirt", "Tree", "Rock", "IronOre", "GoldOre", "DiamondOre", "Obsidian"]


def tile_rect(stage):
    ox, oy = block_textures.tile_origin(stage)
    a = block_textures.ATLAS
    return pixel_rect(ox + 3, oy + 3, ox + block_textures.TILE - 3, oy + block_textures.TILE - 3, a, a)


def plain_uv(stage):
    ox, oy = block_textures.tile_origin(stage)
    x0, y0, x1, y1 = block_textures.PLAIN
    a = block_textures.ATLAS
    return point_uv(*pixel_uv(ox + (x0 + x1) / 2, oy + (y0 + y1) / 2, a, a))


def vary(colour, seed_point, amount):
    """A face's colour nudged by a hash of its centre: the hand-made low-poly flicker."""
    h = math.sin(seed_point[0] * 12.9898 + seed_point[1] * 78.233 + seed_point[2] * 37.719) * 43758.5453
    h = h - math.floor(h)
    k = 1 + (h - 0.5) * 2 * amount
    return tuple(min(1.0, c * k) for c in colour)


def lit_boost(colour, k=1.12):
    """Textures are light grey on average: vertex colours are lifted to keep the palette."""
    return tuple(min(1.0, c * k) for c in colour)


def chip_planes(stage, rnd_seed, half=H):
    """Corners knocked off as damage grows: none intact, then one, two and four small,
    uneven chips; the first chips stay as later ones are added."""
    rnd = Rand(rnd_seed)
    corners = [(-1, 1, 1), (1, 1, 1), (1, 1, -1), (-1, -1, 1)]
    depths = [0.13, 0.15, 0.12, 0.11]
    count = [0, 1, 2, 4][stage]
    planes = []
    for i in range(4):
        sx, sy, sz = corners[i]
        n = (sx * rnd.uniform(0.5, 1.5), sy * rnd.uniform(0.5, 1.5), sz * rnd.uniform(0.5, 1.5))
        if i < count:
            planes.append((n, _plane_d(n, half, depths[i] + 0.03 * (stage - 1))))
    return planes


def clip_cell(solid, limit=0.5):
    """Nothing of a block reaches past its cell."""
    for axis in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)):
        solid.cut(axis, limit)
    return solid


def protruding(solid, face, u, v, height, turn=0.0, tilt=(0.0, 0.0), half=H):
    """Places a part on a face of a body of that half size so that it stands `height` out of
    the surface."""
    at, n = on_face(face, u, v, half=half)
    t = lambda q: align_y_to(rot_y(rot_z(rot_x(q, tilt[0]), tilt[1]), turn), n)
    top = max(dot(t(q), n) for pts, _ in solid.faces for q in pts)
    shift = height - top
    return solid.map(lambda q: add(add(t(q), at), mul(n, shift)))


def _plane_d(n, h, depth):
    """Offset of a plane with normal n that cuts `depth` into the cube's corner along n."""
    nn = norm(n)
    corner = (math.copysign(h, nn[0]) if abs(nn[0]) > 1e-6 else 0,
              math.copysign(h, nn[1]) if abs(nn[1]) > 1e-6 else 0,
              math.copysign(h, nn[2]) if abs(nn[2]) > 1e-6 else 0)
    return sum(corner[i] * nn[i] for i in range(3)) - depth


class Look:
    """One mesh under construction for a block kind at a damage stage."""

    def __init__(self, stage, inside=H):
        self.stage = stage
        self.mesh = MeshBuilder()
        self.mesh.hidden = unseen_from_front()
        self.inside = inside
        self.body_uv = box_uv(tile_rect(stage))
        self.plain = plain_uv(stage)

    def body(self, solid, colours, amount=0.05):
        """colours: tag -> (r, g, b); the body's faces take the atlas tile."""
        self.mesh.add_solid(solid, lambda tag, n, c: vary(lit_boost(colours[tag]), c, amount),
                            lambda tag: self.body_uv)

    def part(self, solid, colour_of, textured=False):
        """colour_of(tag, normal, centre); parts use the plain patch unless textured. Faces
        of a part buried in the body are left out."""
        keep = self.mesh.hidden
        self.mesh.hidden = unseen_from_front(self.inside)
        self.mesh.add_solid(solid, colour_of, lambda tag: self.body_uv if textured else self.plain)
        self.mesh.hidden = keep


def face_shade(base, light, n, amount=0.06, c=(0, 0, 0)):
    """Faces turned up get the lighter colour: nuggets read as lit lumps."""
    t = max(0.0, n[1]) ** 1.5
    mixed = tuple(base[i] + (light[i] - base[i]) * t for i in range(3))
    return vary(mixed, c, amount)


def on_face(face, u, v, out=0.0, half=H):
    """A point on the body's surface: face 'top', 'front', 'left' (+x) or 'right' (-x), with
    (u, v) in -1..1 across it; `out` moves it along the face's normal."""
    h = half
    if face == "top":
        return (u * h, h + out, v * h), (0, 1, 0)
    if face == "front":
        return (u * h, v * h, h + out), (0, 0, 1)
    if face == "left":
        return (h + out, v * h, u * h), (1, 0, 0)
    return (-h - out, v * h, u * h), (-1, 0, 0)


def chipped(solid, stage, seed, half=H):
    return solid.cut_many(chip_planes(stage, seed, half), "chip")


# ---------------------------------------------------------------- the seven kinds
def dirt(stage):
    """Soft soil: a well-rounded block with pale pebbles pressed into it."""
    look = Look(stage)
    soil = palette.rgb("Soil")
    body = chipped(bevel_box(H, H, H, 0.12, tag="body", bevel_tag="bevel"), stage, 101)
    look.body(body, {"body": soil, "bevel": palette.scaled(soil, 1.08), "chip": palette.scaled(soil, 0.7)})
    rnd = Rand(7)
    pebble = palette.rgb("Pebble")
    for face, u, v in (("top", -0.5, 0.35), ("top", 0.45, -0.4), ("top", 0.05, 0.0), ("front", -0.45, 0.3),
                       ("front", 0.5, -0.35), ("front", 0.0, -0.5), ("left", 0.2, 0.3), ("right", -0.3, -0.2)):
        stone = protruding(blob(rnd.uniform(0.05, 0.075), rnd, 10, (1.0, 0.55, 1.0)), face, u, v, 0.025,
                           rnd.uniform(0, 180))
        look.part(stone, lambda tag, n, c: face_shade(pebble, palette.scaled(pebble, 1.12), n, 0.06, c))
    return look.mesh


def tree(stage):
    """Wood: an eight-sided log lying towards the camera, its rings in front, leaves on top."""
    look = Look(stage)
    bark = palette.rgb("Bark")
    log = prism(8, 0.49, H, tag="bark")
    log.map(lambda p: rot_x(p, 90))
    log.retag(lambda pts, t: "end" if abs(face_normal(pts)[2]) > 0.9 else t)
    log = chipped(log, stage, 202)
    look.body(log, {"bark": bark, "end": palette.rgb("Sapwood"), "chip": palette.scaled(palette.rgb("Heartwood"), 0.8)},
              0.07)
    # growth rings stand out of the front end
    for radius, out, name in ((0.36, 0.010, "Heartwood"), (0.25, 0.018, "Sapwood"), (0.15, 0.026, "Heartwood"),
                              (0.06, 0.032, "Bark")):
        ring = prism(8, radius, out / 2 + 0.01, tag="ring")
        ring.map(lambda p, out=out: add(rot_x(p, 90), (0, 0, H + out / 2 - 0.01)))
        colour = palette.rgb(name)
        look.body(ring, {"ring": colour}, 0.04)
    # a leafy crown on top tells a tree from soil at a glance
    rnd = Rand(23)
    leaf, light = palette.rgb("Leaf"), palette.rgb("Leaf Light")
    for (x, y, z, r) in ((-0.12, 0.36, -0.1, 0.17), (0.16, 0.36, 0.02, 0.15), (0.0, 0.36, 0.22, 0.13)):
        crown = clip_cell(blob(r, rnd, 14, (1.0, 0.8, 1.0), tag="leaf").map(lambda q, x=x, y=y, z=z: add(q, (x, y, z))))
        look.part(crown, lambda tag, n, c: face_shade(leaf, light, n, 0.08, c))
    stub = prism(6, 0.07, 0.06, tag="stub").map(lambda p: add(rot_z(p, 70), (-0.47, 0.12, -0.1)))
    look.body(clip_cell(stub), {"stub": bark}, 0.05)
    return look.mesh


def rock(stage):
    """Rock: a pile of big faceted boulders pressed into one cell: a lumpy, broken outline."""
    look = Look(stage)
    granite, light = palette.rgb("Granite"), palette.rgb("Granite Light")
    rnd = Rand(31)
    core = chipped(bevel_box(0.40, 0.40, 0.40, 0.05, tag="core"), stage, 303)
    look.body(core, {"core": palette.scaled(granite, 0.9), "chip": palette.scaled(granite, 0.72)})
    spots = ((-0.19, 0.16, 0.17, 0.32), (0.22, 0.2, 0.16, 0.29), (0.0, -0.2, 0.2, 0.31), (-0.2, 0.2, -0.2, 0.3),
             (0.2, 0.1, -0.2, 0.3))
    for k, (x, y, z, r) in enumerate(spots):
        boulder = blob(r, rnd, 8, (1.0, 0.85, 1.0), tag="boulder").map(lambda q, x=x, y=y, z=z: add(q, (x, y, z)))
        boulder = chipped(clip_cell(boulder, H), stage, 311 + k)
        shade = rnd.uniform(0.74, 0.86)
        look.mesh.add_solid(boulder, lambda tag, n, c, s=shade: (
            vary(lit_boost(palette.scaled(granite, 0.6)), c, 0.05) if tag == "chip"
            else face_shade(palette.scaled(granite, s), palette.scaled(light, s), n, 0.04, c)),
            lambda tag: look.body_uv)
    return look.mesh


def ore_body(look, stage, stone, bevel, seed, half=H):
    body = chipped(bevel_box(half, half, half, bevel, tag="body", bevel_tag="bevel"), stage, seed, half)
    look.body(body, {"body": stone, "bevel": palette.scaled(stone, 1.08), "chip": palette.scaled(stone, 0.72)})


def iron_ore(stage):
    """Iron ore: stone studded with boxy, rust-orange nuggets set at angles."""
    look = Look(stage, ORE)
    ore_body(look, stage, palette.scaled(palette.rgb("Ore Stone"), 0.97), 0.06, 404, ORE)
    rnd = Rand(41)
    iron, light = palette.rgb("Iron"), palette.rgb("Iron Light")
    for face, u, v, s in (("top", -0.4, 0.35, 0.09), ("top", 0.35, -0.25, 0.11), ("top", 0.3, 0.45, 0.07),
                          ("front", -0.35, 0.3, 0.1), ("front", 0.4, -0.3, 0.09), ("front", 0.0, -0.05, 0.075),
                          ("left", -0.2, 0.2, 0.085), ("right", 0.25, -0.1, 0.085)):
        nugget = protruding(bevel_box(s, s * 0.85, s, s * 0.25, tag="ore"), face, u, v, 0.065, rnd.uniform(0, 90),
                            (rnd.uniform(-25, 25), rnd.uniform(-25, 25)), ORE)
        look.part(clip_cell(nugget), lambda tag, n, c: face_shade(iron, light, n, 0.05, c))
    return look.mesh


def gold_ore(stage):
    """Gold ore: stone with a few big, round, buttery nuggets."""
    look = Look(stage, ORE)
    ore_body(look, stage, palette.scaled(palette.rgb("Ore Stone"), 1.04), 0.09, 505, ORE)
    rnd = Rand(51)
    gold, light = palette.rgb("Gold"), palette.rgb("Gold Light")
    for face, u, v, r in (("top", -0.3, 0.3, 0.14), ("top", 0.4, -0.3, 0.12), ("front", 0.3, 0.25, 0.14),
                          ("front", -0.35, -0.35, 0.12), ("left", 0.1, -0.1, 0.1), ("right", -0.2, 0.3, 0.1)):
        nugget = protruding(blob(r, rnd, 16, (1.0, 0.75, 1.0), tag="ore"), face, u, v, 0.065, rnd.uniform(0, 90),
                            half=ORE)
        look.part(clip_cell(nugget), lambda tag, n, c: face_shade(gold, light, n, 0.05, c))
    return look.mesh


def diamond_ore(stage):
    """Diamond ore: dark deep stone with clusters of tall, pointed cyan crystals."""
    half = 0.40
    look = Look(stage, half)
    ore_body(look, stage, palette.scaled(palette.rgb("Deep Stone"), 0.85), 0.06, 606, half)
    rnd = Rand(61)
    gem, light = palette.rgb("Diamond"), palette.rgb("Diamond Light")
    clusters = (("top", -0.35, 0.3), ("top", 0.4, -0.35), ("top", 0.35, 0.45), ("front", 0.3, 0.2),
                ("front", -0.4, -0.4), ("left", 0.0, 0.1), ("right", 0.2, 0.4))
    for face, u, v in clusters:
        for k in range(3):
            radius = rnd.uniform(0.075, 0.085) if k == 0 else rnd.uniform(0.05, 0.06)
            c = crystal(6, radius, 0.3, radius * 1.5, "gem", rnd)
            lean = (rnd.uniform(-26, 26), rnd.uniform(-26, 26)) if k else (6, 8)
            du, dv = (rnd.uniform(-0.16, 0.16), rnd.uniform(-0.16, 0.16)) if k else (0, 0)
            stand = 0.1 if k == 0 else rnd.uniform(0.06, 0.08)
            c = protruding(c, face, u + du, v + dv, stand, rnd.uniform(0, 360), lean, half)
            look.part(clip_cell(c), lambda tag, fn, cc: face_shade(gem, light, fn, 0.12, cc))
    return look.mesh


def obsidian(stage):
    """Obsidian: a cut-glass block, deep corner facets and steep planes, with sharp shards."""
    look = Look(stage)
    glass, sheen = palette.rgb("Obsidian"), palette.rgb("Obsidian Sheen")
    body = bevel_box(H, H, H, 0.02, corner=0.3, tag="body", bevel_tag="facet")
    rnd = Rand(71)
    for i in range(8):
        n = rnd.unit()
        n = (n[0], abs(n[1]) * 0.6 + 0.4, abs(n[2]) * 0.6 + 0.4) if i < 5 else n
        body.cut(n, _plane_d(n, H, rnd.uniform(0.05, 0.1)), "sheen")
    body = chipped(body, stage, 707)
    colours = {"body": glass, "facet": sheen, "sheen": sheen, "chip": palette.scaled(sheen, 0.9)}
    look.mesh.add_solid(body, lambda tag, n, c: vary(lit_boost(colours[tag], 1.6), c, 0.15), lambda tag: look.body_uv)
    for (u, v, length, tilt) in ((-0.4, 0.2, 0.16, (-12, 8)), (0.35, -0.3, 0.12, (10, -15)), (0.1, 0.45, 0.1, (20, 5))):
        shard = protruding(crystal(4, 0.07, length + 0.08, 0.12, "shard", rnd), "top", u, v, 0.04 + length / 4, 45, tilt)
        look.part(clip_cell(shard), lambda tag, n, c: face_shade(palette.scaled(glass, 2.2), palette.scaled(sheen, 1.3),
                                                                 n, 0.2, c))
    return look.mesh


BUILDERS = {"Dirt": dirt, "Tree": tree, "Rock": rock, "IronOre": iron_ore, "GoldOre": gold_ore,
            "DiamondOre": diamond_ore, "Obsidian": obsidian}
