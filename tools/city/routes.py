#!/usr/bin/env python3
"""Writes the gameplay scene's Routes object: each level's way for the campaign driver.

The levels' places (attach volumes, toll lanes, parking rings, loads, drop zones) stay where
the designers put them; a waypoint names its place, so moving a place moves the route. This
script holds the compact description below and rewrites only the block between the Routes
object's first line and its closing line in content/scenes/GamePlay.json; `truckcity validate`
then checks that every place it names exists.

    tools/city/routes.py            # rewrite the block
    tools/city/routes.py --check    # exit 1 when the committed block differs
    tools/city/routes.py --summary  # also print each level's drive: metres and turns

Either way it measures each level's drive against tools/city/route_rules.py and refuses one
that breaks them.
"""
import json
import math
import pathlib
import sys

from route_rules import places, problems, summary, truck_drive

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENE = ROOT / "content/scenes/GamePlay.json"
CITY = ROOT / "content/city/city.json"
# Where each level's root stands (x, z) and which way it faces (yaw in degrees), as in the
# scene: several levels share a road, since only the current level's objects are shown.
ROOTS = {1: (0, 0, 0), 2: (300, 0, 0), 3: (600, 0, 0), 4: (900, 0, 0), 5: (1200, 0, 0),
         6: (0, 170, 0), 7: (1800, 0, 0), 8: (300, 0, 0), 9: (16, 435, 180), 10: (0, 0, 0)}

# The toll lanes each level pays at, in the order it meets them. Level 6 crosses the first
# plaza before its trailer; level 9 drives through both plazas the other way, in the Come
# lanes; levels 1 and 10 take the second Go lane of each.
GO_LANES = ["TollPlazas/Plaza1/Lane1", "TollPlazas/Plaza2/Lane1"]
TOLLS_AFTER_TRAILER = {1: GO_LANES, 10: GO_LANES,
                       9: ["TollPlazas/Plaza2/Lane2", "TollPlazas/Plaza1/Lane2"]}
TOLLS_BEFORE_TRAILER = {6: ["TollPlazas/Plaza1/Lane0"]}


# Each level's drive from its start to its own avenue, along the roads' centre lines (x, z):
# the start, every junction where it turns, then a point on the avenue of its trailer. The
# truck starts in its lane at the first point (the level's TruckStartpos stands there) and
# turns at each junction into the next road. Every level takes at least three turns, one of
# them across the oncoming lanes, and roads of its own: what two levels share (their
# trailer's avenue, mostly) stays under half of either drive (tools/city/route_rules.py).
APPROACHES = {
    1: [(150, 250), (304, 250), (304, -34), (8, -34), (8, 0)],
    2: [(450, 250), (604, 250), (604, -34), (304, -34), (304, 0)],
    3: [(1040, 250), (904, 250), (904, -34), (604, -34), (604, 0)],
    4: [(1060, 250), (1204, 250), (1204, -34), (904, -34), (904, 0)],
    5: [(1350, 250), (1504, 250), (1504, -34), (1204, -34), (1204, 0)],
    6: [(-100, -250), (-300, -250), (-300, -34), (8, -34), (8, 0)],
    7: [(1950, 250), (2104, 250), (2104, -34), (1804, -34), (1804, 0)],
    8: [(560, -34), (604, -34), (604, -250), (304, -250), (304, 0)],
    9: [(480, 250), (304, 250), (304, 454), (8, 454), (8, 420)],
    10: [(260, -34), (304, -34), (304, -250), (8, -250), (8, 0)],
}
# Where a truck drives, metres right of a road's centre line, by the road's number of lanes:
# the inner lane of a street, the lane of the trailers on the avenues.
LANE_OFFSET = {2: 1.75, 4: 4, 6: 8}
CORNER_KMH = 30


def city_roads():
    return json.loads(CITY.read_text())["roads"]


def road_along(a, b, roads):
    """The road whose centre line holds the stretch from a to b."""
    for road in roads:
        for p, q in zip(road["points"], road["points"][1:]):
            if all(on_segment(x, p, q) for x in (a, b)):
                return road
    raise SystemExit(f"tools/city/routes.py: no road of content/city/city.json runs from {a} "
                     f"to {b}")


def on_segment(x, p, q):
    cross = (q[0] - p[0]) * (x[1] - p[1]) - (q[1] - p[1]) * (x[0] - p[0])
    inside = all(min(p[i], q[i]) <= x[i] <= max(p[i], q[i]) for i in (0, 1))
    return abs(cross) < 1e-6 and inside


def heading(a, b):
    length = math.dist(a, b)
    return (b[0] - a[0]) / length, (b[1] - a[1]) / length


def right_of(d):
    # The side the trucks keep to: heading +z, the lanes at lower x (the toll plazas' Go lanes).
    return -d[1], d[0]


