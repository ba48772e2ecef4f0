"""The crew's particle effects (templates under VFX/ with FxEmitter fields) and the small white
particle images they throw (tinted by each emitter's colours): dust and sparks where the
pickaxe bites, chips of the block, a golden burst when a miner levels up, and the big strike
the crew shows when the boss celebrates."""
import math

from raster import Canvas, clamp, fbm

SPRITES = "VFX/Sprites"


def _c(hex_text, alpha=1.0):
    t = hex_text.lstrip("#")
    return [round(int(t[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [alpha]


def emitter(**fields):
    base = {"duration": 0.5, "looping": False, "autoPlay": False, "burstCount": 0, "seed": 0}
    return {"type": "FxEmitter", "fields": {**base, **fields}}


def effect(name, emitters, auto_play=False):
    """One effect template: a node whose children each carry one emitter."""
    children = []
    for child, fields in emitters:
        fields = dict(fields)
        fields.setdefault("autoPlay", auto_play)
        children.append({"name": child, "attachments": [emitter(**fields)]})
    return {"node": {"name": name, "children": children}}


DUST = "#F3E6CC"
SPARK = "#FFE066"
SPARK_END = "#FF9A3A"
CHIP = "#8A6444"
GOLD = "#FFD23F"
GOLD_LIGHT = "#FFF1A6"

EFFECTS = {
    # restarted by the strike event at the block face; the node's up axis points out of the face
    "VFX/Strike Dust": ("Strike Dust", [
        ("Flash", dict(duration=0.2, emitBurst=1, lifetime=0.12, startSpeed=0, spread=0, gravity=0,
                       startSize=0.22, endSize=0.42, startColor=_c("#FFFBEA", 0.95), endColor=_c(SPARK, 0.0),
                       sprite=f"{SPRITES}/Spark", maxParticles=2)),
        ("Dust", dict(duration=0.5, emitBurst=9, lifetime=0.55, startSpeed=1.1, spread=70, gravity=0.5,
                      startSize=0.16, endSize=0.42, startColor=_c(DUST, 0.95), endColor=_c(DUST, 0.0),
                      sprite=f"{SPRITES}/Puff", maxParticles=40)),
        ("Sparks", dict(duration=0.3, emitBurst=7, lifetime=0.28, startSpeed=3.5, spread=55, gravity=7,
                        startSize=0.09, endSize=0.03, startColor=_c(SPARK), endColor=_c(SPARK_END, 0.0),
                        sprite=f"{SPRITES}/Spark", maxParticles=30)),
    ], False),
    "VFX/Strike Chips": ("Strike Chips", [
        ("Chips", dict(duration=0.6, emitBurst=6, lifetime=0.55, startSpeed=2.6, spread=45, gravity=9.8,
                       startSize=0.1, endSize=0.08, startColor=_c(CHIP), endColor=_c(CHIP, 0.0),
                       sprite=f"{SPRITES}/Chip", maxParticles=30)),
    ], False),
    # at the miner's feet when it levels up
    "VFX/Level Up": ("Level Up", [
        ("Glow", dict(duration=0.6, emitBurst=3, lifetime=0.55, startSpeed=0.25, spread=180, gravity=0,
                      startSize=0.4, endSize=1.2, startColor=_c(GOLD_LIGHT, 0.55), endColor=_c(GOLD, 0.0),
                      sprite=f"{SPRITES}/Puff", maxParticles=6)),
        ("Stars", dict(duration=1.0, emitBurst=14, lifetime=0.9, startSpeed=3.0, spread=38, gravity=4.5,
                       startSize=0.15, endSize=0.06, startColor=_c(GOLD), endColor=_c(GOLD_LIGHT, 0.0),
                       sprite=f"{SPRITES}/Star", maxParticles=30)),
        ("Sparkles", dict(duration=0.8, emitRate=22, lifetime=0.6, startSpeed=1.4, spread=25, gravity=0,
                          startSize=0.07, endSize=0.02, startColor=_c("#FFFFFF"), endColor=_c(GOLD_LIGHT, 0.0),
                          sprite=f"{SPRITES}/Spark", maxParticles=30)),
    ], False),
    # spawned (and discarded 3 s later) at the arena's fight points while the boss celebrates
    "VFX/Parent Strike": ("Parent Strike", [
        ("Flash", dict(duration=0.3, emitBurst=1, lifetime=0.22, startSpeed=0, spread=0, gravity=0,
                       startSize=0.9, endSize=1.8, startColor=_c("#FFF6D0", 0.85), endColor=_c(GOLD, 0.0),
                       sprite=f"{SPRITES}/Puff", maxParticles=2)),
        ("Dust", dict(duration=0.8, emitBurst=16, lifetime=0.8, startSpeed=2.4, spread=85, gravity=1.0,
                      startSize=0.3, endSize=0.75, startColor=_c(DUST, 0.85), endColor=_c(DUST, 0.0),
                      sprite=f"{SPRITES}/Puff", maxParticles=40)),
        ("Sparks", dict(duration=0.5, emitBurst=14, lifetime=0.5, startSpeed=5.0, spread=60, gravity=9,
                        startSize=0.12, endSize=0.03, startColor=_c(SPARK), endColor=_c(SPARK_END, 0.0),
                        sprite=f"{SPRITES}/Spark", maxParticles=40)),
    ], True),
}


# ---------------------------------------------------------------- particle images (white, tinted)


def puff(path, size=32):
    """A soft, slightly lumpy round puff."""
    c = Canvas(size, size)
    half = size / 2
    for y in range(size):
        for x in range(size):
            dx, dy = (x + 0.5 - half) / half, (y + 0.5 - half) / half
            r = math.hypot(dx, dy) * (0.92 + 0.16 * fbm(x, y, 6, 11))
            a = clamp(1.2 - r * 1.2) ** 1.5
            c.set(x, y, (1, 1, 1, a))
    c.write(path)


def spark(path, size=32):
    """A four-pointed glint with a bright core."""
    c = Canvas(size, size)
    h = size / 2
    for y in range(size):
        for x in range(size):
            dx, dy = abs(x + 0.5 - h) / h, abs(y + 0.5 - h) / h
            star = clamp(1 - (dx * dy * 14 + (dx + dy) * 0.55))
            core = clamp(1 - math.hypot(dx, dy) * 2.2)
            c.set(x, y, (1, 1, 1, clamp(star + core)))
    c.write(path)


def star(path, size=32):
    """A plump five-pointed star."""
    c = Canvas(size, size)
    h = size / 2
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = (h - 1.5) if i % 2 == 0 else (h - 1.5) * 0.5
        points.append((h + r * math.cos(a), h + 1 + r * math.sin(a)))
    c.polygon(points, (1, 1, 1, 1))
    c.write(path)


def chip(path, size=32):
    """An angular shard with one lighter facet, so it reads as a chip of rock."""
    c = Canvas(size, size)
    shard = [(5, 12), (14, 4), (27, 9), (25, 24), (11, 28)]
    c.polygon(shard, (0.78, 0.78, 0.78, 1))
    c.polygon([(14, 4), (27, 9), (17, 15)], (1, 1, 1, 1))
    c.polygon([(5, 12), (14, 4), (17, 15), (11, 28)], (0.9, 0.9, 0.9, 1))
    c.write(path)


SPRITE_MAKERS = {"Puff": puff, "Spark": spark, "Star": star, "Chip": chip}


def write(out_path, write_json):
    for name, make in SPRITE_MAKERS.items():
        make(out_path(f"{SPRITES}/{name}.png"))
    for path, (name, emitters, auto_play) in EFFECTS.items():
        write_json(path + ".json", effect(name, emitters, auto_play))
