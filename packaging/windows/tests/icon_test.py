#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program file's icon, as Explorer, the Start menu and the taskbar take it from the file:
ten sizes, 16 to 256 pixels, each transparent outside its rounded tile, so that the corners show
the taskbar's or the desktop's colour rather than white, and opaque inside it.

The icon group is read out of the program file with wrestool (icoutils); each image is a 32-bit
bitmap with its alpha, or, at 256 pixels, a PNG.

Usage: icon_test.py WRESTOOL PROGRAM
"""
import struct
import subprocess
import sys
import zlib

SIZES = [16, 20, 24, 32, 40, 48, 64, 96, 128, 256]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def png_alpha(data):
    """The alpha of each pixel of an 8-bit RGBA PNG, as rows."""
    position, chunks = 8, b""
    width = height = 0
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 6):
                fail("the %d-pixel PNG is not 8-bit RGBA" % width)
        elif kind == b"IDAT":
            chunks += body
        position += 12 + length
    raw, stride = zlib.decompress(chunks), width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), left), (abs(guess - up), up),
                              (abs(guess - corner), corner), key=lambda c: c[0])[1]
                line[x] = (line[x] + nearest) & 255
        rows.append([line[x * 4 + 3] for x in range(width)])
        previous = line
    return rows


def bitmap_alpha(data, size):
    """The alpha of each pixel of a 32-bit bitmap of an icon, as rows from the top."""
    header, width, height, planes, bits = struct.unpack("<IiiHH", data[:16])
    if bits != 32:
        fail("the %d-pixel image has %d bits a pixel, no alpha" % (size, bits))
    pixels = data[header:header + size * size * 4]
    rows = [[pixels[(y * size + x) * 4 + 3] for x in range(size)] for y in range(size)]
    return rows[::-1]  # stored from the bottom


def main():
    wrestool, program = sys.argv[1], sys.argv[2]
    icon = subprocess.run([wrestool, "--extract", "--type=14", program], check=True,
                          capture_output=True).stdout
    if len(icon) < 6:
        fail("no icon in the program file")
    count = struct.unpack("<H", icon[4:6])[0]
    sizes = []
    for entry in range(count):
        width, height, _, _, _, _, length, offset = struct.unpack(
            "<BBBBHHII", icon[6 + entry * 16:22 + entry * 16])
        size = width or 256
        image = icon[offset:offset + length]
        alpha = png_alpha(image) if image[:8] == b"\x89PNG\r\n\x1a\n" else bitmap_alpha(image, size)
        corners = [alpha[0][0], alpha[0][-1], alpha[-1][0], alpha[-1][-1]]
        middle = alpha[size // 2][size // 2]
        print("%3d x %-3d corners %s, middle %d" % (size, size, corners, middle))
        if max(corners) != 0:
            fail("the %d-pixel image is not transparent in its corners: alpha %s" %
                 (size, corners))
        if middle != 255:
            fail("the %d-pixel image is not opaque in its middle: alpha %d" % (size, middle))
        sizes.append(size)
    if sorted(sizes) != SIZES:
        fail("the icon's sizes are %s, not %s" % (sorted(sizes), SIZES))


if __name__ == "__main__":
    main()
