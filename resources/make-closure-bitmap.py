#!/usr/bin/python3
"""Writes bualani.bmp, the closure picture, beside this script.

A closed region of an answer sheet is blackened all over, so the picture is a solid black
block; the report stretches it over the whole region, so a few pixels suffice.
"""

import os
import struct

WIDTH = HEIGHT = 8


def bmp(width, height):
    row = bytes(3 * width) + bytes((4 - 3 * width % 4) % 4)  # black, 24 bits, rows padded to 4
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


if __name__ == "__main__":
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bualani.bmp"), "wb") as out:
        out.write(bmp(WIDTH, HEIGHT))
