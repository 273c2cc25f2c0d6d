// SPDX-License-Identifier: GPL-3.0-or-later
// The window on one screen, run once per screen of a table (see CMakeLists.txt): on a screen
// where it fits as laid out it is the layout itself; on a smaller one the whole window is drawn
// smaller by one factor, so that it fits with its frame, or at the smallest factor, where even
// that does not fit, stands at the screen's corner. At any factor every control lies inside its
// parent, every text stays whole, the pictures have the screen pixels that they cover, and the
// keys work as ever. DELIMCHIK_EXPECTED_CLIENT gives the client size expected on the screen.
#include "pictures/built_in_pictures.h"
#include "support.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace support;

namespace {

// The window's smallest texts, 16 pixels as laid out, never cover fewer than 12 pixels of the
// screen, nor fewer than 5 of the window system: at the scale 1 the factor goes down to 0.75, at
// 1.5 to 0.5, from 2.4 on to 0.3125.
constexpr int kSmallestText = 16;
constexpr int kReadable = 12;
constexpr int kReadableInWindow = 5;

// Whether the window is at its smallest factor: one logical pixel less for its smallest texts
// would bring them below either bound.
bool atSmallestFactor(const Form& form) {
    const int pixels = form.layoutScale().fontPixels(kSmallestText);
    return (pixels - 1) * form.devicePixelRatioF() < kReadable || pixels - 1 < kReadableInWindow;
}

QSize expectedClient() {
    const QStringList sides = qEnvironmentVariable("DELIMCHIK_EXPECTED_CLIENT").split(u'x');
    if (sides.size() != 2)
        qFatal("DELIMCHIK_EXPECTED_CLIENT gives no size WIDTHxHEIGHT");
    return {sides[0].toInt(), sides[1].toInt()};
}

QString describe(const QRect& rect) {
    return QStringLiteral("%1 x %2 at %3, %4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

// The pixels that a label's text covers with at least some ink (faint edges of antialiasing
// left out), relative to the label, drawn as the label draws it but without the clip of its box:
// glyphs that reach out of it (a line too many, a word too wide) show outside.
QRect inkOf(const QLabel& label) {
    const int margin = label.font().pixelSize() * 2;
    const qreal ratio = label.devicePixelRatioF();
    QImage canvas((label.size() + QSize(2 * margin, 2 * margin)) * ratio,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    painter.drawText(label.contentsRect().translated(margin, margin), flags, label.text());
    painter.end();
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) > 96)
                ink |= QRect(x, y, 1, 1);
    return QRect(std::floor(ink.left() / ratio) - margin, std::floor(ink.top() / ratio) - margin,
                 std::ceil(ink.width() / ratio), std::ceil(ink.height() / ratio));
}

// Empty when the control's text is shown whole, else what is cut off.
QString cutOff(QWidget* control) {
    const QString name = control->objectName();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Italic letters lean out to the left of their box by a pixel or three at every size,
        // as laid out; a text too large for its box runs out on the right or at the bottom.
        const QRect ink = inkOf(*label);
        if (!label->text().isEmpty() && (ink.right() > label->rect().right() ||
                                         ink.bottom() > label->rect().bottom() || ink.top() < 0))
            return QStringLiteral("%1 draws %2 at %3 in %4")
                .arg(name, label->text(), describe(ink), describe(label->rect()));
        return {};
    }
    const QFontMetrics metrics(control->font());
    QRect room;
    QString text;
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        text = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // The style gives the caption the room that its text needs, from a little in from the
        // left; it must end inside the box.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, group);
        if (!group->rect().contains(caption))
            return QStringLiteral("%1's caption %2 stands at %3 in %4")
                .arg(name, group->title(), describe(caption), describe(group->rect()));
        return {};
    } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = 1;
        room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        text = field->text();
    } else {
        return {};
    }
    const QSize needed(metrics.horizontalAdvance(text), metrics.height());
    if (needed.width() > room.width() || needed.height() > room.height())
        return QStringLiteral("%1 needs %2 x %3 for %4, has %5 x %6")
            .arg(name)
            .arg(needed.width())
            .arg(needed.height())
            .arg(text)
            .arg(room.width())
            .arg(room.height());
    return {};
}

