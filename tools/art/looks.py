"""Which mesh and material every map template wears: the one list that the art writer
(make_art.py) fills with assets and the template writer (tools/content/make_templates.py)
puts on the templates."""
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

BLOCK_KINDS = ["Dirt", "Tree", "Rock", "IronOre", "GoldOre", "DiamondOre", "Obsidian"]
WEAPONS = ["Item_W_Aka", "Item_W_Laser", "Item_W_Meteorite", "Item_W_100T"]
DROPS = ["Land", "Stone", "Iron", "Gold", "Diamond"]
SOLDIERS = ["Knight", "Archer", "Ninja", "Hunter", "Bomber", "Viking"]


def read_resources():
    """The resource table: id -> its state strings."""
    rows = {}
    with open(os.path.join(ASSETS, "Data", "Resource.tsv"), encoding="utf-8") as table:
        for line in table:
            cells = line.rstrip("\n").split("\t")
            if not cells[0] or cells[0].startswith("#"):
                continue
            rows[cells[0]] = [c for c in cells[1:] if c]
    return rows


def crack_stage(look, looks):
    """The crack stage (1 to 3) of damaged look `look` (0-based) of a block with `looks` looks:
    the stages spread evenly and the last look is always the most broken."""
    if looks <= 1:
        return 2
    return 1 + round(look * 2 / (looks - 1))


def block_look(kind, states):
    """(intact mesh, damaged look meshes, material) of a block kind with that many states: one
    look fewer than states, so the last state breaks the block."""
    looks = max(states - 1, 0)
    return (f"Meshes/Blocks/{kind}", [f"Meshes/Blocks/{kind}_Crack{crack_stage(i, looks)}" for i in range(looks)],
            f"Materials/Blocks/{kind}")


def cage_look(cage_id):
    return f"Meshes/Blocks/{cage_id}", "Materials/Blocks/Cage"


def weapon_look(weapon_id):
    return "Meshes/Blocks/Crate", f"Materials/Blocks/{weapon_id}"


def drop_look(drop_id):
    return f"Meshes/Drops/{drop_id}", "Materials/Drops/Pickup"


COIN = ("Meshes/Drops/Coin", "Materials/Drops/Coin")
BOMB = ("Meshes/Blocks/TNT", "Materials/Blocks/TNT")
GROUND = ("Meshes/Map/Trail", "Materials/Map/Trail")

# the money label: white as the pickup paints it; text 0.38 units tall reads at the back rows
# and "$104" stays about one column wide. Its coin hangs under it and rises with it.
MONEY_LABEL = {"color": [1, 1, 1, 1], "size": 0.34, "outline": [0.106, 0.11, 0.169, 1], "outlineWidth": 0.07}
MONEY_COIN_OFFSET = (0, -0.34, 0)

# scenery: the strip's pieces (their meshes per part) and the five skins, one per five levels
SCENERY_PIECES = {"Boulders": 8, "Cliff": 10, "RockLedge": 12}
SCENERY_SKINS = ["Loam", "Sandstone", "Clay", "Slate", "Basalt"]
SCENERY_PARTS = {"Side": "Ground", "Top": "Top", "Rocks": "Rock"}  # child node: skin material kind


def scenery_mesh(piece, part):
    return f"Meshes/Environment/{piece}_{part}"


def scenery_material(skin, kind):
    return f"Materials/Environment/{skin}{kind}"


MOUNTAIN = ("Meshes/Environment/Mountain", "Materials/Environment/MountainRange")
