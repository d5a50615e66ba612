"""What the Python tests share about pictures of the scene: the frame
tools/render_frame draws, and where another picture differs from it."""

import pathlib
import subprocess
import tempfile


def native_frame(render_frame, width, height, ms, speed, scale=1, words=False, separator=",", moving=False):
    """The frame tools/render_frame draws `ms` into the scene (start tick 0)
    at `speed`, `width` x `height` device pixels at `scale` with the decimal
    `separator`, with `moving` seen from the moving clock: RGB bytes, or
    with `words` the picture's own 0xFFRRGGBB words (little-endian)."""
    with tempfile.TemporaryDirectory() as scratch:
        path = pathlib.Path(scratch) / ("frame.raw" if words else "frame.ppm")
        subprocess.run([render_frame, str(width), str(height), str(ms), str(speed), str(path), str(scale),
                        separator, "moving" if moving else "resting"], check=True, stdout=subprocess.DEVNULL)
        data = path.read_bytes()
    if words:
        return data
    magic, _, _, maximum, pixels = data.split(maxsplit=4)
    if magic != b"P6" or maximum != b"255":
        raise ValueError(f"render_frame wrote no 8-bit PPM: {data[:20]!r}")
    return pixels


def pixel_differences(frame, reference, width, stride):
    """Where two pictures of the same size, `width` pixels a row and
    `stride` bytes a pixel, differ in a pixel's first three bytes (its
    colour; a fourth byte is not compared): the differing pixels' byte
    offsets in reading order, and the largest difference in one channel
    (0 when none differs)."""
    if len(frame) != len(reference):
        raise ValueError(f"pictures of {len(frame)} and {len(reference)} bytes")
    if frame == reference:
        return [], 0
    # Rows first: most are equal.
    row = width * stride
    differing = [i for y in range(0, len(frame), row) if frame[y:y + row] != reference[y:y + row]
                 for i in range(y, y + row, stride) if frame[i:i + 3] != reference[i:i + 3]]
    worst = max((abs(frame[i + c] - reference[i + c]) for i in differing for c in range(3)), default=0)
    return differing, worst
