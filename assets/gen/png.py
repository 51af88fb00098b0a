"""A minimal PNG writer whose output depends on the pixels alone.

No time stamp, no gamma or text chunk, a fixed compression level: the same
picture always gives the same bytes, so generated data can be compared
from one build to the next.
"""
import struct
import sys
import zlib

import numpy


def _chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_rgba(pixels):
    """PNG bytes of an H x W x 4 array of 8-bit, straight (not premultiplied) RGBA."""
    pixels = numpy.ascontiguousarray(pixels, dtype=numpy.uint8)
    height, width, channels = pixels.shape
    if channels != 4:
        raise ValueError("expected RGBA pixels")
    # Filter type 0 on every row: a zero byte before each row of pixels.
    rows = numpy.zeros((height, width * 4 + 1), dtype=numpy.uint8)
    rows[:, 1:] = pixels.reshape(height, width * 4)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n"
            + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(rows.tobytes(), 9))
            + _chunk(b"IEND", b""))


def write_rgba(path, pixels):
    """Writes an RGBA array as a PNG file."""
    with open(path, "wb") as out:
        out.write(encode_rgba(pixels))


def unpremultiply(argb32, width, height, stride):
    """Straight RGBA from the bytes of a cairo ARGB32 (premultiplied) surface."""
    raw = numpy.frombuffer(argb32, dtype=numpy.uint8).reshape(height, stride)[:, :width * 4]
    # cairo stores native-endian 32-bit words: B, G, R, A in memory on
    # little-endian machines, A, R, G, B on big-endian ones.
    words = raw.reshape(height, width, 4).astype(numpy.uint32)
    order = (2, 1, 0, 3) if sys.byteorder == "little" else (1, 2, 3, 0)
    alpha = words[:, :, order[3]]
    safe = numpy.maximum(alpha, 1)
    out = numpy.zeros((height, width, 4), dtype=numpy.uint8)
    for dst in range(3):
        src = order[dst]
        value = (words[:, :, src] * 255 + safe // 2) // safe
        out[:, :, dst] = numpy.where(alpha > 0, numpy.minimum(value, 255), 0)
    out[:, :, 3] = alpha
    return out
