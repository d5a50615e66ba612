#!/usr/bin/env python3
"""Draws the light pulse: a 15 x 15 shaded blue-violet ball on white.

Writes lightpulse.bmp beside this script (or to the path given as the only
argument): a Windows BMP, 8 bits per pixel with a palette, rows bottom-up and
padded to 4 bytes. Standard library only, so it runs anywhere python3 does.

The ball is lit from the lower right and the front: the upper left falls off
into a dark blue, the body is a deep blue-violet and a pale highlight sits
below and right of the centre. The rim is blended toward white by its
coverage of the round outline, but never all the way, so exactly the 48
corner pixels outside the ball stay pure white.
"""

import math
import os
import struct
import sys

SIZE = 15
CENTRE = 7  # the ball is centred on the middle pixel
MASK_R2 = 55  # pixels whose centre lies within sqrt(55) of it are ball
SPHERE_R = 7.5  # radius used for the shading normals
COVER_R = 7.6  # round outline the rim's coverage is measured against
SUBSAMPLES = 8

WHITE = (255, 255, 255)
DARK = (33, 24, 115)  # the shadowed upper left
BODY = (57, 33, 198)  # the lit body
PALE = (222, 214, 255)  # the highlight

LIGHT = (0.45, 0.55, 0.70)  # toward the lower right and the viewer (y down)


def normalise(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def in_ball(x, y):
    return (x - CENTRE) ** 2 + (y - CENTRE) ** 2 <= MASK_R2


def coverage(x, y):
    """Share of the pixel inside the round outline, by supersampling."""
    inside = 0
    for j in range(SUBSAMPLES):
        for i in range(SUBSAMPLES):
            px = x + (i + 0.5) / SUBSAMPLES - (CENTRE + 0.5)
            py = y + (j + 0.5) / SUBSAMPLES - (CENTRE + 0.5)
            inside += px * px + py * py <= COVER_R * COVER_R
    return inside / (SUBSAMPLES * SUBSAMPLES)


def shade(x, y):
    light = normalise(LIGHT)
    half = normalise((light[0], light[1], light[2] + 1.0))
    nx = (x - CENTRE) / SPHERE_R
    ny = (y - CENTRE) / SPHERE_R
    nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
    diffuse = nx * light[0] + ny * light[1] + nz * light[2]
    specular = max(0.0, nx * half[0] + ny * half[1] + nz * half[2]) ** 24
    # Wrapped diffuse: the shadow fades in over the upper left instead of
    # flooding half the ball.
    colour = mix(DARK, BODY, (diffuse + 0.35) / 1.1)
    colour = mix(colour, PALE, 1.1 * specular)
    # Soften the rim, keeping at least a third of the ball's colour.
    return mix(WHITE, colour, 0.35 + 0.65 * coverage(x, y))


def render():
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if in_ball(x, y):
                c = tuple(int(round(v)) for v in shade(x, y))
                if c == WHITE:  # cannot happen with the floor above; keep the count exact anyway
                    c = (254, 254, 255)
            else:
                c = WHITE
            row.append(c)
        pixels.append(row)
    return pixels


def encode_bmp(pixels):
    palette = [WHITE] + sorted({c for row in pixels for c in row} - {WHITE})
    index = {c: i for i, c in enumerate(palette)}
    height = len(pixels)
    width = len(pixels[0])
    stride = (width + 3) & ~3
    image = bytearray()
    for row in reversed(pixels):  # bottom-up
        image += bytes(index[c] for c in row)
        image += bytes(stride - width)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info_header = struct.pack(
        "<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(image), 2835, 2835, len(palette), len(palette)
    )
    return file_header + info_header + table + bytes(image)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "lightpulse.bmp")
    pixels = render()
    whites = sum(c == WHITE for row in pixels for c in row)
    if whites != 48:
        sys.exit(f"expected 48 white corner pixels, got {whites}")
    with open(out, "wb") as f:
        f.write(encode_bmp(pixels))


if __name__ == "__main__":
    main()
