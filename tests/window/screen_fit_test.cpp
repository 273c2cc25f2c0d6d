// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of fitting the window to a screen: the one factor chosen for a free area and a
// frame, and the layout's pixels turned into the window's at that factor.
#include "screen/layout_scale.h"
#include "screen/screen_fit.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr double kSmallest = 0.75;
const QSize kClient(800, 600);

// The client size at `factor` with the frame around it.
QSize outerAt(double factor, QMargins frame) {
    return LayoutScale(factor).size(kClient).grownBy(frame);
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void factor_data();
    void factor();
    void factorFillsTheLimitingAxis_data();
    void factorFillsTheLimitingAxis();
    void emptyClientFitsAnywhere();
    void unitScaleKeepsTheLayout_data();
    void unitScaleKeepsTheLayout();
    void rectanglesThatMeetStillMeet_data();
    void rectanglesThatMeetStillMeet();
    void fontPixelsRoundDown_data();
    void fontPixelsRoundDown();
    void smallestFactorKeepsTheTextReadable_data();
    void smallestFactorKeepsTheTextReadable();
};

void ScreenFitTest::factor_data() {
    QTest::addColumn<QSize>("free");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("expected");
    const QMargins allowance = kFrameAllowance;
    const QMargins xfwm4(5, 29, 5, 5);
    // The free areas of the desktop tests' screens, in the window system's logical pixels.
    QTest::newRow("1366x768 at 1") << QSize(1366, 768) << allowance << 1.0;
    QTest::newRow("1920x1080 at 1.5") << QSize(1280, 720) << allowance << 1.0;
    QTest::newRow("1280x720 at 1.5, below the smallest")
        << QSize(853, 480) << allowance << kSmallest;
    QTest::newRow("1920x1080 at 2") << QSize(960, 540) << allowance << 492.0 / 600;
    QTest::newRow("1024x600, a top panel of 27") << QSize(1024, 573) << allowance << 525.0 / 600;
    QTest::newRow("800x600, a top panel of 27, the height decides")
        << QSize(800, 573) << allowance << 525.0 / 600;
    QTest::newRow("1366x768 at 1.25, a bottom panel of 41")
        << QSize(1093, 582) << allowance << 534.0 / 600;
    QTest::newRow("a frame that the window system knows")
        << QSize(1093, 582) << xfwm4 << 548.0 / 600;
    QTest::newRow("exactly the room") << QSize(816, 648) << allowance << 1.0;
    QTest::newRow("a pixel too low") << QSize(816, 647) << allowance << 599.0 / 600;
    QTest::newRow("a pixel too narrow") << QSize(815, 648) << allowance << 799.0 / 800;
    QTest::newRow("the width decides") << QSize(700, 1000) << allowance << 684.0 / 800;
    QTest::newRow("no free area") << QSize(0, 0) << allowance << kSmallest;
    QTest::newRow("a free area of negative size") << QSize(-1024, -768) << allowance << kSmallest;
    QTest::newRow("a frame larger than the screen")
        << QSize(1024, 768) << QMargins(0, 900, 0, 0) << kSmallest;
}

void ScreenFitTest::factor() {
    QFETCH(QSize, free);
    QFETCH(QMargins, frame);
    QFETCH(double, expected);
    const double factor = fittingFactor(kClient, free, frame, kSmallest);
    QCOMPARE(factor, expected);
    const QSize outer = outerAt(factor, frame);
    if (factor > kSmallest)
        QVERIFY2(
            outer.width() <= free.width() && outer.height() <= free.height(),
            qPrintable(
                QStringLiteral("%1 x %2 does not fit").arg(outer.width()).arg(outer.height())));
}

void ScreenFitTest::factorFillsTheLimitingAxis_data() {
    QTest::addColumn<QSize>("free");
    for (int height = 560; height < 648; height += 7)
        QTest::addRow("1024x%d", height) << QSize(1024, height);
    for (int width = 640; width < 816; width += 11)
        QTest::addRow("%dx768", width) << QSize(width, 768);
}

// Between the smallest factor and 1, the window with the frame fills the free area exactly along
// the axis that decides, and fits along the other.
void ScreenFitTest::factorFillsTheLimitingAxis() {
    QFETCH(QSize, free);
    const double factor = fittingFactor(kClient, free, kFrameAllowance, kSmallest);
    QVERIFY(factor > kSmallest && factor < 1.0);
    const QSize outer = outerAt(factor, kFrameAllowance);
    QVERIFY(outer.width() <= free.width() && outer.height() <= free.height());
    QVERIFY2(outer.width() == free.width() || outer.height() == free.height(),
             qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                            .arg(outer.width())
                            .arg(outer.height())
                            .arg(free.width())
                            .arg(free.height())));
}

