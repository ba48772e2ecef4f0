"""The miner's seven levels as colours: one palette texture per level for the body and one for
the pickaxe. The meshes point every face at one cell of these textures (a flat colour per
part), so a level is dressed by swapping the texture alone, which is what the game does
when a miner changes level. Tools and other looks: assets/STYLE.md, "Characters"."""

CELL = 8            # pixels per palette cell
BODY_SIZE = 64      # 8 x 8 cells
TOOL_SIZE = 32      # 4 x 4 cells

# the cell (column, row from the top) of every body part
BODY_SLOTS = {
    "skin": (0, 0), "skin_shade": (1, 0), "eye": (2, 0), "nose": (3, 0), "beard": (4, 0), "hair": (5, 0),
    "cheek": (6, 0), "mustache": (7, 0),
    "helmet": (0, 1), "helmet_brim": (1, 1), "helmet_stripe": (2, 1), "lamp_rim": (3, 1), "lamp_glass": (4, 1),
    "shirt": (0, 2), "sleeve": (1, 2), "pads": (2, 2),
    "overalls": (0, 3), "overall_leg": (1, 3), "strap": (2, 3), "buckle": (3, 3), "pocket": (4, 3),
    "belt": (0, 4), "belt_buckle": (1, 4), "pack": (2, 4), "pack_flap": (3, 4), "bedroll": (4, 4),
    "gloves": (0, 5), "cuff": (1, 5), "boots": (2, 5), "sole": (3, 5), "toe": (4, 5),
}
TOOL_SLOTS = {
    "head": (0, 0), "head_side": (1, 0), "tip": (2, 0), "gem": (3, 0),
    "handle": (0, 1), "handle_end": (1, 1), "wrap": (2, 1), "band": (3, 1),
}

# what every level shares
BASE = {
    "skin": "#F2C29B", "skin_shade": "#E4A882", "eye": "#2A2A30", "nose": "#EBA583", "cheek": "#F4A996",
    "lamp_rim": "#6E747C", "lamp_glass": "#FFF3B0", "sole": "#3A2A22", "buckle": "#D8DEE6",
    "belt": "#5A3A22", "belt_buckle": "#E6C04A",
}

