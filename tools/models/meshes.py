"""Meshes from simple parts, and the glTF 2.0 binary (.glb) they are written as.

Parts are built in the game's frame (x right, y up, z ahead, metres) and grouped by material,
each material one primitive. glTF's frame is right-handed with the model's right toward -x,
so the writer mirrors x and turns every triangle over; the game mirrors it back on reading.
Numbers are rounded to a tenth of a millimetre so that a rebuild writes the same bytes.
"""
import json
import math
import struct


class Mesh:
    def __init__(self, materials):
        self.materials = materials  # name -> (r, g, b)
        self.parts = {}  # material -> ([positions], [normals], [indices])

    def _part(self, material):
        if material not in self.materials:
            raise KeyError(f"no material '{material}'")
        return self.parts.setdefault(material, ([], [], []))

    def triangle_fan(self, material, corners, normal=None):
        """A flat polygon, corners in order, its normal by the right-hand rule."""
        pos, nor, idx = self._part(material)
        if normal is None:
            normal = unit(cross(sub(corners[1], corners[0]), sub(corners[2], corners[0])))
        base = len(pos)
        for c in corners:
            pos.append(c)
            nor.append(normal)
        for i in range(1, len(corners) - 1):
            idx += [base, base + i, base + i + 1]

    def strip(self, material, ring_a, ring_b, normals_a, normals_b):
        """A smooth band between two closed rings of points."""
        pos, nor, idx = self._part(material)
        n = len(ring_a)
        base = len(pos)
        for i in range(n):
            pos += [ring_a[i], ring_b[i]]
            nor += [normals_a[i], normals_b[i]]
        for i in range(n):
            a, b = base + 2 * i, base + 2 * ((i + 1) % n)
            idx += [a, a + 1, b + 1, a, b + 1, b]

    def triangle_count(self):
        return sum(len(p[2]) // 3 for p in self.parts.values())

    def bounds(self):
        points = [p for part in self.parts.values() for p in part[0]]
        return ([min(p[k] for p in points) for k in range(3)],
                [max(p[k] for p in points) for k in range(3)])


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def scale(a, s):
    return [a[0] * s, a[1] * s, a[2] * s]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def unit(v):
    length = math.sqrt(sum(c * c for c in v))
    return [c / length for c in v] if length > 0 else v


# --- parts --------------------------------------------------------------------------------

def box(mesh, material, low, high):
    """An upright box from corner `low` to corner `high`."""
    (x0, y0, z0), (x1, y1, z1) = low, high
    beam_box(mesh, material, [x0, y0, z0], [[x1 - x0, 0, 0], [0, y1 - y0, 0], [0, 0, z1 - z0]])


def beam_box(mesh, material, origin, axes):
    """A box spanned by three edge vectors from one corner (a turned or slanted box)."""
    u, v, w = axes
    c = [add(add(add(origin, scale(u, i)), scale(v, j)), scale(w, k))
         for i in (0, 1) for j in (0, 1) for k in (0, 1)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    centre = scale(add(c[0], c[7]), 0.5)
    for f in faces:
        corners = [c[i] for i in f]
        n = unit(cross(sub(corners[1], corners[0]), sub(corners[2], corners[0])))
        middle = scale(add(corners[0], corners[2]), 0.5)
        if sum(n[k] * (middle[k] - centre[k]) for k in range(3)) < 0:
            corners.reverse()
            n = scale(n, -1)
        mesh.triangle_fan(material, corners, n)


def beam(mesh, material, a, b, thickness):
    """A square beam from point a to point b (lattices, rails, arms)."""
    d = sub(b, a)
    side = [0, 1, 0] if abs(d[1]) < 0.9 * math.sqrt(sum(x * x for x in d)) else [1, 0, 0]
    u = scale(unit(cross(d, side)), thickness)
    v = scale(unit(cross(d, u)), thickness)
    beam_box(mesh, material, sub(sub(a, scale(u, 0.5)), scale(v, 0.5)), [d, u, v])


def cylinder(mesh, material, centre, radius, length, axis="y", segments=16, caps=True,
             top_radius=None):
    """A round part along an axis (a cone or frustum with `top_radius`)."""
    top_radius = radius if top_radius is None else top_radius
    k = "xyz".index(axis)

    def point(r, angle, along):
        p = [0.0, 0.0, 0.0]
        p[k] = along
        p[(k + 1) % 3] = r * math.cos(angle)
        p[(k + 2) % 3] = r * math.sin(angle)
        return add(centre, p)

    angles = [2 * math.pi * i / segments for i in range(segments)]
    lo, hi = -length / 2, length / 2
    ring_lo = [point(radius, a, lo) for a in angles]
    ring_hi = [point(top_radius, a, hi) for a in angles]
    lean = (radius - top_radius) / length
    normals = [unit(sub(point(1, a, lean), centre)) for a in angles]
    mesh.strip(material, ring_hi, ring_lo, normals, normals)
    if caps:
        if top_radius > 0:
            mesh.triangle_fan(material, ring_hi)
        mesh.triangle_fan(material, list(reversed(ring_lo)))


def sphere(mesh, material, centre, radii, rings=6, segments=10):
    """A ball (an ellipsoid with three radii), for heads and lamps."""
    pos, nor, idx = mesh._part(material)
    base = len(pos)
    for r in range(rings + 1):
        phi = math.pi * r / rings
        for s in range(segments + 1):
            theta = 2 * math.pi * s / segments
            n = [math.sin(phi) * math.cos(theta), -math.cos(phi), math.sin(phi) * math.sin(theta)]
            pos.append([centre[i] + radii[i] * n[i] for i in range(3)])
            nor.append(unit([n[i] / radii[i] for i in range(3)]))
    row = segments + 1
    for r in range(rings):
        for s in range(segments):
            a = base + r * row + s
            b = a + row
            idx += [a, b, b + 1, a, b + 1, a + 1]


def prism(mesh, material, outline, z0, z1):
    """An outline in the x-y plane (counter-clockwise seen from +z) pulled from z0 to z1."""
    n = len(outline)
    back = [[x, y, z0] for x, y in outline]
    front = [[x, y, z1] for x, y in outline]
    mesh.triangle_fan(material, front)
    mesh.triangle_fan(material, list(reversed(back)))
    for i in range(n):
        j = (i + 1) % n
        mesh.triangle_fan(material, [back[i], back[j], front[j], front[i]])


# --- writing glTF -------------------------------------------------------------------------

def glb(mesh):
    """The mesh as the bytes of a .glb file: one node, one mesh, a primitive per material."""
    blob = bytearray()
    views, accessors, primitives, materials = [], [], [], []

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data),
                      "target": target})
        blob.extend(data)
        return len(views) - 1

    for material in sorted(mesh.parts):
        pos, nor, idx = mesh.parts[material]
        if len(pos) > 65535:
            raise ValueError(f"material '{material}' has more vertices than 16-bit indices reach")
        mirrored = [[round(-p[0], 4), round(p[1], 4), round(p[2], 4)] for p in pos]
        normals = [[round(-n[0], 4), round(n[1], 4), round(n[2], 4)] for n in nor]
        turned = []
        for t in range(0, len(idx), 3):
            turned += [idx[t], idx[t + 2], idx[t + 1]]
        p_view = view(b"".join(struct.pack("<3f", *p) for p in mirrored), 34962)
        n_view = view(b"".join(struct.pack("<3f", *n) for n in normals), 34962)
        i_view = view(struct.pack(f"<{len(turned)}H", *turned), 34963)
        accessors += [
            {"bufferView": p_view, "componentType": 5126, "count": len(mirrored), "type": "VEC3",
             "min": [min(p[k] for p in mirrored) for k in range(3)],
             "max": [max(p[k] for p in mirrored) for k in range(3)]},
            {"bufferView": n_view, "componentType": 5126, "count": len(normals), "type": "VEC3"},
            {"bufferView": i_view, "componentType": 5123, "count": len(turned), "type": "SCALAR"},
        ]
        r, g, b = mesh.materials[material]
        materials.append({"name": material, "pbrMetallicRoughness": {
            "baseColorFactor": [r, g, b, 1], "metallicFactor": 0, "roughnessFactor": 0.8}})
        first = len(accessors) - 3
        primitives.append({"attributes": {"POSITION": first, "NORMAL": first + 1},
                           "indices": first + 2, "material": len(materials) - 1})
    while len(blob) % 4:
        blob.append(0)
    document = {
        "asset": {"version": "2.0", "generator": "Truck City tools/models"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": primitives}], "materials": materials,
        "buffers": [{"byteLength": len(blob)}], "bufferViews": views, "accessors": accessors,
    }
    text = json.dumps(document, separators=(",", ":"), sort_keys=True).encode()
    text += b" " * (-len(text) % 4)
    chunks = struct.pack("<II", len(text), 0x4E4F534A) + text
    chunks += struct.pack("<II", len(blob), 0x004E4942) + bytes(blob)
    return struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks
