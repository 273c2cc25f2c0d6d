// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures decode with libjpeg to their sizes, opaque, and a damaged picture gives
// the decoder's error instead of ending the program. The built-in icon is the installed icon pixel
// for pixel, and its own reader refuses damaged pixels.
#include "pictures/built_in_pictures.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/picture_scaling.h"
#include "pictures/ppm_decoder.h"

#include <QFile>
#include <QtTest>

namespace {

QByteArray builtIn(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no resource %s", qPrintable(resource));
    return file.readAll();
}

// A picture of grey levels, row by row.
QImage greys(int width, const std::vector<int>& levels) {
    QImage image(width, static_cast<int>(levels.size()) / width, QImage::Format_RGB32);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const int level = levels[static_cast<std::size_t>(i)];
        image.setPixel(i % width, i / width, qRgb(level, level, level));
    }
    return image;
}

// The mean difference of two pictures of one size, over the three colours.
double difference(const QImage& one, const QImage& other) {
    double sum = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        }
    return sum / (one.width() * one.height() * 3.0);
}

// An art file of the resources, `art` pixels, scaled by Qt's own smooth scaling: a second
// opinion on what the picture should look like at `pixels`. The program's own decoder reads it:
// a Qt built without its image plugins (the Windows build's) has no JPEG reader of its own.
QImage art(const QString& resource, QSize art, QSize pixels) {
    return decodeJpeg(builtIn(resource), art.width(), art.height())
        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void builtInPicturesDecode_data();
    void builtInPicturesDecode();
    void picturesForScreenPixels_data();
    void picturesForScreenPixels();
    void sharpAtFractionalRatios_data();
    void sharpAtFractionalRatios();
    void scaling_data();
    void scaling();
    void damagedPictureRaises_data();
    void damagedPictureRaises();
    void iconIsTheInstalledIcon_data();
    void iconIsTheInstalledIcon();
    void iconSizes();
    void iconPixelsRead_data();
    void iconPixelsRead();
    void damagedIconRaises_data();
    void damagedIconRaises();
};

void PicturesTest::builtInPicturesDecode_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("banner x%g", ratio) << ":/assets/banner.jpg" << QSize(800, 57) << ratio;
        QTest::addRow("task x%g", ratio) << ":/assets/task.jpg" << QSize(450, 300) << ratio;
        QTest::addRow("help x%g", ratio) << ":/assets/help.jpg" << QSize(450, 300) << ratio;
        QTest::addRow("success x%g", ratio) << ":/assets/success.jpg" << QSize(450, 300) << ratio;
    }
}

void PicturesTest::builtInPicturesDecode() {
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    const QImage image = builtInJpeg(resource, size, ratio);
    QCOMPARE(image.size(), size * ratio);
    QCOMPARE(image.deviceIndependentSize().toSize(), size);
    QVERIFY(!image.hasAlphaChannel());
    // Format_RGB32 promises 0xff in the byte that the decoder fills; QImage::pixel() would hide
    // any other value.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is not opaque").arg(x).arg(y)));
    }
    // A picture that decoded to nothing would be one colour all over.
    QVERIFY(image.pixel(0, 0) != image.pixel(image.width() / 2, image.height() / 3) ||
            image.pixel(0, 0) != image.pixel(image.width() - 1, image.height() - 1));
}

void PicturesTest::picturesForScreenPixels_data() {
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("twice"); // from the art of twice the size
    QTest::newRow("as laid out at 1") << QSize(450, 300) << 1.0 << QSize(450, 300) << false;
    QTest::newRow("as laid out at 2") << QSize(450, 300) << 2.0 << QSize(900, 600) << true;
    QTest::newRow("as laid out at 1.25") << QSize(450, 300) << 1.25 << QSize(563, 375) << true;
    QTest::newRow("as laid out at 1.5") << QSize(450, 300) << 1.5 << QSize(675, 450) << true;
    QTest::newRow("as laid out at 3, more than the art has")
        << QSize(450, 300) << 3.0 << QSize(1350, 900) << true;
    QTest::newRow("smaller, at 1") << QSize(337, 225) << 1.0 << QSize(337, 225) << false;
    QTest::newRow("smaller, at 1.5") << QSize(337, 225) << 1.5 << QSize(506, 338) << true;
    QTest::newRow("smaller, at 2") << QSize(360, 240) << 2.0 << QSize(720, 480) << true;
    QTest::newRow("smaller, at 1.25, the art's own pixels")
        << QSize(360, 240) << 1.25 << QSize(450, 300) << false;
}

// A picture has exactly the screen pixels that it covers, comes from the art that has at least
// as many, and draws at the size it is shown at.
void PicturesTest::picturesForScreenPixels() {
    QFETCH(QSize, shown);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(bool, twice);
    const QImage image = builtInJpeg(":/assets/task.jpg", QSize(450, 300), shown, ratio);
    QCOMPARE(image.size(), pixels);
    QCOMPARE(devicePixels(shown, ratio), pixels);
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.deviceIndependentSize().toSize(), shown);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const QString art = twice ? ":/assets/task@2x.jpg" : ":/assets/task.jpg";
    const QSize artSize = twice ? QSize(900, 600) : QSize(450, 300);
    QImage expected =
        smoothlyScaled(decodeJpeg(builtIn(art), artSize.width(), artSize.height()), pixels);
    expected.setDevicePixelRatio(ratio);
    QCOMPARE(image, expected);
}

void PicturesTest::sharpAtFractionalRatios_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.25, 1.5}) {
        QTest::addRow("help at %g", ratio) << ":/assets/help.jpg" << ratio;
        QTest::addRow("success at %g", ratio) << ":/assets/success.jpg" << ratio;
    }
}

// At a ratio between 1 and 2 a scene has the detail of the art of twice the size, scaled down to
// the screen's pixels: it is that art as Qt's own smooth scaling makes it, give or take rounding,
// and far from the art of its own size scaled up, which lacks the finer detail.
void PicturesTest::sharpAtFractionalRatios() {
    QFETCH(QString, resource);
    QFETCH(qreal, ratio);
    const QImage image = builtInJpeg(resource, QSize(450, 300), ratio);
    const QSize pixels = devicePixels(QSize(450, 300), ratio);
    QCOMPARE(image.size(), pixels);
    QString doubled = resource;
    doubled.replace(QStringLiteral(".jpg"), QStringLiteral("@2x.jpg"));
    const double fromSharp = difference(image, art(doubled, QSize(900, 600), pixels));
    const double fromSoft = difference(image, art(resource, QSize(450, 300), pixels));
    qInfo("mean difference from the 2x art scaled down %.2f, from the 1x art scaled up %.2f",
          fromSharp, fromSoft);
    QVERIFY(fromSharp < 0.5);
    QVERIFY(fromSoft > 4 * fromSharp);
}

void PicturesTest::scaling_data() {
    QTest::addColumn<QImage>("source");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("expected");
    const QImage uniform = greys(7, std::vector<int>(35, 90));
    QTest::newRow("its own size") << uniform << QSize(7, 5) << uniform;
    QTest::newRow("one colour, smaller")
        << uniform << QSize(3, 2) << greys(3, {90, 90, 90, 90, 90, 90});
    QTest::newRow("one colour, larger")
        << uniform << QSize(11, 1) << greys(11, std::vector<int>(11, 90));
    QTest::newRow("four pixels to their mean")
        << greys(2, {10, 20, 30, 40}) << QSize(1, 1) << greys(1, {25});
    QTest::newRow("a checkerboard to grey")
        << greys(4, {0, 255, 0, 255, 255, 0, 255, 0, 0, 255, 0, 255, 255, 0, 255, 0}) << QSize(2, 2)
        << greys(2, {128, 128, 128, 128});
    QTest::newRow("a pixel shared by two")
        << greys(5, {0, 0, 0, 0, 250}) << QSize(2, 1) << greys(2, {0, 100});
    QTest::newRow("larger, between neighbours")
        << greys(2, {0, 255}) << QSize(4, 1) << greys(4, {0, 64, 191, 255});
    QTest::newRow("larger across, smaller down")
        << greys(2, {0, 200, 100, 0}) << QSize(4, 1) << greys(4, {50, 63, 88, 100});
}

void PicturesTest::scaling() {
    QFETCH(QImage, source);
    QFETCH(QSize, size);
    QFETCH(QImage, expected);
    const QImage scaled = smoothlyScaled(source, size);
    QCOMPARE(scaled.format(), QImage::Format_RGB32);
    QCOMPARE(scaled, expected);
}

void PicturesTest::damagedPictureRaises_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size");
    const QByteArray task = builtIn(":/assets/task.jpg");
    QByteArray scrambled = task;
    for (qsizetype i = scrambled.size() / 2; i < scrambled.size() / 2 + 64; ++i)
        scrambled[i] = static_cast<char>(0xff);
    QTest::newRow("empty") << QByteArray() << QSize(450, 300);
    QTest::newRow("not a jpeg") << QByteArray("GIF89a, or any other thing") << QSize(450, 300);
    QTest::newRow("cut short") << task.left(task.size() / 2) << QSize(450, 300);
    QTest::newRow("header only") << task.left(600) << QSize(450, 300);
    QTest::newRow("scrambled data") << scrambled << QSize(450, 300);
    QTest::newRow("another size") << task << QSize(800, 57);
}

