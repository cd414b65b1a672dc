"""The forklift, the tower crane and the toll plaza's booth and barriers."""
from meshes import Mesh, beam, box, cylinder, sphere
from vehicles import COMMON

CONCRETE = (0.6, 0.6, 0.58)


def forklift():
    """Body, counterweight, overhead guard, seat and mast; its forks at +z (its tyres are the
    wheels' own shapes, which turn and steer)."""
    m = Mesh(dict(COMMON, concrete=CONCRETE))
    box(m, "paint", [-0.55, 0.4, -0.8], [0.55, 1.3, 1.25])
    box(m, "paint_shade", [-0.6, 0.35, -1.3], [0.6, 1.45, -0.8])  # counterweight
    box(m, "red_lamp", [-0.5, 1.2, -1.31], [-0.35, 1.3, -1.3])
    box(m, "red_lamp", [0.35, 1.2, -1.31], [0.5, 1.3, -1.3])
    for x in (-0.5, 0.46):
        for z in (-0.75, 0.95):
            box(m, "dark", [x, 1.3, z], [x + 0.04, 2.3, z + 0.04])
    box(m, "dark", [-0.52, 2.3, -0.8], [0.52, 2.35, 1.0])
    box(m, "dark", [-0.3, 1.3, -0.6], [0.3, 1.45, -0.1])
    box(m, "dark", [-0.3, 1.45, -0.7], [0.3, 1.9, -0.6])  # seat back
    beam(m, "dark", [0, 1.3, 0.6], [0, 1.75, 0.45], 0.05)
    cylinder(m, "dark", [0, 1.77, 0.43], 0.14, 0.04, "y", segments=10)
    for side in (-1, 1):
        x0, x1 = sorted([side * 0.38, side * 0.48])
        box(m, "steel", [x0, 0.3, 1.28], [x1, 3.0, 1.4])  # the mast's uprights
    box(m, "steel", [-0.48, 2.85, 1.28], [0.48, 2.95, 1.4])
    box(m, "amber", [-0.08, 2.35, 0.1], [0.08, 2.45, 0.2])
    box(m, "lamp", [0.4, 1.95, 0.95], [0.5, 2.05, 1.0])
    return m


def forklift_forks():
    """The carriage that rides up the mast: a backrest and two forks."""
    m = Mesh(COMMON)
    box(m, "dark", [-0.6, 0.41, 1.4], [0.6, 0.75, 1.48])
    for x in (-0.6, -0.3, 0.0, 0.3, 0.56):
        box(m, "dark", [x, 0.75, 1.42], [x + 0.04, 1.4, 1.46])
    box(m, "dark", [-0.6, 1.36, 1.42], [0.6, 1.4, 1.46])
    for x in (-0.37, 0.25):
        box(m, "steel", [x, 0.41, 1.48], [x + 0.12, 0.49, 2.6])
    return m


def _lattice(m, corners, y0, y1, step):
    """Four posts joined by rings and crossed braces, from y0 up to y1."""
    for x, z in corners:
        beam(m, "paint", [x, y0, z], [x, y1, z], 0.08)
    y = y0
    while y < y1 - 1e-6:
        top = min(y + step, y1)
        for i in range(4):
            (xa, za), (xb, zb) = corners[i], corners[(i + 1) % 4]
            beam(m, "paint", [xa, top, za], [xb, top, zb], 0.05)
            beam(m, "paint", [xa, y, za], [xb, top, zb], 0.04)
        y = top


def crane_mast():
    """A lattice mast on a concrete footing."""
    m = Mesh(dict(COMMON, concrete=CONCRETE))
    box(m, "concrete", [-0.7, 0, -0.7], [0.7, 0.3, 0.7])
    _lattice(m, [(-0.36, -0.36), (0.36, -0.36), (0.36, 0.36), (-0.36, 0.36)], 0.3, 10, 1.25)
    return m


