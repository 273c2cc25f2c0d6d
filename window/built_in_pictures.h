// The pictures and the icon that are built into the program as Qt resources.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// Decodes the built-in JPEG `resource` (for example ":/assets/task.jpg"), which must have the
// size `size`; raises JpegError when it is missing or damaged.
QImage builtInJpeg(const QString& resource, QSize size);

// The program's icon.
QIcon programIcon();