# level -> (name, body colours, pickaxe colours); the helmet is the first read from the camera,
# the pickaxe head the second, so both run through clearly different hues
LEVELS = [
    ("Wood", {
        "helmet": "#FFCF3A", "helmet_brim": "#E8B020", "helmet_stripe": "#FFCF3A",
        "shirt": "#7CC4EE", "sleeve": "#7CC4EE", "pads": "#7CC4EE",
        "overalls": "#4170B8", "overall_leg": "#3A64A6", "strap": "#4170B8", "pocket": "#3A64A6",
        "pack": "#B89468", "pack_flap": "#A07C50", "bedroll": "#C8544A",
        "gloves": "#C98B4E", "cuff": "#B07640", "boots": "#7A4A2A", "toe": "#6A3E22",
        "beard": "#F2C29B", "mustache": "#6B4226", "hair": "#6B4226",
    }, {
        "head": "#B5804A", "head_side": "#9A6A3C", "tip": "#D6A468", "gem": "#B5804A",
        "handle": "#8A5A32", "handle_end": "#6B4226", "wrap": "#5A3A22", "band": "#6B4226",
    }),
    ("Stone", {
        "helmet": "#FF8A2A", "helmet_brim": "#E06E18", "helmet_stripe": "#FFF8E7",
        "shirt": "#6CC25A", "sleeve": "#6CC25A", "pads": "#6CC25A",
        "overalls": "#8A6242", "overall_leg": "#7A5438", "strap": "#8A6242", "pocket": "#7A5438",
        "pack": "#5E7A3A", "pack_flap": "#4E6830", "bedroll": "#E8D8B0",
        "gloves": "#D6A468", "cuff": "#B8864E", "boots": "#5A3A22", "toe": "#4A2E1A",
        "beard": "#7A4A2A", "mustache": "#7A4A2A", "hair": "#7A4A2A",
    }, {
        "head": "#9AA0A8", "head_side": "#7E848C", "tip": "#CDD2D8", "gem": "#9AA0A8",
        "handle": "#8A5A32", "handle_end": "#6B4226", "wrap": "#3E3A38", "band": "#6E747C",
    }),
    ("Iron", {
        "helmet": "#3FBF6A", "helmet_brim": "#2E9A52", "helmet_stripe": "#FFE066",
        "shirt": "#F2E8D0", "sleeve": "#F2E8D0", "pads": "#8A8F98",
        "overalls": "#4A5060", "overall_leg": "#404654", "strap": "#4A5060", "pocket": "#404654",
        "pack": "#8A5A32", "pack_flap": "#74492A", "bedroll": "#4F7BE8",
        "gloves": "#6E747C", "cuff": "#5A6068", "boots": "#2E2E36", "toe": "#24242A",
        "beard": "#C0642E", "mustache": "#C0642E", "hair": "#C0642E",
    }, {
        "head": "#D2D8DF", "head_side": "#A8B0BA", "tip": "#FFFFFF", "gem": "#D2D8DF",
        "handle": "#5A3A22", "handle_end": "#3E2818", "wrap": "#2A2A30", "band": "#8A8F98",
    }),
    ("Gold", {
        "helmet": "#4F7BE8", "helmet_brim": "#3A60C4", "helmet_stripe": "#FFC62E",
        "shirt": "#FFF8E7", "sleeve": "#FFF8E7", "pads": "#FFC62E",
        "overalls": "#2B3A6B", "overall_leg": "#243260", "strap": "#2B3A6B", "buckle": "#FFC62E", "pocket": "#243260",
        "pack": "#C8704A", "pack_flap": "#A85A3E", "bedroll": "#FFC62E",
        "gloves": "#F4E9D0", "cuff": "#D8C8A8", "boots": "#3A2A22", "toe": "#E39B17",
        "beard": "#5A3A22", "mustache": "#5A3A22", "hair": "#5A3A22",
    }, {
        "head": "#FFC62E", "head_side": "#E39B17", "tip": "#FFE9A0", "gem": "#FFC62E",
        "handle": "#74492A", "handle_end": "#E39B17", "wrap": "#8A3A32", "band": "#E39B17",
    }),
    ("Diamond", {
        "helmet": "#F4F8FF", "helmet_brim": "#C8D6E6", "helmet_stripe": "#35C6F4", "lamp_glass": "#C8FBFF",
        "shirt": "#2E9FC8", "sleeve": "#2E9FC8", "pads": "#C8FBFF",
        "overalls": "#3A4A62", "overall_leg": "#324058", "strap": "#35C6F4", "pocket": "#324058",
        "pack": "#F4F8FF", "pack_flap": "#C8D6E6", "bedroll": "#35C6F4",
        "gloves": "#35C6F4", "cuff": "#2AA0C8", "boots": "#F4F8FF", "toe": "#C8D6E6",
        "beard": "#E8E8F0", "mustache": "#E8E8F0", "hair": "#E8E8F0",
    }, {
        "head": "#62EEFF", "head_side": "#3CC8E0", "tip": "#E0FDFF", "gem": "#C8FBFF",
        "handle": "#4A4F5C", "handle_end": "#C9D1DA", "wrap": "#2B3A6B", "band": "#C9D1DA",
    }),
    ("Obsidian", {
        "helmet": "#2C2142", "helmet_brim": "#1E1630", "helmet_stripe": "#8C6CE0", "lamp_glass": "#D8C8FF",
        "shirt": "#6E52B0", "sleeve": "#6E52B0", "pads": "#2C2142",
        "overalls": "#2A2A30", "overall_leg": "#222228", "strap": "#8C6CE0", "pocket": "#222228",
        "pack": "#45434C", "pack_flap": "#34323A", "bedroll": "#8C6CE0",
        "gloves": "#2C2142", "cuff": "#1E1630", "boots": "#2C2142", "toe": "#6E52B0",
        "beard": "#2A2A30", "mustache": "#2A2A30", "hair": "#2A2A30",
    }, {
        "head": "#2C2142", "head_side": "#1E1630", "tip": "#A58AF0", "gem": "#8C6CE0",
        "handle": "#45434C", "handle_end": "#6E52B0", "wrap": "#1E1F2A", "band": "#6E52B0",
    }),
    ("Ruby", {
        "helmet": "#D8243A", "helmet_brim": "#A81A2C", "helmet_stripe": "#FFC62E",
        "shirt": "#2A2A40", "sleeve": "#2A2A40", "pads": "#FFC62E",
        "overalls": "#A81A2C", "overall_leg": "#901626", "strap": "#FFC62E", "buckle": "#FFC62E", "pocket": "#901626",
        "pack": "#FFC62E", "pack_flap": "#E39B17", "bedroll": "#D8243A",
        "gloves": "#FFC62E", "cuff": "#E39B17", "boots": "#1E1F2A", "toe": "#FFC62E",
        "beard": "#B8B8C0", "mustache": "#B8B8C0", "hair": "#B8B8C0",
    }, {
        "head": "#E0115F", "head_side": "#A80C46", "tip": "#FF7AA8", "gem": "#FF7AA8",
        "handle": "#FFC62E", "handle_end": "#E39B17", "wrap": "#1E1F2A", "band": "#E39B17",
    }),
]


def cell_uv(slot, slots, size):
    """The texture coordinate of a cell's centre (v = 0 is the image's bottom row)."""
    col, row = slots[slot]
    return ((col * CELL + CELL / 2) / size, 1 - (row * CELL + CELL / 2) / size)


def _rgb(text):
    t = text.lstrip("#")
    return tuple(int(t[i:i + 2], 16) for i in (0, 2, 4))


def palette_png(colours, slots, size):
    """RGBA bytes, top row first: each slot's cell in its colour, the rest mid grey."""
    pixels = bytearray([128, 128, 128, 255] * size * size)
    for slot, (col, row) in slots.items():
        r, g, b = _rgb(colours[slot])
        for y in range(row * CELL, (row + 1) * CELL):
            for x in range(col * CELL, (col + 1) * CELL):
                o = (y * size + x) * 4
                pixels[o:o + 4] = bytes((r, g, b, 255))
    return pixels


def body_colours(level):
    return {**BASE, **LEVELS[level - 1][1]}


def tool_colours(level):
    return LEVELS[level - 1][2]
