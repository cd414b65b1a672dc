#!/usr/bin/env python3
"""Builds the gameplay scene's City object from content/city/city.json.

The description holds the roads (centre-line polylines and their lanes), the blocks (areas
that fill with buildings on a grid) and the named places (harbour water, the bridge, the
quay). Buildings are solid: each gets a box collider, so a truck cannot drive through the
city. They keep clear of the roads and of every object the levels place (their volumes,
machines, loads and props), so a designer who moves a level's place regenerates and the city
makes room. The output is committed; `truckcity validate` checks the scene as a whole.

    tools/city/generate.py            # rewrite the City block of content/scenes/GamePlay.json
    tools/city/generate.py --check    # exit 1 when the committed block is not current
    tools/city/generate.py --city FILE --check   # check another description against the scene

A description with a mistake is refused with its place in the file (city_check.py).
"""
import json
import math
import pathlib
import sys

from city_check import CityError, check_city
from dressing import dressing

ROOT = pathlib.Path(__file__).resolve().parents[2]
CITY = ROOT / "content/city/city.json"
SCENE = ROOT / "content/scenes/GamePlay.json"
BLOCK_START = '    { "name": "City",'
BLOCK_END = "\n    ] },\n"
IGNORED_ROOTS = {"City", "Ground", "WorldEdge", "Canvas", "Hud", "Templates", "Trucks", "Routes",
                 "Main Camera", "VehicleCam", "GameManager", "Audio"}
HUGE = 500  # metres: colliders this large (the ground) are no obstacle to building on


# --- the levels' objects, as boxes to keep clear of ---------------------------------------

def merged(obj, templates):
    """The object as the scene loader builds it: its template, then its own overrides."""
    if "use" not in obj:
        return obj
    base = merged(templates[obj["use"]], templates)
    out = dict(base)
    out.update({k: v for k, v in obj.items() if k not in ("use", "children")})
    children = {c.get("name"): c for c in base.get("children", [])}
    order = [c.get("name") for c in base.get("children", [])]
    for child in obj.get("children", []):
        name = child.get("name")
        if name in children:
            child = dict(child, use=None)
            child.pop("use")
            child = merge_child(children[name], child)
        else:
            order.append(name)
        children[name] = child
    out["children"] = [children[n] for n in order]
    return out


def merge_child(base, over):
    out = dict(base)
    out.update({k: v for k, v in over.items() if k != "children"})
    kids = {c.get("name"): c for c in base.get("children", [])}
    order = [c.get("name") for c in base.get("children", [])]
    for c in over.get("children", []):
        n = c.get("name")
        if n in kids:
            kids[n] = merge_child(kids[n], c)
        else:
            order.append(n)
            kids[n] = c
    out["children"] = [kids[n] for n in order]
    return out


def obstacles(scene):
    """(min x, min z, max x, max z) of every object of the levels, from its position and
    its box colliders."""
    templates = scene.get("templates", {})
    boxes = []

    def walk(obj, origin, yaw):
        obj = merged(obj, templates)
        p = obj.get("position", [0, 0, 0])
        dx, dz = turned(p[0], p[2], yaw)
        at = [origin[0] + dx, origin[1] + p[1], origin[2] + dz]
        yaw += obj.get("rotation", [0, 0, 0])[1]
        half = [0.5, 0.5]
        for c in obj.get("components", []):
            if c.get("type") == "BoxCollider":
                size = c.get("size", [1, 1, 1])
                if max(size[0], size[2]) >= HUGE:
                    half = None
                    break
                half = [max(half[0], size[0] / 2), max(half[1], size[2] / 2)]
        if half:
            # The box as it stands in the world: a turned box takes up more of the ground.
            c, s = abs(math.cos(math.radians(yaw))), abs(math.sin(math.radians(yaw)))
            half = [c * half[0] + s * half[1], s * half[0] + c * half[1]]
            boxes.append((at[0] - half[0], at[2] - half[1], at[0] + half[0], at[2] + half[1]))
        for child in obj.get("children", []):
            walk(child, at, yaw)

    for root in scene["objects"]:
        if root.get("name") not in IGNORED_ROOTS:
            walk(root, [0, 0, 0], 0)
    return boxes


