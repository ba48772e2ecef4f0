"""The miner's motion set: one state per state the miner's controller enters, each playing the
clip of its name, with pose tracks for the bones of miner_meshes.py and the pickaxe baked into
the model's space (it hangs outside the body so the body's texture swap passes it by).

The strike: "Attack" is 1 s at "Speed" 1; the pickaxe goes up behind the helmet, comes down and
bites into the block face at 0.6 s, where the "Strike" event fires, and is back at the ready
for "OnEndStrike" at 1 s. "Upgrade" fires "LevelUp" as it starts (the level-up burst)."""
import math

from miner_meshes import GRIP, PICK_TIP, RIG
from rig import ease_in, ease_out, euler_of, lerp3, qmul, qrot, quat_euler, smooth

STRIKE_TIME = 0.6
ATTACK_LENGTH = 1.0
STRIKE_EVENT = "Strike"
LEVEL_UP_EVENT = "LevelUp"
BONE_NAMES = list(RIG.order)
TOOL_PART = "Tool/Pickaxe"

# the pose the figure returns to: pickaxe upright in the right mitt, head up by the shoulder
REST = {
    "ArmR": (-8, 0, 5), "wrist": (22, 0, -12), "roll": 90, "ArmL": (0, 0, -4),
    "LegL": (0, 0, -3), "LegR": (0, 0, 3),
}


def pose(**channels):
    """A pose from channels: bone -> Euler [x, y, z]; "wrist" the pickaxe in the mitt and
    "roll" its turn about its own handle (90: the picks point left and right, so the head
    reads from behind); "BodyPos" the figure's offset."""
    out = {name: {"rot": channels.get(name, REST.get(name, (0, 0, 0)))} for name in BONE_NAMES}
    out["Body"]["pos"] = channels.get("BodyPos", (0.0, 0.0, 0.0))
    out["wrist"] = channels.get("wrist", REST["wrist"])
    out["roll"] = channels.get("roll", REST["roll"])
    return out


def blend(a, b, t):
    out = {}
    for name in BONE_NAMES:
        out[name] = {"rot": lerp3(a[name]["rot"], b[name]["rot"], t)}
        if "pos" in a[name] or "pos" in b[name]:
            out[name]["pos"] = lerp3(a[name].get("pos", RIG.bones[name].rest), b[name].get("pos", RIG.bones[name].rest), t)
    out["wrist"] = lerp3(a["wrist"], b["wrist"], t)
    out["roll"] = a["roll"] + (b["roll"] - a["roll"]) * t
    return out


def keyed(keys):
    """A clip from (time, pose, easing into that key) keys; the first key's easing is unused."""

    def at(t):
        for (t0, p0, _), (t1, p1, ease) in zip(keys, keys[1:]):
            if t <= t1:
                return blend(p0, p1, ease((t - t0) / (t1 - t0)) if t1 > t0 else 1.0)
        return keys[-1][1]

    return at


def with_body_pos(p, pos):
    p["Body"]["pos"] = pos
    return p


# ---------------------------------------------------------------- the clips

READY = pose(ArmR=(-40, 0, 8), wrist=(60, 0, -10), roll=40, ArmL=(-15, 0, -4), LegL=(-14, 0, -3), LegR=(10, 0, 3))
# the pickaxe up over the right shoulder, its head high behind the helmet where the camera sees it
WOUND = pose(ArmR=(-185, 0, 14), wrist=(172, 0, 10), roll=60, ArmL=(-60, 0, -15), Torso=(-6, 10, -3), Head=(-8, -5, 0),
             Body=(-3, 0, 0), BodyPos=(0, 0.012, -0.01), LegL=(-16, 0, -3), LegR=(8, 0, 3))
# the front pick in the block face, right of the miner's middle; it stays there a moment so
# the hit reads at phone size
IMPACT = pose(ArmR=(-98, 0, 0), wrist=(140, 0, -4), roll=25, ArmL=(20, 0, -6), Torso=(12, -8, 0), Head=(12, 6, 0),
              Body=(5, 0, 0), BodyPos=(0, -0.012, 0.02), LegL=(-18, 0, -3), LegR=(14, 0, 3))
BITE = pose(ArmR=(-101, 0, 0), wrist=(136, 0, -4), roll=25, ArmL=(18, 0, -6), Torso=(11, -7, 0), Head=(11, 5, 0),
            Body=(4, 0, 0), BodyPos=(0, -0.01, 0.016), LegL=(-18, 0, -3), LegR=(14, 0, 3))

ATTACK_KEYS = [
    (0.0, READY, smooth),
    (0.40, WOUND, smooth),                          # wind-up: pickaxe behind the helmet
    (STRIKE_TIME, IMPACT, lambda t: ease_in(t, 2.5)),  # the down-swing speeds up into the block
    (0.72, BITE, ease_out),
    (ATTACK_LENGTH, READY, smooth),
]
attack = keyed(ATTACK_KEYS)


