// SPDX-License-Identifier: GPL-3.0-or-later
// Scaling the built-in pictures to the exact number of screen pixels that they cover, on the one
// thread (Qt's own smooth scaling hands large pictures to a pool of helper threads).
#pragma once

#include <QImage>
#include <QSize>

// `source`, an opaque picture of QImage::Format_RGB32, at exactly `size` pixels (each side at
// least 1), in the same format. Along an axis that shrinks, each pixel is the mean of the source
// pixels that it covers, weighed by how much of each it covers; along one that grows, it is
// interpolated linearly between its two nearest source pixels. A picture of its own size comes
// back as it is.
QImage smoothlyScaled(const QImage& source, QSize size);
