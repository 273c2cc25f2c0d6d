// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and the icon that are built into the program as Qt resources. Each picture comes
// at its own size and at twice that size, rendered from the same art, for screens of twice the
// pixel density.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// Decodes the built-in JPEG `resource` (for example ":/assets/task.jpg"), which must have the
// size `size`. At a device pixel ratio of 1.5 or more it takes the variant of twice the size
// ("task@2x.jpg") and marks it with the ratio 2, so that it draws at `size` all the same.
// Raises JpegError when the picture is missing or damaged.
QImage builtInJpeg(const QString& resource, QSize size, qreal devicePixelRatio = 1.0);

// The program's icon, at 48 x 48 and at 96 x 96.
QIcon programIcon();