def walk(period, swing=40, arm_swing=32, lean=7, bounce=0.032, panic=False):
    def at(t):
        s = math.sin(2 * math.pi * t / period)
        c = math.cos(2 * math.pi * t / period)
        if panic:  # arms up and flailing, the pickaxe held high
            arm_l, arm_r, wrist = (-155 + 22 * s, 0, -18), (-155 - 22 * s, 0, 18), (165, 0, 0)
            head = (-14, 0, 0)
        else:
            arm_l, arm_r, wrist = (arm_swing * s, 0, -6), (-12 - 18 * s, 0, 5), (24, 0, -12)
            head = (-4, -6 * s, 0)
        return pose(LegL=(-swing * s, 0, -2), LegR=(swing * s, 0, 2), ArmL=arm_l, ArmR=arm_r, wrist=wrist,
                    Hips=(0, -6 * s, 0), Torso=(0, 8 * s, 0), Head=head, Body=(lean, 0, 3 * s),
                    BodyPos=(0, bounce * c * c, 0))

    return at


IDLE_LENGTH = 2.4


def idle(t):
    b = math.sin(2 * math.pi * t / IDLE_LENGTH)
    b2 = math.sin(4 * math.pi * t / IDLE_LENGTH)
    return pose(Torso=(-2.5 * b, 0, 0), Head=(3 * b2, 7 * b, 0), ArmL=(3 * b, 0, -4 - 2 * b),
                ArmR=(-8 + 2 * b, 0, 5 + 2 * b), wrist=(22, 0, -12), BodyPos=(0, 0.004 * (1 + b), 0))


def hop(t, start, end, height):
    """Height of a hop from start to end (0 outside)."""
    if t <= start or t >= end:
        return 0.0
    u = (t - start) / (end - start)
    return 4 * height * u * (1 - u)


APPEAR_LENGTH = 4.0
_cheer = pose(ArmR=(-160, 0, 12), wrist=(170, 0, 0), roll=80, ArmL=(-40, 0, -30), Head=(-12, 0, 0))
_crouch = pose(ArmR=(20, 0, 5), ArmL=(25, 0, -8), Body=(6, 0, 0))
_appear_arms = keyed([(0.0, pose(), smooth), (0.1, _crouch, smooth), (0.3, _cheer, ease_out),
                      (0.6, _cheer, smooth), (1.0, pose(), smooth)])


def appear(t):
    """Pops up with a little hop and a cheer, then waits breathing; loops (miners waiting in
    the spawn zone stay in this state)."""
    if t < 1.0:
        p = _appear_arms(t)
        return with_body_pos(p, (0, hop(t, 0.1, 0.45, 0.2), 0))
    if t < 1.0 + IDLE_LENGTH:
        return idle(t - 1.0)
    return pose()


DRAG_LENGTH = 1.2
GRAB = (0.0, 1.2, 0.0)  # where the finger holds the figure, in the model's space


def drag(t):
    """Dangles from the finger: swings like a pendulum about a point above the helmet, legs
    kicking, arms spread."""
    s = math.sin(2 * math.pi * t / DRAG_LENGTH)
    s2 = math.sin(4 * math.pi * t / DRAG_LENGTH)
    swing = (4 * s2, 0, 10 * s)
    p = pose(LegL=(24 * s2, 0, -8), LegR=(-24 * s2, 0, 8), ArmL=(-10 * s, 0, -40 - 12 * s2),
             ArmR=(-10 * s, 0, 40 + 12 * s2), wrist=(30, 0, -10), Head=(-12, 0, 6 * s), Body=swing)
    turned = qrot(quat_euler(swing), GRAB)
    return with_body_pos(p, (GRAB[0] - turned[0], GRAB[1] - turned[1] + 0.06, GRAB[2] - turned[2]))


UPGRADE_LENGTH = 1.5
_tuck = pose(ArmR=(-165, 0, 15), wrist=(165, 0, 0), roll=80, ArmL=(-165, 0, -15), LegL=(-30, 0, -3), LegR=(-18, 0, 3),
             Head=(-8, 0, 0))
_flex = pose(ArmR=(-172, 0, 10), wrist=(175, 0, 0), roll=80, ArmL=(-150, 0, -28), Head=(-14, 0, 0), Torso=(-5, 0, 0))
_upgrade_limbs = keyed([(0.0, pose(), smooth), (0.12, pose(ArmR=(25, 0, 5), ArmL=(25, 0, -6), Body=(8, 0, 0)), smooth),
                        (0.3, _tuck, ease_out), (0.5, _tuck, smooth), (0.62, pose(Body=(8, 0, 0)), smooth),
                        (0.8, _flex, ease_out), (1.1, _flex, smooth), (1.5, pose(), smooth)])


def upgrade(t):
    """Hops, spins once in the air, lands and holds the pickaxe up."""
    p = _upgrade_limbs(t)
    spin = 360 * smooth((t - 0.14) / 0.38)
    rx, ry, rz = p["Body"]["rot"]
    p["Body"]["rot"] = (rx, ry + spin, rz)
    return with_body_pos(p, (0, hop(t, 0.12, 0.56, 0.42) + hop(t, 0.8, 1.0, 0.05), 0))


