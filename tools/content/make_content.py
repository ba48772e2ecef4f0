#!/usr/bin/env python3
"""Writes the game's tables, maps and unit data under assets/Data from the numbers below.

Usage: python3 tools/content/make_content.py
The output is deterministic: retune a number here, run the script, read the diff, and run
`orecrew --check-data`. Every id written here is persisted in players' saves: never rename one.
"""
import json
import math
import pathlib
import re

DATA = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Data"

ROWS_PER_LAYER = 10  # the map builder's `row`
COLUMNS = 6          # the six miner columns
WEAPONS = ["Item_W_Aka", "Item_W_Laser", "Item_W_Meteorite", "Item_W_100T"]
BOMB = "TNT"

# ---- levels: boss, boss level, skill granted by beating it, weapons offered in the fight ----
LEVELS = [
    ("Golem", 1, "Up_TapDmg_01", ["Item_W_Aka"]),
    ("Yeti", 1, "Up_SpdMine_01", ["Item_W_Aka", "Item_W_Laser"]),
    ("Ogre", 1, "Up_Income_01", ["Item_W_Laser", "Item_W_Meteorite"]),
    ("Minotaur", 1, "Up_SoliderDmg_01", ["Item_W_Aka", "Item_W_Meteorite"]),
    ("Cyclops", 1, "Up_MinerDmg_01", ["Item_W_Aka", "Item_W_Laser", "Item_W_100T"]),
    ("Troll", 1, "Up_CostUpgrade_01", WEAPONS),
    ("Dragon", 1, "Up_WeaponDmg_01", WEAPONS),
    ("Titan", 1, "Up_BuyhigherMiner_01", WEAPONS),
    ("Golem", 2, "", WEAPONS),  # rematches: the boss is collected already, so no skill
    ("Yeti", 2, "", WEAPONS),
]


def level_money(level):
    return sig2(500 * 1.5 ** (level - 1))


def level_time(level):
    return min(150 + 15 * (level - 1), 240)


SKILLS = [
    ("Up_TapDmg_01", 50, "Tap damage +50%"),
    ("Up_SpdMine_01", 20, "Mining speed +20%"),
    ("Up_Income_01", 25, "Income +25%"),
    ("Up_SoliderDmg_01", 20, "Soldier damage +20%"),
    ("Up_MinerDmg_01", 25, "Miner damage +25%"),
    ("Up_CostUpgrade_01", 90, "Upgrades cost 10% less"),
    ("Up_WeaponDmg_01", 30, "Weapon damage +30%"),
    ("Up_BuyhigherMiner_01", 2, "New miners start at level 2"),
]

# name, damage, price, ads to unlock, level at which it is offered; boss damage is 5 x damage
PICKAXES = [
    ("Level_1", 2, 0, 0, 1),
    ("Level_2", 3, 600, 1, 2),
    ("Level_3", 5, 1000, 1, 3),
    ("Level_4", 8, 1500, 1, 4),
    ("Level_5", 13, 3500, 1, 6),
    ("Level_6", 21, 8000, 1, 8),
    ("Level_7", 34, 18000, 1, 10),
]

# ---- soldiers: id, name, rarity, unlock level, cost of each level-up, tier, ability class,
# damage at level 1, attacks per second, bullet speed, animation event ----
SOLDIERS = [
    ("SO_01", "Knight", "Common", 1, "Land:30", 0, "SoloKnight", 20, 1.0, 1, "Hit"),
    ("SO_02", "Archer", "Common", 2, "Land:40,Stone:10", 1, "ShootArrow", 18, 1.0, 20, "Shoot"),
    ("SO_03", "Ninja", "Rare", 3, "Stone:30,Iron:8", 1, "ShootShuriken", 24, 1.0, 20, "Shoot"),
    ("SO_04", "Hunter", "Rare", 5, "Iron:20,Gold:5", 1, "ShootBoomerang", 30, 1.0, 16, "Shoot"),
    ("SO_05", "Bomber", "Epic", 7, "Gold:15,Diamond:3", 2, "ShootTrajectory", 50, 0.8, 1, "Shoot"),
    ("SO_06", "Viking", "Epic", 9, "Gold:25,Diamond:6", 0, "SoloKnight", 45, 1.0, 1, "Hit"),
]
SOLDIER_LEVELS = 20
SOLDIER_DAMAGE_GROWTH = 1.2

