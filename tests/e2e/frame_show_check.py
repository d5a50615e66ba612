#!/usr/bin/env python3
"""frame_show_check.py RENDER_FRAME SHOT.png TRACE: whether the screenshot
shows one of the frames named in TRACE (lines the program writes under
MORVALIS_FRAME_TRACE, the last frames shown before the shot) exactly, pixel
for pixel, as tools/render_frame draws it afresh. Prints the result; exits 1
naming the closest frame and where it differs when none matches.

The traced position is the box's logical position on the screen times the
pixel ratio; where the window itself lies between two logical pixels that
falls between two device pixels, and both neighbours are tried."""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from framecompare import native_frame, pixel_differences  # noqa: E402


def read_shot(shot):
    """The shot's RGB bytes and its width and height."""
    size = subprocess.run(["identify", "-format", "%w %h", shot], check=True, capture_output=True, text=True).stdout
    width, height = (int(v) for v in size.split())
    data = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return data, width, height


def screen_part(screen, x, y, width, height):
    """The screen's RGB bytes in the rectangle, or None where it leaves the screen."""
    data, sw, sh = screen
    if x < 0 or y < 0 or x + width > sw or y + height > sh:
        return None
    return b"".join(data[((y + row) * sw + x) * 3:((y + row) * sw + x + width) * 3] for row in range(height))


def main():
    render_frame, shot, trace = sys.argv[1:4]
    with open(trace, encoding="utf-8") as f:
        frames = [line.split() for line in f if line.strip()]
    if not frames:
        sys.exit("no frame was traced")
    screen = read_shot(shot)
    best = None
    for ms, speed, width, height, scale, separator, ox, oy in reversed(frames):
        width, height, ox, oy = int(width), int(height), float(ox), float(oy)
        fresh = native_frame(render_frame, width, height, ms, speed, scale, separator=separator)
        for x in sorted({math.floor(ox), math.ceil(ox)}):
            for y in sorted({math.floor(oy), math.ceil(oy)}):
                shown = screen_part(screen, x, y, width, height)
                if shown is None:
                    continue
                differing, worst = pixel_differences(shown, fresh, width, 3)
                if not differing:
                    print(f"frame at {ms} ms ({width}x{height} at scale {scale}) shown at ({x}, {y}): identical")
                    return
                if best is None or len(differing) < best[0]:
                    first = differing[0] // 3
                    best = (len(differing), worst, ms, x, y, first % width, first // width,
                            shown[differing[0]:differing[0] + 3].hex(), fresh[differing[0]:differing[0] + 3].hex())
    if best is None:
        sys.exit("the picture lies outside the shot")
    count, worst, ms, x, y, px, py, got, want = best
    sys.exit(f"no traced frame matches the screen; closest: {ms} ms at ({x}, {y}) with {count} pixels differing "
             f"(largest channel difference {worst}), the first at picture ({px}, {py}): #{got} on screen, "
             f"#{want} fresh")


if __name__ == "__main__":
    main()
