"""The city's moving traffic, for tools/city/generate.py: the lanes of every road, the
junctions where roads meet, which lane leads on to which, and the cars that drive them.

Lanes follow the roads of content/city/city.json: each road carries half its lanes each way
(the city drives on the side its "traffic" section names), and each lane runs from junction
to junction, stopping short of the crossing road's kerb so that cars wait outside the
junction. A lane that would run through a solid object of a level (a toll plaza's islands, a
trailer waiting to be coupled, a yard's walls) carries no cars, so traffic keeps out of the
places the levels need. The game (game/traffic) moves the cars along this network.
"""
import math

from city_check import CityError, fail, listing, member, number, whole

STOP_BACK = 1.0  # metres between a lane's stop line and the crossing road's kerb
CAR_SIZE = [1.8, 1.4, 4.2]
PALETTE = [[0.75, 0.12, 0.12], [0.15, 0.3, 0.7], [0.85, 0.85, 0.82], [0.2, 0.2, 0.22],
           [0.85, 0.65, 0.1], [0.2, 0.55, 0.3], [0.55, 0.55, 0.6], [0.5, 0.15, 0.45]]


def check_traffic(traffic):
    """Raises CityError naming the first mistake in the "traffic" section."""
    where = "traffic"
    whole(member(traffic, "cars", where), "traffic.cars", 0, 200)
    whole(member(traffic, "seed", where), "traffic.seed", 0, 2**31 - 1)
    speeds = listing(member(traffic, "cruiseKmh", where), "traffic.cruiseKmh", length=2)
    for i, s in enumerate(speeds):
        number(s, f"traffic.cruiseKmh[{i}]", 5, 120)
    if speeds[0] > speeds[1]:
        fail("traffic.cruiseKmh", "[least, most]", speeds)
    number(member(traffic, "patience", where), "traffic.patience", 1, 600)
    side = member(traffic, "side", where)
    if side not in ("left", "right"):
        fail("traffic.side", "\"left\" or \"right\"", side)


# --- where roads meet ------------------------------------------------------------------------

def crossing(a, b, c, d):
    """Where segment a-b meets segment c-d (ends included), or None."""
    r = (b[0] - a[0], b[1] - a[1])
    s = (d[0] - c[0], d[1] - c[1])
    den = r[0] * s[1] - r[1] * s[0]
    if abs(den) < 1e-9:
        return None
    qp = (c[0] - a[0], c[1] - a[1])
    t = (qp[0] * s[1] - qp[1] * s[0]) / den
    u = (qp[0] * r[1] - qp[1] * r[0]) / den
    eps = 1e-6
    if -eps <= t <= 1 + eps and -eps <= u <= 1 + eps:
        return (a[0] + t * r[0], a[1] + t * r[1])
    return None


def key(p):
    return (round(p[0] * 2), round(p[1] * 2))


def junctions(roads, lane):
    """{point key: (point, half widths of the roads that meet there)} of every crossing."""
    found = {}
    for i, ra in enumerate(roads):
        for rb in roads[i + 1:]:
            for a, b in zip(ra["points"], ra["points"][1:]):
                for c, d in zip(rb["points"], rb["points"][1:]):
                    p = crossing(a, b, c, d)
                    if p is None:
                        continue
                    entry = found.setdefault(key(p), (p, {}))
                    entry[1][ra["name"]] = ra["lanes"] * lane / 2
                    entry[1][rb["name"]] = rb["lanes"] * lane / 2
    return found


def stations(road, meets):
    """The nodes along a road, in order: (arc position, point, junction key or None)."""
    pts = road["points"]
    out = []
    at = 0.0
    for i, (a, b) in enumerate(zip(pts, pts[1:])):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        if i == 0:
            out.append((0.0, tuple(a)))
        for k, (p, _) in meets.items():
            if road["name"] not in meets[k][1]:
                continue
            t = ((p[0] - a[0]) * (b[0] - a[0]) + (p[1] - a[1]) * (b[1] - a[1])) / length ** 2
            if 1e-6 < t < 1 - 1e-6 and math.hypot(a[0] + t * (b[0] - a[0]) - p[0],
                                                   a[1] + t * (b[1] - a[1]) - p[1]) < 0.01:
                out.append((at + t * length, p))
        at += length
        out.append((at, tuple(b)))
    out.sort(key=lambda s: s[0])
    return [(s, p, key(p) if key(p) in meets else None) for s, p in out]


