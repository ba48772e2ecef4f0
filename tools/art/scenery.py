"""The ground and the scenery strip: the trail the grid stands on (30 units a tile, a faint
checker of the six columns, stone curbs), the banks either side of it with low-poly grassy
tops, boulders, ledges and a cliff, and the backdrop mountain range.

Scenery meshes are near-white and take their colours from the skin materials (five level
groups); every piece's banks meet the next piece's at its ends whatever the order, because
the height at both ends follows one fixed profile."""
import math

import palette
from blocks import vary
from meshkit import MeshBuilder, Rand, Solid, add, blob, face_normal, norm

FLOOR_Y = 0.0        # the trail's top in the tile's space (the tile's Floor node sits at y -0.5)
TRAIL_WORLD_Y = -0.5  # the trail's top in the world, where the scenery's banks begin
PIECE_FRONT = 8.0    # a scenery piece reaches this far forward of its origin (so it runs
                     # under the crew's zone, and is out of sight by the time it is recycled)
TRAIL_HALF = 3.5     # the trail runs 3.5 units either side of the tile's origin
BANK_EDGE = 3.9      # where the bank's top begins
BANK_FAR = 17.0


def grey(k):
    return (k, k, k)


# ---------------------------------------------------------------- the trail
def trail_mesh(length=30, front=15):
    """A tile of the trail from local z `front` back `length` units: one quad per cell of the
    six columns with a faint checker (so the columns read), a margin either side and a curb
    of stones along both edges. The tile reaches forward under the crew's start zone, and its
    colours depend on the cell only, so tiles agree wherever they meet."""
    mesh = MeshBuilder()
    light, shade = palette.rgb("Trail"), palette.rgb("Trail Shade")
    half_tone = tuple(light[i] * 0.8 + shade[i] * 0.2 for i in range(3))
    for row in range(length):
        z0, z1 = front - row, front - row - 1
        for col in range(-3, 3):
            x0, x1 = col, col + 1
            base = light if (row + col) % 2 == 0 else half_tone
            k = 0.97 + 0.06 * ((row * 7 + col * 13) % 5) / 4
            mesh.add_face([(x0, FLOOR_Y, z0), (x1, FLOOR_Y, z0), (x1, FLOOR_Y, z1), (x0, FLOOR_Y, z1)],
                          tuple(c * k for c in base))
        for x0, x1 in ((-TRAIL_HALF, -3.0), (3.0, TRAIL_HALF)):
            mesh.add_face([(x0, FLOOR_Y, z0), (x1, FLOOR_Y, z0), (x1, FLOOR_Y, z1), (x0, FLOOR_Y, z1)], shade)
    curb = palette.rgb("Curb")
    for side in (-1, 1):
        for row in range(length):
            h = 0.12 + 0.05 * ((row * 5) % 3) / 2
            x = side * (TRAIL_HALF - 0.17)
            stone = Solid.box(0.17, h / 2, 0.46, "curb").map(
                lambda p, x=x, row=row, h=h: add(p, (x, FLOOR_Y + h / 2 - 0.02, front - row - 0.5)))
            stone.faces = [(pts, t) for pts, t in stone.faces  # only what the camera can see
                           if face_normal(pts)[1] > -0.5 and face_normal(pts)[2] > -0.5]
            mesh.add_solid(stone, lambda t, n, c: vary(curb if n[1] > 0.5 else palette.scaled(curb, 0.85), c, 0.06))
    return mesh


# ---------------------------------------------------------------- banks
def bank_height(x, z, length, rnd_field):
    """Height of a bank's top above the trail at (x, z) of a piece: one profile at both ends,
    rolling in between."""
    ax = abs(x)
    profile = 0.75 + 0.35 * min(1.0, (ax - BANK_EDGE) / 5.0) + 0.25 * math.sin(ax * 0.7)
    end = min(1.0, (z - (PIECE_FRONT - length)) / 2.0, (PIECE_FRONT - z) / 2.0)  # 0 at the ends, 1 two units in
    return profile + end * rnd_field(x, z) * 0.6


def _field(seed):
    def f(x, z):
        return (math.sin(x * 1.3 + seed) * math.cos(z * 0.9 + seed * 0.7) * 0.5
                + math.sin(x * 0.45 + z * 0.6 + seed * 1.7) * 0.5)
    return f


