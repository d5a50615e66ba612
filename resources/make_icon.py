#!/usr/bin/env python3
"""Draws the program icon: a light clock (two aqua mirrors with the blue light
pulse between them) on a pale rounded tile. Writes icon-<size>.png for every
size Morvalis ships and icon.svg, the same drawing as a scalable picture for
the desktop's icon theme. Standard library only: shapes are sampled on a
5 x 5 grid per pixel for smooth edges, and the PNG is packed by hand with zlib.

    python3 resources/make_icon.py   # rewrites the icons next to this script
"""

import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 5

TILE_TOP = (252, 253, 255)
TILE_BOTTOM = (222, 233, 248)
TILE_EDGE = (112, 128, 156)
MIRROR = (0, 226, 232)
OUTLINE = (20, 24, 32)
BALL_DARK = (33, 24, 115)
BALL = (57, 33, 198)
BALL_LIGHT = (222, 214, 255)


def lerp(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def in_rounded_rect(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


class Icon:
    """The drawing in unit coordinates; `line` is the outline width, at
    least one pixel so the small sizes keep their edges."""

    def __init__(self, size):
        self.line = max(0.035, 1.0 / size)
        self.edge = max(0.03, 1.0 / size)
        # Tall enough that a pixel row of aqua survives between the outlines.
        self.mirror_height = max(0.13, (2 * self.line * size + 1.2) / size)

    def tile(self, x, y):
        outer = in_rounded_rect(x, y, 0.03, 0.03, 0.97, 0.97, 0.18)
        if not outer:
            return None
        e = self.edge
        if not in_rounded_rect(x, y, 0.03 + e, 0.03 + e, 0.97 - e, 0.97 - e, 0.18 - e):
            return TILE_EDGE
        return lerp(TILE_TOP, TILE_BOTTOM, (y - 0.03) / 0.94)

    def mirror(self, x, y, top):
        x0, x1, y0, y1 = 0.16, 0.84, top, top + self.mirror_height
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return None
        w = self.line
        if x < x0 + w or x > x1 - w or y < y0 + w or y > y1 - w:
            return OUTLINE
        return MIRROR

    def ball(self, x, y):
        cx, cy, r = 0.5, 0.5, 0.19
        d = math.hypot(x - cx, y - cy) / r
        if d > 1.0:
            return None
        # Darker toward the upper left, a pale highlight below right of the
        # centre, and a soft rim.
        hx, hy = cx + 0.28 * r, cy + 0.28 * r
        glow = 1.0 - math.hypot(x - hx, y - hy) / (0.75 * r)
        shade = ((cx - x) + (cy - y)) / (2 * r) + 0.3
        colour = lerp(BALL, BALL_DARK, shade)
        colour = lerp(colour, BALL_LIGHT, glow * 0.9)
        return lerp(colour, BALL_DARK, (d - 0.85) / 0.15 * 0.6)

    def sample(self, x, y):
        colour = self.tile(x, y)
        if colour is None:
            return None
        for layer in (self.mirror(x, y, 0.12), self.mirror(x, y, 0.88 - self.mirror_height), self.ball(x, y)):
            if layer is not None:
                colour = layer
        return colour


def render(size):
    icon = Icon(size)
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = icon.sample((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        covered += 1
                        total = [t + v for t, v in zip(total, c)]
            if covered:
                rgb = [round(t / covered) for t in total]
                alpha = round(255 * covered / SAMPLES ** 2)
            else:
                rgb, alpha = [0, 0, 0], 0
            row.extend(rgb + [alpha])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size, pixels):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9))
            + chunk(b"IEND", b""))


def hex_colour(colour):
    return "#%02x%02x%02x" % tuple(round(c) for c in colour)


def svg():
    """The drawing on a 256-unit canvas, with the outline widths of the large
    sizes; gradients stand in for the per-pixel shading of the ball."""
    u = 256
    icon = Icon(u)
    line, edge, mh = icon.line * u, icon.edge * u, icon.mirror_height * u
    r = 0.19 * u

    def mirror(top):
        y = top * u
        return (f'<rect x="{0.16 * u:.2f}" y="{y:.2f}" width="{0.68 * u:.2f}" height="{mh:.2f}" '
                f'fill="{hex_colour(OUTLINE)}"/>\n'
                f'  <rect x="{0.16 * u + line:.2f}" y="{y + line:.2f}" width="{0.68 * u - 2 * line:.2f}" '
                f'height="{mh - 2 * line:.2f}" fill="{hex_colour(MIRROR)}"/>')

    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{u}" height="{u}" viewBox="0 0 {u} {u}">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{hex_colour(TILE_TOP)}"/>
      <stop offset="1" stop-color="{hex_colour(TILE_BOTTOM)}"/>
    </linearGradient>
    <radialGradient id="ball" cx="0.5" cy="0.5" r="0.5" fx="0.64" fy="0.64">
      <stop offset="0" stop-color="{hex_colour(lerp(BALL, BALL_LIGHT, 0.9))}"/>
      <stop offset="0.45" stop-color="{hex_colour(BALL)}"/>
      <stop offset="0.85" stop-color="{hex_colour(lerp(BALL, BALL_DARK, 0.5))}"/>
      <stop offset="1" stop-color="{hex_colour(BALL_DARK)}"/>
    </radialGradient>
  </defs>
  <rect x="{0.03 * u:.2f}" y="{0.03 * u:.2f}" width="{0.94 * u:.2f}" height="{0.94 * u:.2f}" rx="{0.18 * u:.2f}" fill="{hex_colour(TILE_EDGE)}"/>
  <rect x="{0.03 * u + edge:.2f}" y="{0.03 * u + edge:.2f}" width="{0.94 * u - 2 * edge:.2f}" height="{0.94 * u - 2 * edge:.2f}" rx="{0.18 * u - edge:.2f}" fill="url(#tile)"/>
  {mirror(0.12)}
  {mirror(0.88 - icon.mirror_height)}
  <circle cx="{0.5 * u:.2f}" cy="{0.5 * u:.2f}" r="{r:.2f}" fill="url(#ball)"/>
</svg>
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        with open(os.path.join(here, f"icon-{size}.png"), "wb") as out:
            out.write(png(size, render(size)))
    with open(os.path.join(here, "icon.svg"), "w", encoding="utf-8") as out:
        out.write(svg())


if __name__ == "__main__":
    main()