# --- lanes -----------------------------------------------------------------------------------

def clip(road, node_key, meets, bend):
    """How far from a node a lane of this road stops: outside the crossing roads' kerbs at a
    junction, a road's half width at a bend, nothing at a road's end."""
    if node_key is not None:
        others = [w for n, w in meets[node_key][1].items() if n != road["name"]]
        return max(others) + STOP_BACK
    return road["lanes"] * road_lane(road) / 2 if bend else 0.0


def road_lane(road):
    return road["_lane"]


def lanes_of(road, meets, side):
    """Every lane of one road: dicts of from, to, nodes, direction and index from the centre."""
    out = []
    nodes = stations(road, meets)
    forward_count = (road["lanes"] + 1) // 2
    counts = {+1: forward_count, -1: road["lanes"] - forward_count}
    for n, ((s0, a, ka), (s1, b, kb)) in enumerate(zip(nodes, nodes[1:])):
        if s1 - s0 < 1e-6:
            continue
        d = ((b[0] - a[0]) / (s1 - s0), (b[1] - a[1]) / (s1 - s0))
        first_bend, last_bend = n > 0, n + 2 < len(nodes)
        cut_a = clip(road, ka, meets, first_bend)
        cut_b = clip(road, kb, meets, last_bend)
        if s1 - s0 - cut_a - cut_b < 4:
            continue
        for way in (+1, -1):
            for index in range(counts[way]):
                # A one-way road's lanes lie either side of its centre line.
                offset = (index + 0.5 - (counts[way] / 2 if counts[-way] == 0 else 0)) * \
                    road_lane(road)
                # Facing +z, +x is to the right (a yaw of 90 takes +z to +x).
                right = (d[1], -d[0])
                sign = way * (-1 if side == "left" else 1)
                ox, oz = right[0] * offset * sign, right[1] * offset * sign
                start = (a[0] + d[0] * cut_a + ox, a[1] + d[1] * cut_a + oz)
                end = (b[0] - d[0] * cut_b + ox, b[1] - d[1] * cut_b + oz)
                lane = {"road": road["name"], "way": way, "index": index, "count": counts[way],
                        "from": start, "to": end, "start": key(a), "end": key(b),
                        "junction": kb}
                if way < 0:
                    lane.update({"from": end, "to": start, "start": key(b), "end": key(a),
                                 "junction": ka})
                out.append(lane)
    return out


def blocked(lane, solids, width):
    """Whether the lane's centre line passes within half a lane of a solid box."""
    (x0, z0), (x1, z1) = lane["from"], lane["to"]
    for bx0, bz0, bx1, bz1 in solids:
        if segment_hits_rect(x0, z0, x1, z1, (bx0 - width, bz0 - width, bx1 + width, bz1 + width)):
            return True
    return False


def segment_hits_rect(x0, z0, x1, z1, rect):
    lo, hi = 0.0, 1.0
    for p, d, a, b in ((x0, x1 - x0, rect[0], rect[2]), (z0, z1 - z0, rect[1], rect[3])):
        if abs(d) < 1e-12:
            if not a <= p <= b:
                return False
            continue
        t0, t1 = sorted(((a - p) / d, (b - p) / d))
        lo, hi = max(lo, t0), min(hi, t1)
        if lo > hi:
            return False
    return True


def heading(lane):
    dx, dz = lane["to"][0] - lane["from"][0], lane["to"][1] - lane["from"][1]
    length = math.hypot(dx, dz)
    return dx / length, dz / length


def successors(lane, starting, side):
    """The lanes a car may take on from this one: straight on in its own lane, a turn to the
    near side from the outer lane, to the far side from the inner one; failing those any
    onward lane, and only then a turn back."""
    fx, fz = heading(lane)
    near, onward, back = [], [], []
    for i, other in starting:
        if other["road"] == lane["road"] and other["way"] != lane["way"]:
            back.append(i)
            continue
        onward.append(i)
        if other["road"] == lane["road"]:
            # On along its own road, round a bend too: in its own lane.
            if other["index"] == lane["index"]:
                near.append(i)
            continue
        ox, oz = heading(other)
        turn = fx * oz - fz * ox  # > 0 turns left
        if abs(turn) < 0.3:
            continue
        near_side = (turn > 0) == (side == "left")
        outer = lane["index"] == lane["count"] - 1 and other["index"] == other["count"] - 1
        inner = lane["index"] == 0 and other["index"] == 0
        if (near_side and outer) or (not near_side and inner):
            near.append(i)
    return near or onward or back