def turned(x, z, yaw):
    """(x, z) turned by yaw degrees about the vertical, as the scene turns a child: a yaw of
    90 takes +z to +x."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return x * c + z * s, -x * s + z * c


# --- roads, buildings and places -------------------------------------------------------------

def fmt(v):
    return f"{round(v, 2):g}"


def vec(v):
    return "[" + ", ".join(fmt(x) for x in v) + "]"


def road_objects(city):
    lines = []
    lane = city["lane"]
    for road in city["roads"]:
        width = road["lanes"] * lane
        pts = road["points"]
        for i, (a, b) in enumerate(zip(pts, pts[1:])):
            dx, dz = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dx, dz)
            yaw = math.degrees(math.atan2(dx, dz))
            mid = [(a[0] + b[0]) / 2, 0.02, (a[1] + b[1]) / 2]
            lines.append(
                f'      {{ "name": "{road["name"]}{"" if len(pts) == 2 else i}", "position": '
                f'{vec(mid)}, "rotation": {vec([0, yaw, 0])}, "components": [ {{ "type": '
                f'"Shape", "kind": "plane", "size": {vec([width, 0.04, length])}, "color": '
                f'[0.34, 0.34, 0.36], "pattern": "road", "patternScale": {fmt(lane)} }} ] }}')
    return lines


def near_road(rect, city, margin):
    x0, z0, x1, z1 = rect
    for road in city["roads"]:
        half = road["lanes"] * city["lane"] / 2 + margin
        for a, b in zip(road["points"], road["points"][1:]):
            # Roads run along the axes or not; test the rectangle's corners and centre.
            for px, pz in ((x0, z0), (x1, z0), (x0, z1), (x1, z1), ((x0 + x1) / 2, (z0 + z1) / 2)):
                if segment_distance(px, pz, a, b) < half:
                    return True
            if a[0] == b[0] and x0 - half < a[0] < x1 + half and \
                    min(a[1], b[1]) < z1 and max(a[1], b[1]) > z0:
                return True
            if a[1] == b[1] and z0 - half < a[1] < z1 + half and \
                    min(a[0], b[0]) < x1 and max(a[0], b[0]) > x0:
                return True
    return False


def segment_distance(px, pz, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dz * dz
    t = 0 if length2 == 0 else max(0, min(1, ((px - a[0]) * dx + (pz - a[1]) * dz) / length2))
    return math.hypot(px - (a[0] + t * dx), pz - (a[1] + t * dz))


def overlaps(rect, boxes, margin):
    x0, z0, x1, z1 = rect
    return any(x0 - margin < b[2] and b[0] < x1 + margin and z0 - margin < b[3] and
               b[1] < z1 + margin for b in boxes)


class Dice:
    """A small linear congruential generator: the same city on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def uniform(self, lo, hi):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return lo + (hi - lo) * (self.state / 0xFFFFFFFF)


def building_objects(city, boxes):
    b = city["building"]
    lines = []
    for index, block in enumerate(city["blocks"]):
        dice = Dice(city["seed"] * 1000 + index)
        (bx0, bz0), (bx1, bz1) = block["from"], block["to"]
        count = 0
        z = bz0
        while z < bz1:
            depth = dice.uniform(*b["footprint"])
            x = bx0
            while x < bx1:
                width = dice.uniform(*b["footprint"])
                floors = round(dice.uniform(*block["floors"]))
                rect = (x, z, min(x + width, bx1), min(z + depth, bz1))
                x += width + b["gap"]
                if rect[2] - rect[0] < 6 or rect[3] - rect[1] < 6:
                    continue
                if overlaps(rect, boxes, b["clearance"]) or near_road(rect, city, 3):
                    continue
                size = [rect[2] - rect[0], floors * b["floorHeight"], rect[3] - rect[1]]
                centre = [(rect[0] + rect[2]) / 2, 0, (rect[1] + rect[3]) / 2]
                shade = round(0.45 + 0.35 * dice.uniform(0, 1), 2)
                name = f'{block["name"]}B{count}'
                facade, extras = dressing(name, size, shade, b["floorHeight"], fmt, vec)
                lines.append(
                    f'      {{ "name": "{name}", "position": {vec(centre)}, '
                    f'"components": [ {{ "type": "BoxCollider", "size": {vec(size)}, "center": '
                    f'{vec([0, size[1] / 2, 0])} }}, {{ "type": "Shape", "size": {vec(size)}, '
                    f'"center": {vec([0, size[1] / 2, 0])}, "color": '
                    f'{vec(facade)}, "pattern": "windows", '
                    f'"patternScale": {fmt(b["floorHeight"])} }}, ' + ", ".join(extras) + ' ] }')
                count += 1
            z += depth + b["gap"]
    return lines


