"""Rotations and a small forward-kinematics rig that work exactly like the engine's: Euler
degrees applied z, then x, then y (the quaternion qy * qx * qz), Hamilton products, child
poses composed through their parents, and the motion player's way between two rotation keys
(a normalised lerp the short way round). The character generator poses its parts with it and
bakes parts that cannot hang below their bone (the pickaxe) into the model's space."""
import math


def quat_euler(deg):
    """The engine's Quat::FromEuler: z first, then x, then y."""
    hx, hy, hz = (math.radians(a) * 0.5 for a in deg)
    qx = (math.sin(hx), 0.0, 0.0, math.cos(hx))
    qy = (0.0, math.sin(hy), 0.0, math.cos(hy))
    qz = (0.0, 0.0, math.sin(hz), math.cos(hz))
    return qmul(qmul(qy, qx), qz)


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def qrot(q, v):
    x, y, z, w = q
    tx, ty, tz = 2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0])
    return (v[0] + tx * w + (y * tz - z * ty), v[1] + ty * w + (z * tx - x * tz), v[2] + tz * w + (x * ty - y * tx))


def qnorm(q):
    length = math.sqrt(sum(c * c for c in q))
    return tuple(c / length for c in q)


def qblend(a, b, t):
    """The motion player's blend of two rotations."""
    s = -1.0 if sum(x * y for x, y in zip(a, b)) < 0 else 1.0
    return qnorm(tuple(x + (y * s - x) * t for x, y in zip(a, b)))


def euler_of(q):
    """Euler degrees [x, y, z] (applied z, then x, then y) whose quat_euler is q, up to sign;
    x in [-90, 90]."""
    x, y, z, w = q
    m02 = 2 * (x * z + y * w)
    m10, m11, m12 = 2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)
    m22 = 1 - 2 * (x * x + y * y)
    sx = max(-1.0, min(1.0, -m12))
    ax = math.degrees(math.asin(sx))
    if abs(sx) > 0.99999:  # looking straight up or down: put all of the turn into y
        m00 = 1 - 2 * (y * y + z * z)
        return (ax, math.degrees(math.atan2(-2 * (x * z - y * w), m00)), 0.0)
    return (ax, math.degrees(math.atan2(m02, m22)), math.degrees(math.atan2(m10, m11)))


class Bone:
    def __init__(self, name, parent, position):
        self.name, self.parent, self.rest = name, parent, position


class Rig:
    """Bones by name with rest positions in their parent's space; a pose gives each bone a
    local rotation (Euler degrees, file order [x, y, z]) and optionally a local position."""

    def __init__(self, bones):
        self.bones = {b.name: b for b in bones}
        self.order = [b.name for b in bones]  # parents first

    def world(self, pose, name, point=(0.0, 0.0, 0.0), extra=None):
        """(position, rotation) in the rig root's space of `point` given in bone `name`'s
        space; `extra` = (offset, euler) appends one more local transform below the bone."""
        chain = []
        bone = self.bones[name]
        while bone:
            chain.append(bone)
            bone = self.bones.get(bone.parent)
        pos, rot = (0.0, 0.0, 0.0), (0.0, 0.0, 0.0, 1.0)
        for bone in reversed(chain):
            local_pos, local_rot = self.local(pose, bone.name)
            pos = add(pos, qrot(rot, local_pos))
            rot = qmul(rot, local_rot)
        if extra:
            pos = add(pos, qrot(rot, extra[0]))
            rot = qmul(rot, quat_euler(extra[1]))
        return add(pos, qrot(rot, point)), rot

    def local(self, pose, name):
        bone = self.bones[name]
        entry = pose.get(name, {})
        return entry.get("pos", bone.rest), quat_euler(entry.get("rot", (0.0, 0.0, 0.0)))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def lerp(a, b, t):
    return a + (b - a) * t


def lerp3(a, b, t):
    return tuple(lerp(x, y, t) for x, y in zip(a, b))


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def ease_in(t, power=2.0):
    return min(max(t, 0.0), 1.0) ** power


def ease_out(t, power=2.0):
    return 1 - (1 - min(max(t, 0.0), 1.0)) ** power
