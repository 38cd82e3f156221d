#!/usr/bin/env python3
"""The judge of the font register: for each font given as FILE:INDEX, reads it with fontTools and
prints one line: the advances of the codes 0-255 (Windows code page 1252; a code the font lacks,
or one the code page leaves undefined, takes the missing-glyph advance) as hmtx x 96 / unitsPerEm
rounded, then the string of the first name record with id 6 with its zero bytes removed, or "-"
when there is none. Fields are separated by spaces; the name comes last."""

import sys
from fontTools.ttLib import TTFont

UNDEFINED_1252 = {0x81, 0x8D, 0x8F, 0x90, 0x9D}


def unicode_of(code):
    if code in UNDEFINED_1252:
        return None
    return ord(bytes([code]).decode("cp1252")) if code >= 0x80 else code


def judge(target):
    path, index = target.rsplit(":", 1)
    font = TTFont(path, fontNumber=int(index), lazy=True)
    upem = font["head"].unitsPerEm
    cmap = font.getBestCmap() or {}
    hmtx = font["hmtx"]
    order = font.getGlyphOrder()
    widths = []
    for code in range(256):
        u = unicode_of(code)
        glyph = cmap.get(u) if u is not None else None
        if glyph is None:
            glyph = order[0]
        widths.append(str(round(hmtx[glyph][0] * 96 / upem)))
    name = "-"
    for record in font["name"].names:
        if record.nameID == 6:
            name = record.string.replace(b"\0", b"").decode("latin-1") or "-"
            break
    return " ".join(widths) + " " + name


for target in sys.argv[1:]:
    print(judge(target))
