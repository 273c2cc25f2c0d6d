// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen of twice the pixel density (run with QT_SCALE_FACTOR=2): every size,
// position and font scales together, and the pictures are drawn from their double-sized
// variants, pixel for pixel, not enlarged.
#include "pictures/built_in_pictures.h"
#include "support.h"

#include <QFontInfo>
#include <QtTest>

using namespace support;

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAreSharp_data();
    void picturesAreSharp();
    void layoutScalesTogether();
};

void HighDensityTest::picturesAreSharp_data() { addHeldPictureRows(); }

void HighDensityTest::picturesAreSharp() {
    QFETCH(QString, holder);
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    auto form = showForm();
    QCOMPARE(form->devicePixelRatioF(), 2.0);
    const QImage& picture = control<Picture>(*form, qPrintable(holder))->picture();
    QCOMPARE(picture.size(), size * 2);
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);
    QCOMPARE(picture, builtInJpeg(resource, size, 2.0));
}

void HighDensityTest::layoutScalesTogether() {
    auto form = showForm();
    QCOMPARE(form->size(), QSize(800, 600));
    QCOMPARE(control(*form, "Image1")->size(), QSize(800, 57));
    QCOMPARE(QFontInfo(control(*form, "Lbl_chislo")->font()).pixelSize(), 64);

    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(window.size(), QSize(1600, 1200));
    const QImage banner = pictureOf(*form, "Image1");
    QCOMPARE(window.copy(0, 20, 1280, 114), banner.copy(0, 0, 1280, 114));
    const QImage task = pictureOf(*form, "Img_quest");
    QCOMPARE(window.copy(42, 160, 900, 480), task.copy(0, 0, 900, 480));
    // The frame is one logical pixel, two device pixels, outside the picture.
    for (const QPoint at : {QPoint(40, 300), QPoint(41, 300), QPoint(943, 300), QPoint(300, 158)})
        QVERIFY2(window.pixelColor(at) == QColor(Qt::black),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

QTEST_MAIN(HighDensityTest)
#include "hidpi_test.moc"
