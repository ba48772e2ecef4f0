"""The interface skin: rounded nine-slice panels and buttons drawn white (an image's colour
tints them; outlines and shadows stay dark), the icons of the HUD (coin, bag) and of the five
resources, and the materials that hold the nine-slice borders."""
import json
import math

import palette
from raster import Canvas, clamp, rounded_rect_distance

# nine-slice borders (pixels of the sprite) of each sliced sprite
SLICES = {"Panel": 48, "Button": 56, "Pill": 44}


def _shadowed_round_rect(canvas, x0, y0, x1, y1, radius, fill_fn, outline=5, shadow=(0, 7), blur=7):
    ink = palette.rgba("Ink")
    # soft drop shadow
    sx, sy = shadow
    canvas.fill_sdf(lambda px, py: rounded_rect_distance(px, py, x0 + sx, y0 + sy, x1 + sx, y1 + sy, radius) + blur / 2,
                    (ink[0], ink[1], ink[2], 0.35), softness=blur)
    # outline, then the body
    canvas.fill_sdf(lambda px, py: rounded_rect_distance(px, py, x0, y0, x1, y1, radius), ink)
    w = canvas.width
    for y in range(canvas.height):
        for x in range(w):
            d = rounded_rect_distance(x + 0.5, y + 0.5, x0 + outline, y0 + outline, x1 - outline, y1 - outline,
                                      radius - outline)
            cov = clamp(0.5 - d)
            if cov > 0:
                canvas.blend(x, y, fill_fn(x, y), cov)


def panel(path):
    """A soft rounded panel: a light top edge, a shaded bottom, dark outline, drop shadow."""
    size = 128
    c = Canvas(size, size)
    top, bottom = 12, size - 16

    def fill(x, y):
        t = (y - top) / (bottom - top)
        k = 1.0 if t < 0.08 else 0.96 - 0.06 * t
        return (k, k, k, 1)

    _shadowed_round_rect(c, 8, top - 4, size - 8, bottom, 36, fill)
    c.write(path)


def button(path):
    """A chunky button: a face over a darker lip that reads as pressable."""
    w, h = 160, 176
    c = Canvas(w, h)
    ink = palette.rgba("Ink")
    x0, y0, x1, y1 = 8, 8, w - 8, h - 14
    c.fill_sdf(lambda px, py: rounded_rect_distance(px, py, x0, y0 + 8, x1, y1 + 8, 40) + 3,
               (ink[0], ink[1], ink[2], 0.35), softness=7)
    c.fill_sdf(lambda px, py: rounded_rect_distance(px, py, x0, y0, x1, y1, 40), ink)
    # the lip: the lower part, darker
    c.fill_sdf(lambda px, py: rounded_rect_distance(px, py, x0 + 5, y0 + 5, x1 - 5, y1 - 5, 35), (0.68, 0.68, 0.68, 1))
    # the face, lighter at its top
    for y in range(h):
        for x in range(w):
            d = rounded_rect_distance(x + 0.5, y + 0.5, x0 + 5, y0 + 5, x1 - 5, y1 - 19, 35)
            cov = clamp(0.5 - d)
            if cov > 0:
                t = (y - y0) / (y1 - y0)
                k = 1.0 if t < 0.12 else 0.97 - 0.05 * t
                c.blend(x, y, (k, k, k, 1), cov)
    c.write(path)


def pill(path):
    """A flat capsule for counters and labels."""
    w, h = 128, 96
    c = Canvas(w, h)
    _shadowed_round_rect(c, 6, 8, w - 6, h - 14, 37, lambda x, y: (1, 1, 1, 1), outline=4, shadow=(0, 5), blur=6)
    c.write(path)


def coin_icon(path, size=96):
    c = Canvas(size, size)
    ink = palette.rgba("Ink")
    r = size * 0.42
    cx, cy = size / 2, size / 2
    c.disc(cx, cy + 3, r, (ink[0], ink[1], ink[2], 0.35))
    c.disc(cx, cy, r, ink)
    c.disc(cx, cy, r - 4, palette.rgba("Coin Rim"))
    c.disc(cx, cy - 2, r - 8, palette.rgba("Coin"))
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        rr = r * 0.5 if k % 2 == 0 else r * 0.22
        pts.append((cx + math.cos(a) * rr, cy - 2 + math.sin(a) * rr))
    c.polygon(pts, palette.rgba("Coin Shine"))
    c.write(path)


