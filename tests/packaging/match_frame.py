#!/usr/bin/env python3
"""match_frame.py WINDOW.rgb WIDTH HEIGHT FRAME.png...: prints the index of
the first frame whose pixels equal the window's picture (raw 8-bit RGB);
fails naming the closest frame when none does."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngread import differing_pixels, read_png  # noqa: E402


def main():
    window_path, width, height, frames = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    with open(window_path, "rb") as f:
        window = f.read()
    if len(window) != width * height * 3:
        sys.exit(f"window picture has {len(window)} bytes, want {width * height * 3}")
    decoded = []
    for index, path in enumerate(frames):
        w, h, pixels = read_png(path)
        if (w, h) != (width, height):
            sys.exit(f"{path}: {w}x{h}, want {width}x{height}")
        if pixels == window:
            print(index)
            return
        decoded.append(pixels)
    stride = width * 3

    def differing_rows(pixels):
        return sum(1 for y in range(height) if pixels[y * stride:(y + 1) * stride] != window[y * stride:(y + 1) * stride])

    best = min(range(len(decoded)), key=lambda i: differing_rows(decoded[i]))
    sys.exit(f"no frame equals the window's picture; closest: {frames[best]} with "
             f"{differing_pixels(decoded[best], window)} differing pixels")


if __name__ == "__main__":
    main()
