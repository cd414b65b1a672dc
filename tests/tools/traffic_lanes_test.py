#!/usr/bin/env python3
"""tools/city/traffic.py lays lanes on a small city of its own: each road carries its lanes on
the side the city drives on, stops them short of a crossing road's kerb, leads them on in their
own lane round a bend, turns them back at a road's end, centres a one-way road's lane, and lays
no lane through a solid object."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools/city"))
import traffic  # noqa: E402

CITY = {
    "lane": 3.5,
    "traffic": {"cars": 4, "seed": 1, "cruiseKmh": [30, 40], "patience": 8, "side": "left"},
    "roads": [
        {"name": "North", "lanes": 2, "points": [[0, -100], [0, 100]]},
        {"name": "Across", "lanes": 4, "points": [[-100, 0], [100, 0]]},
        {"name": "Bend", "lanes": 2, "points": [[200, 0], [200, 50], [260, 50]]},
        {"name": "OneWay", "lanes": 1, "points": [[400, 0], [400, 80]]},
    ],
}


def lanes_of(road, solids=()):
    lanes, nexts, junctions = traffic.network(CITY, list(solids))
    return [(i, ln, nexts[i]) for i, ln in enumerate(lanes) if ln["road"] == road], lanes, junctions


def close(a, b):
    return all(abs(x - y) < 1e-6 for x, y in zip(a, b))


def checks():
    north, lanes, junctions = lanes_of("North")
    yield "one junction where the roads cross", len(junctions) == 1 and \
        close(junctions[0][0], (0, 0))
    up = [ln for _, ln, _ in north if ln["way"] == 1]
    # Driving on the left: northward (+z) traffic keeps to -x; it stops a metre short of the
    # crossing road's kerb (Across is 14 m wide).
    yield "northward lanes keep left", all(ln["from"][0] == -1.75 for ln in up)
    yield "a lane stops short of the kerb", any(close(ln["to"], (-1.75, -8)) for ln in up)
    into = [(ln, nxt) for _, ln, nxt in north if ln["way"] == 1 and ln["to"][1] < 0][0]
    onward = {(lanes[k]["road"], lanes[k]["way"]) for k in into[1]}
    yield "at the junction: straight on and both turns", \
        onward == {("North", 1), ("Across", 1), ("Across", -1)}
    bend, lanes, _ = lanes_of("Bend")
    first = [(ln, nxt) for _, ln, nxt in bend if ln["way"] == 1 and ln["from"][1] < 10][0]
    yield "round a bend in its own lane", [lanes[k]["road"] for k in first[1]] == ["Bend"]
    last = [(i, nxt) for i, ln, nxt in bend if ln["way"] == 1 and ln["to"][0] > 250][0]
    yield "back at the road's end", all(lanes[k]["way"] == -1 for k in last[1])
    one, _, _ = lanes_of("OneWay")
    yield "a one-way road's lane on its centre line", \
        len(one) == 1 and one[0][1]["from"][0] == 400 and one[0][2] == []
    blocked, _, _ = lanes_of("North", solids=[(-3, 40, -1, 44)])
    yield "no lane through a solid object", \
        not any(ln["way"] == 1 and ln["from"][1] > 0 for _, ln, _ in blocked) and \
        any(ln["way"] == -1 and ln["from"][1] > 0 for _, ln, _ in blocked)


def main():
    failed = [what for what, held in checks() if not held]
    for what in failed:
        print(f"traffic lanes: {what}: does not hold")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
