"""Reads the PNGs morvalis-export writes (8-bit RGB, unfiltered rows) with the
standard library alone, to compare pictures without an image tool per file."""

import struct
import zlib


def read_png(path):
    """Returns (width, height, rgb bytes). Raises ValueError for any PNG
    this reader does not handle, rather than guessing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]:
            raise ValueError(f"{path}: bad CRC in {kind!r}")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 2, 0):
        raise ValueError(f"{path}: not 8-bit RGB without interlace: {header}")
    raw = zlib.decompress(b"".join(idat))
    stride = 1 + 3 * width
    if len(raw) != stride * height:
        raise ValueError(f"{path}: {len(raw)} bytes of pixel data, want {stride * height}")
    if any(raw[y * stride] != 0 for y in range(height)):
        raise ValueError(f"{path}: filtered rows")
    return width, height, b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))


def differing_pixels(a, b):
    return sum(1 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3])