// Every control with a text on view whose text is cut off.
QStringList textsCutOff(QWidget& form) {
    QStringList cut;
    for (QWidget* control : form.findChildren<QWidget*>())
        if (control->isVisibleTo(&form))
            if (const QString what = cutOff(control); !what.isEmpty())
                cut << what;
    return cut;
}

} // namespace

class FittedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void clientSize();
    void placedOnTheScreen();
    void controlsInsideTheirParents();
    void landmarks_data();
    void landmarks();
    void fonts_data();
    void fonts();
    void textsWhole_data();
    void textsWhole();
    void pictures_data();
    void pictures();
    void displayAreaAndItsFrame();
    void groupBoxFramesWhole_data();
    void groupBoxFramesWhole();
    void keysAsEver();
};

// The factor is one for the whole window: the client's two sides scale alike.
void FittedWindowTest::clientSize() {
    auto form = showForm();
    QCOMPARE(form->size(), expectedClient());
    QCOMPARE(form->size(), form->layoutScale().size(kClientSize));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    qInfo("factor %.4f, client %d x %d at the ratio %g%s", form->layoutScale().factor(),
          form->width(), form->height(), form->devicePixelRatioF(),
          atSmallestFactor(*form) ? ", the smallest" : "");
}

// With its frame inside the free part of the screen where it fits, centred; along an axis where
// even the smallest factor does not fit, with its frame's start at the free part's start.
void FittedWindowTest::placedOnTheScreen() {
    auto form = showForm();
    const QRect free = form->screen()->availableGeometry();
    const QRect outer = form->frameGeometry();
    const bool fits = outer.width() <= free.width() && outer.height() <= free.height();
    if (fits)
        QVERIFY2(free.contains(outer), qPrintable(describe(outer) + " in " + describe(free)));
    if (outer.width() > free.width())
        QCOMPARE(outer.left(), free.left());
    else
        QVERIFY(std::abs((outer.left() - free.left()) - (free.right() - outer.right())) <= 1);
    if (outer.height() > free.height())
        QCOMPARE(outer.top(), free.top());
    else
        QVERIFY(std::abs((outer.top() - free.top()) - (free.bottom() - outer.bottom())) <= 1);
    if (!atSmallestFactor(*form))
        QVERIFY2(fits, qPrintable(describe(outer) + " in " + describe(free)));
}

void FittedWindowTest::controlsInsideTheirParents() {
    auto form = showForm();
    typeAnswers({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const QRect parent = control->parentWidget()->rect();
        QVERIFY2(parent.contains(control->geometry()),
                 qPrintable(control->objectName() + ": " + describe(control->geometry()) + " in " +
                            describe(parent)));
    }
}

void FittedWindowTest::landmarks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("layout"); // in the layout, relative to the parent
    QTest::newRow("the banner") << "Image1" << QRect(0, 10, 800, 57);
    QTest::newRow("the display area") << "Img_fon" << QRect(21, 80, 450, 300);
    QTest::newRow("the wording") << "Lbl_quest" << QRect(50, 392, 319, 73);
    QTest::newRow("the answer group") << "GroupBox4" << QRect(20, 464, 450, 113);
    QTest::newRow("the last field") << "Edit10" << QRect(368, 64, 49, 29);
    QTest::newRow("the help group") << "GroupBox1" << QRect(480, 80, 291, 193);
    QTest::newRow("the help text") << "Label5" << QRect(16, 32, 257, 145);
    QTest::newRow("the close group") << "GroupBox3" << QRect(632, 384, 139, 193);
    QTest::newRow("Закрыть") << "Button1" << QRect(8, 160, 120, 25);
    QTest::newRow("Новый пример") << "Button6" << QRect(8, 160, 120, 25);
}