def in_lane(centre, roads):
    """The approach's centre-line points moved into the truck's lane: the start, then each
    corner where the lane of one road meets the lane of the next."""
    legs = []
    for a, b in zip(centre, centre[1:]):
        d = heading(a, b)
        r = right_of(d)
        o = LANE_OFFSET[road_along(a, b, roads)["lanes"]]
        legs.append(((a[0] + r[0] * o, a[1] + r[1] * o), d, road_along(a, b, roads)["name"]))
    points = [(legs[0][0], legs[0][2])]
    for (p, d, _), (q, e, name) in zip(legs, legs[1:]):
        # p + t d meets q + s e
        det = d[0] * -e[1] + e[0] * d[1]
        t = ((q[0] - p[0]) * -e[1] + e[0] * (q[1] - p[1])) / det
        points.append(((tidy(p[0] + t * d[0]), tidy(p[1] + t * d[1])), name))
    return points


def approach(n, roads):
    corners = in_lane(APPROACHES[n], roads)[1:]
    return [point(f"Into{name}", x, z, CORNER_KMH) for (x, z), name in corners]


def start_pose(n, roads):
    """Where level n's truck starts (x, z) and its yaw in degrees."""
    centre = APPROACHES[n]
    (x, z), _ = in_lane(centre, roads)[0]
    d = heading(centre[0], centre[1])
    return (tidy(x), tidy(z)), tidy(math.degrees(math.atan2(d[0], d[1])))


def at(name, place, stop="", speed=30, **extra):
    return dict(name=name, at=place, stop=stop, speed=speed, **extra)


def point(name, x, z, speed=30, **extra):
    return dict(name=name, position=[x, 0, z], speed=speed, **extra)


def on_road(n, x, z):
    """Level n's local (x, z) in the world, as the scene turns and places the level's root."""
    rx, rz, yaw = ROOTS[n]
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return tidy(rx + x * c + z * s), tidy(rz - x * s + z * c)


