// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the program icon's built-in pixels, kept as binary PPM: a short text header and then
// the raw RGB bytes, which this reads into a Qt image itself. A PNG would go through Qt's image
// reader, and that loads every image-format plugin on the system before it reads a byte.
#pragma once

#include <QByteArray>
#include <QImage>

#include <stdexcept>

// Pixels that are not a binary PPM of the size asked for.
class PpmError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads `data`, which must be a binary PPM ("P6") of exactly `width` x `height` pixels with a
// largest value of 255 and nothing after its pixels, into an opaque image of
// QImage::Format_RGB32. Raises PpmError with the reason otherwise.
QImage decodePpm(const QByteArray& data, int width, int height);