void PicturesTest::damagedPictureRaises() {
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    try {
        decodeJpeg(data, size.width(), size.height());
        QFAIL("a damaged picture decoded");
    } catch (const JpegError& error) {
        QVERIFY2(std::string_view(error.what()).size() > 20, error.what());
    }
}

// The package installs the PNGs; the program shows its own copy of their pixels.
void PicturesTest::iconIsTheInstalledIcon_data() {
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("size");
    QTest::newRow("48 x 48") << DELIMCHIK_ASSETS_DIR "/icon.png" << 48;
    QTest::newRow("96 x 96") << DELIMCHIK_ASSETS_DIR "/icon@2x.png" << 96;
}

void PicturesTest::iconIsTheInstalledIcon() {
    QFETCH(QString, installed);
    QFETCH(int, size);
    QImage expected(installed);
    expected.setDevicePixelRatio(1.0); // "@2x" in the name means nothing here
    QCOMPARE(expected.size(), QSize(size, size));
    QVERIFY(!expected.hasAlphaChannel());
    const QImage shown = programIcon().pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
}

void PicturesTest::iconSizes() {
    // Window managers are handed every image at its own pixel size.
    const QIcon icon = programIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{48, 48}, {96, 96}}));
    for (const QSize size : icon.availableSizes()) {
        const QPixmap pixmap = icon.pixmap(size, 1.0);
        QCOMPARE(pixmap.size(), size);
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
        QVERIFY(!pixmap.hasAlphaChannel());
    }
}

void PicturesTest::iconPixelsRead_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QRgb>("first");
    QTest::addColumn<QRgb>("second");
    const QByteArray redThenBlue("\xff\x00\x00\x00\x00\xff", 6);
    QTest::newRow("one line feed each")
        << QByteArray("P6\n2 1\n255\n") + redThenBlue << qRgb(255, 0, 0) << qRgb(0, 0, 255);
    QTest::newRow("comments and tabs")
        << QByteArray("P6 # made by hand\n2\t1 # wide\n255\r") + redThenBlue << qRgb(255, 0, 0)
        << qRgb(0, 0, 255);
    // Only one byte of white space ends the header; the pixels may start with more.
    QTest::newRow("pixel bytes that look like white space")
        << QByteArray("P6 2 1 255\n\n \t\r\f\v") << qRgb(10, 32, 9) << qRgb(13, 12, 11);
}

void PicturesTest::iconPixelsRead() {
    QFETCH(QByteArray, data);
    QFETCH(QRgb, first);
    QFETCH(QRgb, second);
    const QImage image = decodePpm(data, 2, 1);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.pixel(0, 0), first);
    QCOMPARE(image.pixel(1, 0), second);
}

void PicturesTest::damagedIconRaises_data() {
    QTest::addColumn<QByteArray>("data");
    const QByteArray icon = builtIn(":/assets/icon.ppm");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a JPEG instead") << builtIn(":/assets/task.jpg");
    QTest::newRow("grey PPM") << QByteArray("P5\n48 48\n255\n") + QByteArray(48 * 48, '\x80');
    QTest::newRow("no space after the magic") << QByteArray("P648 48\n255\n") + icon.mid(13);
    QTest::newRow("another size") << QByteArray("P6\n48 47\n255\n") + icon.mid(13, 48 * 47 * 3);
    QTest::newRow("huge size") << QByteArray("P6\n99999999999999999999 48\n255\n") + icon.mid(13);
    QTest::newRow("16-bit values")
        << QByteArray("P6\n48 48\n65535\n") + icon.mid(13) + icon.mid(13);
    QTest::newRow("header cut short") << icon.left(10);
    QTest::newRow("no space before the pixels") << icon.left(12);
    QTest::newRow("pixels cut short") << icon.left(icon.size() - 1);
    QTest::newRow("a byte too many") << icon + QByteArray(1, '\0');
}

void PicturesTest::damagedIconRaises() {
    QFETCH(QByteArray, data);
    try {
        decodePpm(data, 48, 48);
        QFAIL("damaged pixels were read");
    } catch (const PpmError& error) {
        QVERIFY2(std::string_view(error.what()).size() > 20, error.what());
    }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
