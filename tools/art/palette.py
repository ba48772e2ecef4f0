"""The game's named colours (assets/STYLE.md lists the same names and hex values) and the
light the looks are made for."""

PALETTE = {
    # sky, ground and scenery
    "Sky": "#8ECFEA",
    "Trail": "#C9A878",
    "Trail Shade": "#B08D62",
    "Curb": "#8A8F98",
    "Meadow": "#7BC950",
    "Meadow Shade": "#5FA83C",
    "Loam": "#9C6B43",
    "Loam Rock": "#8E8A84",
    "Sand": "#EED9A4",
    "Sandstone": "#D9B37A",
    "Sandstone Rock": "#C39A66",
    "Dry Grass": "#D8B44A",
    "Clay": "#C8704A",
    "Clay Rock": "#A85A3E",
    "Snow": "#EEF4FA",
    "Slate": "#7F8C99",
    "Slate Rock": "#5E6976",
    "Ash": "#5A5560",
    "Basalt": "#45434C",
    "Basalt Rock": "#34323A",
    "Ember": "#FF6B3A",
    "Mountain": "#7C86A8",
    "Mountain Snow": "#F2F6FF",
    # blocks
    "Soil": "#9A5F36",
    "Pebble": "#D9C3A0",
    "Bark": "#74492A",
    "Sapwood": "#F0C987",
    "Heartwood": "#D39A5B",
    "Leaf": "#5FBF3C",
    "Leaf Light": "#8EDB5A",
    "Granite": "#9AA0A8",
    "Granite Light": "#BEC3CA",
    "Ore Stone": "#7A7580",
    "Deep Stone": "#566075",
    "Iron": "#E08A5A",
    "Iron Light": "#F4B48A",
    "Gold": "#FFC62E",
    "Gold Light": "#FFE27A",
    "Diamond": "#62EEFF",
    "Diamond Light": "#C8FBFF",
    "Obsidian": "#2C2142",
    "Obsidian Sheen": "#6E52B0",
    # items, cages, bomb
    "Crate Wood": "#C98B4E",
    "Brass": "#F2B43A",
    "Aka Red": "#E8483A",
    "Laser Cyan": "#35C6F4",
    "Magma Orange": "#FF8A2A",
    "Steel Violet": "#8C6CE0",
    "Cage Iron": "#4A4F5C",
    "Cage Shadow": "#1E1F2A",
    "Knight Blue": "#4F7BE8",
    "Archer Green": "#3FBF6A",
    "Ninja Purple": "#7A4FD0",
    "Hunter Brown": "#B8733A",
    "Bomber Red": "#E0453A",
    "Viking Gold": "#E8B43A",
    "TNT Red": "#E23B2E",
    "Fuse Black": "#2A2A30",
    "Paper": "#F4E9D0",
    "Spark": "#FFE066",
    # pickups
    "Coin": "#FFD23F",
    "Coin Rim": "#E39B17",
    "Coin Shine": "#FFF1A6",
    # interface
    "Ink": "#1B1C2B",
    "Night Panel": "#2B2D42",
    "Cream": "#FFF8E7",
    "Go Green": "#5CCB5F",
    "Go Green Deep": "#3E9E45",
    "Sky Button": "#4BA3F0",
    "Sky Button Deep": "#2F7CC4",
    "Warm Button": "#FFB238",
    "Warm Button Deep": "#D98A12",
}

# one sun and the ambient light the looks are tuned for (the scene's DirectionalLight)
SUN_TOWARD = (0.30, 0.85, 0.45)  # from a surface towards the sun: above, in front, a little to the screen left
SUN_COLOUR = "#FFF4E0"
SUN_INTENSITY = 0.7
AMBIENT = "#8C96B4"


def rgb(name):
    text = PALETTE[name].lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def rgba(name, alpha=1.0):
    return (*rgb(name), alpha)


def scaled(colour, k):
    return tuple(min(1.0, c * k) for c in colour)