def banks(length, seed):
    """(tops, sides): the grassy tops and the earthen slopes down to the trail, both sides."""
    tops, sides = MeshBuilder(), MeshBuilder()
    field = _field(seed)
    zs = [PIECE_FRONT - length * i / max(int(length), 1) for i in range(int(length) + 1)]
    xs = [BANK_EDGE, 4.6, 5.5, 6.6, 8.0, 10.0, 12.5, BANK_FAR]
    rnd = Rand(seed)
    for side in (-1, 1):
        heights = {}
        for x in xs:
            for z in zs:
                heights[(x, z)] = bank_height(side * x, z, length, field)
        for i in range(len(xs) - 1):
            for j in range(len(zs) - 1):
                a, b = xs[i], xs[i + 1]
                z0, z1 = zs[j], zs[j + 1]
                p00 = (side * a, heights[(a, z0)], z0)
                p10 = (side * b, heights[(b, z0)], z0)
                p01 = (side * a, heights[(a, z1)], z1)
                p11 = (side * b, heights[(b, z1)], z1)
                for tri in ((p00, p10, p11), (p00, p11, p01)):
                    pts = list(tri)
                    if face_normal(pts)[1] < 0:
                        pts.reverse()
                    tops.add_face(pts, grey(rnd.uniform(0.9, 1.02)))
        # the slope from the curb up to the top's inner edge
        for j in range(len(zs) - 1):
            z0, z1 = zs[j], zs[j + 1]
            foot = TRAIL_WORLD_Y - 0.02
            inner0, inner1 = (side * TRAIL_HALF, foot, z0), (side * TRAIL_HALF, foot, z1)
            top0 = (side * BANK_EDGE, heights[(BANK_EDGE, z0)], z0)
            top1 = (side * BANK_EDGE, heights[(BANK_EDGE, z1)], z1)
            pts = [inner0, inner1, top1, top0]
            n = face_normal(pts)
            if n[0] * side > 0:  # the slope faces the trail
                pts.reverse()
            sides.add_face(pts, grey(rnd.uniform(0.88, 1.0)))
    return tops, sides


def rock_solid(radius, rnd, squash=(1, 0.8, 1), facets=9):
    return blob(radius, rnd, facets, squash, tag="rock")


def add_rocks(mesh, rocks, rnd):
    """rocks: (x, y, z, radius, squash)"""
    for x, y, z, r, squash in rocks:
        solid = rock_solid(r, rnd, squash)
        mesh.add_solid(solid, lambda t, n, c: grey(min(1.0, 0.86 + 0.16 * max(0.0, n[1])) * rnd.uniform(0.95, 1.0)),
                       transform=lambda p, x=x, y=y, z=z: add(p, (x, y, z)))


def cliff_solid(half, rnd, cuts=10):
    """A tall block of rock shaved by steep planes: a low-poly cliff face."""
    solid = Solid.box(*half, "cliff")
    for i in range(cuts):
        a = rnd.uniform(0, 2 * math.pi)
        n = (math.cos(a), rnd.uniform(-0.2, 0.6), math.sin(a))
        reach = abs(n[0]) * half[0] + abs(n[1]) * half[1] + abs(n[2]) * half[2]
        solid.cut(n, reach / math.sqrt(sum(c * c for c in n)) * rnd.uniform(0.8, 0.93))
    for sx in (-1, 1):
        for sz in (-1, 1):
            n = (sx, 0.9, sz)
            reach = half[0] + half[1] * 0.9 + half[2]
            solid.cut(n, reach / math.sqrt(sum(c * c for c in n)) * 0.85)
    return solid


PIECES = {
    # name: length along the strip, the rocks and cliffs on it
    "Boulders": 8,
    "Cliff": 10,
    "RockLedge": 12,
}