// Controls across the whole window stand where the layout, at the window's factor, puts them.
void FittedWindowTest::landmarks() {
    QFETCH(QString, name);
    QFETCH(QRect, layout);
    auto form = showForm();
    QCOMPARE(control(*form, qPrintable(name))->geometry(), form->layoutScale().rect(layout));
}

void FittedWindowTest::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels"); // in the layout
    QTest::newRow("number") << "Lbl_chislo" << 64;
    QTest::newRow("mark") << "Lbl_ocenka" << 64;
    QTest::newRow("wording") << "Lbl_quest" << 27;
    QTest::newRow("comment") << "Lbl_comm" << 32;
    QTest::newRow("group caption") << "GroupBox2" << 16;
    QTest::newRow("help text") << "Label5" << 16;
    QTest::newRow("button") << "Button3" << 16;
    QTest::newRow("field") << "Edit7" << 19;
    QTest::newRow("banner text") << "Label1" << 19;
}

void FittedWindowTest::fonts() {
    QFETCH(QString, name);
    QFETCH(int, pixels);
    auto form = showForm();
    const int shown = QFontInfo(control(*form, qPrintable(name))->font()).pixelSize();
    QCOMPARE(shown, form->layoutScale().fontPixels(pixels));
    // In the screen's pixels.
    QVERIFY2(
        shown * form->devicePixelRatioF() >= kReadable,
        qPrintable(
            QStringLiteral("%1 pixels at the ratio %2").arg(shown).arg(form->devicePixelRatioF())));
}

void FittedWindowTest::textsWhole_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("marked");
    QTest::newRow("divisors, open") << 1 << 58 << QStringList() << false;
    QTest::newRow("multiples, all fields open")
        << 2 << 48 << QStringList{"48", "96", "58", "88", "99", "10", "20", "30", "40", "50"}
        << false;
    QTest::newRow("perfect") << 1 << 1 << QStringList{"1"} << true;
    QTest::newRow("needs help") << 2 << 49 << QStringList{"98", "00"} << true;
}

