"""The miner's parts as low-poly meshes, each in the space of the bone that carries it, and the
bones themselves. The model faces +z with its right hand at +x and its feet at y = 0; it
stands about 1.05 tall, a third of it head and helmet, with big mitts and boots. Faces take
their colour from a cell of the level's palette texture (miner_looks.py); vertex colours only
add a little hand-made flicker of shade."""
import math

from meshkit import MeshBuilder, Rand, Solid, bevel_box, blob, face_normal, point_uv, prism, rot_x, rot_z
import miner_looks
from rig import Bone, Rig

# bones: name, parent, rest position in the parent's space (parents first)
BONES = [
    Bone("Body", None, (0.0, 0.0, 0.0)),       # the whole figure: hops, leans, spins
    Bone("Hips", "Body", (0.0, 0.30, 0.0)),
    Bone("LegL", "Hips", (-0.095, 0.0, 0.0)),
    Bone("LegR", "Hips", (0.095, 0.0, 0.0)),
    Bone("Torso", "Hips", (0.0, 0.06, 0.0)),
    Bone("Head", "Torso", (0.0, 0.29, 0.0)),
    Bone("ArmL", "Torso", (-0.265, 0.245, 0.0)),
    Bone("ArmR", "Torso", (0.265, 0.245, 0.0)),
]
RIG = Rig(BONES)
GRIP = (0.0, -0.255, 0.005)   # the right mitt's grip, in ArmR's space
HEAD_Y = 0.5                   # the pickaxe's head on its handle (the grip at the origin)
PICK_TIP = (0.0, HEAD_Y - 0.34 * 0.28, 0.05 + 0.28)  # the front pick's point

FLICKER_SEED = 7


class _Faces:
    """Faces (points counter-clockwise from outside, tag) for MeshBuilder.add_solid."""

    def __init__(self, faces):
        self.faces = faces


def chamfer_box(hx, hy, hz, bevel, tag):
    """A box with its twelve edges cut off and its corners left: cheaper than bevel_box."""
    solid = Solid.box(hx, hy, hz, tag)
    s2 = math.sqrt(2)
    for a, b in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
        solid.cut((0, a, b), (hy + hz - bevel) / s2)
        solid.cut((a, 0, b), (hx + hz - bevel) / s2)
        solid.cut((a, b, 0), (hx + hy - bevel) / s2)
    return solid


def _moved(solid, offset):
    return solid.map(lambda p: (p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]))


def _lathe(profile, segments, tag_of, start=0.0):
    """A surface of revolution about +y: `profile` is (radius, y) from the rim to the top
    (radius 0 closes it); tag_of(segment, ring) names each face."""
    faces = []
    step = 2 * math.pi / segments

    def at(ring, seg):
        r, y = profile[ring]
        a = start + seg * step
        return (r * math.cos(a), y, r * math.sin(a))

    for ring in range(len(profile) - 1):
        for seg in range(segments):
            pts = [at(ring, seg), at(ring + 1, seg), at(ring + 1, seg + 1), at(ring, seg + 1)]
            pts = [p for i, p in enumerate(pts) if all(_far(p, q) for q in pts[:i])]
            if len(pts) < 3:
                continue
            centre = [sum(c) / len(pts) for c in zip(*pts)]
            n = face_normal(pts)
            if n[0] * centre[0] + n[2] * centre[2] + n[1] * (centre[1] - profile[0][1]) < 0:
                pts.reverse()
            faces.append((pts, tag_of(seg, ring)))
    return faces


def _far(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) > 1e-12


