"""The level loop's interface sprites: the timer bar's fill, the stopwatch and check-mark
icons of the timer and the mission line, and the round opening of the loading transition
(a dark square with a see-through disc; an image's colour tints the white parts)."""
import math

import palette
from raster import Canvas, clamp, rounded_rect_distance

# the loading transition's opening: the disc's radius in pixels of the square sprite
IRIS_SIZE, IRIS_RADIUS = 512, 236


def bar_fill(path, w=256, h=40):
    """A white capsule with a lighter band along its top, filled from the left in the game."""
    c = Canvas(w, h)
    r = h / 2 - 2

    def fill(x, y):
        t = (y + 0.5) / h
        k = 1.0 if t < 0.35 else 0.86
        return (k, k, k, 1)

    for y in range(h):
        for x in range(w):
            cov = clamp(0.5 - rounded_rect_distance(x + 0.5, y + 0.5, 2, 2, w - 2, h - 2, r))
            if cov > 0:
                c.blend(x, y, fill(x, y), cov)
    c.write(path)


def clock_icon(path, size=96):
    """A stopwatch: a cream face in an Ink ring, a crown on top and one hand at two o'clock."""
    c = Canvas(size, size)
    ink = palette.rgba("Ink")
    cream = palette.rgba("Cream")
    warm = palette.rgba("Warm Button")
    cx, cy, r = size / 2, size / 2 + 6, size * 0.36
    c.disc(cx + 2, cy + 4, r + 6, (ink[0], ink[1], ink[2], 0.35))
    c.rounded_rect(cx - 9, cy - r - 16, cx + 9, cy - r + 2, 4, ink)
    c.rounded_rect(cx - 5, cy - r - 12, cx + 5, cy - r, 2, warm)
    c.disc(cx, cy, r + 5, ink)
    c.disc(cx, cy, r - 1, cream)
    for k in range(12):
        a = math.radians(30 * k)
        inner = r - (9 if k % 3 == 0 else 6)
        c.line([(cx + math.sin(a) * inner, cy - math.cos(a) * inner),
                (cx + math.sin(a) * (r - 3), cy - math.cos(a) * (r - 3))], 2.5 if k % 3 == 0 else 1.5, ink)
    a = math.radians(60)
    c.line([(cx, cy), (cx + math.sin(a) * r * 0.7, cy - math.cos(a) * r * 0.7)], 5, warm)
    c.line([(cx, cy), (cx, cy - r * 0.55)], 4, ink)
    c.disc(cx, cy, 5, ink)
    c.write(path)


def check_icon(path, size=96):
    """A done mark: a white tick in a green disc with an Ink outline."""
    c = Canvas(size, size)
    ink = palette.rgba("Ink")
    green = palette.rgba("Go Green")
    cx, cy, r = size / 2, size / 2, size * 0.4
    c.disc(cx + 2, cy + 4, r + 4, (ink[0], ink[1], ink[2], 0.35))
    c.disc(cx, cy, r + 4, ink)
    c.disc(cx, cy, r, green)
    tick = [(cx - r * 0.5, cy + r * 0.02), (cx - r * 0.12, cy + r * 0.42), (cx + r * 0.55, cy - r * 0.4)]
    c.line(tick, 14, ink)
    c.line(tick, 8, (1, 1, 1, 1))
    c.write(path)


def iris(path):
    """White everywhere but a see-through disc in the middle (soft over two pixels)."""
    c = Canvas(IRIS_SIZE, IRIS_SIZE)
    m = IRIS_SIZE / 2

    def cut(x, y, _):
        d = math.hypot(x + 0.5 - m, y + 0.5 - m) - IRIS_RADIUS
        return (1, 1, 1, clamp(0.5 + d / 2))

    c.shade(cut)
    c.write(path)


def write_sprites(out_path):
    bar_fill(out_path("Sprites/UI/BarFill.png"))
    clock_icon(out_path("Sprites/Icons/Clock.png"))
    check_icon(out_path("Sprites/Icons/Check.png"))
    iris(out_path("Sprites/UI/Iris.png"))