def bag_icon(path, size=128):
    """The inventory: a round sack tied at the top."""
    c = Canvas(size, size)
    ink = palette.rgba("Ink")
    sack, shade = palette.rgba("Crate Wood"), tuple(x * 0.8 for x in palette.rgb("Crate Wood")) + (1,)
    cx = size / 2
    c.disc(cx, size * 0.62 + 4, size * 0.34, (ink[0], ink[1], ink[2], 0.35))
    c.disc(cx, size * 0.62, size * 0.34, ink)
    c.polygon([(cx - 20, size * 0.2), (cx + 20, size * 0.2), (cx + 12, size * 0.4), (cx - 12, size * 0.4)], ink)
    c.disc(cx, size * 0.62, size * 0.34 - 5, shade)
    c.disc(cx - 4, size * 0.6, size * 0.34 - 9, sack)
    c.polygon([(cx - 15, size * 0.23), (cx + 15, size * 0.23), (cx + 8, size * 0.38), (cx - 8, size * 0.38)], sack)
    c.line([(cx - 16, size * 0.36), (cx + 16, size * 0.36)], 6, palette.rgba("Brass"))
    c.disc(cx, size * 0.66, 12, palette.rgba("Gold"))
    c.write(path)


def resource_icon(name, path, size=96):
    """Flat icons of the resources, in the colours of their pickups."""
    c = Canvas(size, size)
    ink = palette.rgba("Ink")
    cx, cy = size / 2, size / 2
    outline = lambda pts, col: (c.polygon(pts, ink), c.polygon(_shrink(pts, 4), col))
    if name == "Land":
        pts = _blob(cx, cy + 6, 30, 8, 0.12, 3)
        outline(pts, palette.rgba("Soil"))
        c.line([(cx, cy - 10), (cx - 10, cy - 30)], 6, palette.rgba("Leaf"))
        c.line([(cx, cy - 10), (cx + 12, cy - 28)], 6, palette.rgba("Leaf Light"))
    elif name == "Stone":
        outline(_blob(cx, cy + 4, 32, 7, 0.18, 5), palette.rgba("Granite"))
    elif name == "Iron":
        for dx, dy, s in ((-12, 8, 16), (14, 4, 13), (0, -14, 12)):
            pts = [(cx + dx - s, cy + dy - s * 0.8), (cx + dx + s, cy + dy - s), (cx + dx + s * 0.9, cy + dy + s),
                   (cx + dx - s, cy + dy + s * 0.9)]
            outline(pts, palette.rgba("Iron"))
    elif name == "Gold":
        outline(_blob(cx, cy + 4, 30, 10, 0.1, 9), palette.rgba("Gold"))
        c.disc(cx - 9, cy - 5, 6, palette.rgba("Gold Light"))
    else:  # Diamond
        pts = [(cx - 30, cy - 8), (cx - 16, cy - 26), (cx + 16, cy - 26), (cx + 30, cy - 8), (cx, cy + 32)]
        outline(pts, palette.rgba("Diamond"))
        c.polygon([(cx - 16, cy - 22), (cx + 2, cy - 22), (cx - 6, cy - 8), (cx - 24, cy - 8)], palette.rgba("Diamond Light"))
    c.write(path)


def _blob(cx, cy, r, n, wobble, seed):
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (1 + wobble * math.sin(k * 2.3 + seed))
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.8))
    return pts


def _shrink(pts, by):
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    out = []
    for x, y in pts:
        d = math.hypot(x - cx, y - cy)
        k = max(0.0, (d - by) / d) if d else 0
        out.append((cx + (x - cx) * k, cy + (y - cy) * k))
    return out


def write_sprites(out_path):
    panel(out_path("Sprites/UI/Panel.png"))
    button(out_path("Sprites/UI/Button.png"))
    pill(out_path("Sprites/UI/Pill.png"))
    coin_icon(out_path("Sprites/Icons/Coin.png"))
    bag_icon(out_path("Sprites/Icons/Bag.png"))
    for name in ("Land", "Stone", "Iron", "Gold", "Diamond"):
        resource_icon(name, out_path(f"Sprites/Icons/{name}.png"))
    for name, border in SLICES.items():
        material = {"shading": "Unlit", "numbers": {"_SliceLeft": border, "_SliceRight": border, "_SliceTop": border,
                                                    "_SliceBottom": border}}
        with open(out_path(f"Materials/UI/{name}.material"), "w", encoding="utf-8") as out:
            json.dump(material, out, indent=1)
            out.write("\n")