# ---- blocks: damage states "hp-drops-amounts"; money per hit point rises with the tier ----
BLOCKS = {
    "Dirt": ["10-Money-10", "10-Money,Land-10,1"],
    "Tree": ["15-Money-15", "15-Money,Land-15,2"],
    "Rock": ["20-Money-22", "20-Money-22", "20-Money,Stone-22,1"],
    "IronOre": ["40-Money-48", "40-Money,Stone-48,1", "40-Money,Iron-48,1"],
    "GoldOre": ["80-Money-104", "85-Money-110", "85-Money,Gold-110,1"],
    "DiamondOre": ["125-Money-175"] * 3 + ["125-Money,Diamond-175,1"],
    "Obsidian": ["250-Money-375", "250-Money-375", "250-Money,Stone-375,3", "250-Money,Diamond-375,1"],
}
HARDNESS = list(BLOCKS)  # softest first
# A cage breaks like a small block until the caged-soldier block takes its row over.
CAGE_STATES = ["15-Money-15"]

# resource id, unlock level, drop chance (the same at every level)
RATES = [("Money", 0, 100), ("Land", 1, 100), ("Stone", 1, 100), ("Iron", 3, 100), ("Gold", 5, 100),
         ("Diamond", 7, 75)]
RATE_LEVELS = len(LEVELS)

# ---- upgrades: 41 steps, step 0 is the saved record's default ----
POWER_UP_STEPS = 41
# Prices grow by the table's ratio for the first ten steps, then more slowly: later levels
# reach those steps in their last minute, when a steeper curve left 20 s and more between buys.
LATE_STEP, LATE_RATIO = 10, 1.22


def price_curve(base, ratio):
    return lambda k: base * ratio ** (min(k, LATE_STEP) - 1) * LATE_RATIO ** max(0, k - LATE_STEP)


POWER_UPS = {  # table: (value of step k, price of step k >= 1)
    "Speed": (lambda k: 1 + 0.08 * k, price_curve(50, 1.33)),
    "miners": (lambda k: k, price_curve(40, 1.35)),
    "Income": (lambda k: 30 + 10 * k, price_curve(60, 1.35)),
}
HOLE_PRICES = [0, 200, 500, 1000, 2000]

# ---- boss skills: spawn abilities, spawned props, countdowns and the raw indirections ----
SPAWN_ABILITIES = [
    ("Spawn_Small", "Rock fall", 4, 1, ["Prop_Rock"]),
    ("Spawn_Medium", "Rock and ice", 6, 2, ["Prop_Rock", "Prop_Ice"]),
    ("Spawn_Large", "Boulder storm", 9, 3, ["Prop_Rock", "Prop_Ice", "Prop_Lava"]),
]
SPAWN_CHARACTERS = [("Prop_Rock", 1, "Prefabs/BossProp/Rock"), ("Prop_Ice", 1, "Prefabs/BossProp/Ice"),
                    ("Prop_Lava", 1, "Prefabs/BossProp/Lava")]
COUNTDOWNS = [("CD_10", 10), ("CD_8", 8), ("CD_6", 6), ("CD_Teleport", 15)]

# boss: per boss level (hit points, spawn ability, its countdown, teleports)
BOSSES = {
    "Golem": [(1500, "Spawn_Small", "CD_10", False), (93000, "Spawn_Small", "CD_8", False)],
    "Yeti": [(5400, "Spawn_Small", "CD_10", False), (120000, "Spawn_Small", "CD_8", False)],
    "Ogre": [(9900, "Spawn_Medium", "CD_8", False)],
    "Minotaur": [(16000, "Spawn_Medium", "CD_8", False)],
    "Cyclops": [(22000, "Spawn_Medium", "CD_8", True)],
    "Troll": [(34000, "Spawn_Large", "CD_6", False)],
    "Dragon": [(45000, "Spawn_Large", "CD_6", True)],
    "Titan": [(70000, "Spawn_Large", "CD_6", True)],
}

