"""What makes a level's route a drive of its own, measured on the gameplay scene's Routes.

tools/city/routes.py runs these checks whenever it writes or checks the Routes block: each
truck's drive, from its start pose past its waypoints to its last place, runs at least
MIN_METRES, takes at least MIN_TURNS turns of TURN_DEGREES or more (one of them across the
oncoming lanes), and shares at most MAX_SHARED of itself with any other level's
drive. Two drives share the metres where one runs within SAME_ROAD metres of the other, in
either direction: the same road, whichever lanes.

The scene's traffic keeps to the lanes at lower x when heading +z (the toll plazas' Go lanes
lie there), so a turn from +z towards +x, a growing yaw, crosses the oncoming lanes.
"""
import math

MIN_METRES = 800
MIN_TURNS = 3
TURN_DEGREES = 60
MAX_SHARED = 0.5
SAME_ROAD = 18
SAMPLE = 2  # metres between the points of a drive that the sharing is measured at

# Stops the truck drives to; the others work the controls where it stands.
DRIVEN_STOPS = {"", "attach", "toll", "park"}


def merged(base, override):
    """A template's object with an instance's fields and children laid over it, by name."""
    out = dict(base)
    out.update({k: v for k, v in override.items() if k != "children"})
    children = {c["name"]: c for c in base.get("children", [])}
    order = [c["name"] for c in base.get("children", [])]
    for c in override.get("children", []):
        if c["name"] in children:
            children[c["name"]] = merged(children[c["name"]], c)
        else:
            order.append(c["name"])
            children[c["name"]] = c
    out["children"] = [children[name] for name in order]
    return out


def places(scene):
    """Every object's path and where it stands: (x, z, yaw in degrees) in the world."""
    templates = scene.get("templates", {})
    found = {}

    def walk(obj, path, x, z, yaw):
        if "use" in obj:
            obj = merged(templates.get(obj["use"], {}), obj)
        px, _, pz = obj.get("position", [0, 0, 0])
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        wx, wz = x + px * c + pz * s, z - px * s + pz * c
        wyaw = yaw + obj.get("rotation", [0, 0, 0])[1]
        here = f"{path}/{obj['name']}" if path else obj["name"]
        found[here] = (wx, wz, wyaw)
        for child in obj.get("children", []):
            walk(child, here, wx, wz, wyaw)

    for obj in scene["objects"]:
        walk(obj, "", 0, 0, 0)
    return found


def truck_drive(start, way, where):
    """The points the truck drives through: its start, then its waypoints up to the last place
    it parks at (or, in a level without parking, its trailer)."""
    driven = [w for w in way if w.get("stop", "") in DRIVEN_STOPS and w.get("speed", 0) > 0]
    stops = [w.get("stop") for w in driven]
    last = "park" if "park" in stops else "attach"
    end = len(stops) - stops[::-1].index(last)
    points = [start]
    for w in driven[:end]:
        points.append(tuple(w["position"][::2]) if "position" in w else where[w["at"]][:2])
    return points


def length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def turns(points):
    """The heading change at each corner, in degrees: positive across the oncoming lanes."""
    out = []
    legs = [(a, b) for a, b in zip(points, points[1:]) if math.dist(a, b) > 0.5]
    for (a, b), (c, d) in zip(legs, legs[1:]):
        h1 = math.atan2(b[0] - a[0], b[1] - a[1])
        h2 = math.atan2(d[0] - c[0], d[1] - c[1])
        out.append(math.degrees((h2 - h1 + math.pi) % (2 * math.pi) - math.pi))
    return out


def samples(points):
    for a, b in zip(points, points[1:]):
        steps = max(1, int(math.dist(a, b) / SAMPLE))
        for i in range(steps):
            t = (i + 0.5) / steps
            yield (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), math.dist(a, b) / steps


def distance_to(p, points):
    best = math.inf
    for a, b in zip(points, points[1:]):
        ab = (b[0] - a[0], b[1] - a[1])
        span = ab[0] ** 2 + ab[1] ** 2
        along = (p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]
        t = 0 if span == 0 else max(0, min(1, along / span))
        best = min(best, math.dist(p, (a[0] + ab[0] * t, a[1] + ab[1] * t)))
    return best


def shared(points, other):
    """The part of a drive that runs on the other's roads."""
    total = on_other = 0
    for p, metres in samples(points):
        total += metres
        if distance_to(p, other) <= SAME_ROAD:
            on_other += metres
    return on_other / total if total else 0


def problems(drives):
    """What breaks the rules, one line each; `drives` maps a level number to its points."""
    found = []
    for n, points in drives.items():
        metres = length(points)
        sharp = [t for t in turns(points) if abs(t) >= TURN_DEGREES]
        if metres < MIN_METRES:
            found.append(f"level {n}: its drive runs {metres:.0f} m, less than {MIN_METRES} m")
        if len(sharp) < MIN_TURNS:
            found.append(f"level {n}: {len(sharp)} turns of {TURN_DEGREES} degrees or more, "
                         f"less than {MIN_TURNS}")
        if not any(t > 0 for t in sharp):
            found.append(f"level {n}: no turn across the oncoming lanes")
        for m, other in drives.items():
            part = shared(points, other) if m != n else 0
            if part > MAX_SHARED:
                found.append(f"level {n}: {part:.0%} of its drive runs on level {m}'s roads, "
                             f"more than {MAX_SHARED:.0%}")
    return found


def summary(drives):
    return [f"level {n}: {length(p):.0f} m, turns "
            + " ".join(f"{t:+.0f}" for t in turns(p) if abs(t) >= TURN_DEGREES)
            for n, p in drives.items()]
