"""Low-poly mesh building: convex solids cut out of boxes by planes (bevels, facets, chips),
prisms, faceted blobs and gems, each face flat-shaded with its own vertex colour, and box-
projected texture coordinates into a rectangle of a texture atlas. Writes the ".mesh" JSON
of engine/render/README.md. Everything is deterministic: randomness comes from Rand seeds."""
import json
import math

EPS = 1e-7


# ---------------------------------------------------------------- small vector helpers
def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(dot(a, a))
    return (a[0] / length, a[1] / length, a[2] / length) if length > EPS else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def rot_x(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


def rot_y(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


def rot_z(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])


def align_y_to(p, direction):
    """Turns p so that +y points along direction (used to tilt crystals and nuggets outward)."""
    d = norm(direction)
    axis = cross((0, 1, 0), d)
    s = math.sqrt(dot(axis, axis))
    c = d[1]
    if s < EPS:
        return p if c > 0 else (p[0], -p[1], -p[2])
    k = mul(axis, 1 / s)
    # Rodrigues' rotation
    return add(add(mul(p, c), mul(cross(k, p), s)), mul(k, dot(k, p) * (1 - c)))


class Rand:
    """A small deterministic generator (xorshift32), independent of Python's random."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.next()

    def pick(self, items):
        return items[int(self.next() * len(items)) % len(items)]

    def unit(self):
        """A random direction, roughly uniform."""
        while True:
            v = (self.uniform(-1, 1), self.uniform(-1, 1), self.uniform(-1, 1))
            d = dot(v, v)
            if 0.05 < d <= 1:
                return norm(v)


# ---------------------------------------------------------------- convex solids
class Solid:
    """A convex polyhedron as a list of faces; each face is (points counter-clockwise seen
    from outside, tag). Tags name the part a face belongs to: colours and texture use them."""

    def __init__(self, faces):
        self.faces = faces

    @staticmethod
    def box(hx, hy, hz, tag="body"):
        corners = lambda sx, sy, sz: (sx * hx, sy * hy, sz * hz)
        quads = [
            [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)],
            [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)],
            [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)],
            [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)],
            [(-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)],
            [(1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1)],
        ]
        return Solid([([corners(*c) for c in q], tag) for q in quads])

    def cut(self, normal, d, tag=None):
        """Keeps the part where dot(normal, p) <= d; the new face takes `tag` (default: the tag
        of the largest face it cuts)."""
        n = norm(normal)
        kept, rim, cut_tags = [], [], {}
        for points, face_tag in self.faces:
            out = []
            count = len(points)
            for i in range(count):
                a, b = points[i], points[(i + 1) % count]
                da, db = dot(n, a) - d, dot(n, b) - d
                if da <= EPS:
                    out.append(a)
                if (da > EPS) != (db > EPS):
                    t = da / (da - db)
                    p = lerp(a, b, t)
                    out.append(p)
                    rim.append(p)
                    cut_tags[face_tag] = cut_tags.get(face_tag, 0) + 1
            if len(out) >= 3:
                kept.append((_dedupe(out), face_tag))
            elif any(dot(n, p) - d > EPS for p in points):
                cut_tags[face_tag] = cut_tags.get(face_tag, 0) + 1
        rim = _dedupe_all(rim)
        if len(rim) >= 3:
            centre = mul(_sum(rim), 1 / len(rim))
            u = norm(sub(rim[0], centre))
            v = cross(n, u)
            rim.sort(key=lambda p: math.atan2(dot(sub(p, centre), v), dot(sub(p, centre), u)))
            if tag is None:
                tag = max(cut_tags, key=lambda k: cut_tags[k]) if cut_tags else "body"
            kept.append((rim, tag))
        self.faces = [(pts, t) for pts, t in kept if len(pts) >= 3 and _area(pts) > 1e-9]
        return self

    def cut_many(self, planes, tag=None):
        for normal, d in planes:
            self.cut(normal, d, tag)
        return self

    def map(self, fn):
        """Moves every point by fn (an affine map keeps the solid convex and faces planar)."""
        self.faces = [([fn(p) for p in pts], t) for pts, t in self.faces]
        return self

    def retag(self, fn):
        self.faces = [(pts, fn(pts, t)) for pts, t in self.faces]
        return self


def _sum(points):
    s = (0.0, 0.0, 0.0)
    for p in points:
        s = add(s, p)
    return s


def _dedupe(points):
    out = []
    for p in points:
        if not out or dot(sub(p, out[-1]), sub(p, out[-1])) > 1e-12:
            out.append(p)
    if len(out) > 1 and dot(sub(out[0], out[-1]), sub(out[0], out[-1])) <= 1e-12:
        out.pop()
    return out


def _dedupe_all(points):
    out = []
    for p in points:
        if all(dot(sub(p, q), sub(p, q)) > 1e-12 for q in out):
            out.append(p)
    return out


def _area(points):
    total = (0.0, 0.0, 0.0)
    for i in range(1, len(points) - 1):
        total = add(total, cross(sub(points[i], points[0]), sub(points[i + 1], points[0])))
    return math.sqrt(dot(total, total)) / 2


def face_normal(points):
    total = (0.0, 0.0, 0.0)
    for i in range(1, len(points) - 1):
        total = add(total, cross(sub(points[i], points[0]), sub(points[i + 1], points[0])))
    return norm(total)


def bevel_box(hx, hy, hz, bevel, corner=None, tag="body", bevel_tag=None):
    """A box with its twelve edges and eight corners cut off: a soft, friendly block."""
    solid = Solid.box(hx, hy, hz, tag)
    bt = bevel_tag or tag
    s2, s3 = math.sqrt(2), math.sqrt(3)
    for a, b in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
        solid.cut((0, a, b), (hy + hz - bevel) / s2, bt)
        solid.cut((a, 0, b), (hx + hz - bevel) / s2, bt)
        solid.cut((a, b, 0), (hx + hy - bevel) / s2, bt)
    c = bevel * 2 if corner is None else corner
    for sx in (1, -1):
        for sy in (1, -1):
            for sz in (1, -1):
                solid.cut((sx, sy, sz), (hx + hy + hz - c) / s3, bt)
    return solid


def prism(sides, radius, half_height, tag="body", cap_tag=None, twist=0.0):
    """An upright n-sided prism (axis y) centred on the origin."""
    solid = Solid.box(radius * 1.5, half_height, radius * 1.5, tag)
    for i in range(sides):
        a = math.radians(twist + 360.0 * i / sides)
        solid.cut((math.cos(a), 0, math.sin(a)), radius * math.cos(math.pi / sides), tag)
    if cap_tag:
        solid.faces = [(pts, cap_tag if abs(face_normal(pts)[1]) > 0.9 else t) for pts, t in solid.faces]
    return solid


def crystal(sides, radius, length, tip, tag="gem", rnd=None):
    """A pointed crystal along +y from the origin: a prism with a pyramid tip."""
    solid = prism(sides, radius, length / 2, tag).map(lambda p: (p[0], p[1] + length / 2, p[2]))
    off = rnd.uniform(0, 360) if rnd else 0
    for i in range(sides):
        a = math.radians(off + 360.0 * i / sides)
        n = (math.cos(a) * tip, radius, math.sin(a) * tip)
        # the plane through the rim at height length - tip and the apex at length
        solid.cut(n, dot(norm(n), (0, length, 0)), tag)
    return solid


def blob(radius, rnd, facets=14, squash=(1, 1, 1), tag="blob"):
    """A faceted lump: a box cut by random planes at about the radius."""
    solid = Solid.box(radius * 1.3, radius * 1.3, radius * 1.3, tag)
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(facets):
        y = 1 - 2 * (i + 0.5) / facets
        r = math.sqrt(1 - y * y)
        a = golden * i + rnd.uniform(-0.4, 0.4)
        n = (math.cos(a) * r, y, math.sin(a) * r)
        solid.cut(n, radius * rnd.uniform(0.86, 1.0), tag)
    return solid.map(lambda p: (p[0] * squash[0], p[1] * squash[1], p[2] * squash[2]))


# ---------------------------------------------------------------- meshes
class MeshBuilder:
    """Collects flat-shaded faces with a colour each and writes the mesh file."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.colors, self.indices = [], [], [], [], []

    def add_face(self, points, colour, uv_fn=None):
        if len(points) < 3:
            return
        n = face_normal(points)
        base = len(self.positions)
        for p in points:
            self.positions.append(p)
            self.normals.append(n)
            self.colors.append(colour)
            self.uvs.append(uv_fn(p, n) if uv_fn else (0.5, 0.5))
        for i in range(1, len(points) - 1):
            self.indices += [base, base + i, base + i + 1]

    # faces that the game camera never sees (it looks down and along -z from the front) and
    # faces buried inside a block's body are left out when a builder sets `hidden`
    hidden = None

    def add_solid(self, solid, colour_of, uv_of=None, transform=None):
        """colour_of(tag, normal, centre) -> (r, g, b); uv_of(tag) -> uv function or None."""
        for points, tag in solid.faces:
            pts = [transform(p) for p in points] if transform else points
            n = face_normal(pts)
            centre = mul(_sum(pts), 1 / len(pts))
            if self.hidden and self.hidden(pts, n):
                continue
            colour = colour_of(tag, n, centre)
            if colour is None:
                continue
            self.add_face(pts, colour, uv_of(tag) if uv_of else None)

    def merge(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.normals += other.normals
        self.uvs += other.uvs
        self.colors += other.colors
        self.indices += [i + base for i in other.indices]

    def counts(self):
        return len(self.positions), len(self.indices) // 3

    def to_json(self):
        r = lambda v, k: [round(x, k) + 0.0 for x in v]
        return {
            "positions": [r(p, 4) for p in self.positions],
            "normals": [r(n, 4) for n in self.normals],
            "uvs": [r(uv, 4) for uv in self.uvs],
            "colors": [r(c, 3) for c in self.colors],
            "indices": self.indices,
        }

    def write(self, path):
        with open(path, "w", encoding="utf-8") as out:
            json.dump(self.to_json(), out, separators=(",", ":"))
            out.write("\n")


def box_uv(rect, flip_v=False, scale=1.0, offset=(0.0, 0.0, 0.0)):
    """Box projection of a point onto the face's dominant axis plane, the unit cell
    [-0.5, 0.5] filling the atlas rectangle (u0, v0, u1, v1). Faces seen from the camera keep
    their texture upright: x runs to the viewer's right on the front (+z) face."""
    u0, v0, u1, v1 = rect

    def fn(p, n):
        q = sub(p, offset)
        ax, ay, az = abs(n[0]), abs(n[1]), abs(n[2])
        if ay >= ax and ay >= az:  # top and bottom: x across, z up the picture
            s, t = -q[0] if n[1] > 0 else q[0], -q[2]
        elif az >= ax:  # front (+z) and back
            s, t = (-q[0] if n[2] > 0 else q[0]), q[1]
        else:  # sides
            s, t = (q[2] if n[0] > 0 else -q[2]), q[1]
        s = min(max(s * scale + 0.5, 0.0), 1.0)
        t = min(max(t * scale + 0.5, 0.0), 1.0)
        if flip_v:
            t = 1 - t
        return (u0 + (u1 - u0) * s, v0 + (v1 - v0) * t)

    return fn


def point_uv(u, v):
    return lambda p, n: (u, v)


def unseen_from_front(inside=None, margin=0.004):
    """A `hidden` test: faces turned away from a camera above and in front (down or back),
    and, given the body's half size, faces with every point inside the body."""

    def test(points, n):
        if n[1] < -0.6 or n[2] < -0.6:
            return True
        if inside is not None:
            lim = inside - margin
            return all(abs(p[0]) < lim and abs(p[1]) < lim and abs(p[2]) < lim for p in points)
        return False

    return test