def piece(name):
    """(tops, sides, rocks) meshes of a scenery piece."""
    length = PIECES[name]
    seed = {"Boulders": 3, "Cliff": 5, "RockLedge": 7}[name]
    tops, sides = banks(length, seed)
    rocks = MeshBuilder()
    rocks.hidden = lambda pts, n: n[1] < -0.6
    rnd = Rand(seed * 13)
    mid = PIECE_FRONT - length / 2  # props are placed about the piece's middle
    h = lambda x, z: bank_height(x, z + mid, length, _field(seed))
    if name == "Boulders":
        add_rocks(rocks, [(5.2, h(5.2, 1.5) + 0.2, 1.5, 0.8, (1, 0.8, 1)), (6.3, h(6.3, -1.8) + 0.3, -1.8, 1.1, (1, 0.9, 1.1)),
                          (-5.0, h(-5.0, -1.0) + 0.1, -1.0, 0.6, (1.2, 0.7, 1)), (-8.0, h(-8.0, 2.0) + 0.2, 2.0, 0.9, (1, 0.8, 1)),
                          (9.5, h(9.5, 0.5) + 0.3, 0.5, 1.4, (1, 0.9, 1))], rnd)
    elif name == "Cliff":
        wall = cliff_solid((2.2, 3.2, length / 2 - 0.3), rnd).map(lambda p: add(p, (7.6, 2.2, 0)))
        rocks.add_solid(wall, lambda t, n, c: grey(min(1.0, 0.82 + 0.2 * max(0.0, n[1]))))
        peak = cliff_solid((1.6, 2.0, 2.0), rnd, 8).map(lambda p: add(p, (7.2, 5.6, -1.0)))
        rocks.add_solid(peak, lambda t, n, c: grey(min(1.0, 0.84 + 0.18 * max(0.0, n[1]))))
        add_rocks(rocks, [(4.8, h(4.8, 3.0) + 0.1, 3.0, 0.5, (1, 0.7, 1)), (-6.0, h(-6.0, 0.0) + 0.2, 0.0, 0.9, (1, 0.8, 1.2)),
                          (-4.8, h(-4.8, -3.5) + 0.1, -3.5, 0.45, (1, 0.8, 1))], rnd)
    else:  # RockLedge: low walls of rock along both banks, broken by gaps
        for side in (-1, 1):
            for z0, z1 in ((5.5, 1.5), (0.5, -3.0), (-4.0, -5.5)):
                zc, hz = (z0 + z1) / 2, abs(z0 - z1) / 2
                x = side * 5.0
                ledge = cliff_solid((0.9, 1.0, hz), rnd, 7).map(lambda p, x=x, zc=zc: add(p, (x, h(x, zc) + 0.4, zc)))
                rocks.add_solid(ledge, lambda t, n, c: grey(min(1.0, 0.84 + 0.18 * max(0.0, n[1]))))
        add_rocks(rocks, [(7.5, h(7.5, 2.5) + 0.2, 2.5, 0.7, (1, 0.8, 1)), (-8.5, h(-8.5, -2.0) + 0.2, -2.0, 0.8, (1, 0.8, 1))], rnd)
    rocks.positions = [(p[0], p[1], p[2] + mid) for p in rocks.positions]
    return tops, sides, rocks


def mountain_mesh():
    """The backdrop range: faceted peaks, 60 units wide, with snow caps above two thirds of
    their height."""
    mesh = MeshBuilder()
    mesh.hidden = lambda pts, n: n[2] < -0.6 or n[1] < -0.6
    rnd = Rand(99)
    rock, snow = palette.rgb("Mountain"), palette.rgb("Mountain Snow")
    for x, height, width in ((-20, 12, 12), (-8, 18, 14), (4, 13, 11), (15, 16, 13), (26, 10, 10), (-30, 9, 10)):
        depth = width * 0.4
        cone = Solid.box(width, height, depth, "peak")
        for i in range(6):
            a = math.radians(i * 60 + rnd.uniform(-12, 12))
            n = (math.cos(a) * height / width, 1.0, math.sin(a) * height / depth)
            cone.cut(n, height * norm(n)[1] * rnd.uniform(0.95, 1.0))
        cone.cut((0, -1, 0), 0)
        cone.map(lambda p, x=x: add(p, (x, 0, 0)))
        snow_line = height * 0.66
        lower = Solid([(list(pts), t) for pts, t in cone.faces]).cut((0, 1, 0), snow_line)
        cap = Solid([(list(pts), t) for pts, t in cone.faces]).cut((0, -1, 0), -snow_line)
        mesh.add_solid(lower, lambda t, n, c: vary(rock, c, 0.07))
        mesh.add_solid(cap, lambda t, n, c: vary(snow, c, 0.03))
    return mesh


SKINS = ["Loam", "Sandstone", "Clay", "Slate", "Basalt"]
SKIN_COLOURS = {
    # skin: (ground, rock, top)
    "Loam": ("Loam", "Loam Rock", "Meadow"),
    "Sandstone": ("Sandstone", "Sandstone Rock", "Sand"),
    "Clay": ("Clay", "Clay Rock", "Dry Grass"),
    "Slate": ("Slate", "Slate Rock", "Snow"),
    "Basalt": ("Basalt", "Basalt Rock", "Ash"),
}
