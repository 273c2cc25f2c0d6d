// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/built_in_pictures.h"

#include "pictures/jpeg_decoder.h"
#include "pictures/picture_scaling.h"
#include "pictures/ppm_decoder.h"

#include <QFile>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

QString doubleSized(const QString& resource) {
    const qsizetype dot = resource.lastIndexOf(QLatin1Char('.'));
    return resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
}

// The bytes of a built-in resource; raises Error, the error of its decoder, when it is missing.
template <typename Error> QByteArray builtIn(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("no built-in picture " + resource.toStdString());
    return file.readAll();
}

} // namespace

QSize devicePixels(QSize shown, qreal devicePixelRatio) {
    return {std::max(1, qRound(shown.width() * devicePixelRatio)),
            std::max(1, qRound(shown.height() * devicePixelRatio))};
}

QImage builtInJpeg(const QString& resource, QSize art, QSize shown, qreal devicePixelRatio) {
    const QSize pixels = devicePixels(shown, devicePixelRatio);
    const bool twice = pixels.width() > art.width() || pixels.height() > art.height();
    const QSize decoded = twice ? art * 2 : art;
    QImage image = decodeJpeg(builtIn<JpegError>(twice ? doubleSized(resource) : resource),
                              decoded.width(), decoded.height());
    image = smoothlyScaled(image, pixels);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// Both images are icons of their own pixel size, each added at the density 1. Taken for one
// picture at two densities, the larger would stand for the smaller, and window managers would get
// 48 x 48 twice.
QIcon programIcon() {
    QIcon icon;
    for (const auto& [resource, size] :
         {std::pair{":/assets/icon.ppm", 48}, std::pair{":/assets/icon@2x.ppm", 96}})
        icon.addPixmap(QPixmap::fromImage(
            decodePpm(builtIn<PpmError>(QString::fromLatin1(resource)), size, size)));
    return icon;
}
