#!/usr/bin/python3
"""Dilation and erosion of one-bit bitmaps by scipy.ndimage, for the glyph bitmap tests.

Input, one case after another: a line "op w h b c" (op "thicken" or "thin"), then h lines of
w characters 0 or 1. Output: for each case, h lines of w characters.
The footprint is the eight offsets (-b/2, 0), (-b/2, -c/2), (0, -c/2), ((b+1)/2, -c/2),
((b+1)/2, 0), ((b+1)/2, (c+1)/2), (0, (c+1)/2), (-b/2, (c+1)/2) and the pixel itself.
"""
import sys

import numpy as np
from scipy import ndimage


def footprint(b, c, sign):
    left, right, up, down = b // 2, (b + 1) // 2, c // 2, (c + 1) // 2
    offsets = [(0, 0), (-left, 0), (-left, -up), (0, -up), (right, -up), (right, 0),
               (right, down), (0, down), (-left, down)]
    reach = max(left, right, up, down)
    size = 2 * reach + 1
    s = np.zeros((size, size), dtype=bool)
    for dx, dy in offsets:
        s[reach + sign * dy, reach + sign * dx] = True
    return s


def main():
    lines = open(sys.argv[1]).read().split("\n")
    out = []
    i = 0
    while i < len(lines) and lines[i].strip():
        op, w, h, b, c = lines[i].split()
        w, h, b, c = int(w), int(h), int(b), int(c)
        img = np.array([[ch == "1" for ch in lines[i + 1 + y][:w]] for y in range(h)], dtype=bool)
        i += 1 + h
        if op == "thicken":
            # A true dilation: the output at p takes the input at p - offset.
            res = ndimage.binary_dilation(img, structure=footprint(b, c, 1))
        else:
            # Erosion: the output at p keeps ink only where the input at p - offset is ink
            # for every offset, and pixels outside the bitmap count as clear.
            res = ndimage.binary_erosion(img, structure=footprint(b, c, -1), border_value=0)
        out.extend("".join("1" if v else "0" for v in row) for row in res)
    open(sys.argv[2], "w").write("\n".join(out) + "\n")


main()
