"""Small mesh builder and glTF 2.0 binary (.glb) writer for the game's models.

Shapes are built in the game's own axes (x right, y up, z forward, triangles clockwise seen
from the front) and written mirrored on x with each triangle reversed, which gives glTF's
right-handed axes (+x to the model's left) and counter-clockwise front faces. Output depends only on the input: the same script always
writes the same bytes.
"""
import json
import math
import struct


def lin(c):
    """A display colour (0..1) as the linear colour glTF stores."""
    return [round(max(0.0, min(1.0, v)) ** 2.2, 5) for v in c]


class Material:
    def __init__(self, name, color, metallic=0.0, roughness=0.6, emissive=None, alpha=1.0):
        self.name, self.color, self.metallic, self.roughness = name, color, metallic, roughness
        self.emissive, self.alpha = emissive, alpha

    def gltf(self):
        m = {"name": self.name,
             "pbrMetallicRoughness": {"baseColorFactor": lin(self.color) + [self.alpha],
                                      "metallicFactor": self.metallic, "roughnessFactor": self.roughness}}
        if self.emissive:
            m["emissiveFactor"] = lin(self.emissive)
        if self.alpha < 1:
            m["alphaMode"] = "BLEND"
        return m


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    n = math.sqrt(dot(a, a))
    return (0.0, 1.0, 0.0) if n < 1e-9 else (a[0] / n, a[1] / n, a[2] / n)


