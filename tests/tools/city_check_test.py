#!/usr/bin/env python3
"""tools/city/generate.py refuses a broken content/city/city.json with the place of the mistake,
never with a Python traceback or a generator that never ends (the cases a run of mutated
descriptions once found)."""
import copy
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CITY = json.loads((ROOT / "content/city/city.json").read_text())


def edited(change):
    city = copy.deepcopy(CITY)
    change(city)
    return json.dumps(city)


CASES = [
    ("a point far outside the city", edited(lambda c: c["roads"][3]["points"].__setitem__(1, [1e9, 0])),
     "roads[3].points[1][0]: expected a number from -3000 to 3000, got 1000000000.0"),
    ("a gap that walks backwards (it hung)", edited(lambda c: c["building"].__setitem__("gap", -30)),
     "building.gap: expected a number from 0.5 to 200, got -30"),
    ("a block turned inside out", edited(lambda c: c["blocks"][0].__setitem__("to", [0, 0])),
     "blocks[0].to: expected a corner beyond \"from\" [20, -20] on both axes, got [0, 0]"),
    ("floors that are not a range", edited(lambda c: c["blocks"][0].__setitem__("floors", "many")),
     "blocks[0].floors: expected a list of 2 entries, got 'many'"),
    ("a place without its kind", edited(lambda c: c["places"][0].pop("kind")),
     "places[0]: \"kind\" is missing"),
    ("a name that would break the scene's JSON", edited(lambda c: c["roads"][0].__setitem__("name", 'A"B')),
     "roads[0].name: expected a name of letters, digits and '_', got 'A\"B'"),
    ("a lane that is not a number", edited(lambda c: c.__setitem__("lane", float("nan"))),
     "lane: expected a number from 1 to 20, got nan"),
    ("no traffic section", edited(lambda c: c.pop("traffic")), "the city: \"traffic\" is missing"),
    ("more cars than the city holds", edited(lambda c: c["traffic"].__setitem__("cars", 5000)),
     "traffic.cars: expected a whole number from 0 to 200, got 5000"),
    ("speeds the wrong way round", edited(lambda c: c["traffic"].__setitem__("cruiseKmh", [50, 30])),
     "traffic.cruiseKmh: expected [least, most], got [50, 30]"),
    ("a side of the road there is not", edited(lambda c: c["traffic"].__setitem__("side", "middle")),
     "traffic.side: expected \"left\" or \"right\", got 'middle'"),
    ("not JSON", '{"lane": 3.5,\n "seed": }', "line 2, column 10: Expecting value"),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for what, text, says in CASES:
            path = pathlib.Path(scratch) / "city.json"
            path.write_text(text)
            run = subprocess.run([sys.executable, str(ROOT / "tools/city/generate.py"), "--city",
                                  str(path), "--check"], capture_output=True, text=True,
                                 timeout=60)
            expected = f"{path}: {says}\n"
            if run.returncode != 1 or run.stderr != expected:
                failures += 1
                print(f"{what}: exit {run.returncode}, said {run.stderr!r}, expected {expected!r}")
    print(f"{len(CASES) - failures} of {len(CASES)} broken descriptions refused as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