// Every label, button, group caption and field shows its text whole, in every state.
void FittedWindowTest::textsWhole() {
    QFETCH(int, mode);
    QFETCH(int, number);
    QFETCH(QStringList, answers);
    QFETCH(bool, marked);
    auto form = showForm();
    if (mode == engine::kMultiplesMode)
        click(*form, "Button3");
    pose(*form, number);
    typeAnswers(answers);
    if (marked)
        click(*form, "Button5");
    const QStringList cut = textsCutOff(*form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void FittedWindowTest::pictures_data() { addHeldPictureRows(); }

// Each picture has exactly the screen pixels of the box that it fills, the banner's own or the
// display area's, and is decoded for them.
void FittedWindowTest::pictures() {
    QFETCH(QString, holder);
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    auto form = showForm();
    const QSize box = pictureBox(*form, holder);
    const QImage& picture = control<Picture>(*form, qPrintable(holder))->picture();
    QCOMPARE(picture.size(), devicePixels(box, form->devicePixelRatioF()));
    QCOMPARE(picture.deviceIndependentSize().toSize(), box);
    QCOMPARE(picture, heldPicture(*form, holder, resource, size));
}

// The display area shows the task picture pixel for pixel, inside a black frame one pixel
// outside it on every side.
void FittedWindowTest::displayAreaAndItsFrame() {
    auto form = showForm();
    const QRect area = control(*form, "Img_fon")->geometry();
    QCOMPARE(control(*form, "Shape1")->geometry(), area.marginsAdded(QMargins(1, 1, 1, 1)));
    const qreal ratio = form->devicePixelRatioF();
    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto at = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    const QImage task = pictureOf(*form, "Img_quest");
    // Where the display area starts half a screen pixel into one (a factor of 0.5 at 1.5), its last
    // column of the picture lies under the frame.
    const QRect shown(at(area.x()), at(area.y()),
                      std::min(task.width(), at(area.right() + 1) - at(area.x())),
                      task.height() / 2);
    QCOMPARE(window.copy(shown), task.copy(0, 0, shown.width(), shown.height()));
    for (const QPoint point :
         {QPoint(area.left() - 1, area.center().y()), QPoint(area.right() + 1, area.center().y()),
          QPoint(area.center().x(), area.top() - 1), QPoint(area.center().x(), area.bottom() + 1)})
        QVERIFY2(window.pixelColor(at(point.x()), at(point.y())) == QColor(Qt::black),
                 qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
}

void FittedWindowTest::groupBoxFramesWhole_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("blank"); // whether its caption is blank
    QTest::newRow("help") << "GroupBox1" << false;
    QTest::newRow("mark") << "GroupBox2" << false;
    QTest::newRow("close, blank") << "GroupBox3" << true;
    QTest::newRow("answers") << "GroupBox4" << false;
    QTest::newRow("tasks, blank") << "GroupBox5" << true;
}

// Each group box shows all four edges of its frame, in the screen's pixels: on each side a line
// within a few pixels of the box's edge, across the middle of the side. A blank caption's top
// line stands above the controls that the layout puts at 16 in the box (the buttons of «Задания»).
void FittedWindowTest::groupBoxFramesWhole() {
    QFETCH(QString, box);
    QFETCH(bool, blank);
    auto form = showForm();
    const QWidget* group = control(*form, qPrintable(box));
    const QRect area(group->mapTo(form.get(), QPoint(0, 0)), group->size());
    const qreal ratio = form->devicePixelRatioF();
    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = qRgb(0xf1, 0xff, 0xff);
    // The box's first and last screen pixels along each axis.
    const int left = static_cast<int>(std::ceil(area.left() * ratio));
    const int top = static_cast<int>(std::ceil(area.top() * ratio));
    const int right = static_cast<int>(std::floor((area.right() + 1) * ratio)) - 1;
    const int bottom = static_cast<int>(std::floor((area.bottom() + 1) * ratio)) - 1;
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    // The first pixel of the frame from (x, y) on, `steps` pixels along (dx, dy); -1 where none.
    const auto line = [&](int x, int y, int dx, int dy, int steps) {
        for (int step = 0; step < steps; ++step, x += dx, y += dy)
            if (window.pixel(x, y) != background)
                return step;
        return -1;
    };
    // Screen pixels in from the box's edge: 3 of the window system.
    const int kNear = static_cast<int>(std::ceil(3 * ratio));
    QVERIFY2(line(left, middleY, 1, 0, kNear) >= 0, "no left edge");
    QVERIFY2(line(right, middleY, -1, 0, kNear) >= 0, "no right edge");
    QVERIFY2(line(middleX, bottom, 0, -1, kNear) >= 0, "no bottom edge");
    const int topLine = line(middleX, top, 0, 1, bottom - top);
    QVERIFY2(topLine >= 0 && topLine < (bottom - top) / 2, "no top edge");
    if (blank) {
        const int below = static_cast<int>(std::floor(form->layoutScale().at(16) * ratio));
        QVERIFY2(topLine < below,
                 qPrintable(QStringLiteral("the top line %1 screen pixels into the box, the "
                                           "controls at %2")
                                .arg(topLine)
                                .arg(below)));
    }
}

// The Tab cycle over all ten fields, and a check by the keyboard, at the window's factor.
void FittedWindowTest::keysAsEver() {
    auto form = showForm();
    pose(*form, 1);
    typeAnswers({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    control(*form, "Button1")->setFocus();
    QStringList visited{focusName()};
    for (int i = 0; i < 14; ++i) {
        press(Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited,
             (QStringList{"Button1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit6", "Edit7", "Edit8",
                          "Edit9", "Edit10", "Edit5", "Button5", "Button2", "Button3", "Button1"}));
    control(*form, "Button5")->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Button6"));
    QVERIFY(!control<QLabel>(*form, "Lbl_ocenka")->text().isEmpty());
}

QTEST_MAIN(FittedWindowTest)
#include "fitted_window_test.moc"