# clip name -> (length, loops, pose function, seconds between keys (or [(until, seconds), ...]), events)
CLIPS = {
    "Appear": (APPEAR_LENGTH, True, appear, [(1.0, 1 / 30), (APPEAR_LENGTH, 0.1)], []),
    "MoveFindTarget": (0.30, True, walk(0.30), 0.30 / 12, []),
    "Attack": (ATTACK_LENGTH, True, attack, 1 / 40, [(STRIKE_TIME, STRIKE_EVENT), (ATTACK_LENGTH, "OnEnd" + STRIKE_EVENT)]),
    "Idle": (IDLE_LENGTH, True, idle, 0.1, []),
    "Drag": (DRAG_LENGTH, True, drag, DRAG_LENGTH / 24, []),
    "Upgrade": (UPGRADE_LENGTH, False, upgrade, [(1.1, 1 / 30), (UPGRADE_LENGTH, 0.1)], [(0.0, LEVEL_UP_EVENT)]),
    "Move": (0.26, True, walk(0.26), 0.26 / 12, []),
    "RunAway": (0.24, True, walk(0.24, swing=45, lean=12, bounce=0.045, panic=True), 0.24 / 12, []),
}
# the states the miner's controller enters, each playing its own clip; the strike runs at "Speed"
SPEED_PARAMETER = "Speed"
SPEED_STATES = {"Attack"}


def tool_pose(p):
    """The pickaxe in the model's space: the right mitt's grip turned by the wrist, then the
    pickaxe rolled about its handle."""
    pos, rot = RIG.world(p, "ArmR", extra=(GRIP, p["wrist"]))
    return pos, qmul(rot, quat_euler((0, p["roll"], 0)))


def pick_tip(p):
    """The front pick's point in the model's space."""
    pos, rot = tool_pose(p)
    tip = qrot(rot, PICK_TIP)
    return (pos[0] + tip[0], pos[1] + tip[1], pos[2] + tip[2])


# poses a clip must hit exactly, beside its even steps
EXACT_TIMES = {"Attack": [t for t, _, _ in ATTACK_KEYS]}


def _times(length, step, events, exact=()):
    spans = step if isinstance(step, list) else [(length, step)]
    times, start = set(), 0.0
    for until, every in spans:
        count = max(1, round((until - start) / every))
        times |= {round(start + (until - start) * i / count, 5) for i in range(count + 1)}
        start = until
    times |= {round(t, 5) for t, _ in events} | {round(t, 5) for t in exact}
    return sorted(t for t in times if 0 <= t <= length)


def _r(v, k=3):
    return [round(x, k) + 0.0 for x in v]


def clip_json(name):
    length, loops, at, step, events = CLIPS[name]
    times = _times(length, step, events, EXACT_TIMES.get(name, ()))
    return _clip(name, length, loops, [(t, at(t)) for t in times], events)


def hold_clip(name, p):
    """A clip that only holds pose p (for previews)."""
    return _clip(name, 0.01, False, [(0.0, p)], [])


def _clip(name, length, loops, poses, events):
    tracks = []
    for bone in BONE_NAMES:
        path = "/".join(_bone_path(bone))
        track = {"part": path, "rotation": [{"time": t, "value": _r(p[bone]["rot"], 2)} for t, p in poses]}
        moved = any(q[bone].get("pos", RIG.bones[bone].rest) != RIG.bones[bone].rest for _, q in poses)
        if moved or bone == "Body":
            track["position"] = [{"time": t, "value": _r(p[bone].get("pos", RIG.bones[bone].rest), 4)} for t, p in poses]
        tracks.append(track)
    tool = [(t, tool_pose(p)) for t, p in poses]
    tracks.append({"part": TOOL_PART,
                   "position": [{"time": t, "value": _r(pos, 4)} for t, (pos, _) in tool],
                   "rotation": [{"time": t, "value": _r(euler_of(rot), 2)} for t, (_, rot) in tool]})
    clip = {"name": name, "length": length, "loop": loops, "tracks": tracks}
    if events:
        clip["events"] = [{"time": t, "function": "OnEvent", "argument": e} for t, e in events]
    return clip


def _bone_path(bone):
    names = []
    b = RIG.bones[bone]
    while b:
        names.append(b.name)
        b = RIG.bones.get(b.parent)
    return list(reversed(names))


def motion_set():
    states = []
    for name in CLIPS:
        state = {"name": name, "clip": name}
        if name in SPEED_STATES:
            state["speedParameter"] = SPEED_PARAMETER
        states.append(state)
    return {"parameters": {SPEED_PARAMETER: 1}, "defaultState": "Appear",
            "clips": [clip_json(name) for name in CLIPS], "states": states}


def rest_pose():
    return pose()