def crane_jib():
    """The slewing top: a lattice jib out along +x, the counter-jib with its weights, the
    cat-head and its ties, the operator's cab and the trolley."""
    m = Mesh(dict(COMMON, concrete=CONCRETE))
    x = -1.2
    while x < 3.8 - 1e-6:
        nx = min(x + 0.5, 3.8)
        for z in (-0.28, 0.28):
            beam(m, "paint", [x, 0, z], [nx, 0, z], 0.06)
            beam(m, "paint", [x, 0, z], [nx, 0.55, 0], 0.035)
        beam(m, "paint", [x, 0.55, 0], [nx, 0.55, 0], 0.06)
        beam(m, "paint", [nx, 0, -0.28], [nx, 0, 0.28], 0.035)
        x = nx
    box(m, "concrete", [-1.2, -0.5, -0.3], [-0.65, 0.3, 0.3])
    for x, z in ((-0.3, -0.3), (0.3, -0.3), (0.3, 0.3), (-0.3, 0.3)):
        beam(m, "paint", [x, 0, z], [0, 2.0, 0], 0.06)
    beam(m, "dark", [0, 2.0, 0], [3.6, 0.55, 0], 0.025)
    beam(m, "dark", [0, 2.0, 0], [-1.1, 0.3, 0], 0.025)
    box(m, "paint", [0.05, -0.9, 0.3], [0.75, 0, 0.9])
    box(m, "glass", [0.75, -0.75, 0.35], [0.77, -0.15, 0.85])
    box(m, "glass", [0.1, -0.75, 0.9], [0.7, -0.15, 0.92])
    box(m, "dark", [2.4, -0.15, -0.25], [2.78, 0, 0.25])  # the trolley the rope hangs from
    return m


def crane_hook():
    """The hook block under the rope: a block with its sheaves, and the hook."""
    m = Mesh(COMMON)
    box(m, "paint", [-0.2, -0.32, -0.12], [0.2, 0, 0.12])
    for z in (-0.13, 0.13):
        cylinder(m, "dark", [0, -0.16, z], 0.12, 0.03, "z", segments=12)
    beam(m, "steel", [0, -0.32, 0], [0, -0.45, 0], 0.05)
    beam(m, "steel", [0, -0.45, 0], [0, -0.62, 0.08], 0.05)
    beam(m, "steel", [0, -0.62, 0.08], [0, -0.62, 0.2], 0.05)
    beam(m, "steel", [0, -0.62, 0.2], [0, -0.52, 0.24], 0.05)
    return m


def toll_booth():
    """The booth between the lanes: windows all round, a door, a roof that overhangs."""
    m = Mesh(dict(COMMON, red=(0.8, 0.1, 0.08)))
    box(m, "paint", [-1, 0, -1.5], [1, 2.6, 1.5])
    box(m, "glass", [-1.01, 1.15, -1.2], [1.01, 2.1, 1.2])
    box(m, "glass", [-0.8, 1.15, -1.51], [0.8, 2.1, 1.51])
    box(m, "dark", [0.99, 0, -0.5], [1.02, 2.0, 0.3])  # the door
    box(m, "red", [-1.05, 2.4, -1.55], [1.05, 2.6, 1.55])
    box(m, "paint_shade", [-1.15, 2.6, -1.65], [1.15, 2.8, 1.65])
    return m


def barrier_post():
    """The barrier's housing with its hazard bands, the arm's pivot and a lamp on top."""
    m = Mesh(COMMON)
    box(m, "paint", [-0.2, 0, -0.18], [0.2, 1.0, 0.18])
    for y in (0.15, 0.55):
        box(m, "dark", [-0.21, y, -0.19], [0.21, y + 0.15, 0.19])
    box(m, "dark", [-0.18, 1.0, -0.16], [0.18, 1.2, 0.16])
    cylinder(m, "steel", [0, 1.1, 0.0], 0.09, 0.36, "z", segments=10)
    sphere(m, "red_lamp", [0, 1.25, 0], [0.06, 0.05, 0.06], rings=4, segments=8)
    return m
