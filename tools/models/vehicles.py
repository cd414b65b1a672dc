"""The garage's trucks, their wheels, the trailers and what rides on them.

Each model is built in the frame of the shape that shows it, so that its box is the shape's
box (content/models/README.md lists them): change a number, run generate.py, and copy the
new box into the scene when it changed.
"""
import math

from meshes import Mesh, beam, box, cylinder

PAINT = (1, 1, 1)  # materials named paint* take the shape's colour
COMMON = {
    "paint": PAINT, "paint_shade": (0.78, 0.78, 0.78), "glass": (0.12, 0.18, 0.25),
    "dark": (0.1, 0.1, 0.11), "rubber": (0.05, 0.05, 0.055), "steel": (0.62, 0.64, 0.67),
    "chrome": (0.85, 0.86, 0.88), "lamp": (1.0, 0.96, 0.78), "red_lamp": (0.85, 0.08, 0.06),
    "amber": (1.0, 0.55, 0.05), "wood": (0.55, 0.4, 0.25),
}


def _mirrors_and_lamps(m, front, lamp_y):
    """What every cab carries at its front corners: mirrors on arms, head lamps, indicators."""
    for side in (-1, 1):
        x0, x1 = sorted([side * 0.82, side * 1.12])
        box(m, "lamp", [x0, lamp_y, front], [x1, lamp_y + 0.25, front + 0.05])
        x0, x1 = sorted([side * 1.12, side * 1.2])
        box(m, "amber", [x0, lamp_y, front - 0.05], [x1, lamp_y + 0.25, front + 0.03])


def _cab(m, back, front, roof):
    """The cab itself: walls, windscreen at `front`, side windows, mirrors, door steps."""
    box(m, "paint", [-1.2, 1.25, back], [1.2, roof, front])
    box(m, "glass", [-1.05, roof - 0.9, front], [1.05, roof - 0.18, front + 0.03])
    for side in (-1, 1):
        x0, x1 = sorted([side * 1.2, side * 1.21])
        box(m, "glass", [x0, roof - 0.9, front - 0.9], [x1, roof - 0.25, front - 0.1])
        beam(m, "dark", [side * 1.2, roof - 0.4, front - 0.15], [side * 1.42, roof - 0.4, front - 0.05],
             0.05)
        x0, x1 = sorted([side * 1.38, side * 1.48])
        box(m, "dark", [x0, roof - 0.9, front - 0.13], [x1, roof - 0.3, front - 0.05])
        x0, x1 = sorted([side * 0.95, side * 1.2])
        box(m, "dark", [x0, 1.1, back + 0.35], [x1, 1.2, back + 0.85])  # the step below the door


def _grille_and_bumper(m, front, low, high):
    box(m, "dark", [-0.8, low, front], [0.8, high, front + 0.03])
    y = low + 0.15
    while y < high - 0.1:
        box(m, "chrome", [-0.78, y, front + 0.03], [0.78, y + 0.05, front + 0.05])
        y += 0.2
    box(m, "steel", [-1.25, 1.0, 2.95], [1.25, 1.35, 3.3])


def _roof_lamps(m, y, z, count):
    for i in range(count):
        x = -0.6 + 1.2 * i / max(1, count - 1)
        box(m, "amber", [x - 0.07, y, z], [x + 0.07, y + 0.07, z + 0.1])


def truck_cab():
    """A cab over the engine: windscreen, grille, bumper, lamps, mirrors, a roof fairing and an
    exhaust stack; in the truck's frame, its front at +z."""
    m = Mesh(COMMON)
    _cab(m, 1.05, 3.05, 3.2)
    box(m, "paint", [-1.1, 3.2, 1.1], [1.1, 3.45, 2.3])  # roof fairing
    _roof_lamps(m, 3.45, 1.9, 2)
    _mirrors_and_lamps(m, 3.05, 1.5)
    _grille_and_bumper(m, 3.05, 1.4, 2.15)
    cylinder(m, "chrome", [1.0, 2.55, 0.95], 0.08, 2.1, "y", segments=10)
    return m


