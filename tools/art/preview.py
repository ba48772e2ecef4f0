#!/usr/bin/env python3
"""A slow software preview of the generated looks, for the artist's eye while the game's own
drawing is out of reach: a contact sheet of every block kind at every damage stage, the
pickups and the bomb, seen like the game camera sees them, lit by the style's sun.

Usage: python3 tools/art/preview.py OUT.png [CELL_PIXELS]
It reads the meshes and textures that make_art.py wrote under assets/."""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ folders in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import palette  # noqa: E402
import png  # noqa: E402
from meshkit import cross, dot, norm, sub  # noqa: E402
from uv import V_FROM_TOP  # noqa: E402
import make_art  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


class Texture:
    def __init__(self, path):
        self.w, self.h, self.px = png.read(path)

    def sample(self, u, v):
        x = min(max(int(u * self.w), 0), self.w - 1)
        y = v * self.h if V_FROM_TOP else (1 - v) * self.h
        y = min(max(int(y), 0), self.h - 1)
        o = (y * self.w + x) * 4
        return self.px[o] / 255, self.px[o + 1] / 255, self.px[o + 2] / 255


def load_mesh(path):
    with open(os.path.join(ASSETS, path + ".mesh"), encoding="utf-8") as f:
        return json.load(f)


def load_material(path):
    with open(os.path.join(ASSETS, path + ".material"), encoding="utf-8") as f:
        m = json.load(f)
    tex = m.get("textures", {}).get("_MainTex")
    colour = m.get("colors", {}).get("_Color", [1, 1, 1, 1])
    gloss = m.get("numbers", {}).get("_Glossiness", 0.1)
    return (Texture(os.path.join(ASSETS, tex + ".png")) if tex else None), colour, gloss


class Camera:
    def __init__(self, pos, pitch, yaw, fov, width, height):
        self.pos, self.w, self.h = pos, width, height
        p, y = math.radians(pitch), math.radians(yaw)
        self.fwd = norm((math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p)))
        self.right = norm(cross((0, 1, 0), self.fwd))
        self.up = cross(self.fwd, self.right)
        self.f = 1 / math.tan(math.radians(fov) / 2)

    def project(self, p):
        d = sub(p, self.pos)
        z = dot(d, self.fwd)
        if z < 0.05:
            return None
        x = dot(d, self.right) * self.f / z
        y = dot(d, self.up) * self.f / z
        aspect = self.w / self.h
        return ((x / aspect * 0.5 + 0.5) * self.w, (0.5 - y * 0.5) * self.h, z)


