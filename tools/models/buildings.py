"""What tops the city's buildings and what stands at their feet, each stretched by the city's
generator to a building's footprint: flat roofs with a parapet and plant, pitched roofs, a
water tank; a ground floor of shop windows under an awning."""
from meshes import Mesh, box, cylinder, prism
from vehicles import COMMON

CITY = dict(COMMON, concrete=(0.6, 0.6, 0.58), tar=(0.25, 0.25, 0.26))


def roof_flat():
    """A tarred roof inside a parapet, with plant boxes and a stair house (1 x 1 across)."""
    m = Mesh(CITY)
    box(m, "tar", [-0.48, 0, -0.48], [0.48, 0.05, 0.48])
    for x0, z0, x1, z1 in ((-0.5, -0.5, 0.5, -0.47), (-0.5, 0.47, 0.5, 0.5),
                           (-0.5, -0.47, -0.47, 0.47), (0.47, -0.47, 0.5, 0.47)):
        box(m, "paint", [x0, 0, z0], [x1, 0.25, z1])
    box(m, "steel", [-0.3, 0.05, -0.2], [-0.1, 0.35, 0.05])
    box(m, "concrete", [0.15, 0.05, -0.35], [0.4, 0.7, -0.1])
    return m


def roof_pitched():
    """A gabled roof, its ridge along z, eaves a little out over the walls."""
    m = Mesh(CITY)
    prism(m, "paint", [[-0.52, 0], [0.52, 0], [0.52, 0.06], [0, 0.6], [-0.52, 0.06]], -0.52, 0.52)
    box(m, "concrete", [0.2, 0.3, 0.1], [0.3, 0.75, 0.2])  # the chimney
    return m


def roof_tank():
    """A water tank on legs, for a flat roof."""
    m = Mesh(CITY)
    for x, z in ((-0.15, -0.15), (0.11, -0.15), (0.11, 0.11), (-0.15, 0.11)):
        box(m, "steel", [x, 0.05, z], [x + 0.04, 0.5, z + 0.04])
    cylinder(m, "paint", [0, 0.75, 0], 0.2, 0.5, "y", segments=10)
    cylinder(m, "paint_shade", [0, 1.05, 0], 0.21, 0.1, "y", segments=10, top_radius=0.0)
    return m


def shopfront():
    """A ground floor all round (1 x 1 across, 4 m high): shop windows, doors and an awning
    in the shape's colour over them."""
    m = Mesh(CITY)
    box(m, "concrete", [-0.5, 0, -0.5], [0.5, 0.3, 0.5])
    box(m, "glass", [-0.495, 0.3, -0.495], [0.495, 2.6, 0.495])
    box(m, "dark", [-0.01, 0.3, -0.497], [0.01, 2.6, 0.497])  # the doors' frames, both ways
    box(m, "dark", [-0.497, 0.3, -0.01], [0.497, 2.6, 0.01])
    box(m, "concrete", [-0.5, 2.6, -0.5], [0.5, 4.0, 0.5])
    box(m, "paint", [-0.52, 2.7, -0.52], [0.52, 3.0, 0.52])  # the awning
    return m
