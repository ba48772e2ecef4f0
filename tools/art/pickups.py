"""The drops: resource pickups that pop out of a block and fly to the inventory, each shaped
like what its block showed (a clod with a sprout, a pebble, boxy iron nuggets, a round gold
nugget, a cut diamond), and the coin that rises with the price label. About half a block
across; their lowest point rests on the pickup's 0.3-unit collision sphere."""
import math

import palette
from blocks import face_shade, vary
from meshkit import MeshBuilder, Rand, Solid, add, bevel_box, blob, crystal, prism, rot_x, rot_y, rot_z

REST = -0.28  # the lowest point of every pickup


def _finish(mesh):
    """Drops the look onto its resting point."""
    ys = [p[1] for p in mesh.positions]
    low = min(ys)
    mesh.positions = [(p[0], p[1] - low + REST, p[2]) for p in mesh.positions]
    return mesh


def land():
    mesh, rnd = MeshBuilder(), Rand(81)
    soil = palette.rgb("Soil")
    mesh.add_solid(blob(0.22, rnd, 12, (1.0, 0.7, 0.9)),
                   lambda t, n, c: face_shade(soil, palette.scaled(soil, 1.2), n, 0.06, c))
    pebble = palette.rgb("Pebble")
    for x, z in ((0.1, 0.12), (-0.12, 0.08)):
        mesh.add_solid(blob(0.05, rnd, 8, (1, 0.6, 1)), lambda t, n, c: face_shade(pebble, pebble, n, 0.05, c),
                       transform=lambda p, x=x, z=z: add(p, (x, 0.1, z)))
    leaf, light = palette.rgb("Leaf"), palette.rgb("Leaf Light")
    for a, lean in ((0, 20), (130, 28), (250, 24)):
        blade = crystal(4, 0.035, 0.2, 0.08, "leaf")
        mesh.add_solid(blade, lambda t, n, c: face_shade(leaf, light, n, 0.06, c),
                       transform=lambda p, a=a, l=lean: add(rot_y(rot_z(p, l), a), (0.0, 0.1, 0.0)))
    return _finish(mesh)


def stone():
    mesh, rnd = MeshBuilder(), Rand(82)
    g = palette.rgb("Granite")
    mesh.add_solid(blob(0.22, rnd, 10, (1.0, 0.65, 0.85)),
                   lambda t, n, c: face_shade(g, palette.rgb("Granite Light"), n, 0.07, c))
    mesh.add_solid(blob(0.1, rnd, 8, (1.0, 0.7, 1.0)),
                   lambda t, n, c: face_shade(palette.scaled(g, 0.9), g, n, 0.07, c),
                   transform=lambda p: add(p, (0.18, -0.06, 0.1)))
    return _finish(mesh)


def iron():
    mesh, rnd = MeshBuilder(), Rand(83)
    col, light = palette.rgb("Iron"), palette.rgb("Iron Light")
    for (x, y, z, s, turn, tilt) in ((0.0, 0.0, 0.0, 0.15, 20, 10), (0.15, -0.05, 0.12, 0.1, 60, -20),
                                     (-0.14, -0.07, 0.1, 0.08, 35, 25)):
        nugget = bevel_box(s, s * 0.85, s, s * 0.22, tag="ore")
        mesh.add_solid(nugget, lambda t, n, c: face_shade(col, light, n, 0.05, c),
                       transform=lambda p, at=(x, y, z), turn=turn, tilt=tilt: add(rot_y(rot_x(p, tilt), turn), at))
    return _finish(mesh)


def gold():
    mesh, rnd = MeshBuilder(), Rand(84)
    col, light = palette.rgb("Gold"), palette.rgb("Gold Light")
    mesh.add_solid(blob(0.2, rnd, 18, (1.0, 0.8, 0.9)), lambda t, n, c: face_shade(col, light, n, 0.05, c))
    mesh.add_solid(blob(0.1, rnd, 12, (1.0, 0.8, 1.0)), lambda t, n, c: face_shade(col, light, n, 0.05, c),
                   transform=lambda p: add(p, (-0.17, -0.06, 0.1)))
    return _finish(mesh)


def diamond():
    """A brilliant cut: a flat table, a sloped crown and a deep pointed pavilion."""
    gem = Solid.box(0.3, 0.3, 0.3, "gem")
    sides = 8
    for i in range(sides):
        a = math.radians(360.0 * i / sides)
        gem.cut((math.cos(a), 0, math.sin(a)), 0.24)                       # girdle
        gem.cut((math.cos(a) * 1.0, 1.1, math.sin(a) * 1.0), 0.2)          # crown
        gem.cut((math.cos(a + math.pi / sides), -0.8, math.sin(a + math.pi / sides)), 0.16)  # pavilion
    gem.cut((0, 1, 0), 0.1)  # table
    mesh = MeshBuilder()
    col, light = palette.rgb("Diamond"), palette.rgb("Diamond Light")
    mesh.add_solid(gem, lambda t, n, c: face_shade(palette.scaled(col, 0.8), palette.scaled(light, 0.95), n, 0.16, c),
                   transform=lambda p: rot_x(rot_y(p, 22), 62))
    return _finish(mesh)


def coin():
    """A fat coin facing the camera: a darker rim, a raised face and a star."""
    mesh = MeshBuilder()
    face, rim, shine = palette.rgb("Coin"), palette.rgb("Coin Rim"), palette.rgb("Coin Shine")
    turn = lambda p: rot_y(rot_x(p, -40), 12)  # faces the game camera, a little turned to show its edge
    disc = prism(14, 0.17, 0.03, "rim", cap_tag="face", twist=0).map(lambda p: rot_x(p, 90))
    mesh.add_solid(disc, lambda t, n, c: vary(face if t == "face" else rim, c, 0.04), transform=turn)
    inner = prism(14, 0.125, 0.012, "inner", cap_tag="inner_face").map(lambda p: add(rot_x(p, 90), (0, 0, 0.035)))
    mesh.add_solid(inner, lambda t, n, c: vary(palette.scaled(face, 1.06) if t == "inner_face" else rim, c, 0.03),
                   transform=turn)
    # a five-point star, each point a flat convex kite
    for k in range(5):
        a = math.radians(90 + 72 * k)
        tip = (math.cos(a) * 0.095, math.sin(a) * 0.095)
        left = (math.cos(a + math.radians(36)) * 0.04, math.sin(a + math.radians(36)) * 0.04)
        right = (math.cos(a - math.radians(36)) * 0.04, math.sin(a - math.radians(36)) * 0.04)
        kite = Solid.box(0.13, 0.13, 0.008, "star")
        pts = [(0.0, 0.0), right, tip, left]
        for i in range(4):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % 4]
            nx, ny = (y1 - y0), -(x1 - x0)
            length = math.hypot(nx, ny)
            kite.cut((nx, ny, 0), (nx * x0 + ny * y0) / length)
        kite.map(lambda p: add(p, (0, 0, 0.05)))
        mesh.add_solid(kite, lambda t, n, c: shine if n[2] > 0.9 else rim, transform=turn)
    ys = [p[1] for p in mesh.positions]
    mid = (min(ys) + max(ys)) / 2
    mesh.positions = [(p[0], p[1] - mid, p[2]) for p in mesh.positions]
    return mesh


BUILDERS = {"Land": land, "Stone": stone, "Iron": iron, "Gold": gold, "Diamond": diamond}