class Frame:
    def __init__(self, width, height, sky):
        self.w, self.h = width, height
        self.rgb = [list(sky) for _ in range(width * height)]
        self.depth = [1e9] * (width * height)

    def draw(self, cam, mesh, material, transform):
        tex, colour, gloss = material
        pos = [transform(p) for p in mesh["positions"]]
        nrm = mesh["normals"]
        uvs = mesh.get("uvs") or [[0.5, 0.5]] * len(pos)
        cols = mesh.get("colors") or [[1, 1, 1]] * len(pos)
        sun = norm(palette.SUN_TOWARD)
        sun_c = _hex(palette.SUN_COLOUR)
        amb = _hex(palette.AMBIENT)
        proj = [cam.project(p) for p in pos]
        idx = mesh["indices"]
        for t in range(0, len(idx), 3):
            a, b, c = idx[t], idx[t + 1], idx[t + 2]
            pa, pb, pc = proj[a], proj[b], proj[c]
            if not pa or not pb or not pc:
                continue
            area = (pb[0] - pa[0]) * (pc[1] - pa[1]) - (pb[1] - pa[1]) * (pc[0] - pa[0])
            n = norm(cross(sub(pos[b], pos[a]), sub(pos[c], pos[a])))
            if area == 0 or dot(n, sub(cam.pos, pos[a])) <= 0:  # the outside is where (b-a)x(c-a) points
                continue
            n = norm(nrm[a])
            ndl = max(0.0, dot(n, sun))
            view = norm(sub(cam.pos, pos[a]))
            half = norm((sun[0] + view[0], sun[1] + view[1], sun[2] + view[2]))
            spec = gloss * max(0.0, dot(n, half)) ** (8 + 64 * gloss)
            light = [amb[i] + sun_c[i] * palette.SUN_INTENSITY * ndl for i in range(3)]
            base = [cols[a][i] * colour[i] for i in range(3)]
            x0 = max(int(min(pa[0], pb[0], pc[0])), 0)
            x1 = min(int(max(pa[0], pb[0], pc[0])) + 1, self.w)
            y0 = max(int(min(pa[1], pb[1], pc[1])), 0)
            y1 = min(int(max(pa[1], pb[1], pc[1])) + 1, self.h)
            inv = 1 / area
            for y in range(y0, y1):
                py = y + 0.5
                for x in range(x0, x1):
                    px = x + 0.5
                    w0 = ((pb[0] - px) * (pc[1] - py) - (pb[1] - py) * (pc[0] - px)) * inv
                    w1 = ((pc[0] - px) * (pa[1] - py) - (pc[1] - py) * (pa[0] - px)) * inv
                    w2 = 1 - w0 - w1
                    if w0 < 0 or w1 < 0 or w2 < 0:
                        continue
                    z = w0 * pa[2] + w1 * pb[2] + w2 * pc[2]
                    i = y * self.w + x
                    if z >= self.depth[i]:
                        continue
                    self.depth[i] = z
                    if tex:
                        u = w0 * uvs[a][0] + w1 * uvs[b][0] + w2 * uvs[c][0]
                        v = w0 * uvs[a][1] + w1 * uvs[b][1] + w2 * uvs[c][1]
                        tc = tex.sample(u, v)
                    else:
                        tc = (1, 1, 1)
                    self.rgb[i] = [min(1.0, base[k] * tc[k] * light[k] + spec) for k in range(3)]

    def write(self, path):
        out = bytearray(self.w * self.h * 4)
        for i, p in enumerate(self.rgb):
            out[i * 4:i * 4 + 4] = bytes([int(min(max(p[0], 0), 1) * 255), int(min(max(p[1], 0), 1) * 255),
                                          int(min(max(p[2], 0), 1) * 255), 255])
        png.write(path, self.w, self.h, out)


def _hex(text):
    t = text.lstrip("#")
    return tuple(int(t[i:i + 2], 16) / 255 for i in (0, 2, 4))


def contact_sheet(out_path, entries, columns, cell=150):
    """entries: (mesh path, material path, scale) laid out in a grid, each seen at the game's
    camera angle from about 3 units away."""
    rows = (len(entries) + columns - 1) // columns
    frame = Frame(columns * cell, rows * cell, _hex(palette.PALETTE["Sky"]))
    cam = Camera((0, 0, 0), 40, 180, 22, columns * cell, rows * cell)
    for k, (mesh, mat, scale) in enumerate(entries):
        col, row = k % columns, k // columns
        # place each item on a plane in front of the camera, one cell apart
        sub_cam = Camera((0, 2.2, 2.62), 40, 180, 34, cell, cell)
        tile = Frame(cell, cell, _hex(palette.PALETTE["Sky"]))
        tile.draw(sub_cam, load_mesh(mesh), load_material(mat), lambda p, s=scale: (p[0] * s, p[1] * s, p[2] * s))
        for y in range(cell):
            for x in range(cell):
                frame.rgb[(row * cell + y) * frame.w + col * cell + x] = tile.rgb[y * cell + x]
    del cam
    frame.write(out_path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/art_preview.png"
    looks = make_art.catalog()
    entries = []
    for kind in looks["blocks"]:
        row = [(m, kind["material"], 1.0) for m in [kind["mesh"]] + kind["looks"]]
        while len(row) < 4:
            row.append(row[-1])
        entries += row
    extras = looks.get("extras", [])
    entries += [(e["mesh"], e["material"], e.get("scale", 1.0)) for e in extras]
    cell = int(sys.argv[2]) if len(sys.argv) > 2 else 150
    contact_sheet(out, entries, 4, cell)
    print(out)


if __name__ == "__main__":
    main()