def _pick(length, width, height, droop):
    """A tapered pick along +z from z = 0 to `length`, drooping by `droop` per unit of z."""
    solid = Solid.box(width, height, length / 2, "head").map(lambda p: (p[0], p[1], p[2] + length / 2))
    for n in ((0, length, height * 0.9), (0, -length, height * 0.9), (length, 0, width * 0.9), (-length, 0, width * 0.9)):
        mag = math.sqrt(sum(c * c for c in n))
        solid.cut(n, (n[1] * height * (1 if n[1] > 0 else -1) + n[0] * width * (1 if n[0] > 0 else -1)) / mag)
    solid.cut((0, 0, 1), length * 0.96)
    solid.retag(lambda pts, t: "tip" if sum(p[2] for p in pts) / len(pts) > length * 0.62 else t)
    return solid.map(lambda p: (p[0], p[1] - droop * p[2], p[2]))


class _Part:
    """Collects the solids of one part with the palette cell each tag takes."""

    def __init__(self, slots, size, seed):
        self.mesh = MeshBuilder()
        self.slots, self.size = slots, size
        self.rnd = Rand(seed)

    def add(self, solid, transform=None):
        uv_of = lambda tag: point_uv(*miner_looks.cell_uv(tag, self.slots, self.size))
        self.mesh.add_solid(solid, self._flicker, uv_of, transform)
        return self

    def _flicker(self, tag, normal, centre):
        k = 0.93 + 0.07 * self.rnd.next()
        return (k, k, k)


def _body_part(seed):
    return _Part(miner_looks.BODY_SLOTS, miner_looks.BODY_SIZE, FLICKER_SEED * 31 + seed)


# ---------------------------------------------------------------- the parts


def hips():
    part = _body_part(1)
    part.add(_moved(bevel_box(0.17, 0.05, 0.12, 0.03, tag="overalls"), (0, 0.01, 0)))
    part.add(_moved(chamfer_box(0.178, 0.022, 0.128, 0.012, "belt"), (0, 0.047, 0)))
    part.add(_moved(Solid.box(0.036, 0.026, 0.01, "belt_buckle"), (0, 0.047, 0.132)))
    return part.mesh


def leg(side):
    """side -1: left, +1: right."""
    part = _body_part(2 + side)
    part.add(_moved(bevel_box(0.066, 0.105, 0.07, 0.02, tag="overall_leg"), (0, -0.125, 0)))
    part.add(_moved(bevel_box(0.076, 0.04, 0.105, 0.026, tag="boots"), (0, -0.258, 0.026)))
    part.add(_moved(chamfer_box(0.07, 0.03, 0.034, 0.012, "toe"), (0, -0.266, 0.1)))
    part.add(_moved(Solid.box(0.079, 0.009, 0.108, "sole"), (0, -0.291, 0.026)))
    return part.mesh


def torso():
    part = _body_part(5)
    body = bevel_box(0.2, 0.145, 0.135, 0.05, corner=0.11, tag="shirt")
    for sx in (1, -1):  # round the shoulders
        body.cut((sx, 1.1, 0), (0.2 + 0.145 * 1.1 - 0.09) / math.sqrt(1 + 1.21))
    part.add(_moved(body, (0, 0.145, 0)))
    # the overalls' bib and pocket in front, their straps over the shoulders and crossed on the back
    part.add(_moved(chamfer_box(0.12, 0.075, 0.012, 0.008, "overalls"), (0, 0.085, 0.137)))
    part.add(_moved(Solid.box(0.05, 0.028, 0.006, "pocket"), (0, 0.1, 0.15)))
    for sx in (1, -1):
        part.add(_moved(Solid.box(0.022, 0.064, 0.008, "strap"), (0.085 * sx, 0.215, 0.133)))
        part.add(_moved(Solid.box(0.016, 0.016, 0.008, "buckle"), (0.085 * sx, 0.16, 0.146)))
        cross = Solid.box(0.02, 0.13, 0.007, "strap").map(lambda p, s=sx: rot_z(p, 32 * s))
        part.add(_moved(cross, (0, 0.165, -0.138)))
    # the pack on the back, its flap and a bedroll on top
    part.add(_moved(bevel_box(0.11, 0.08, 0.045, 0.02, tag="pack"), (0, 0.135, -0.176)))
    part.add(_moved(chamfer_box(0.114, 0.028, 0.05, 0.012, "pack_flap"), (0, 0.2, -0.178)))
    roll = prism(8, 0.04, 0.125, "bedroll").map(lambda p: rot_z(p, 90))
    part.add(_moved(roll, (0, 0.262, -0.17)))
    return part.mesh