class Mesh:
    """Triangles grouped by material; flat-shaded unless smooth normals are given."""

    def __init__(self, name):
        self.name = name
        self.parts = {}  # material -> (positions, normals, uvs, indices)

    def _part(self, mat):
        return self.parts.setdefault(mat, ([], [], [], []))

    def tri(self, mat, a, b, c, na=None, nb=None, nc=None, uv=None):
        pos, nor, uvs, idx = self._part(mat)
        n = norm(cross(sub(b, a), sub(c, a)))
        base = len(pos)
        for p, pn in ((a, na), (b, nb), (c, nc)):
            pos.append(p)
            nor.append(pn or n)
        uvs.extend(uv or [(0, 0), (0, 1), (1, 1)])
        idx.extend([base, base + 1, base + 2])

    def quad(self, mat, a, b, c, d, uv=None):
        """a-b-c-d clockwise seen from the front."""
        u = uv or [(0, 0), (0, 1), (1, 1), (1, 0)]
        self.tri(mat, a, b, c, uv=[u[0], u[1], u[2]])
        self.tri(mat, a, c, d, uv=[u[0], u[2], u[3]])

    def poly(self, mat, pts):
        """A convex polygon, clockwise seen from the front, as a fan."""
        for i in range(1, len(pts) - 1):
            self.tri(mat, pts[0], pts[i], pts[i + 1])

    def box(self, mat, center, size, mats=None):
        """An axis-aligned box; `mats` may give (top, bottom, sides) materials."""
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        v = [(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        top, bottom, side = mats or (mat, mat, mat)
        # index = (sx>0)*4 + (sy>0)*2 + (sz>0)
        self.quad(top, v[2], v[3], v[7], v[6])
        self.quad(bottom, v[0], v[4], v[5], v[1])
        self.quad(side, v[4], v[6], v[7], v[5])  # +x
        self.quad(side, v[1], v[3], v[2], v[0])  # -x
        self.quad(side, v[5], v[7], v[3], v[1])  # +z
        self.quad(side, v[0], v[2], v[6], v[4])  # -z

    def oriented_box(self, mat, center, right, up, fwd, size):
        """A box along the given unit axes (right, up, forward form a left-handed frame)."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2

        def p(sx, sy, sz):
            return add(center, add(mul(right, sx * hx), add(mul(up, sy * hy), mul(fwd, sz * hz))))
        v = [p(sx, sy, sz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        self.quad(mat, v[2], v[3], v[7], v[6])
        self.quad(mat, v[0], v[4], v[5], v[1])
        self.quad(mat, v[4], v[6], v[7], v[5])
        self.quad(mat, v[1], v[3], v[2], v[0])
        self.quad(mat, v[5], v[7], v[3], v[1])
        self.quad(mat, v[0], v[2], v[6], v[4])

    def tube(self, mat, a, b, radius, sides=6):
        """A closed prism of `sides` from point a to point b."""
        axis = norm(sub(b, a))
        helper = (0, 1, 0) if abs(axis[1]) < 0.9 else (1, 0, 0)
        u = norm(cross(helper, axis))
        w = cross(axis, u)
        ring = lambda c, i: add(c, add(mul(u, radius * math.cos(2 * math.pi * i / sides)),
                                       mul(w, radius * math.sin(2 * math.pi * i / sides))))
        for i in range(sides):
            p0, p1 = ring(a, i), ring(a, i + 1)
            q0, q1 = ring(b, i), ring(b, i + 1)
            self._outward_quad(mat, p0, q0, q1, p1, mul(add(a, b), 0.5))
        self.poly_facing(mat, [ring(a, i) for i in range(sides)], mul(axis, -1))
        self.poly_facing(mat, [ring(b, i) for i in range(sides)], axis)

    def _outward_quad(self, mat, a, b, c, d, inside):
        n = cross(sub(b, a), sub(c, a))
        if dot(n, sub(a, inside)) < 0:
            a, b, c, d = a, d, c, b
        self.quad(mat, a, b, c, d)

    def poly_facing(self, mat, pts, facing):
        """A convex polygon wound so that it faces `facing`."""
        n = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
        if dot(n, facing) < 0:
            pts = list(reversed(pts))
        self.poly(mat, pts)

    def loft(self, sections, mats, cap_front=None, cap_back=None):
        """A hull through cross-sections along z, symmetric about x = 0.

        `sections` is [(z, [(x, y), ...])] listing the right half from the bottom centre up to
        the top centre, the same number of points in each; strip i (between points i and i+1)
        uses mats[i]. Sections go from back (lowest z) to front."""
        for (z0, s0), (z1, s1) in zip(sections, sections[1:]):
            for i in range(len(s0) - 1):
                m = mats[i]
                a0, a1 = (s0[i][0], s0[i][1], z0), (s0[i + 1][0], s0[i + 1][1], z0)
                b0, b1 = (s1[i][0], s1[i][1], z1), (s1[i + 1][0], s1[i + 1][1], z1)
                # right side, facing +x/outward: a0 a1 b1 b0 seen from outside
                self._quad_out(m, a0, a1, b1, b0)
                mirror = lambda p: (-p[0], p[1], p[2])
                self._quad_out(m, mirror(a0), mirror(b0), mirror(b1), mirror(a1))
        for cap, (z, s), facing in ((cap_back, sections[0], (0, 0, -1)), (cap_front, sections[-1], (0, 0, 1))):
            if cap is None:
                continue
            ring = [(x, y, z) for x, y in s] + [(-x, y, z) for x, y in reversed(s[1:-1])]
            self.poly_facing(cap, ring, facing)

    def _quad_out(self, mat, a, b, c, d):
        n = cross(sub(b, a), sub(c, a))
        if dot(n, n) < 1e-12:
            n = cross(sub(c, a), sub(d, a))
        if dot(n, n) < 1e-12:
            return
        self.quad(mat, a, b, c, d)

    def lathe(self, mat_for, profile, segments, axis="y", center=(0, 0, 0), smooth=True):
        """Revolves a profile [(radius, height)] about an axis; mat_for(i) gives strip i's material.

        The profile runs from one end of the axis to the other; faces point away from the axis
        when the profile's heights increase."""
        def at(r, h, k):
            a = 2 * math.pi * k / segments
            c, s = math.cos(a), math.sin(a)
            if axis == "y":
                return add(center, (r * c, h, r * s)), (c, 0, s)
            return add(center, (h, r * c, r * s)), (0, c, s)
        for i in range(len(profile) - 1):
            (r0, h0), (r1, h1) = profile[i], profile[i + 1]
            if r0 < 1e-6 and r1 < 1e-6:
                continue
            # the strip's outward direction in the profile plane
            dr, dh = r1 - r0, h1 - h0
            pn_r, pn_h = dh, -dr
            ln = math.hypot(pn_r, pn_h) or 1
            pn_r, pn_h = pn_r / ln, pn_h / ln
            mat = mat_for(i)
            for k in range(segments):
                p00, c0 = at(r0, h0, k)
                p01, c1 = at(r0, h0, k + 1)
                p10, _ = at(r1, h1, k)
                p11, _ = at(r1, h1, k + 1)
                def n(cdir):
                    if axis == "y":
                        return norm((cdir[0] * pn_r, pn_h, cdir[2] * pn_r))
                    return norm((pn_h, cdir[1] * pn_r, cdir[2] * pn_r))
                na, nb = n(c0), n(c1)
                pts = [p00, p10, p11, p01]
                ns = [na, na, nb, nb]
                # wind so that the face looks along its normal
                f = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
                if dot(f, f) < 1e-14:
                    f = cross(sub(pts[2], pts[0]), sub(pts[3], pts[0]))
                if dot(f, add(na, nb)) < 0:
                    pts, ns = [pts[0], pts[3], pts[2], pts[1]], [ns[0], ns[3], ns[2], ns[1]]
                if not smooth:
                    ns = [None] * 4
                self.tri(mat, pts[0], pts[1], pts[2], ns[0], ns[1], ns[2])
                self.tri(mat, pts[0], pts[2], pts[3], ns[0], ns[2], ns[3])

    def extrude(self, mat, outline, z0, z1, side_mat=None):
        """A prism of a convex-or-star outline [(x, y)] (around its centroid) from z0 to z1."""
        cx = sum(p[0] for p in outline) / len(outline)
        cy = sum(p[1] for p in outline) / len(outline)
        for z, facing in ((z0, (0, 0, -1)), (z1, (0, 0, 1))):
            c = (cx, cy, z)
            for i in range(len(outline)):
                a = (outline[i][0], outline[i][1], z)
                b = (outline[(i + 1) % len(outline)][0], outline[(i + 1) % len(outline)][1], z)
                n = cross(sub(a, c), sub(b, c))
                if dot(n, facing) > 0:
                    self.tri(mat, c, a, b)
                else:
                    self.tri(mat, c, b, a)
        inside = (cx, cy, (z0 + z1) / 2)
        for i in range(len(outline)):
            a, b = outline[i], outline[(i + 1) % len(outline)]
            self._outward_quad(side_mat or mat, (a[0], a[1], z0), (a[0], a[1], z1), (b[0], b[1], z1), (b[0], b[1], z0), inside)


class Node:
    def __init__(self, name, mesh=None, translation=None, rotation=None, children=None):
        self.name, self.mesh, self.translation, self.rotation = name, mesh, translation, rotation
        self.children = children or []


def weld(pos, nor, uvs, idx):
    """One vertex for the corners that share position, normal and UV (a quad's two triangles,
    neighbouring strips of a smooth surface): the renderer shades each vertex once."""
    key_of = lambda i: tuple(round(v, 5) + 0.0 for v in pos[i] + nor[i] + uvs[i])
    index, out_pos, out_nor, out_uvs = {}, [], [], []
    remap = []
    for i in range(len(pos)):
        k = key_of(i)
        if k not in index:
            index[k] = len(out_pos)
            out_pos.append(pos[i])
            out_nor.append(nor[i])
            out_uvs.append(uvs[i])
        remap.append(index[k])
    return out_pos, out_nor, out_uvs, [remap[i] for i in idx]


def write_glb(path, root):
    """Writes the tree under `root` as one .glb file."""
    nodes, meshes, materials, accessors, views = [], [], [], [], []
    blob = bytearray()
    mat_index = {}
    mesh_index = {}

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    def floats(values, width, kind, bounds=False):
        flat = [round(v, 5) + 0.0 for t in values for v in t]
        data = struct.pack("<%df" % len(flat), *flat)
        a = {"bufferView": view(data, 34962), "componentType": 5126, "count": len(values), "type": kind}
        if bounds:
            a["min"] = [min(t[k] for t in values) for k in range(width)]
            a["max"] = [max(t[k] for t in values) for k in range(width)]
            a["min"] = [round(v, 5) + 0.0 for v in a["min"]]
            a["max"] = [round(v, 5) + 0.0 for v in a["max"]]
        accessors.append(a)
        return len(accessors) - 1

    def add_mesh(mesh):
        if id(mesh) in mesh_index:
            return mesh_index[id(mesh)]
        prims = []
        for mat, (pos, nor, uvs, idx) in mesh.parts.items():
            if mat not in mat_index:
                mat_index[mat] = len(materials)
                materials.append(mat.gltf())
            pos, nor, uvs, idx = weld(pos, nor, uvs, idx)
            mirrored = [(-p[0], p[1], p[2]) for p in pos]
            mnor = [(-n[0], n[1], n[2]) for n in nor]
            attrs = {"POSITION": floats(mirrored, 3, "VEC3", True), "NORMAL": floats(mnor, 3, "VEC3"),
                     "TEXCOORD_0": floats(uvs, 2, "VEC2")}
            kind = 5123 if len(pos) < 65536 else 5125
            flipped = [idx[t + k] for t in range(0, len(idx), 3) for k in (0, 2, 1)]
            data = struct.pack("<%d%s" % (len(idx), "H" if kind == 5123 else "I"), *flipped)
            accessors.append({"bufferView": view(data, 34963), "componentType": kind, "count": len(idx), "type": "SCALAR"})
            prims.append({"attributes": attrs, "indices": len(accessors) - 1, "material": mat_index[mat]})
        meshes.append({"name": mesh.name, "primitives": prims})
        mesh_index[id(mesh)] = len(meshes) - 1
        return mesh_index[id(mesh)]

    def add_node(node):
        index = len(nodes)
        entry = {"name": node.name}
        nodes.append(entry)
        if node.translation:
            t = node.translation
            entry["translation"] = [round(-t[0], 5) + 0.0, round(t[1], 5) + 0.0, round(t[2], 5) + 0.0]
        if node.rotation:  # (x, y, z, w) in game axes
            q = node.rotation
            entry["rotation"] = [round(q[0], 6) + 0.0, round(-q[1], 6) + 0.0, round(-q[2], 6) + 0.0, round(q[3], 6) + 0.0]
        if node.mesh:
            entry["mesh"] = add_mesh(node.mesh)
        if node.children:
            entry["children"] = [add_node(c) for c in node.children]
        return index

    add_node(root)
    while len(blob) % 4:
        blob.append(0)
    doc = {"asset": {"version": "2.0", "generator": "tools/models"}, "scene": 0, "scenes": [{"nodes": [0]}],
           "nodes": nodes, "meshes": meshes, "materials": materials, "accessors": accessors,
           "bufferViews": views, "buffers": [{"byteLength": len(blob)}]}
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * ((4 - len(text) % 4) % 4)
    total = 12 + 8 + len(text) + 8 + len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, total))
        f.write(struct.pack("<I4s", len(text), b"JSON"))
        f.write(text)
        f.write(struct.pack("<I4s", len(blob), b"BIN\0"))
        f.write(bytes(blob))


def yaw(degrees):
    """A rotation about y as (x, y, z, w) in game axes."""
    h = math.radians(degrees) / 2
    return (0.0, math.sin(h), 0.0, math.cos(h))