def place_objects(city):
    lines = []
    for p in city["places"]:
        if p["kind"] in ("water", "quay"):
            (x0, z0), (x1, z1) = p["from"], p["to"]
            water = p["kind"] == "water"
            size = [x1 - x0, 0.04 if water else 1.2, z1 - z0]
            centre = [(x0 + x1) / 2, 0.03 if water else 0, (z0 + z1) / 2]
            look = ('"kind": "plane", "color": [0.1, 0.3, 0.5], "pattern": "water"' if water
                    else '"color": [0.55, 0.5, 0.45], "pattern": "stripes"')
            extra = "" if water else f', "center": {vec([0, size[1] / 2, 0])}'
            lines.append(f'      {{ "name": "{p["name"]}", "position": {vec(centre)}, '
                         f'"components": [ {{ "type": "Shape", {look}, "size": {vec(size)}'
                         f'{extra} }} ] }}')
        elif p["kind"] == "bridge":
            at = [p["at"][0], p["height"], p["at"][1]]
            lines.append(f'      {{ "name": "{p["name"]}", "position": {vec(at)}, '
                         f'"components": [ {{ "type": "Shape", "size": {vec(p["size"])}, '
                         f'"color": [0.5, 0.5, 0.52], "pattern": "road" }} ] }}')
    return lines


def city_block(city, scene):
    children = road_objects(city) + building_objects(city, obstacles(scene)) + \
        place_objects(city)
    return (BLOCK_START + ' "//": "Generated by tools/city/generate.py from content/city/'
            'city.json: edit that and run it.", "children": [\n' + ",\n".join(children) +
            BLOCK_END)


def read_city(path):
    """The description, checked; CityError names what is wrong and where."""
    try:
        city = json.loads(path.read_text())
    except (OSError, UnicodeDecodeError) as e:
        raise CityError(f"can't read it: {e}") from None
    except json.JSONDecodeError as e:
        raise CityError(f"line {e.lineno}, column {e.colno}: {e.msg}") from None
    check_city(city)
    return city


def main():
    args = sys.argv[1:]
    path = CITY
    if "--city" in args:
        at = args.index("--city")
        if at + 1 == len(args):
            print("generate.py: --city needs a FILE", file=sys.stderr)
            return 2
        path = pathlib.Path(args[at + 1])
    try:
        city = read_city(path)
    except CityError as e:
        print(f"{path}: {e}", file=sys.stderr)
        return 1
    text = SCENE.read_text()
    scene = json.loads(text)
    block = city_block(city, scene)
    if BLOCK_START in text:
        start = text.index(BLOCK_START)
        end = text.index(BLOCK_END, start) + len(BLOCK_END)
        updated = text[:start] + block + text[end:]
    else:
        # First run: the city goes in after the routes.
        anchor = text.index('    { "name": "Trucks",')
        updated = text[:anchor] + block + "\n" + text[anchor:]
    if "--check" in args:
        if updated != text:
            print("content/scenes/GamePlay.json: the City block is not what "
                  "tools/city/generate.py makes of content/city/city.json; run it",
                  file=sys.stderr)
            return 1
        return 0
    SCENE.write_text(updated)
    return 0


if __name__ == "__main__":
    sys.exit(main())
