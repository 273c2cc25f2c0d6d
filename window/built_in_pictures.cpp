#include "built_in_pictures.h"

#include "jpeg_decoder.h"

#include <QFile>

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

QIcon programIcon() {
    QIcon icon(QStringLiteral(":/assets/icon.png"));
    icon.addFile(QStringLiteral(":/assets/icon@2x.png"));
    return icon;
}