def truck_cab_sleeper():
    """A cab over the engine with a high sleeper roof, a light bar and twin stacks."""
    m = Mesh(COMMON)
    _cab(m, 1.05, 3.05, 3.2)
    box(m, "paint", [-1.2, 3.2, 1.05], [1.2, 3.85, 2.85])
    box(m, "paint_shade", [-1.1, 3.2, 2.85], [1.1, 3.3, 3.1])  # sun visor
    _roof_lamps(m, 3.85, 2.6, 5)
    _mirrors_and_lamps(m, 3.05, 1.5)
    _grille_and_bumper(m, 3.05, 1.4, 2.15)
    for x in (-1.0, 1.0):
        cylinder(m, "chrome", [x, 2.7, 0.95], 0.08, 2.4, "y", segments=10)
    return m


def truck_cab_bonneted(sleeper=False):
    """A cab behind a long bonnet, the grille at the bonnet's front, stacks beside the cab."""
    m = Mesh(COMMON)
    _cab(m, 0.95, 2.0, 3.25)
    if sleeper:
        box(m, "paint", [-1.2, 3.25, 0.95], [1.2, 3.75, 1.85])
        _roof_lamps(m, 3.75, 1.7, 3)
    box(m, "paint", [-1.0, 1.25, 2.0], [1.0, 2.35, 3.0])  # the bonnet
    box(m, "paint_shade", [-1.15, 1.25, 2.0], [1.15, 1.7, 2.9])  # wings over the wheels
    _mirrors_and_lamps(m, 2.9, 1.45)
    _grille_and_bumper(m, 3.0, 1.3, 2.3)
    for x in (-1.05, 1.05):
        cylinder(m, "chrome", [x, 2.6, 0.9], 0.08, 2.4, "y", segments=10)
    return m


def truck_cab_long():
    """The bonneted cab with a sleeper on its roof: the long-haul truck."""
    return truck_cab_bonneted(sleeper=True)


def truck_chassis():
    """Frame rails, fuel tank, battery box, mud flaps and the rear light bar."""
    m = Mesh(COMMON)
    for side in (-1, 1):
        x0, x1 = sorted([side * 0.35, side * 0.55])
        box(m, "dark", [x0, 0.85, -3.2], [x1, 1.15, 3.2])
        x0, x1 = sorted([side * 0.9, side * 1.3])
        box(m, "rubber", [x0, 0.4, -2.9], [x1, 1.2, -2.86])
        x0, x1 = sorted([side * 0.7, side * 1.1])
        box(m, "red_lamp", [x0, 0.95, -3.25], [x1, 1.15, -3.2])
    for z in (-2.6, 0.0, 2.6):
        box(m, "dark", [-0.55, 0.9, z - 0.08], [0.55, 1.1, z + 0.08])
    box(m, "dark", [-1.1, 0.9, -3.2], [1.1, 1.0, -3.0])  # the light bar
    cylinder(m, "chrome", [-0.85, 0.85, 0.4], 0.27, 1.2, "z", segments=14)
    box(m, "dark", [0.6, 0.6, 0.0], [1.1, 1.1, 0.7])
    return m


def tyre():
    """A tyre on its rim, its axle along y like a cylinder shape: hub, lug nuts and spokes so
    that it is seen to turn."""
    m = Mesh(COMMON)
    cylinder(m, "rubber", [0, 0, 0], 0.5, 0.42, "y", segments=20)
    cylinder(m, "steel", [0, 0, 0], 0.3, 0.43, "y", segments=16)
    cylinder(m, "dark", [0, 0, 0], 0.1, 0.44, "y", segments=8)
    for face in (-1, 1):
        for i in range(5):
            a = 2 * math.pi * i / 5
            x, z = 0.18 * math.sin(a), 0.18 * math.cos(a)
            y0, y1 = sorted([face * 0.215, face * 0.225])
            box(m, "dark", [x - 0.03, y0, z - 0.03], [x + 0.03, y1, z + 0.03])
            x, z = 0.25 * math.sin(a + 0.63), 0.25 * math.cos(a + 0.63)
            box(m, "dark", [x - 0.04, y0, z - 0.04], [x + 0.04, y1, z + 0.04])
    return m


