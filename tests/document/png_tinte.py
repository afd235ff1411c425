#!/usr/bin/env python3
"""Reads a PNG (8 bits per channel, grey, RGB or RGBA, not interlaced), as a
browser's screenshot is, and prints its width, its height and the number of
pixels with ink: a pixel whose darkest colour channel lies below 160."""

import struct
import sys
import zlib


def main():
    with open(sys.argv[1], "rb") as f:
        daten = f.read()
    if daten[:8] != b"\x89PNG\r\n\x1a\n":
        print("kein PNG", file=sys.stderr)
        return 1
    pos, idat, kopf = 8, b"", None
    while pos < len(daten):
        laenge, art = struct.unpack(">I4s", daten[pos:pos + 8])
        inhalt = daten[pos + 8:pos + 8 + laenge]
        if art == b"IHDR":
            kopf = struct.unpack(">IIBBBBB", inhalt)
        elif art == b"IDAT":
            idat += inhalt
        pos += 12 + laenge
    breite, hoehe, tiefe, farbe, _, _, zeilensprung = kopf
    kanaele = {0: 1, 2: 3, 6: 4}.get(farbe)
    if tiefe != 8 or kanaele is None or zeilensprung:
        print("nicht unterstützt: Tiefe %d, Farbe %d" % (tiefe, farbe), file=sys.stderr)
        return 1
    roh = zlib.decompress(idat)
    bpp, schritt = kanaele, breite * kanaele
    vorige = bytearray(schritt)
    tinte = 0
    for y in range(hoehe):
        filter_ = roh[y * (schritt + 1)]
        zeile = bytearray(roh[y * (schritt + 1) + 1:(y + 1) * (schritt + 1)])
        for i in range(schritt):
            a = zeile[i - bpp] if i >= bpp else 0
            b = vorige[i]
            c = vorige[i - bpp] if i >= bpp else 0
            if filter_ == 1:
                zeile[i] = (zeile[i] + a) & 255
            elif filter_ == 2:
                zeile[i] = (zeile[i] + b) & 255
            elif filter_ == 3:
                zeile[i] = (zeile[i] + (a + b) // 2) & 255
            elif filter_ == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                vorhersage = a if pa <= pb and pa <= pc else b if pb <= pc else c
                zeile[i] = (zeile[i] + vorhersage) & 255
        farben = min(kanaele, 3)
        for x in range(breite):
            if min(zeile[x * kanaele:x * kanaele + farben]) < 160:
                tinte += 1
        vorige = zeile
    print(breite, hoehe, tinte)
    return 0


if __name__ == "__main__":
    sys.exit(main())
