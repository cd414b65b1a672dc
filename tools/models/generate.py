#!/usr/bin/env python3
"""Builds the game's models from their parts and writes them to content/models/ as glTF 2.0
binaries (.glb, 16-bit indices, a primitive per material), with a README listing each one's
box and size.

    tools/models/generate.py            # write every model and the README
    tools/models/generate.py --check    # exit 1 when a committed model is not what this writes

A shape that names a model is drawn as the model stretched to the shape's box, so a model's
box (in the README) is the shape's size and centre when the model is to keep its proportions.
Materials named paint* take the shape's colour. Other .glb or .gltf files dropped into
content/models/ are left alone: a model made elsewhere works the same way.
"""
import pathlib
import sys

import buildings
import machines
import vehicles
from meshes import glb

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content/models"

MODELS = {
    "truck_cab": vehicles.truck_cab, "truck_cab_sleeper": vehicles.truck_cab_sleeper,
    "truck_cab_bonneted": vehicles.truck_cab_bonneted, "truck_cab_long": vehicles.truck_cab_long,
    "truck_chassis": vehicles.truck_chassis,
    "tyre": vehicles.tyre, "trailer_axle": vehicles.trailer_axle,
    "trailer_flatbed": vehicles.trailer_flatbed, "trailer_logs": vehicles.trailer_logs,
    "trailer_box": vehicles.trailer_box, "trailer_tanker": vehicles.trailer_tanker,
    "container_box": vehicles.container_box, "container_fish": vehicles.container_fish,
    "log": vehicles.log, "traffic_car": vehicles.traffic_car,
    "forklift": machines.forklift, "forklift_forks": machines.forklift_forks,
    "crane_mast": machines.crane_mast, "crane_jib": machines.crane_jib,
    "crane_hook": machines.crane_hook,
    "toll_booth": machines.toll_booth, "barrier_post": machines.barrier_post,
    "roof_flat": buildings.roof_flat, "roof_pitched": buildings.roof_pitched,
    "roof_tank": buildings.roof_tank, "shopfront": buildings.shopfront,
}


def num(x):
    return f"{x:.3f}".rstrip("0").rstrip(".") if abs(x) >= 5e-4 else "0"


def vec(v):
    return "[" + ", ".join(num(c) for c in v) + "]"


def readme(rows):
    lines = [
        "# content/models",
        "",
        "Models that shapes name (`\"model\": \"tyre\"` finds `tyre.glb`), drawn in place of the",
        "shape's solid and stretched to its box. Every file here but a dropped-in one is written",
        "by `tools/models/generate.py` (a test checks they are current): change a part there and",
        "run it. The box is the model's own, in the frame it was built in: a shape with that size",
        "and centre shows it in its own proportions. Materials named `paint*` take the shape's",
        "colour. A model made elsewhere (glTF 2.0, .glb or .gltf with its .bin) can be dropped in",
        "and named the same way; its textures are not drawn (each material's base colour is).",
        "",
        "| model | size | centre | triangles | bytes |",
        "|---|---|---|---|---|",
    ]
    for name, size, centre, triangles, count in rows:
        lines.append(f"| {name} | {vec(size)} | {vec(centre)} | {triangles} | {count} |")
    return "\n".join(lines) + "\n"


def build():
    files, rows = {}, []
    for name, make in MODELS.items():
        mesh = make()
        data = glb(mesh)
        low, high = mesh.bounds()
        size = [high[k] - low[k] for k in range(3)]
        centre = [(high[k] + low[k]) / 2 for k in range(3)]
        files[f"{name}.glb"] = data
        rows.append((name, size, centre, mesh.triangle_count(), len(data)))
    files["README.md"] = readme(rows).encode()
    return files


def main(argv):
    check = "--check" in argv
    stale = []
    for name, data in build().items():
        path = OUT / name
        if check:
            if not path.is_file() or path.read_bytes() != data:
                stale.append(name)
        else:
            OUT.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("models not current (run tools/models/generate.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