def trailer_axle():
    """Twin tyres at either end of an axle, along y like a cylinder shape."""
    m = Mesh(COMMON)
    cylinder(m, "dark", [0, 0, 0], 0.08, 2.0, "y", segments=8)
    for side in (-1, 1):
        for y in (0.98, 1.2):
            cylinder(m, "rubber", [0, side * y, 0], 0.5, 0.2, "y", segments=18)
            cylinder(m, "steel", [0, side * (y + 0.005), 0], 0.3, 0.2, "y", segments=12)
    return m


def _trailer_frame(m, deck_top=1.8, deck="paint_shade"):
    """The chassis every trailer stands on: rails, a deck, landing legs, lights."""
    for side in (-1, 1):
        x0, x1 = sorted([side * 0.45, side * 0.65])
        box(m, "dark", [x0, 1.1, -5], [x1, 1.5, 5])
        x0, x1 = sorted([side * 0.6, side * 0.75])
        box(m, "steel", [x0, 0.4, 2.9], [x1, 1.2, 3.05])  # landing leg
        x0, x1 = sorted([side * 0.8, side * 1.15])
        box(m, "red_lamp", [x0, 1.3, -5.02], [x1, 1.45, -4.98])
    box(m, deck, [-1.25, 1.5, -5], [1.25, deck_top, 5])


def trailer_flatbed():
    """A flatbed with a headboard: boxes, containers and fish ride on it."""
    m = Mesh(COMMON)
    _trailer_frame(m)
    box(m, "paint", [-1.25, 1.8, 4.8], [1.25, 2.3, 5.0])
    for side in (-1, 1):
        x0, x1 = sorted([side * 1.2, side * 1.27])
        box(m, "paint", [x0, 1.55, -5], [x1, 1.8, 5])
    return m


def trailer_logs():
    """A timber trailer: a flatbed with stakes along both sides."""
    m = Mesh(COMMON)
    _trailer_frame(m)
    box(m, "paint", [-1.25, 1.8, 4.8], [1.25, 2.7, 5.0])
    for side in (-1, 1):
        for z in (-4.2, -1.4, 1.4, 4.2):
            x0, x1 = sorted([side * 1.12, side * 1.25])
            box(m, "paint", [x0, 1.8, z - 0.07], [x1, 2.7, z + 0.07])
    return m


def trailer_box():
    """A livestock trailer, open above, with slatted sides: one sees the animals inside."""
    m = Mesh(COMMON)
    _trailer_frame(m)
    box(m, "paint", [-1.25, 1.8, 4.75], [1.25, 3.3, 5.0])
    for side in (-1, 1):
        x0, x1 = sorted([side * 1.17, side * 1.25])
        for y in (1.8, 2.35, 2.85):
            box(m, "paint", [x0, y, -5], [x1, y + 0.3, 5])
        for z in (-4.9, -2.5, 0, 2.5):
            box(m, "paint_shade", [x0 - side * 0.01, 1.8, z], [x1 + side * 0.01, 3.2, z + 0.12])
    box(m, "paint_shade", [-1.25, 1.8, -5.0], [1.25, 3.2, -4.9])
    return m


def trailer_tanker():
    """A tank on the chassis, banded, with a walkway and a ladder; its filling cap stands on
    top at the middle (the scene's own cap)."""
    m = Mesh(COMMON)
    _trailer_frame(m, deck_top=1.55, deck="dark")
    cylinder(m, "paint", [0, 1.5, 0], 0.9, 9.2, "z", segments=20)
    for z in (-4.7, 4.7):
        cylinder(m, "paint_shade", [0, 1.5, z], 0.75, 0.25, "z", segments=20)
    for z in (-3, -1, 1, 3):
        cylinder(m, "steel", [0, 1.5, z], 0.92, 0.12, "z", segments=20, caps=False)
    box(m, "steel", [-0.3, 2.38, -4.0], [0.3, 2.43, 4.0])
    for y in (0.9, 1.3, 1.7, 2.1):
        box(m, "steel", [0.35, y, -4.9], [0.75, y + 0.04, -4.86])
    for x in (0.35, 0.71):
        box(m, "steel", [x, 0.8, -4.9], [x + 0.04, 2.4, -4.86])
    return m


