"""Block surface atlases: 256 x 256 pixels, four 128-pixel tiles (intact, then three stages of
damage), each a soft surface pattern in light values that the mesh's vertex colours tint,
with cracks radiating from the middle that grow stage by stage. A 20-pixel square in every
tile's top-left corner stays plain white: faces that must not show the pattern (nuggets,
crystals, leaves) take their texture coordinates there."""
import math

from meshkit import Rand
from raster import Canvas, clamp, fbm, hash2, value_noise

TILE = 128
ATLAS = 256
PLAIN = (2, 2, 22, 22)  # tile-local pixels kept white
STAGES = 4


def tile_origin(stage):
    return (stage % 2) * TILE, (stage // 2) * TILE


# surface looks: base light value, pattern, its strength, crack (core, rim) values
KINDS = {
    "Dirt": dict(seed=11, base=0.88, pattern="speckle", amount=0.14, core=0.30, rim=1.0),
    "Tree": dict(seed=12, base=0.90, pattern="grain", amount=0.12, core=0.30, rim=1.0),
    "Rock": dict(seed=13, base=0.86, pattern="strata", amount=0.14, core=0.30, rim=1.0),
    "IronOre": dict(seed=14, base=0.86, pattern="fleck", amount=0.12, core=0.28, rim=1.0),
    "GoldOre": dict(seed=15, base=0.86, pattern="fleck", amount=0.12, core=0.28, rim=1.0),
    "DiamondOre": dict(seed=16, base=0.82, pattern="fleck", amount=0.12, core=0.25, rim=1.0),
    "Obsidian": dict(seed=17, base=0.55, pattern="glass", amount=0.30, core=1.0, rim=0.25),
}


def surface(kind, x, y):
    """The intact surface's light value at tile-local pixel (x, y)."""
    k = KINDS[kind]
    seed, base, amount = k["seed"], k["base"], k["amount"]
    n = fbm(x, y, 32, seed, 3, wrap=TILE // 32)
    v = base + (n - 0.5) * amount
    pattern = k["pattern"]
    if pattern == "speckle":
        cx, cy = x // 6, y // 6
        h = hash2(cx, cy, seed + 5)
        if h > 0.78:
            px, py = cx * 6 + 1 + 4 * hash2(cx, cy, seed + 6), cy * 6 + 1 + 4 * hash2(cx, cy, seed + 7)
            r = 1.2 + 1.3 * hash2(cx, cy, seed + 8)
            d = math.hypot(x + 0.5 - px, y + 0.5 - py)
            if d < r:
                v += (-0.16 if h > 0.9 else 0.10) * clamp(r - d)
    elif pattern == "strata":
        warp = value_noise(x, y, 24, seed + 3, wrap=TILE // 24 if TILE % 24 == 0 else None) * 10
        band = math.sin((y + warp) / TILE * math.pi * 2 * 3)
        v += 0.05 * band
        if hash2(x // 3, y // 3, seed + 9) > 0.97:
            v += 0.08
    elif pattern == "grain":
        streak = value_noise(x * 4, y * 0.25, 16, seed + 3)
        v += (streak - 0.5) * 0.16
    elif pattern == "fleck":
        if hash2(x // 3, y // 3, seed + 9) > 0.95:
            v += 0.10
        elif hash2(x // 4, y // 4, seed + 10) > 0.96:
            v -= 0.10
    elif pattern == "glass":
        # long bright diagonal sheens on a dark glass
        s = (x + y * 0.6) / TILE
        v += 0.22 * max(0.0, math.sin(s * math.pi * 2 * 1.5 + n * 2.0)) ** 6
        v += 0.10 * max(0.0, math.sin((x - y) / TILE * math.pi * 2 * 2 + n)) ** 12
    return clamp(v)


def crack_paths(kind):
    """Crack polylines per stage (tile-local pixels), each stage adding to the one before."""
    rnd = Rand(KINDS[kind]["seed"] * 7 + 1)
    centre = (TILE / 2 + rnd.uniform(-6, 6), TILE / 2 + rnd.uniform(-6, 6))
    rays = 7
    angles = [360.0 * i / rays + rnd.uniform(-18, 18) for i in range(rays)]
    walks = []
    for a in angles:
        pts, p, heading = [centre], centre, a
        for _ in range(16):
            heading += rnd.uniform(-28, 28)
            step = rnd.uniform(5, 8)
            p = (p[0] + math.cos(math.radians(heading)) * step, p[1] + math.sin(math.radians(heading)) * step)
            pts.append(p)
        walks.append(pts)
    branches = []
    for w in walks:
        start = w[rnd.pick([3, 4, 5])]
        heading = rnd.uniform(0, 360)
        pts, p = [start], start
        for _ in range(5):
            heading += rnd.uniform(-30, 30)
            p = (p[0] + math.cos(math.radians(heading)) * 6, p[1] + math.sin(math.radians(heading)) * 6)
            pts.append(p)
        branches.append(pts)
    stages = [[]]
    # stage 1: four short rays; stage 2: five longer rays and three branches; stage 3: all of it
    stages.append([(w[:7], 3.5) for w in walks[:4]])
    stages.append([(w[:11], 4.0) for w in walks[:5]] + [(b, 3.0) for b in branches[:3]])
    stages.append([(w, 4.5) for w in walks] + [(b, 3.5) for b in branches])
    chips = [[], [], [], []]
    for stage in (2, 3):
        for i in range(2 if stage == 2 else 5):
            a = math.radians(angles[i] + 20)
            r = rnd.uniform(18, 34) if stage == 2 else rnd.uniform(14, 52)
            cx, cy = centre[0] + math.cos(a) * r, centre[1] + math.sin(a) * r
            size = rnd.uniform(5, 8) if stage == 2 else rnd.uniform(6, 11)
            poly = [(cx + math.cos(math.radians(t)) * size * rnd.uniform(0.6, 1.2),
                     cy + math.sin(math.radians(t)) * size * rnd.uniform(0.6, 1.2)) for t in range(0, 360, 72)]
            chips[stage].append(poly)
        if stage == 3:
            chips[3] += chips[2]
    return stages, chips


def write_atlas(kind, path):
    k = KINDS[kind]
    canvas = Canvas(ATLAS, ATLAS, (1, 1, 1, 1))
    stages, chips = crack_paths(kind)
    core, rim = k["core"], k["rim"]
    for stage in range(STAGES):
        ox, oy = tile_origin(stage)
        canvas.shade(lambda x, y, _c: (lambda v: (v, v, v, 1))(surface(kind, x - ox, y - oy)),
                     (ox, oy, ox + TILE, oy + TILE))
        rect = (ox, oy, ox + TILE, oy + TILE)
        shifted = lambda pts, dx, dy: [(px + ox + dx, py + oy + dy) for px, py in pts]
        for poly in chips[stage]:
            canvas.polygon(shifted(poly, 1.5, 1.5), (rim, rim, rim, 0.8))
            canvas.polygon(shifted(poly, 0, 0), (core, core, core, 0.9))
        for pts, width in stages[stage]:
            canvas.line(shifted(pts, 1.2, 1.2), width, (rim, rim, rim, 0.7), rect)
        for pts, width in stages[stage]:
            canvas.line(shifted(pts, 0, 0), width, (core, core, core, 1), rect)
        px0, py0, px1, py1 = PLAIN
        canvas.shade(lambda x, y, _c: (1, 1, 1, 1), (ox + px0, oy + py0, ox + px1, oy + py1))
    canvas.write(path)
