// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and the icon that are built into the program as Qt resources. Each picture comes
// at its own size and at twice that size, rendered from the same art, for screens of higher pixel
// density.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// The number of screen pixels that a picture shown at `shown` window pixels covers.
QSize devicePixels(QSize shown, qreal devicePixelRatio);

// Decodes the built-in JPEG `resource` (for example ":/assets/task.jpg"), whose art is `art`
// pixels, for a control that shows it at `shown` window pixels (the art's size, unless the window
// is drawn smaller) on a screen of `devicePixelRatio`: from the art that has at least as many
// pixels as the picture covers there, the picture itself or its variant of twice the size
// ("task@2x.jpg"), scaled down smoothly to exactly those pixels (devicePixels()). The image
// carries the ratio, so that it draws at `shown`. Raises JpegError when the picture is missing or
// damaged.
QImage builtInJpeg(const QString& resource, QSize art, QSize shown, qreal devicePixelRatio);
// The same at the art's own size.
inline QImage builtInJpeg(const QString& resource, QSize art, qreal devicePixelRatio = 1.0) {
    return builtInJpeg(resource, art, art, devicePixelRatio);
}

// The program's icon, at 48 x 48 and at 96 x 96. Raises PpmError when its pixels are damaged.
QIcon programIcon();
