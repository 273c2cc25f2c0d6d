// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures decode with libjpeg to their sizes, and a damaged picture gives the
// decoder's error instead of ending the program.
#include "built_in_pictures.h"
#include "jpeg_decoder.h"

#include <QFile>
#include <QtTest>

namespace {

QByteArray builtIn(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no resource %s", qPrintable(resource));
    return file.readAll();
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void builtInPicturesDecode_data();
    void builtInPicturesDecode();
    void damagedPictureRaises_data();
    void damagedPictureRaises();
    void iconIsOpaque();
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
    // A picture that decoded to nothing would be one colour all over.
    QVERIFY(image.pixel(0, 0) != image.pixel(image.width() / 2, image.height() / 3) ||
            image.pixel(0, 0) != image.pixel(image.width() - 1, image.height() - 1));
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

void PicturesTest::iconIsOpaque() {
    for (const auto& [resource, size] :
         {std::pair{":/assets/icon.png", 48}, std::pair{":/assets/icon@2x.png", 96}}) {
        const QImage icon(resource);
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(!icon.hasAlphaChannel());
    }
    // Window managers are handed every image at its own pixel size.
    const QIcon icon = programIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{48, 48}, {96, 96}}));
    for (const QSize size : icon.availableSizes()) {
        const QPixmap pixmap = icon.pixmap(size, 1.0);
        QCOMPARE(pixmap.size(), size);
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
    }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
