// SPDX-License-Identifier: GPL-3.0-or-later
#include "built_in_pictures.h"

#include "jpeg_decoder.h"

#include <QFile>
#include <QPixmap>

namespace {

QString doubleSized(const QString& resource) {
    const qsizetype dot = resource.lastIndexOf(QLatin1Char('.'));
    return resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
}

} // namespace

QImage builtInJpeg(const QString& resource, QSize size, qreal devicePixelRatio) {
    const int scale = devicePixelRatio >= 1.5 ? 2 : 1;
    QFile file(scale == 2 ? doubleSized(resource) : resource);
    if (!file.open(QIODevice::ReadOnly))
        throw JpegError("no built-in picture " + file.fileName().toStdString());
    QImage image = decodeJpeg(file.readAll(), size.width() * scale, size.height() * scale);
    image.setDevicePixelRatio(scale);
    return image;
}

// Both images are icons of their own pixel size. Loaded by its name, the larger one would be
// taken for the smaller one at twice the density, and window managers would get 48 x 48 twice.
QIcon programIcon() {
    QIcon icon;
    for (const char* resource : {":/assets/icon.png", ":/assets/icon@2x.png"}) {
        QImage image(QString::fromLatin1(resource));
        image.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
