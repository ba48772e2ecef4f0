"""A small RGBA canvas for painting textures and interface sprites: value noise, anti-aliased
lines, discs, rounded rectangles and polygons by signed distance, written through png.py.
Colours are (r, g, b, a) floats in 0..1. Deterministic: noise comes from an integer hash."""
import math

import png


def hash2(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.0


def value_noise(x, y, cell, seed, wrap=None):
    """Smooth noise in 0..1 with features about `cell` pixels apart; `wrap` (in cells) tiles it."""
    fx, fy = x / cell, y / cell
    ix, iy = math.floor(fx), math.floor(fy)
    tx, ty = fx - ix, fy - iy
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)

    def at(i, j):
        if wrap:
            i, j = i % wrap, j % wrap
        return hash2(i, j, seed)

    a, b = at(ix, iy), at(ix + 1, iy)
    c, d = at(ix, iy + 1), at(ix + 1, iy + 1)
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty


def fbm(x, y, cell, seed, octaves=3, wrap=None):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(x, y, cell, seed + o * 31, wrap * (2 ** o) if wrap else None)
        norm += amp
        amp *= 0.5
        cell /= 2
    return total / norm


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def seg_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else clamp(((px - ax) * dx + (py - ay) * dy) / length2)
    ex, ey = px - (ax + dx * t), py - (ay + dy * t)
    return math.sqrt(ex * ex + ey * ey)


def rounded_rect_distance(px, py, x0, y0, x1, y1, radius):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.sqrt(max(qx, 0) ** 2 + max(qy, 0) ** 2)
    return outside + min(max(qx, qy), 0) - radius


def polygon_distance(px, py, points):
    """Signed distance to a simple polygon (negative inside)."""
    d = min(seg_distance(px, py, *points[i], *points[(i + 1) % len(points)]) for i in range(len(points)))
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi + 1e-12) + xi:
            inside = not inside
        j = i
    return -d if inside else d


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(colour) for _ in range(width * height)]

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def set(self, x, y, colour):
        self.pixels[y * self.width + x] = list(colour)

    def blend(self, x, y, colour, coverage=1.0):
        """Source-over blending of colour at the given coverage."""
        if coverage <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        dst = self.pixels[y * self.width + x]
        a = clamp(colour[3] * coverage)
        out_a = a + dst[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            dst[i] = (colour[i] * a + dst[i] * dst[3] * (1 - a)) / out_a
        dst[3] = out_a

    def shade(self, fn, rect=None):
        """fn(x, y, current) -> new colour, for every pixel of rect (x0, y0, x1, y1)."""
        x0, y0, x1, y1 = rect or (0, 0, self.width, self.height)
        for y in range(y0, y1):
            for x in range(x0, x1):
                i = y * self.width + x
                self.pixels[i] = list(fn(x, y, self.pixels[i]))

    def fill_sdf(self, distance, colour, rect=None, softness=1.0):
        """Paints where distance(px, py) < 0, anti-aliased over about one pixel."""
        x0, y0, x1, y1 = rect or (0, 0, self.width, self.height)
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                d = distance(x + 0.5, y + 0.5)
                cov = clamp(0.5 - d / softness)
                if cov > 0:
                    self.blend(x, y, colour, cov)

    def line(self, points, width, colour, rect=None):
        """A polyline of the given width (pixels)."""
        if len(points) < 2:
            return
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        pad = width + 2
        box = (int(min(xs) - pad), int(min(ys) - pad), int(max(xs) + pad) + 1, int(max(ys) + pad) + 1)
        if rect:
            box = (max(box[0], rect[0]), max(box[1], rect[1]), min(box[2], rect[2]), min(box[3], rect[3]))
        segs = list(zip(points, points[1:]))
        self.fill_sdf(lambda px, py: min(seg_distance(px, py, *a, *b) for a, b in segs) - width / 2, colour, box)

    def disc(self, cx, cy, radius, colour):
        box = (int(cx - radius - 2), int(cy - radius - 2), int(cx + radius + 3), int(cy + radius + 3))
        self.fill_sdf(lambda px, py: math.hypot(px - cx, py - cy) - radius, colour, box)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        box = (int(x0 - 2), int(y0 - 2), int(x1 + 3), int(y1 + 3))
        self.fill_sdf(lambda px, py: rounded_rect_distance(px, py, x0, y0, x1, y1, radius), colour, box)

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        box = (int(min(xs) - 2), int(min(ys) - 2), int(max(xs) + 3), int(max(ys) + 3))
        self.fill_sdf(lambda px, py: polygon_distance(px, py, points), colour, box)

    def to_bytes(self):
        out = bytearray(self.width * self.height * 4)
        for i, p in enumerate(self.pixels):
            for c in range(4):
                out[i * 4 + c] = int(round(clamp(p[c]) * 255))
        return out

    def write(self, path):
        png.write(path, self.width, self.height, self.to_bytes())


def outlined(canvas, distance, fill_fn, ink, outline=5, shadow=(0, 7), blur=7):
    """A shape with a soft shadow and an ink outline, then its body (the distance grown inwards
    by the outline) filled by fill_fn(x, y): the interface skin's way of drawing an icon."""
    sx, sy = shadow
    canvas.fill_sdf(lambda px, py: distance(px - sx, py - sy) + blur / 2, (ink[0], ink[1], ink[2], 0.35), softness=blur)
    canvas.fill_sdf(distance, ink)
    for y in range(canvas.height):
        for x in range(canvas.width):
            cov = clamp(0.5 - (distance(x + 0.5, y + 0.5) + outline))
            if cov > 0:
                canvas.blend(x, y, fill_fn(x, y), cov)
