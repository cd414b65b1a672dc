#!/usr/bin/env python3
"""tools/city/route_rules.py finds each broken rule of a level's drive: too short, too few
sharp turns, none across the oncoming lanes, too much of another level's roads."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools/city"))
from route_rules import problems  # noqa: E402

# A drive of its own: 1300 m, three right angles, two of them across the oncoming lanes
# (from +z towards +x, and from +x towards -z).
GOOD = [(0, 0), (0, 400), (400, 400), (400, 0), (700, 0)]
ELSEWHERE = [(x + 2000, z) for x, z in GOOD]

CASES = [
    ("two drives of their own", {1: GOOD, 2: ELSEWHERE}, []),
    ("too short", {1: [(0, 0), (0, 200), (200, 200), (200, 0), (300, 0)]},
     ["level 1: its drive runs 700 m, less than 800 m"]),
    ("gentle bends only", {1: [(0, 0), (0, 400), (200, 800), (200, 1200)]},
     ["level 1: 0 turns of 60 degrees or more, less than 3",
      "level 1: no turn across the oncoming lanes"]),
    ("every turn on the kerb side", {1: [(0, 0), (0, 400), (-400, 400), (-400, 0), (-100, 0)]},
     ["level 1: no turn across the oncoming lanes"]),
    ("the same roads the other way", {1: GOOD, 2: GOOD[::-1]},
     ["level 1: 100% of its drive runs on level 2's roads, more than 50%",
      "level 2: 100% of its drive runs on level 1's roads, more than 50%"]),
]

failed = 0
for what, drives, expected in CASES:
    got = problems(drives)
    if got != expected:
        failed += 1
        print(f"{what}: expected {expected}, got {got}")
print(f"{len(CASES) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
