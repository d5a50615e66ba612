"""The files the page saves, as the browser downloads them: a download
folder for the page, a finished download's bytes, and the GIF palette rule
for comparing a decoded frame with the picture it was made from."""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from framecompare import pixel_differences  # noqa: E402


def allow_downloads(driver, folder):
    folder.mkdir(parents=True, exist_ok=True)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(folder)})


def downloaded(folder, name, seconds=30):
    """The bytes of the file once the browser has finished saving it."""
    path = folder / name
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if path.exists() and not list(folder.glob("*.crdownload")):
            return path.read_bytes()
        time.sleep(0.05)
    found = sorted(p.name for p in folder.iterdir())
    raise RuntimeError(f"no download {name!r} within {seconds} s; the folder holds {found}")


def rgb_words(image):
    """A Pillow image as the desktop's 0xFFRRGGBB words (little-endian bytes)."""
    rgba = bytearray(image.convert("RGBA").tobytes())
    rgba[0::4], rgba[2::4] = rgba[2::4], rgba[0::4]
    rgba[3::4] = b"\xff" * (len(rgba) // 4)
    return bytes(rgba)


def palette_misses(frame, reference, width, height):
    """How the GIF's palette rule allows a frame to differ from the native
    one: fewer than one pixel in 500 off, and those by at most 48 in each
    channel (rare colours take the nearest of the palette's). Returns what
    breaks it, or None."""
    if len(frame) != len(reference):
        return f"{len(frame)} bytes instead of {len(reference)}"
    differing, worst = pixel_differences(frame, reference, width, 4)
    if not differing:
        return None
    if len(differing) >= width * height // 500 or worst > 48:
        first = differing[0] // 4
        return f"{len(differing)} pixels differ, by up to {worst}; the first at ({first % width}, {first // width})"
    return None
