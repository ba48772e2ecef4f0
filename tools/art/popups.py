"""The popups' sprites, drawn white with dark outlines and shadows like the rest of the
interface skin (an image's colour tints them): the title ribbon, the round level badge, the
arrow between two badges, the victory star and the plain square of the dimmed backdrop."""
import math

import palette
import raster
from raster import Canvas, polygon_distance, rounded_rect_distance

# nine-slice borders of the ribbon (its tails keep their shape when it is stretched)
RIBBON_SLICE = 120


def _outlined(canvas, distance, fill_fn, outline=5, shadow=(0, 7), blur=7):
    raster.outlined(canvas, distance, fill_fn, palette.rgba("Ink"), outline, shadow, blur)


def shade(path):
    """A plain white square: the dim behind a popup, tinted Ink and see-through."""
    c = Canvas(16, 16, (1, 1, 1, 1))
    c.write(path)


def ribbon(path):
    """A title banner: a wide band with folded tails cut in a V at both ends."""
    w, h = 320, 136
    c = Canvas(w, h)
    band = (44, 14, w - 44, h - 38)
    tail = 40

    left_tail = [(4, 42), (band[0] + 24, 42), (band[0] + 24, h - 16), (4, h - 16), (4 + tail * 0.6, (42 + h - 16) / 2)]
    right_tail = [(w - 4, 42), (band[2] - 24, 42), (band[2] - 24, h - 16), (w - 4, h - 16),
                  (w - 4 - tail * 0.6, (42 + h - 16) / 2)]

    def tails(px, py):
        return min(polygon_distance(px, py, left_tail), polygon_distance(px, py, right_tail))

    _outlined(c, tails, lambda x, y: (0.72, 0.72, 0.72, 1))

    def body(px, py):
        return rounded_rect_distance(px, py, band[0], band[1], band[2], band[3], 18)

    def body_fill(x, y):
        t = (y - band[1]) / (band[3] - band[1])
        k = 1.0 if t < 0.14 else 0.95 - 0.07 * t
        return (k, k, k, 1)

    _outlined(c, body, body_fill)
    c.write(path)


def badge(path, size=176):
    """A round medal for a level number: a light rim over a face lit from the top."""
    c = Canvas(size, size)
    cx, cy, r = size / 2, size / 2 - 4, size * 0.42

    def disc(px, py):
        return math.hypot(px - cx, py - cy) - r

    def fill(x, y):
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if d > r - 16:
            return (1, 1, 1, 1)  # the rim
        t = (y - (cy - r)) / (2 * r)
        k = 0.92 - 0.1 * t
        return (k, k, k, 1)

    _outlined(c, disc, fill)
    # a soft highlight on the upper left of the face
    hx, hy = cx - r * 0.35, cy - r * 0.4
    c.fill_sdf(lambda px, py: math.hypot((px - hx) * 0.8, py - hy) - r * 0.22, (1, 1, 1, 0.45), softness=6)
    c.write(path)


def arrow(path, size=112):
    """A fat arrow pointing right, from the level left behind to the next one."""
    c = Canvas(size, size)
    m = size / 2
    pts = [(14, m - 16), (m + 4, m - 16), (m + 4, m - 38), (size - 10, m), (m + 4, m + 38), (m + 4, m + 16), (14, m + 16)]
    _outlined(c, lambda px, py: polygon_distance(px, py, pts), lambda x, y: (1, 1, 1, 1), shadow=(0, 5), blur=5)
    c.write(path)


def star(path, size=160):
    """A five-pointed victory star with rounded tips."""
    c = Canvas(size, size)
    cx, cy = size / 2, size / 2 + 4
    outer, inner = size * 0.44, size * 0.2
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        rr = outer if k % 2 == 0 else inner
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))

    def fill(x, y):
        t = (y - (cy - outer)) / (2 * outer)
        k = 1.0 if t < 0.35 else 0.93
        return (k, k, k, 1)

    _outlined(c, lambda px, py: polygon_distance(px, py, pts) - 3, fill, shadow=(0, 6), blur=6)
    c.write(path)


def write_sprites(out_path):
    shade(out_path("Sprites/Popup/Shade.png"))
    ribbon(out_path("Sprites/Popup/Ribbon.png"))
    badge(out_path("Sprites/Popup/Badge.png"))
    arrow(out_path("Sprites/Popup/Arrow.png"))
    star(out_path("Sprites/Popup/Star.png"))