def tidy(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


def tolls(lanes, first=1):
    return [at(f"Toll{i}", lane, "toll", 30, radius=2) for i, lane in enumerate(lanes, first)]


SLIDERS = "Canvas/SliderLvl4"


def control(name, place, stop, **extra):
    return dict(name=name, at=place, stop=stop, speed=0, **extra)


def crane(prefix, moves):
    """Works the crane's sliders once they show: each move drags the hook (H) or turn (T)
    slider to a value and gives the crane that many seconds to get there."""
    way = [control(f"{prefix}Sliders", SLIDERS, "wait")]
    for i, (which, value, seconds) in enumerate(moves, 1):
        slider = f"{SLIDERS}/{'HookSlider' if which == 'H' else 'TurnSlider'}"
        way.append(control(f"{prefix}{which}{i}", slider, "slider", value=value, seconds=seconds))
    return way


# Each crane site puts its picks at heading 0 (and 40 degrees), its drops at 90 and 120: the
# hook goes down onto the load, up to carry it, round to the zone.
def lift(turn_value):
    return [("H", 1, 6), ("H", 0.35, 5), ("T", turn_value, 8)]


def level_route(n, roads):
    """The drive to the trailer's avenue, the trailer, the level's own stops, the parking
    place and what follows it."""
    L = f"Levels/Level{n}"
    before = TOLLS_BEFORE_TRAILER.get(n, [])
    way = approach(n, roads) + tolls(before) + [at("Trailer", f"{L}/AttachTriger", "attach", 12)]
    way += tolls(TOLLS_AFTER_TRAILER.get(n, []), len(before) + 1)
    if n == 5:
        # The ship scene hands over to the crane, which sets the container on the trailer;
        # then on to the last place, where the container is tipped and its gates opened.
        way += [at("FirstRing", f"{L}/RingLvl5/Lvl5FirstRing", "park", 30, radius=2)]
        way += crane("Crane", lift(1))
        way += [control("ControlsBack", "Canvas/VehicleCanvasUI", "wait"),
                point("Avenue", *on_road(n, 4, 330), 40),
                at("Parking", f"{L}/ParkingRing/LastPos", "park", 30, radius=2),
                control("Buttons", "Canvas/Lvl5Butons", "wait"),
                control("Tip", "Canvas/Lvl5Butons/TipSlider", "slider", value=0.5, seconds=3),
                control("OpenGates", "Canvas/Lvl5Butons/Lvl5OpngateBtn", "press")]
        return way
    if n == 6:
        # The forklift scene takes over at the trailer; then the forklift carries the logs.
        # It backs each log up into the drop zone, between the logs and the trailer.
        way += [at("FirstLog", f"{L}/WoodLogs/WoodLog1", "", 8, radius=2),
                at("FirstDrop", f"{L}/ForkliftMarkers/WoodLogDown", "", 5, radius=1,
                   reverse=True),
                at("SecondLog", f"{L}/WoodLogs/WoodLog2", "", 8, radius=2),
                at("SecondDrop", f"{L}/ForkliftMarkers/WoodLogDown1", "", 5, radius=1,
                   reverse=True)]
        return way
    way += [point("Avenue", *on_road(n, 4, 330), 40)]
    way += [at("Parking", f"{L}/ParkingRing/LastPos", "park", 30, radius=2)]
    if n == 4:
        way += crane("Crane", lift(0.75))
    if n == 7:
        way += crane("Crane", lift(0.75) + [("T", 0.3333, 8)] + lift(1))
    if n == 3:
        # The warehouse forklift has pedals only: it runs on the line through the boxes and
        # backs up into the drop zone between them and the truck.
        way += [at("FirstBox", f"{L}/Boxes/Box0", "", 6, radius=2),
                at("FirstDrop", f"{L}/ForkliftMarkers/BoxDown", "", 5, radius=1, reverse=True),
                at("SecondBox", f"{L}/Boxes/Box1", "", 6, radius=2),
                at("SecondDrop", f"{L}/ForkliftMarkers/BoxDown1", "", 5, radius=1,
                   reverse=True)]
    return way


def waypoint_json(w):
    fields = []
    if w.get("stop"):
        fields.append(f'"stop": "{w["stop"]}"')
    if w.get("at"):
        fields.append(f'"at": "{w["at"]}"')
    fields.append(f'"speed": {w["speed"]}')
    for key in ("radius", "value", "seconds"):
        if key in w:
            fields.append(f'"{key}": {w[key]}')
    if w.get("reverse"):
        fields.append('"reverse": true')
    position = ""
    if "position" in w:
        position = ', "position": [{}, {}, {}]'.format(*w["position"])
    return (f'          {{ "name": "{w["name"]}"{position}, "components": '
            f'[ {{ "type": "Waypoint", {", ".join(fields)} }} ] }}')


def routes_block(roads):
    head = ('    { "name": "Routes", "//": "Each level\'s way for the campaign driver: start, '
            'trailer, toll lanes, parking place, then the machine\'s controls. A waypoint names '
            'its place with at, or stands where it is. Written by tools/city/routes.py.",\n'
            '      "components": [ { "type": "LevelRoutes", "routes": '
            '[ { "each": "Routes/Level{1..10}" } ] } ],\n'
            '      "children": [\n')
    levels = []
    for n in range(1, 11):
        way = level_route(n, roads)
        names = ", ".join(f'"./{w["name"]}"' for w in way)
        levels.append(f'        {{ "name": "Level{n}", "components": [ {{ "type": "Route", '
                      f'"waypoints": [{names}] }} ], "children": [\n'
                      + ",\n".join(waypoint_json(w) for w in way) + " ] }")
    return head + ",\n".join(levels) + " ] },\n"


def rule_problems(scene, roads):
    """The drives measured against the rules of tools/city/route_rules.py, each level's root
    against ROOTS and its TruckStartpos against the start of its drive."""
    where = places(scene)
    drives, found = {}, []
    for n in range(1, 11):
        rx, rz, ryaw = where[f"Levels/Level{n}"]
        if math.dist(ROOTS[n][:2], (rx, rz)) > 0.01 or abs(ROOTS[n][2] - ryaw) > 0.01:
            found.append(f"level {n}: its root stands at ({rx:.2f}, {rz:.2f}) facing "
                         f"{ryaw:.0f} degrees in the scene, at {ROOTS[n]} in ROOTS")
        start, yaw = start_pose(n, roads)
        x, z, placed_yaw = where[f"Levels/Level{n}/TruckStartpos"]
        if math.dist(start, (x, z)) > 0.01 or abs((placed_yaw - yaw + 180) % 360 - 180) > 0.01:
            found.append(f"level {n}: its TruckStartpos stands at ({x:.2f}, {z:.2f}) facing "
                         f"{placed_yaw:.0f} degrees, its drive starts at {start} facing {yaw}")
        drives[n] = truck_drive(start, level_route(n, roads), where)
    if "--summary" in sys.argv[1:]:
        print("\n".join(summary(drives)))
    return found + problems(drives)


def main():
    text = SCENE.read_text()
    start = text.index('    { "name": "Routes",')
    # The last level's entry closes its children and itself, and then the Routes object.
    closing = " ] } ] },\n"
    end = text.index(closing, text.index('"name": "Level10", "components": [ { "type": "Route"',
                                         start)) + len(closing)
    roads = city_roads()
    updated = text[:start] + routes_block(roads) + text[end:]
    broken = rule_problems(json.loads(updated), roads)
    for line in broken:
        print(f"tools/city/routes.py: {line}", file=sys.stderr)
    if broken:
        return 1
    if "--check" in sys.argv[1:]:
        if updated != text:
            print("content/scenes/GamePlay.json: the Routes block is not what "
                  "tools/city/routes.py writes; run it", file=sys.stderr)
            return 1
        return 0
    SCENE.write_text(updated)
    return 0


if __name__ == "__main__":
    sys.exit(main())
