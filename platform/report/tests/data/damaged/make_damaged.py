#!/usr/bin/env python3
"""Writes report files (".QRP") with damaged numbers behind a valid checksum,
for the loader's tests. Each holds one A4 page with one text unless its
damage says otherwise. Run in this folder: python3 make_damaged.py

The files named fuzz_* are not made here: they are inputs that fuzzing the
loader found (platform/report/fuzz), each in a report file's envelope."""
import hashlib
import math
import struct

MAGIC = b"R27-RAPORT\x1a"
A4 = (793.7007874015749, 1122.5196850393702)


def qstring(text):
    raw = text.encode("utf-16-be")
    return struct.pack(">I", len(raw)) + raw


def qbytes(raw):
    return struct.pack(">I", len(raw)) + raw


def double(value):
    return struct.pack(">d", value)


def font(family="Arial", size=10.0):
    return qstring(family) + double(size) + b"\x00\x00\x00\x00"


def number(value):
    return struct.pack(">Ib", 6, 0) + double(value)  # QVariant of a double


def text(rect=(40, 40, 200, 16), value=number(12.5), pen=1.0, style=1, sides=0, label="Kowalski Jan"):
    return (b"\x00" + b"".join(double(v) for v in rect) + qstring(label) + value +
            struct.pack(">HHII", 0, 0x21, 0xFF000000, 0) + double(pen) + struct.pack(">BBi", style, sides, -1))


def document(page=A4, fonts=(font(),), images=(), pages=((text(),),)):
    out = qstring("Raport") + double(page[0]) + double(page[1])
    out += struct.pack(">qIb", 2460437, 25689000, 1)  # printed 2024-05-06 07:08:09 UTC
    out += struct.pack(">I", len(fonts)) + b"".join(fonts)
    out += struct.pack(">I", len(images)) + b"".join(images)
    out += struct.pack(">I", len(pages))
    for primitives in pages:
        out += struct.pack(">I", len(primitives)) + b"".join(primitives)
    return out


def report_file(contents):
    return MAGIC + struct.pack(">I", 1) + qbytes(hashlib.sha256(contents).digest()) + qbytes(contents)


def png_header(width, height):
    return (struct.pack(">i", 1) + b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" +
            struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0) + b"\x00\x00\x00\x00")


CASES = {
    "sound": document(),  # no damage: shows that the others differ only by theirs
    "huge_page": document(page=(1e7, 1e7)),
    "tiny_page": document(page=(0.01, 0.01)),
    "negative_page": document(page=(-800, 1100)),
    "far_coordinates": document(pages=((text(rect=(1e12, 3e11, 1e13, 16)),),)),
    "nan_coordinates": document(pages=((text(rect=(math.nan, 40, 100, math.nan)),),)),
    "absurd_font": document(fonts=(font(size=1e8),)),
    "zero_font": document(fonts=(font(size=0),)),
    "huge_pen": document(pages=((text(pen=1e300, sides=15),),)),
    "unknown_pen_style": document(pages=((text(style=200),),)),
    "list_variant": document(pages=((text(value=struct.pack(">IbI", 9, 0, 0x7FFFFFFF)),),)),
    "image_variant": document(pages=((text(value=struct.pack(">Ib", 0x1006, 0) + png_header(30000, 30000)[4:]),),)),
    "huge_image": document(images=(png_header(9000, 7000),)),
    "many_primitives": document(pages=((), (), ()))[:-4] + struct.pack(">I", 0x7FFFFFFF),
}

for name, contents in CASES.items():
    with open(name + ".QRP", "wb") as out:
        out.write(report_file(contents))