def network(city, solids):
    lane_width = city["lane"]
    side = city["traffic"]["side"]
    roads = [dict(r, _lane=lane_width) for r in city["roads"]]
    meets = junctions(roads, lane_width)
    lanes = [ln for r in roads for ln in lanes_of(r, meets, side)
             if not blocked(ln, solids, lane_width / 2)]
    by_start = {}
    for i, ln in enumerate(lanes):
        by_start.setdefault(ln["start"], []).append((i, ln))
    nexts = [successors(ln, by_start.get(ln["end"], []), side) for ln in lanes]
    used = sorted({ln["junction"] for ln in lanes if ln["junction"] is not None})
    junction_index = {k: n for n, k in enumerate(used)}
    for ln in lanes:
        ln["junctionIndex"] = junction_index.get(ln["junction"], -1)
    junction_list = [(meets[k][0], max(meets[k][1].values()) + STOP_BACK) for k in used]
    return lanes, nexts, junction_list


# --- the block in the scene ------------------------------------------------------------------

def fmt(v):
    return f"{round(v, 2):g}"


def point3(p):
    return f"[{fmt(p[0])}, 0, {fmt(p[1])}]"


def wrapped(items, indent, per_line):
    rows = [", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]
    return "[" + (",\n" + indent).join(rows) + "]"


def car_objects(count, seed):
    lines = []
    state = seed & 0xFFFFFFFF
    for n in range(count):
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        colour = PALETTE[state % len(PALETTE)]
        body = f'[{fmt(CAR_SIZE[0])}, {fmt(CAR_SIZE[1] - 0.5)}, {fmt(CAR_SIZE[2])}]'
        lines.append(
            f'      {{ "name": "Car{n}", "position": [0, -20, {-40 - 6 * n}], "components": [ '
            f'{{ "type": "BoxCollider", "size": {body}, "center": [0, 0.85, 0] }}, '
            f'{{ "type": "Shape", "size": {body}, "center": [0, 0.85, 0], "color": '
            f'[{", ".join(fmt(c) for c in colour)}] }}, '
            f'{{ "type": "Shape", "size": [1.6, 0.6, 2.2], "center": [0, 1.6, -0.3], '
            f'"color": [0.15, 0.18, 0.22] }} ] }}')
    return lines


def traffic_block(city, solids, block_start, block_end):
    """The scene's CityTraffic object: the lane network as lists, and its cars."""
    traffic = city["traffic"]
    lanes, nexts, junction_list = network(city, solids)
    firsts, flat = [], []
    for n in nexts:
        firsts.append(str(len(flat)))
        flat.extend(str(i) for i in n)
    firsts.append(str(len(flat)))
    ind = "        "
    count = traffic["cars"] if lanes else 0
    fields = [
        f'"seed": {traffic["seed"]}',
        f'"slowestKmh": {fmt(traffic["cruiseKmh"][0])}',
        f'"fastestKmh": {fmt(traffic["cruiseKmh"][1])}',
        f'"patience": {fmt(traffic["patience"])}',
        f'"carLength": {fmt(CAR_SIZE[2])}',
        '"laneFrom": ' + wrapped([point3(ln["from"]) for ln in lanes], ind, 6),
        '"laneTo": ' + wrapped([point3(ln["to"]) for ln in lanes], ind, 6),
        '"laneJunction": ' + wrapped([str(ln["junctionIndex"]) for ln in lanes], ind, 30),
        '"nextFirst": ' + wrapped(firsts, ind, 30),
        '"nextLanes": ' + wrapped(flat, ind, 30),
        '"junctionAt": ' + wrapped([point3(p) for p, _ in junction_list], ind, 6),
        '"junctionRadius": ' + wrapped([fmt(r) for _, r in junction_list], ind, 20),
        '"cars": ' + wrapped([f'"./Car{n}"' for n in range(count)], ind, 10),
    ]
    return (block_start + ' "//": "Generated by tools/city/generate.py (traffic.py) from the '
            'roads and the traffic section of content/city/city.json: edit that and run it.", '
            '"components": [ { "type": "CityTraffic",\n' + ind +
            (",\n" + ind).join(fields) + " } ], \"children\": [\n" +
            ",\n".join(car_objects(count, traffic["seed"])) + block_end)


def check_section(city):
    if "traffic" not in city:
        raise CityError("the city: \"traffic\" is missing")
    check_traffic(city["traffic"])