def container_box():
    """A shipping container, ribbed, doors at the back, corner castings."""
    m = Mesh(COMMON)
    box(m, "paint", [-1.17, -1.2, -4.5], [1.17, 1.2, 4.5])
    z = -4.2
    while z < 4.3:
        for side in (-1, 1):
            x0, x1 = sorted([side * 1.17, side * 1.2])
            box(m, "paint_shade", [x0, -1.1, z - 0.06], [x1, 1.1, z + 0.06])
        z += 0.6
    for x in (-0.9, -0.35, 0.35, 0.9):
        box(m, "steel", [x - 0.03, -1.1, -4.53], [x + 0.03, 1.1, -4.5])
    for x in (-1.2, 1.1):
        for y in (-1.2, 1.05):
            for zc in (-4.53, 4.38):
                box(m, "dark", [x, y, zc], [x + 0.1, y + 0.15, zc + 0.15])
    return m


def container_fish():
    """The fish container: an open bin of water on skids, a rim around its top."""
    m = Mesh(dict(COMMON, water=(0.15, 0.35, 0.55), fish=(0.6, 0.65, 0.7)))
    box(m, "paint", [-1.2, 0.1, -3.0], [1.2, 2.5, 3.0])
    box(m, "steel", [-1.24, 2.5, -3.04], [1.24, 2.6, 3.04])
    box(m, "water", [-1.1, 2.6, -2.9], [1.1, 2.62, 2.9])
    for x, z in ((-0.5, -1.5), (0.4, 0.2), (-0.1, 1.6), (0.6, -2.1)):
        box(m, "fish", [x - 0.08, 2.6, z - 0.3], [x + 0.08, 2.66, z + 0.3])
    for side in (-1, 1):
        x0, x1 = sorted([side * 0.6, side * 1.0])
        box(m, "dark", [x0, 0.0, -3.0], [x1, 0.1, 3.0])
        for zr in (-2, 0, 2):
            x0, x1 = sorted([side * 1.2, side * 1.24])
            box(m, "paint_shade", [x0, 0.2, zr - 0.08], [x1, 2.5, zr + 0.08])
    return m


def log():
    """A log along y like a cylinder shape: bark round, pale cut ends."""
    m = Mesh(dict(COMMON, bark=(0.42, 0.28, 0.15), cut=(0.85, 0.7, 0.45)))
    cylinder(m, "bark", [0, 0, 0], 0.5, 0.96, "y", segments=12, caps=False)
    cylinder(m, "cut", [0, 0, 0], 0.46, 1.0, "y", segments=12)
    return m


def traffic_car():
    """A saloon car: body, a glasshouse over it, bumpers and lamps; its front at +z."""
    m = Mesh(COMMON)
    box(m, "paint", [-0.9, 0.45, -2.1], [0.9, 1.1, 2.1])
    box(m, "paint", [-0.8, 1.1, -1.1], [0.8, 1.7, 0.9])
    box(m, "glass", [-0.75, 1.15, 0.9], [0.75, 1.62, 0.93])
    box(m, "glass", [-0.75, 1.15, -1.13], [0.75, 1.62, -1.1])
    for side in (-1, 1):
        x0, x1 = sorted([side * 0.8, side * 0.81])
        box(m, "glass", [x0, 1.18, -0.95], [x1, 1.62, 0.75])
        x0, x1 = sorted([side * 0.45, side * 0.8])
        box(m, "lamp", [x0, 0.85, 2.1], [x1, 1.0, 2.13])
        box(m, "red_lamp", [x0, 0.85, -2.13], [x1, 1.0, -2.1])
    box(m, "steel", [-0.92, 0.4, 2.05], [0.92, 0.62, 2.2])
    box(m, "steel", [-0.92, 0.4, -2.2], [0.92, 0.62, -2.05])
    return m
