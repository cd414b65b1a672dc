"""People and animals as simple figures, in three parts each (legs, body, head) so that the
scenes keep one shape per part, its colour the part's own: trousers, shirt, skin; a cow's
coat, face and legs."""
from meshes import Mesh, beam, box, sphere
from vehicles import COMMON

FIGURE = dict(COMMON, hair=(0.22, 0.15, 0.1), eye=(0.05, 0.05, 0.05),
              skin=(0.85, 0.66, 0.5), horn=(0.85, 0.8, 0.7))


def person_legs():
    m = Mesh(FIGURE)
    box(m, "paint", [-0.22, 0.85, -0.11], [0.22, 1.1, 0.11])  # hips
    for x in (-0.21, 0.03):
        box(m, "paint", [x, 0.1, -0.09], [x + 0.18, 0.85, 0.09])
        box(m, "dark", [x, 0, -0.1], [x + 0.18, 0.1, 0.16])  # shoes
    return m


def person_torso():
    m = Mesh(FIGURE)
    box(m, "paint", [-0.2, 0.0, -0.12], [0.2, 0.6, 0.12])
    box(m, "paint_shade", [-0.08, 0.55, -0.08], [0.08, 0.62, 0.08])  # collar
    for side in (-1, 1):
        x0, x1 = sorted([side * 0.2, side * 0.29])
        box(m, "paint", [x0, 0.05, -0.07], [x1, 0.58, 0.07])
        box(m, "skin", [x0, -0.07, -0.05], [x1, 0.05, 0.05])  # hands
    return m


def person_head():
    m = Mesh(FIGURE)
    sphere(m, "paint", [0, 0, 0], [0.15, 0.18, 0.15], rings=6, segments=10)
    sphere(m, "hair", [0, 0.05, -0.02], [0.155, 0.14, 0.155], rings=5, segments=10)
    box(m, "paint_shade", [-0.025, -0.04, 0.13], [0.025, 0.02, 0.17])  # nose
    for x in (-0.06, 0.04):
        box(m, "eye", [x, 0.02, 0.135], [x + 0.02, 0.04, 0.145])
    return m


def animal_body():
    m = Mesh(FIGURE)
    box(m, "paint", [-0.45, -0.4, -0.95], [0.45, 0.4, 0.95])
    box(m, "paint", [-0.4, 0.4, -0.85], [0.4, 0.45, 0.85])  # a rounder back
    for x, z in ((-0.46, -0.3), (0.36, 0.35), (-0.46, 0.5), (0.36, -0.6)):
        box(m, "paint_shade", [x, -0.1, z], [x + 0.1, 0.3, z + 0.35])  # patches of the coat
    beam(m, "paint_shade", [0, 0.3, -0.95], [0, -0.3, -1.05], 0.06)  # tail
    return m


def animal_head():
    m = Mesh(FIGURE)
    box(m, "paint", [-0.2, -0.2, -0.25], [0.2, 0.2, 0.2])
    box(m, "paint_shade", [-0.15, -0.2, 0.2], [0.15, 0.02, 0.3])  # muzzle
    for side in (-1, 1):
        x0, x1 = sorted([side * 0.2, side * 0.3])
        box(m, "paint", [x0, 0.1, -0.15], [x1, 0.16, -0.02])  # ears
        beam(m, "horn", [side * 0.12, 0.2, -0.1], [side * 0.22, 0.3, -0.15], 0.04)
        x0, x1 = sorted([side * 0.19, side * 0.21])
        box(m, "eye", [x0, 0.04, 0.05], [x1, 0.09, 0.1])
    return m


def animal_legs():
    m = Mesh(FIGURE)
    for x in (-0.36, 0.2):
        for z in (-0.76, 0.6):
            box(m, "paint", [x, 0.1, z], [x + 0.16, 0.7, z + 0.16])
            box(m, "dark", [x, 0, z], [x + 0.16, 0.1, z + 0.16])  # hooves
    return m