# id, name (option, icon and weapon object), seconds in use, seconds between volleys,
# bullet, seconds between bullets, damage per hit in percent of the boss's HP
ITEMS = [
    ("Item_W_Aka", "ShootGun", 6, 1.5, "BulletGun", 0.06, 0.25),
    ("Item_W_Laser", "Laser", 5, 1, "BulletLaser", 0, 0.4),
    ("Item_W_Meteorite", "Meteorite", 4, 1.3, "BulletMeteor", 0.1, 0.8),
    ("Item_W_100T", "Tons", 3, 5, "BulletTons", 0, 10),
]

MINER_LEVELS = 7

# ---- maps: (level, sub) -> ordinary blocks, specials, empty cells ----
# Specials (bombs, cages, weapon pickups) go to the top layer, front half; each level's first
# map holds one pickup per weapon the level offers; empty cells go to the top layer, back half.
MAPS = {
    (1, 1): ({"Dirt": 37, "Tree": 19, "Rock": 2}, ["Cage_S_Knight", "Item_W_Aka"], 0),
    (1, 2): ({"Dirt": 20, "Tree": 24, "Rock": 12}, [BOMB] * 2 + ["Item_W_Aka"], 1),
    (2, 1): ({"Tree": 19, "Rock": 32, "IronOre": 3}, ["Cage_S_Archer", "Item_W_Aka", "Item_W_Laser"] + [BOMB] * 2, 1),
    (2, 2): ({"Tree": 10, "Rock": 40, "IronOre": 7}, [BOMB] * 2 + ["Item_W_Aka"], 0),
    (3, 1): ({"Rock": 28, "IronOre": 26}, ["Cage_S_Ninja", "Item_W_Laser", "Item_W_Meteorite"] + [BOMB] * 3, 0),
    (3, 2): ({"Rock": 18, "IronOre": 36, "GoldOre": 3}, [BOMB] * 3, 0),
    (4, 1): ({"Rock": 60, "IronOre": 52}, ["Item_W_Aka", "Item_W_Meteorite"] + [BOMB] * 4, 2),
    (4, 2): ({"Rock": 50, "IronOre": 60, "GoldOre": 4}, [BOMB] * 4, 2),
    (5, 1): ({"Rock": 48, "IronOre": 52, "GoldOre": 12},
             ["Cage_S_Hunter", "Item_W_Aka", "Item_W_Laser", "Item_W_100T"] + [BOMB] * 4, 0),
    (5, 2): ({"Rock": 40, "IronOre": 56, "GoldOre": 18}, [BOMB] * 4, 2),
    (6, 1): ({"Rock": 10, "IronOre": 68, "GoldOre": 34}, WEAPONS + [BOMB] * 4, 0),
    (6, 2): ({"Rock": 4, "IronOre": 70, "GoldOre": 40}, [BOMB] * 4, 2),
    (7, 1): ({"Rock": 7, "IronOre": 54, "GoldOre": 44, "DiamondOre": 6}, ["Cage_S_Bomber"] + WEAPONS + [BOMB] * 4, 0),
    (7, 2): ({"IronOre": 50, "GoldOre": 50, "DiamondOre": 10}, [BOMB] * 6, 4),
    (8, 1): ({"Rock": 38, "IronOre": 80, "GoldOre": 44, "DiamondOre": 8}, WEAPONS + [BOMB] * 6, 0),
    (8, 2): ({"Rock": 30, "IronOre": 80, "GoldOre": 52, "DiamondOre": 10}, [BOMB] * 6, 2),
    (9, 1): ({"IronOre": 38, "GoldOre": 86, "DiamondOre": 40, "Obsidian": 4}, ["Cage_S_Viking"] + WEAPONS + [BOMB] * 6, 1),
    (9, 2): ({"IronOre": 34, "GoldOre": 90, "DiamondOre": 42, "Obsidian": 6}, [BOMB] * 6, 2),
    (10, 1): ({"IronOre": 12, "GoldOre": 88, "DiamondOre": 58, "Obsidian": 12}, WEAPONS + [BOMB] * 6, 0),
    (10, 2): ({"IronOre": 10, "GoldOre": 86, "DiamondOre": 62, "Obsidian": 14}, [BOMB] * 8, 0),
}
FIRST_CAGE_CELL = (2, 1)  # level 1: row 2, cell 1, the column the first bought miner takes