void ScreenFitTest::emptyClientFitsAnywhere() {
    QCOMPARE(fittingFactor(QSize(0, 0), QSize(10, 10), kFrameAllowance, kSmallest), 1.0);
}

void ScreenFitTest::unitScaleKeepsTheLayout_data() {
    QTest::addColumn<QRect>("layout");
    QTest::newRow("the display area") << QRect(21, 80, 450, 300);
    QTest::newRow("the close button") << QRect(8, 160, 120, 25);
    QTest::newRow("a rectangle of one pixel") << QRect(0, 0, 1, 1);
}

void ScreenFitTest::unitScaleKeepsTheLayout() {
    QFETCH(QRect, layout);
    const LayoutScale scale;
    QCOMPARE(scale.rect(layout), layout);
    QCOMPARE(scale.size(layout.size()), layout.size());
    QCOMPARE(scale.fontPixels(19), 19);
}

void ScreenFitTest::rectanglesThatMeetStillMeet_data() {
    QTest::addColumn<double>("factor");
    for (const double factor : {0.75, 0.7933, 0.8, 0.82, 0.875, 0.89, 0.8933, 0.99})
        QTest::addRow("%g", factor) << factor;
}

// The display area and its frame, the answer group and its fields: what meets or lies inside in
// the layout still does at any factor.
void ScreenFitTest::rectanglesThatMeetStillMeet() {
    QFETCH(double, factor);
    const LayoutScale scale(factor);
    const QRect left = scale.rect(QRect(20, 79, 452, 302));
    const QRect right = scale.rect(QRect(472, 79, 8, 302));
    QCOMPARE(left.right() + 1, right.left());
    const QRect group = scale.rect(QRect(20, 464, 450, 113));
    for (const QRect field : {QRect(20 + 48, 464 + 24, 49, 29), QRect(20 + 368, 464 + 64, 49, 29)})
        QVERIFY(group.contains(scale.rect(field)));
    const QRect client = scale.rect(QRect(0, 0, 800, 600));
    QCOMPARE(client.size(), scale.size(QSize(800, 600)));
    QVERIFY(std::abs(client.width() - 800 * factor) <= 0.5);
}

void ScreenFitTest::fontPixelsRoundDown_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("expected");
    QTest::newRow("the group font at the smallest factor") << 0.75 << 16 << 12;
    QTest::newRow("the field font at 0.89") << 0.89 << 19 << 16;
    QTest::newRow("the number font at 0.82") << 0.82 << 64 << 52;
    QTest::newRow("the wording font at 0.875") << 0.875 << 27 << 23;
    QTest::newRow("never below one pixel") << 0.5 << 1 << 1;
}

void ScreenFitTest::fontPixelsRoundDown() {
    QFETCH(double, factor);
    QFETCH(int, pixels);
    QFETCH(int, expected);
    QCOMPARE(LayoutScale(factor).fontPixels(pixels), expected);
}

void ScreenFitTest::smallestFactorKeepsTheTextReadable_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("expected");
    QTest::newRow("at 1, as ever") << 1.0 << 0.75;
    QTest::newRow("at 1.25, 10 pixels of 16") << 1.25 << 0.625;
    QTest::newRow("at 1.5") << 1.5 << 0.5;
    QTest::newRow("at 1.75, 7 pixels of 16") << 1.75 << 7.0 / 16;
    QTest::newRow("at 2") << 2.0 << 0.375;
    QTest::newRow("at 2.4, where both bounds meet") << 2.4 << 5.0 / 16;
    QTest::newRow("at 3, 5 pixels in the window") << 3.0 << 5.0 / 16;
    QTest::newRow("at 8, the largest scale") << 8.0 << 5.0 / 16;
    QTest::newRow("at 0.8, 15 pixels of 16") << 0.8 << 15.0 / 16;
    QTest::newRow("at 0.75, never smaller") << 0.75 << 1.0;
    QTest::newRow("at 0.5, the smallest scale") << 0.5 << 1.0;
}

// The smallest text, 16 pixels as laid out, covers 12 pixels of the screen and 5 of the window
// system or more at the smallest factor, and with one logical pixel less would cover fewer than
// one of them; below the scale at which it already covers 12 the window is not drawn smaller.
void ScreenFitTest::smallestFactorKeepsTheTextReadable() {
    QFETCH(double, scale);
    QFETCH(double, expected);
    const double factor = smallestFactor(16, 12, 5, scale);
    QCOMPARE(factor, expected);
    const int pixels = LayoutScale(factor).fontPixels(16);
    if (factor < 1.0) {
        QVERIFY(pixels * scale >= 12 && pixels >= 5);
        QVERIFY((pixels - 1) * scale < 12 || pixels - 1 < 5);
    }
    QCOMPARE(fittingFactor(kClient, QSize(100, 100), kFrameAllowance, factor), factor);
}

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
