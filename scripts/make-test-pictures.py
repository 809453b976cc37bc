#!/usr/bin/env python3
"""Writes the small PNG files the picture tests decode (tests/fixtures/pictures).

Each is a valid one-bit grey PNG, so a decoder would really build the whole picture:
huge.png declares 12000 x 12000 pixels in about 17 KB, edge-ok.png is 4096 x 2 (the largest side
the game decodes), edge-over.png 4097 x 2.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "tests", "fixtures", "pictures")


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height):
    row = b"\0" + b"\0" * ((width + 7) // 8)
    raw = zlib.compress(row * height, 9)
    header = struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h) in {"huge.png": (12000, 12000), "edge-ok.png": (4096, 2), "edge-over.png": (4097, 2)}.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(w, h))


if __name__ == "__main__":
    main()