def layers_of(level):
    return 1 if level <= 3 else 2 if level <= 7 else 3


# ---------------------------------------------------------------------------------------
# number text


def text(value):
    """Plain decimal: no exponent, no trailing zeros, a point as separator."""
    if isinstance(value, int):
        return str(value)
    value = round(value, 6)
    if value == int(value):
        return str(int(value))
    return f"{value:.6f}".rstrip("0").rstrip(".")


def tidy(value):
    """20.0 -> 20 in the JSON files."""
    return int(value) if value == int(value) else value


def round_half_up(value, step):
    return int(math.floor(value / step + 0.5) * step)


def sig2(value):
    return round_half_up(value, 10 ** (int(math.floor(math.log10(value))) - 1))


def nice_price(value):
    """To 5 below 1 000, to 50 below 10 000, then to 2 significant digits."""
    if value < 1000:
        return round_half_up(value, 5)
    if value < 10000:
        return round_half_up(value, 50)
    return sig2(value)


class Lcg:
    """A small deterministic generator, so the maps never depend on the Python version."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) % 2**32

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) % 2**32
        return self.state

    def unit(self):
        return self.next() / 2**32

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.next() % (i + 1)
            items[i], items[j] = items[j], items[i]


# ---------------------------------------------------------------------------------------
# writers


def write(relative, content):
    path = DATA / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(content, encoding="utf-8", newline="\n")


def write_table(name, header, rows):
    lines = ["#" + "\t".join(header)]
    for row in rows:
        cells = [text(c) if isinstance(c, (int, float)) else c for c in row]
        lines.append("\t".join(cells).rstrip("\t"))
    write(name + ".tsv", "\n".join(lines) + "\n")


def write_json(relative, value):
    body = json.dumps(value, indent=2, ensure_ascii=False)
    # short lists of numbers ([0, 0, 0]) on one line
    body = re.sub(r"\[\s*(-?[0-9.]+(?:,\s*-?[0-9.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", body)
    write(relative + ".json", body + "\n")


def tables():
    write_table("LevelConfig", ["level", "bossId", "bossLevel", "money", "time", "unlockSkillId", "configWeapon",
                                "offlineReward"],
                [(i + 1, boss, bossLevel, level_money(i + 1), level_time(i + 1), skill, ",".join(weapons), 10 * (i + 1))
                 for i, (boss, bossLevel, skill, weapons) in enumerate(LEVELS)])
    write_table("SKillBoss", ["id", "value", "description"], SKILLS)
    write_table("PickaxeShop", ["name", "damage", "moneyUnlock", "adsUnlock", "damageBoss", "levelUnlock", "abilities"],
                [(name, damage, price, ads, 5 * damage, level) for name, damage, price, ads, level in PICKAXES])
    write_table("ShopSoliders", ["id", "name", "rarity", "levelUnlock", "adsUnlock", "itemsUnlock", "level", "tier",
                                 "level1", "level2"],
                [(sid, name, rarity, unlock, 0, cost, 1, tier, cost, cost)
                 for sid, name, rarity, unlock, cost, tier, *_ in SOLDIERS])

    cages = {f"Cage_S_{s[1]}": CAGE_STATES for s in SOLDIERS}
    write_table("Resource", ["id", "states", "…"], [[rid] + states for rid, states in {**BLOCKS, **cages}.items()])
    write_table("ResourceRate", ["id", "unlockLevel", "rates", "…"],
                [[rid, unlock] + [rate] * RATE_LEVELS for rid, unlock, rate in RATES])

    for name, (value, price) in POWER_UPS.items():
        write_table(name, ["name", "level", "value", "price"],
                    [(str(k + 1), k + 1, round(value(k), 4), nice_price(price(k)) if k else 0)
                     for k in range(POWER_UP_STEPS)])
    for name, label in (("hole", "Hole"), ("holePower", "Power")):
        write_table(name, ["name", "level", "value", "price"],
                    [(f"{label} {k + 1}", k + 1, round(1 + 0.2 * k, 4), price) for k, price in enumerate(HOLE_PRICES)])

    write_table("SpawnAbilityData", ["id", "name", "maxSpawn", "numberParallel", "spawnObjects"],
                [(sid, name, most, parallel, ",".join(objects)) for sid, name, most, parallel, objects in SPAWN_ABILITIES])
    write_table("SpawnCharacterData", ["id", "level", "templatePath"], SPAWN_CHARACTERS)
    write_table("ConditionTimeData", ["id", "time"], COUNTDOWNS)
    write_table("RawData", ["id", "keyResourcesData", "idResourcesData"],
                [("Raw_" + s[0], "SpawnAbilityData", s[0]) for s in SPAWN_ABILITIES] +
                [("Raw_" + c[0], "ConditionTimeData", c[0]) for c in COUNTDOWNS])


# ---------------------------------------------------------------------------------------
# unit data


def ability(name, speed, speed_anim, dmg, event, raw="", conditions=()):
    return {"name": name,
            "data": {"speed": speed, "speedAnim": speed_anim, "dmg": dmg, "animEventName": event, "rawParams": {"id": raw}},
            "conditions": [{"name": "CountDownCondition", "rawParams": {"id": "Raw_" + c}} for c in conditions]}


def unit(target, distance, name, speed, dmg, hp, skin, weapon_skin, abilities, vfx=(), sounds=()):
    return {"target": {"name": target, "distance": distance},
            "info": {"name": name, "speed": speed, "dmg": dmg, "hp": hp},
            "resources": {"pathSkin": skin, "pathWeaponSkin": weapon_skin},
            "init": {"position": [0, 0, 0]},
            "Abilities": abilities,
            "vfxInfos": [{"name": n, "data": {"pathResource": p, "eventActive": e}} for n, p, e in vfx],
            "soundInfos": [{"pathResource": p, "eventActive": e} for p, e in sounds]}


# ---- miners: the strike clip is 1 s at "Speed" 1 with its "Strike" event at 0.6 s, so a
# level-1 miner strikes once a second; walking speed is units a second before the walks'
# rates (2 direct, 3 along the path, 5 back to the line); it stops within MINER_REACH of the
# block, which the direct walk needs at 1.5 or more
MINER_REACH = 1.6
MINER_STRIKE_EVENT = "Strike"
MINER_LEVEL_UP_EVENT = "LevelUp"  # the upgrade clip's first event
MINER_EFFECTS = [("StrikeDust", "VFX/Strike Dust", MINER_STRIKE_EVENT),
                 ("StrikeChips", "VFX/Strike Chips", MINER_STRIKE_EVENT),
                 ("LevelUp", "VFX/Level Up", MINER_LEVEL_UP_EVENT)]
MINER_SOUNDS = [("Miner/Pick Hit", MINER_STRIKE_EVENT)]


def miner_walk_speed(level):
    return round(1.3 + 0.1 * (level - 1), 4)


def units():
    miners = []
    for level in range(1, MINER_LEVELS + 1):
        dmg = 2 * 2 ** (level - 1)  # merging doubles the strike
        miners.append(unit("Cube", MINER_REACH, "Miner", miner_walk_speed(level), dmg, 100,
                           f"Textures/Characters/Miner/Miner_Lv{level}", f"Textures/Characters/Miner/Pickaxe_Lv{level}",
                           [ability("Break", round(1.0 + 0.1 * (level - 1), 4), 1, dmg, MINER_STRIKE_EVENT)],
                           vfx=MINER_EFFECTS, sounds=MINER_SOUNDS))
    write_json("Units/Miner", {"data": miners})

    for _, name, _, _, _, tier, cls, base, per_second, bullet_speed, event in SOLDIERS:
        entries = []
        for level in range(1, SOLDIER_LEVELS + 1):
            dmg = tidy(round(base * SOLDIER_DAMAGE_GROWTH ** (level - 1), 1))
            skin = (level - 1) // 5 + 1
            sound = "Solider/Sword Hit" if tier == 0 else "Solider/Shoot"
            entries.append(unit("Boss", 1.5 if tier == 0 else 8, name, 3, dmg, round(100 * 1.15 ** (level - 1)),
                                f"Textures/Solider/{name}_Skin{skin}", f"Textures/Solider/{name}_Weapon{skin}",
                                [ability(cls, bullet_speed, per_second, dmg, event)], sounds=[(sound, event)]))
        write_json(f"Soliders/Solider_{name}", {"data": entries})

    for boss, levels in BOSSES.items():
        entries = []
        for hp, spawn, countdown, teleports in levels:
            skills = [ability("SpawnCubeAbility", 1, 1, 0, "Skill", "Raw_" + spawn, [countdown])]
            if teleports:
                skills.append(ability("TeleportAbility", 1, 1, 0, "Teleport", conditions=["CD_Teleport"]))
            entries.append(unit("Arena", 1, boss, 1, 0, hp, f"Textures/Boss/{boss}", "", skills))
        write_json(f"Units/Boss_{boss}", {"data": entries})

    write_json("Item/DataItem", {"data": [
        {"id": iid, "name": name, "timing": timing, "timeDistance": between,
         "element": {"id": bullet, "timeNext": next_bullet, "dmg": dmg}}
        for iid, name, timing, between, bullet, next_bullet, dmg in ITEMS]})
    write_json("Bomb/Boom", {"data": [{"hp": 1, "dmg": 0, "radiusPower": 1}]})
    write_json("Equipment/Pickaxe", {"id": "Pickaxe", "data": [
        {"name": "Pickaxe", "speed": 1, "dmg": 2 * 2 ** (level - 1), "hp": 0} for level in range(1, MINER_LEVELS + 1)]})


# ---------------------------------------------------------------------------------------
# maps


def build_map(level, sub, blocks, specials, empty):
    layers = layers_of(level)
    cells = ROWS_PER_LAYER * COLUMNS * layers
    assert sum(blocks.values()) + len(specials) + empty == cells, f"Map_{level}_{sub} holds {cells} cells"
    rng = Lcg(level * 100 + sub)
    grid = [[None] * COLUMNS for _ in range(ROWS_PER_LAYER * layers)]
    top = (layers - 1) * ROWS_PER_LAYER

    front = [(d, c) for d in range(ROWS_PER_LAYER // 2) for c in range(COLUMNS)]
    rng.shuffle(front)
    for name in specials:
        if (level, sub) == (1, 1) and name.startswith("Cage_"):
            slot = FIRST_CAGE_CELL
            front.remove(slot)
        else:
            slot = front.pop()
        grid[top + slot[0]][slot[1]] = name

    back = [(d, c) for d in range(ROWS_PER_LAYER // 2, ROWS_PER_LAYER) for c in range(COLUMNS)]
    rng.shuffle(back)
    for d, c in back[:empty]:
        grid[top + d][c] = "none"

    # softer blocks in front, harder behind, loosely mixed
    ordered = [b for b in HARDNESS for _ in range(blocks.get(b, 0))]
    keyed = sorted((i / len(ordered) + 0.5 * rng.unit(), b) for i, b in enumerate(ordered))
    fill = iter(b for _, b in keyed)
    for d in range(ROWS_PER_LAYER):
        for c in range(COLUMNS):
            for layer in range(layers):
                r = layer * ROWS_PER_LAYER + d
                if grid[r][c] is None:
                    grid[r][c] = next(fill)
    write(f"Map/Map_{level}_{sub}.tsv", "".join("\t".join(row) + "\n" for row in grid))


def maps():
    for stale in (DATA / "Map").glob("*.tsv"):
        stale.unlink()
    for (level, sub), (blocks, specials, empty) in MAPS.items():
        build_map(level, sub, blocks, specials, empty)


if __name__ == "__main__":
    tables()
    units()
    maps()
