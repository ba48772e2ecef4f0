"""The icons of the three upgrade buttons at the bottom of the gameplay screen, drawn in colour
with Ink outlines and soft shadows like the coin: the lightning bolt of mining speed, the
helmet of one more miner, the coin stack of income, the advert's play badge and the green
arrow that marks an upgrade the player can take."""
import math

import palette
import raster
from raster import Canvas, clamp, polygon_distance, rounded_rect_distance

SIZE = 128


def _outlined(canvas, distance, fill_fn, outline=5, shadow=(0, 6), blur=6):
    raster.outlined(canvas, distance, fill_fn, palette.rgba("Ink"), outline, shadow, blur)


def _lit(name, top, bottom, light=1.12, dark=0.82):
    """A colour lighter at the top of a shape and darker at its foot."""
    r, g, b = palette.rgb(name)

    def fill(x, y):
        t = clamp((y - top) / max(1, bottom - top))
        k = light + (dark - light) * t
        return (clamp(r * k), clamp(g * k), clamp(b * k), 1)

    return fill


def speed_icon(path):
    """A lightning bolt: quicker strikes."""
    c = Canvas(SIZE, SIZE)
    bolt = [(72, 10), (28, 70), (58, 70), (46, 118), (100, 50), (68, 50), (84, 10)]
    _outlined(c, lambda px, py: polygon_distance(px, py, bolt) - 2, _lit("Gold", 10, 118))
    c.write(path)


def miners_icon(path):
    """A miner's helmet with its lamp, and a green plus: one more miner."""
    c = Canvas(SIZE, SIZE)
    cx, cy, r = 56, 78, 40

    def dome(px, py):
        d = math.hypot(px - cx, py - cy) - r
        return max(d, py - cy)  # the upper half

    def brim(px, py):
        return rounded_rect_distance(px, py, cx - r - 12, cy - 4, cx + r + 12, cy + 12, 7)

    _outlined(c, lambda px, py: min(dome(px, py), brim(px, py)), _lit("Gold", cy - r, cy + 12))
    ink = palette.rgba("Ink")
    c.disc(cx, cy - r * 0.55, 12, ink)
    c.disc(cx, cy - r * 0.55, 8, palette.rgba("Coin Shine"))
    # the plus, top right
    px0, py0, arm, half = 98, 32, 22, 8
    plus = [(px0 - half, py0 - arm), (px0 + half, py0 - arm), (px0 + half, py0 - half), (px0 + arm, py0 - half),
            (px0 + arm, py0 + half), (px0 + half, py0 + half), (px0 + half, py0 + arm), (px0 - half, py0 + arm),
            (px0 - half, py0 + half), (px0 - arm, py0 + half), (px0 - arm, py0 - half), (px0 - half, py0 - half)]
    _outlined(c, lambda qx, qy: polygon_distance(qx, qy, plus), _lit("Go Green", py0 - arm, py0 + arm), outline=4,
              shadow=(0, 4), blur=4)
    c.write(path)


def income_icon(path):
    """A stack of three coins: more money every period."""
    c = Canvas(SIZE, SIZE)
    rim, face, shine = palette.rgba("Coin Rim"), palette.rgba("Coin"), palette.rgba("Coin Shine")
    ink = palette.rgba("Ink")
    cx, rx, ry, thick = 64, 44, 16, 14
    for k, top in enumerate((86, 62, 38)):  # bottom coin first
        def side(px, py, top=top):
            inside = ((px - cx) / rx) ** 2 + ((py - top - thick) / ry) ** 2 - 1
            band = max(abs(px - cx) - rx, py - top - thick, top - py)
            return min(inside * ry, band)

        c.fill_sdf(lambda px, py, side=side: side(px, py - 5) + 3, (ink[0], ink[1], ink[2], 0.3), softness=5)
        c.fill_sdf(lambda px, py, side=side: side(px, py) - 4, ink)
        c.fill_sdf(side, rim)
        c.fill_sdf(lambda px, py, top=top: (((px - cx) / rx) ** 2 + ((py - top) / ry) ** 2 - 1) * ry - 0.5, ink)
        c.fill_sdf(lambda px, py, top=top: (((px - cx) / (rx - 4)) ** 2 + ((py - top) / (ry - 3)) ** 2 - 1) * ry,
                   face)
        c.fill_sdf(lambda px, py, top=top: (((px - cx + 10) / 14) ** 2 + ((py - top + 3) / 5) ** 2 - 1) * 5, shine)
    c.write(path)


def ad_icon(path, size=96):
    """The advert offer: a sky-blue badge with a white play triangle."""
    c = Canvas(size, size)
    _outlined(c, lambda px, py: rounded_rect_distance(px, py, 8, 14, size - 8, size - 18, 16),
              _lit("Sky Button", 14, size - 18), outline=4, shadow=(0, 5), blur=5)
    m = size / 2
    tri = [(m - 12, m - 18), (m + 18, m - 2), (m - 12, m + 14)]
    c.fill_sdf(lambda px, py: polygon_distance(px, py, tri), palette.rgba("Cream"))
    c.write(path)


def up_arrow(path, size=96):
    """The mark of an upgrade that can be taken now: a green arrow pointing up."""
    c = Canvas(size, size)
    m = size / 2
    pts = [(m, 8), (size - 10, m + 2), (m + 15, m + 2), (m + 15, size - 10), (m - 15, size - 10), (m - 15, m + 2),
           (10, m + 2)]
    _outlined(c, lambda px, py: polygon_distance(px, py, pts) - 2, _lit("Go Green", 8, size - 10), outline=4,
              shadow=(0, 5), blur=5)
    c.write(path)


def write_sprites(out_path):
    speed_icon(out_path("Sprites/Icons/Speed.png"))
    miners_icon(out_path("Sprites/Icons/Miners.png"))
    income_icon(out_path("Sprites/Icons/Income.png"))
    ad_icon(out_path("Sprites/Icons/WatchAds.png"))
    up_arrow(out_path("Sprites/Icons/Upgrade.png"))

