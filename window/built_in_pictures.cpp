#include "built_in_pictures.h"

#include "jpeg_decoder.h"

#include <QFile>

QImage builtInJpeg(const QString& resource, QSize size) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw JpegError("no built-in picture " + resource.toStdString());
    return decodeJpeg(file.readAll(), size.width(), size.height());
}

QIcon programIcon() { return QIcon(QStringLiteral(":/assets/icon.png")); }
