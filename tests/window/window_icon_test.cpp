// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the window's icon, which the title bar and the taskbar show, is the program file's
// own (assets/icon.ico, linked into this test program as into the program file): every size that
// Windows draws it in, transparent in the corners outside the tile and opaque inside it.
#include "pictures/window_icon.h"
#include "support.h"

#include <QtTest>

namespace {

const QList<QSize> kSizes{{16, 16}, {20, 20}, {24, 24}, {32, 32},   {40, 40},
                          {48, 48}, {64, 64}, {96, 96}, {128, 128}, {256, 256}};

} // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void iconHasEverySizeWithTransparentCorners_data();
    void iconHasEverySizeWithTransparentCorners();
    void windowShowsIt();
};

void WindowIconTest::iconHasEverySizeWithTransparentCorners_data() {
    QTest::addColumn<QSize>("size");
    for (const QSize size : kSizes)
        QTest::newRow(qPrintable(QStringLiteral("%1 x %1").arg(size.width()))) << size;
}

void WindowIconTest::iconHasEverySizeWithTransparentCorners() {
    QFETCH(QSize, size);
    const QIcon icon = windowIcon();
    QVERIFY(icon.availableSizes().contains(size));
    const QImage image = icon.pixmap(size, 1.0).toImage();
    QCOMPARE(image.size(), size);
    const int last = size.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    QCOMPARE(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
}

void WindowIconTest::windowShowsIt() {
    const auto form = support::showForm();
    QCOMPARE(form->windowIcon().availableSizes(), windowIcon().availableSizes());
}

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
