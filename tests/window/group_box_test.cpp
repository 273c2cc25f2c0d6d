// SPDX-License-Identifier: GPL-3.0-or-later
// The window's group boxes paint as Qt's own do under every style that Qt offers here, whole or
// in part, but for their inside, which is the window's colour; and without the helper threads
// that Qt's raster engine starts for long fills. In the window itself, the inside of every group
// box, around the controls that it holds, is the window's colour.
#include "support.h"
#include "threads.h"
#include "widgets/controls.h"

#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace support;

namespace {

QFont groupFont(int pixels = 16) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QImage grabbed(QGroupBox& box, QStyle* style, QSize size, const QRect& part, int pixels = 16) {
    box.setStyle(style);
    box.setFont(groupFont(pixels));
    box.resize(size);
    return box.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
}

// Where `image` (the window's pixels in `area`) is not `colour`, leaving out `holes`; empty
// when it is all that colour.
QString otherColour(const QImage& image, const QRect& area, const QList<QRect>& holes,
                    QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint point = area.topLeft() + QPoint(x, y);
            const bool inHole = std::any_of(holes.begin(), holes.end(), [&](const QRect& hole) {
                return hole.contains(point);
            });
            if (!inHole && image.pixel(x, y) != colour)
                return QStringLiteral("(%1, %2) is %3")
                    .arg(point.x())
                    .arg(point.y())
                    .arg(QColor(image.pixel(x, y)).name());
        }
    return {};
}

// A row of a table of cases for each style, named by the style and `what`, its first column the
// style.
QTestData& styleRow(const QString& style, const char* what) {
    return QTest::newRow(qPrintable(style + QStringLiteral(": ") + QLatin1String(what))) << style;
}

} // namespace

class GroupBoxTest : public QObject {
    Q_OBJECT

private slots:
    // First: Qt's pool keeps its threads for a while once a Qt group box has started them.
    void startsNoThread();
    void paintsAsQtDoes_data();
    void paintsAsQtDoes();
    void topLineUnderOrThroughTheCaption_data();
    void topLineUnderOrThroughTheCaption();
    void insideIsTheWindowColour_data();
    void insideIsTheWindowColour();
};

void GroupBoxTest::startsNoThread() {
    GroupBox box(QStringLiteral("Справка"));
    const int before = threadsOfThisProcess();
    grabbed(box, box.style(), QSize(291, 193), QRect(0, 0, 291, 193));
    QCOMPARE(threadsOfThisProcess(), before);
}

void GroupBoxTest::paintsAsQtDoes_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("part");
    for (const QString& style : QStyleFactory::keys()) {
        const auto row = [&style](const char* what) -> QTestData& { return styleRow(style, what); };
        row("help group") << "Справка" << QSize(291, 193) << QRect(0, 0, 291, 193);
        // Its top line comes up (topLineUnderOrThroughTheCaption); some rows below Qt's, where
        // the stretched sides no longer differ, the two are alike.
        row("one-space caption, below the top line")
            << " " << QSize(139, 193) << QRect(0, 30, 139, 163);
        row("answer group") << "Делители" << QSize(450, 113) << QRect(0, 0, 450, 113);
        row("lower than one band") << "Ваша оценка" << QSize(291, 25) << QRect(0, 0, 291, 25);
        row("a part that starts inside a band")
            << "Справка" << QSize(291, 193) << QRect(30, 45, 200, 101);
        row("a part below the caption") << "Кратные" << QSize(139, 193) << QRect(0, 150, 139, 43);
    }
}

void GroupBoxTest::paintsAsQtDoes() {
    QFETCH(QString, style);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QRect, part);
    const std::unique_ptr<QStyle> drawing(QStyleFactory::create(style));
    GroupBox banded(title);
    QGroupBox whole(title);
    const QImage painted = grabbed(banded, drawing.get(), size, part);
    QImage expected = grabbed(whole, drawing.get(), size, part);
    // Qt's own box with its inside in the window's colour.
    const QRect inside = whole.contentsRect().translated(-part.topLeft());
    QPainter(&expected).fillRect(inside, whole.palette().color(QPalette::Window));
    QCOMPARE(painted, expected);
}

void GroupBoxTest::topLineUnderOrThroughTheCaption_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pixels"); // the caption's font
    QTest::addColumn<QSize>("size");
    for (const QString& style : QStyleFactory::keys()) {
        const auto row = [&style](const char* what) -> QTestData& { return styleRow(style, what); };
        row("help group") << "Справка" << 16 << QSize(291, 193);
        row("one-space caption") << " " << 16 << QSize(139, 193);
        // The window at its smallest on a screen at the scale 3.
        row("mark group, 5 pixels") << "Ваша оценка" << 5 << QSize(91, 28);
        row("one-space caption, 5 pixels") << " " << 5 << QSize(43, 60);
    }
}

// The top line stands right under the caption's row or crosses it, and crosses a blank
// caption's row in its middle, where the layout has room for it above the controls at 16; Fusion
// would draw it 17 pixels down or more, far under a small caption.
void GroupBoxTest::topLineUnderOrThroughTheCaption() {
    QFETCH(QString, style);
    QFETCH(QString, title);
    QFETCH(int, pixels);
    QFETCH(QSize, size);
    const std::unique_ptr<QStyle> drawing(QStyleFactory::create(style));
    GroupBox box(title);
    const QImage painted = grabbed(box, drawing.get(), size, QRect(QPoint(0, 0), size), pixels);
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // A column clear of the caption.
    const int column = size.width() * 3 / 4;
    int line = 0;
    while (line < size.height() &&
           painted.pixel(column, line) == box.palette().color(QPalette::Window).rgb())
        ++line;
    // Under a caption, give or take a pixel or two of the caption's font (DejaVu Serif's in
    // place of Times New Roman).
    const int highest =
        title.trimmed().isEmpty() ? caption.center().y() + 1 : caption.bottom() + 1 + 2;
    QVERIFY2(line <= highest,
             qPrintable(QStringLiteral("the top line at %1, the caption's row %2 to %3")
                            .arg(line)
                            .arg(caption.top())
                            .arg(caption.bottom())));
}

void GroupBoxTest::insideIsTheWindowColour_data() {
    QTest::addColumn<QString>("box");
    for (const char* box : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5"})
        QTest::newRow(box) << QString::fromLatin1(box);
}

void GroupBoxTest::insideIsTheWindowColour() {
    QFETCH(QString, box);
    auto form = showForm();
    // Checked and marked, so that the mark stands in its group and the fields are disabled.
    typeAnswers({QStringLiteral("1")});
    click(*form, "Button5");
    const auto* group = control(*form, qPrintable(box));
    const QRect inside(group->mapTo(form.get(), group->contentsRect().topLeft()),
                       group->contentsRect().size());
    QList<QRect> controls;
    for (const QWidget* held : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (held->isVisible())
            controls << QRect(group->mapTo(form.get(), held->pos()), held->size());
    const QString wrong =
        otherColour(rendered(*form, inside), inside, controls, QColor(0xf1, 0xff, 0xff).rgb());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(GroupBoxTest)
#include "group_box_test.moc"
