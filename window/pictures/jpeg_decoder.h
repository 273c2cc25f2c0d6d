// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding the built-in JPEG pictures with libjpeg, from memory, into Qt images.
#pragma once

#include <QByteArray>
#include <QImage>

#include <stdexcept>

// A picture that libjpeg cannot read whole, or that is not of the size and kind asked for.
class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes `data`, which must be a JPEG with three colour components of exactly `width` x
// `height` pixels, into an opaque image of QImage::Format_RGB32. Any libjpeg error or warning
// (a truncated file only warns) raises JpegError with libjpeg's message; the process never ends
// here.
QImage decodeJpeg(const QByteArray& data, int width, int height);
