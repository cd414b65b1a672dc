"""What makes one building look unlike its neighbour: a facade colour, a roof (flat with a
parapet and plant, pitched, or flat with a water tank) and, on most, a ground floor of shops
under an awning. The roofs and shops are models (tools/models/), drawn instanced, so the city
costs a few draw calls more however many buildings it has. Each building's choice follows
from its name alone, so the layout's dice are not touched and the city keeps its place."""
import zlib

FACADES = [(1.0, 0.95, 0.9), (0.95, 0.72, 0.6), (0.98, 0.9, 0.72), (0.8, 0.86, 0.95),
           (0.9, 0.9, 0.9), (0.85, 0.75, 0.7)]
ROOFS = [(0.45, 0.45, 0.47), (0.55, 0.5, 0.45), (0.4, 0.42, 0.45)]
TILES = [(0.62, 0.25, 0.18), (0.35, 0.3, 0.3), (0.5, 0.32, 0.22)]
AWNINGS = [(0.75, 0.15, 0.12), (0.12, 0.45, 0.25), (0.15, 0.3, 0.65), (0.9, 0.55, 0.1),
           (0.55, 0.2, 0.45)]
SHOP_HEIGHT = 4.0
PITCHED_MOST_FLOORS = 4  # towers get flat roofs


def pick(options, number):
    return options[number % len(options)]


def dressing(name, size, shade, floor_height, fmt, vec):
    """The facade colour and the extra shapes (JSON text) of the building `name`."""
    dice = zlib.crc32(name.encode())
    tint = pick(FACADES, dice)
    facade = [round(shade * c, 2) for c in tint]
    width, height, depth = size
    shapes = []
    floors = round(height / floor_height)
    if floors <= PITCHED_MOST_FLOORS and (dice >> 4) % 3 == 0:
        rise = round(min(width, depth) * 0.3, 2)
        shapes.append(shape("roof_pitched", [width + 0.6, rise, depth + 0.6],
                            [0, height + rise / 2, 0], pick(TILES, dice >> 8), vec))
    else:
        shapes.append(shape("roof_flat", [width, 1.6, depth], [0, height + 0.8, 0],
                            pick(ROOFS, dice >> 8), vec))
        if (dice >> 12) % 3 == 0:
            shapes.append(shape("roof_tank", [3.2, 4.4, 3.2],
                                [width * 0.2, height + 2.2, -depth * 0.2], [0.55, 0.45, 0.35],
                                vec))
    if floors >= 2 and (dice >> 16) % 4 != 0:
        shapes.append(shape("shopfront", [width + 0.3, SHOP_HEIGHT, depth + 0.3],
                            [0, SHOP_HEIGHT / 2, 0], pick(AWNINGS, dice >> 20), vec))
    return facade, shapes


def shape(model, size, center, color, vec):
    return (f'{{ "type": "Shape", "model": "{model}", "size": {vec(size)}, '
            f'"center": {vec(center)}, "color": {vec(color)} }}')