def head():
    part = _body_part(6)
    part.add(_moved(bevel_box(0.155, 0.125, 0.145, 0.05, tag="skin"), (0, 0.14, 0)))
    for sx in (1, -1):
        part.add(_moved(Solid.box(0.02, 0.035, 0.03, "skin_shade"), (0.16 * sx, 0.13, -0.01)))
        part.add(_moved(Solid.box(0.019, 0.03, 0.008, "eye"), (0.062 * sx, 0.15, 0.146)))
        part.add(_moved(Solid.box(0.024, 0.014, 0.005, "cheek"), (0.1 * sx, 0.108, 0.144)))
    part.add(_moved(blob(0.044, Rand(61), facets=12, tag="nose"), (0, 0.102, 0.154)))
    part.add(_moved(bevel_box(0.14, 0.046, 0.05, 0.02, tag="beard"), (0, 0.042, 0.118)))
    part.add(_moved(chamfer_box(0.078, 0.018, 0.02, 0.008, "mustache"), (0, 0.07, 0.162)))
    part.add(_moved(chamfer_box(0.15, 0.055, 0.03, 0.015, "hair"), (0, 0.16, -0.132)))
    # the hard hat: a dome with a ridge from front to back, a brim, a visor and a lamp
    segments = 16
    profile = [(0.198, 0.22), (0.197, 0.262), (0.183, 0.31), (0.15, 0.354), (0.095, 0.382), (0.0, 0.394)]
    ridge = {segments // 4, 3 * segments // 4}  # the segments facing front (+z) and back

    def tag(seg, ring):
        return "helmet_stripe" if seg in ridge else "helmet"

    part.add(_Faces(_lathe(profile, segments, tag, start=math.pi / 2 - math.pi / segments)))
    part.add(_moved(prism(16, 0.228, 0.011, "helmet_brim", twist=360 / 32), (0, 0.215, 0)))
    part.add(_moved(chamfer_box(0.12, 0.01, 0.03, 0.008, "helmet_brim"), (0, 0.215, 0.215)))
    lamp = prism(8, 0.048, 0.022, "lamp_rim", twist=22.5).map(lambda p: rot_x(p, 90))
    part.add(_moved(lamp, (0, 0.302, 0.188)))
    glass = prism(8, 0.034, 0.006, "lamp_glass", twist=22.5).map(lambda p: rot_x(p, 90))
    part.add(_moved(glass, (0, 0.302, 0.212)))
    return part.mesh


def arm(side):
    """side -1: left, +1: right; the bone sits at the shoulder, the arm hangs down -y."""
    part = _body_part(8 + side)
    part.add(_moved(bevel_box(0.058, 0.075, 0.062, 0.022, tag="sleeve"), (0, -0.06, 0)))
    part.add(_moved(chamfer_box(0.07, 0.026, 0.075, 0.016, "pads"), (0.008 * side, 0.012, 0)))
    part.add(_moved(chamfer_box(0.046, 0.04, 0.05, 0.012, "skin"), (0, -0.163, 0)))
    part.add(_moved(chamfer_box(0.058, 0.018, 0.062, 0.008, "cuff"), (0, -0.2, 0)))
    part.add(_moved(bevel_box(0.068, 0.062, 0.072, 0.03, tag="gloves"), (0, -0.255, 0.005)))
    part.add(_moved(chamfer_box(0.022, 0.03, 0.026, 0.008, "gloves"), (-0.058 * side, -0.236, 0.05)))
    return part.mesh


def pickaxe():
    """The pickaxe in its own space: the grip at the origin, the handle up +y, the front pick
    pointing +z (forward when the miner holds it upright)."""
    part = _Part(miner_looks.TOOL_SLOTS, miner_looks.TOOL_SIZE, FLICKER_SEED * 31 + 20)
    part.add(_moved(prism(6, 0.027, 0.3, "handle", twist=30), (0, 0.19, 0)))
    part.add(_moved(prism(6, 0.034, 0.018, "handle_end", twist=30), (0, -0.115, 0)))
    part.add(_moved(prism(6, 0.035, 0.065, "wrap", twist=30), (0, 0.0, 0)))
    part.add(_moved(prism(6, 0.037, 0.02, "band", twist=30), (0, 0.445, 0)))
    part.add(_moved(bevel_box(0.05, 0.06, 0.064, 0.016, tag="head_side"), (0, HEAD_Y, 0)))
    part.add(_moved(_pick(0.29, 0.042, 0.046, 0.34), (0, HEAD_Y, 0.05)))
    back = _pick(0.2, 0.038, 0.042, 0.34).map(lambda p: (p[0], p[1], -p[2]))
    back.faces = [(list(reversed(pts)), t) for pts, t in back.faces]  # the mirror turned them inside out
    part.add(_moved(back, (0, HEAD_Y, -0.05)))
    for sx in (1, -1):
        part.add(_moved(Solid.box(0.007, 0.026, 0.026, "gem"), (0.054 * sx, HEAD_Y, 0)))
    return part.mesh


def marker():
    """The warning shown while the boss arrives: a chunky red exclamation mark."""
    mesh = MeshBuilder()
    red = (0.91, 0.28, 0.23)
    bar = Solid.box(0.055, 0.11, 0.05, "bar")
    bar.cut((1, -0.25, 0), 0.055 * 0.97)
    bar.cut((-1, -0.25, 0), 0.055 * 0.97)
    mesh.add_solid(_moved(bar, (0, 0.13, 0)), lambda t, n, c: red)
    mesh.add_solid(_moved(bevel_box(0.045, 0.045, 0.045, 0.016, tag="dot"), (0, -0.04, 0)), lambda t, n, c: red)
    return mesh


def shadow():
    """A soft dark oval on the ground under the feet (the drawing casts no shadows)."""
    mesh = MeshBuilder()
    rings = [(0.0, 1.0), (0.17, 1.0), (0.26, 0.0)]  # radius, opacity
    segments = 16

    def point(r, s):
        a = 2 * math.pi * s / segments
        return (r * math.cos(a), 0.0, r * 1.15 * math.sin(a))

    def triangle(a, b, c):
        (pa, aa), (pb, ab), (pc, ac) = a, b, c
        up = (pb[2] - pa[2]) * (pc[0] - pa[0]) - (pb[0] - pa[0]) * (pc[2] - pa[2])
        if up < 0:
            (pb, ab), (pc, ac) = (pc, ac), (pb, ab)
        base = len(mesh.positions)
        for p, alpha in ((pa, aa), (pb, ab), (pc, ac)):
            mesh.positions.append(p)
            mesh.normals.append((0.0, 1.0, 0.0))
            mesh.colors.append((1.0, 1.0, 1.0, alpha))
            mesh.uvs.append((0.5, 0.5))
        mesh.indices += [base, base + 1, base + 2]

    for s in range(segments):
        (r0, a0), (r1, a1), (r2, a2) = rings
        triangle((point(r0, s), a0), (point(r1, s), a1), (point(r1, s + 1), a1))
        triangle((point(r1, s), a1), (point(r2, s), a2), (point(r2, s + 1), a2))
        triangle((point(r1, s), a1), (point(r2, s + 1), a2), (point(r1, s + 1), a1))
    return mesh


PARTS = {  # mesh name -> builder
    "Hips": hips, "LegL": lambda: leg(-1), "LegR": lambda: leg(1), "Torso": torso, "Head": head,
    "ArmL": lambda: arm(-1), "ArmR": lambda: arm(1), "Pickaxe": pickaxe, "Marker": marker, "Shadow": shadow,
}
