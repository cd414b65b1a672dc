"""Checks content/city/city.json before tools/city/generate.py builds anything from it.

Every mistake is named by its place in the file ("roads[3].points[1]") and what was expected;
coordinates must lie on the city's ground, and sizes are bounded, so that a slip of a digit can
neither hang the generator nor put a building beyond the walls.
"""
import math
import re

BOUND = 3000  # metres either way from the origin: the gameplay scene's ground ends there
NAME = re.compile(r"[A-Za-z0-9_]{1,64}$")  # names end up inside the scene's JSON text


class CityError(Exception):
    """A mistake in the description, with its place in the file."""


def fail(where, expected, got):
    shown = repr(got)
    if len(shown) > 60:
        shown = shown[:60] + "..."
    raise CityError(f"{where}: expected {expected}, got {shown}")


def number(v, where, lo, hi):
    if isinstance(v, bool) or not isinstance(v, (int, float)) or not math.isfinite(v) or \
            not lo <= v <= hi:
        fail(where, f"a number from {lo} to {hi}", v)
    return v


def whole(v, where, lo, hi):
    if isinstance(v, bool) or not isinstance(v, int) or not lo <= v <= hi:
        fail(where, f"a whole number from {lo} to {hi}", v)
    return v


def listing(v, where, length=None, least=0):
    if not isinstance(v, list) or (length is not None and len(v) != length) or len(v) < least:
        count = f"{length} entries" if length is not None else f"at least {least} entries"
        fail(where, f"a list of {count}", v)
    return v


def member(obj, key, where):
    if not isinstance(obj, dict):
        fail(where, "an object", obj)
    if key not in obj:
        raise CityError(f"{where}: \"{key}\" is missing")
    return obj[key]


def point(v, where):
    listing(v, where, length=2)
    for i, c in enumerate(v):
        number(c, f"{where}[{i}]", -BOUND, BOUND)
    return v


def span(v, where, lo, hi, check=number):
    listing(v, where, length=2)
    check(v[0], f"{where}[0]", lo, hi)
    check(v[1], f"{where}[1]", lo, hi)
    if v[0] > v[1]:
        fail(where, "[least, most]", v)


def area(obj, where):
    a = point(member(obj, "from", where), f"{where}.from")
    b = point(member(obj, "to", where), f"{where}.to")
    if not (a[0] < b[0] and a[1] < b[1]):
        fail(f"{where}.to", f"a corner beyond \"from\" {a} on both axes", b)


def name(obj, where):
    n = member(obj, "name", where)
    if not isinstance(n, str) or not NAME.match(n):
        fail(f"{where}.name", "a name of letters, digits and '_'", n)


def check_building(b):
    span(member(b, "footprint", "building"), "building.footprint", 6, 200)
    number(member(b, "gap", "building"), "building.gap", 0.5, 200)
    number(member(b, "floorHeight", "building"), "building.floorHeight", 1, 20)
    number(member(b, "clearance", "building"), "building.clearance", 0, 200)


def check_places(places):
    for i, p in enumerate(listing(places, "places")):
        where = f"places[{i}]"
        name(p, where)
        kind = member(p, "kind", where)
        if kind in ("water", "quay"):
            area(p, where)
        elif kind == "bridge":
            point(member(p, "at", where), f"{where}.at")
            size = listing(member(p, "size", where), f"{where}.size", length=3)
            for k, s in enumerate(size):
                number(s, f"{where}.size[{k}]", 0.1, 1000)
            number(member(p, "height", where), f"{where}.height", 0, 100)
        else:
            fail(f"{where}.kind", "\"water\", \"quay\" or \"bridge\"", kind)


def check_city(city):
    """Raises CityError naming the first mistake in the description."""
    if not isinstance(city, dict):
        fail("the file", "an object", city)
    number(member(city, "lane", "the city"), "lane", 1, 20)
    whole(member(city, "seed", "the city"), "seed", 0, 2**31 - 1)
    check_building(member(city, "building", "the city"))
    for i, road in enumerate(listing(member(city, "roads", "the city"), "roads")):
        name(road, f"roads[{i}]")
        whole(member(road, "lanes", f"roads[{i}]"), f"roads[{i}].lanes", 1, 20)
        points = listing(member(road, "points", f"roads[{i}]"), f"roads[{i}].points", least=2)
        for k, p in enumerate(points):
            point(p, f"roads[{i}].points[{k}]")
    for i, block in enumerate(listing(member(city, "blocks", "the city"), "blocks")):
        name(block, f"blocks[{i}]")
        area(block, f"blocks[{i}]")
        span(member(block, "floors", f"blocks[{i}]"), f"blocks[{i}].floors", 1, 200, whole)
    check_places(member(city, "places", "the city"))
