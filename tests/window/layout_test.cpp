// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it is laid out and as it first appears: rendered pixels where the layout
// can go wrong, fonts as they resolve, the Tab cycle, and the state Open after start and after
// a new example.
#include "support.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace support;

namespace {

// The same colour as the #f1ffff that the group box test expects, since 0xf1 is 241. A change of
// the window's background has to be made in both tests.
QColor windowColour() { return QColor(241, 255, 255); }

bool isFrameBlack(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(Qt::black);
}

// Leftmost and rightmost columns in which `shown` differs from `under`, or {-1, -1}.
std::pair<int, int> changedColumns(const QImage& shown, const QImage& under) {
    int left = -1;
    int right = -1;
    // Columns are scanned from the left, so the first that differs fixes `left` and each later one
    // moves `right`. Differences in columns 3, 4 and 9 give {3, 9}, and the gap between is not
    // reported. `under` must be at least as large as `shown`, as both are read at the same
    // coordinates.
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            if (shown.pixel(x, y) != under.pixel(x, y)) {
                if (left < 0)
                    left = x;
                right = x;
                // One differing pixel settles the column. This leaves only the loop over rows, and
                // the scan goes on with the next column.
                break;
            }
    return {left, right};
}

// Whether a caller can change a label's text past setCaption, leaving a label that sizes itself
// at the size of its old text.
// clang-format off
template <typename Shown>
concept TextChangesPastItsSize = requires(Shown& label) { label.setText(QString()); } ||
                                 requires(Shown& label) { label.setNum(7); } ||
                                 requires(Shown& label) { label.clear(); };
// clang-format on
static_assert(TextChangesPastItsSize<QLabel>);
// Checked at compile time: if `Label` let callers reach any one of these three setters, the build
// would stop here. The same check on QLabel above shows that the concept does detect them.
static_assert(!TextChangesPastItsSize<Label>, "a label's text is set by setCaption alone");

} // namespace

// Each test builds its own window with showForm, so none depends on what another typed or clicked.
// Qt Test runs a slot ending in _data before its namesake, which then runs once for each row.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void firstShown();
    void windowFrame();
    void renderedLayout();
    void frameLiesAroundThePicture();
    void commentEndsAtTheSameEdge_data();
    void commentEndsAtTheSameEdge();
    void numberStartsAtTheSameEdge();
    void fonts_data();
    void fonts();
    void tabCycle_data();
    void tabCycle();
    void newExampleRestoresOpen();
};

void LayoutTest::firstShown() {
    auto form = showForm();
    // A reference to the form's own exercise, so it must not be used after `form` is gone.
    const auto& state = form->exercise();

    QCOMPARE(visibleFields(*form), QStringList{"Edit1"});
    QCOMPARE(field(*form, 1)->text(), QString());
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QCOMPARE(control<Label>(*form, "Lbl_ocenka")->text(), QString());
    QCOMPARE(control<Label>(*form, "Lbl_comm")->text(), QStringLiteral("Новый пример"));
    QCOMPARE(control<Label>(*form, "Lbl_quest")->text(),
             QStringLiteral("Найдите делители  указанного числа:"));
    QCOMPARE(control<QGroupBox>(*form, "GroupBox4")->title(), QStringLiteral("Делители"));
    QVERIFY(control<QPushButton>(*form, "Button5")->isEnabled());
    QVERIFY(!control<QPushButton>(*form, "Button6")->isEnabled());
    QCOMPARE(state.mode, engine::kDivisorsMode);
    // The number is not posed here, so the test can only bound it, both ends included, and then
    // require the label to show whatever number the exercise holds.
    QVERIFY(state.number >= 1 && state.number <= 59);
    QCOMPARE(control<Label>(*form, "Lbl_chislo")->text(), QString::number(state.number));
    // Covers the hidden fields too, which the check of Edit1 above does not reach.
    for (int number = 1; number <= kFieldCount; ++number)
        QCOMPARE(field(*form, number)->text(), QString());
    QCOMPARE(brokenInvariant(*form), QString());
}

void LayoutTest::windowFrame() {
    auto form = showForm();
    QCOMPARE(form->windowTitle(), QStringLiteral(" Тренажер \"Делимчик\""));
    QCOMPARE(form->size(), QSize(800, 600));
    // With the minimum and the maximum both equal to the size, the window cannot be resized.
    QCOMPARE(form->minimumSize(), QSize(800, 600));
    QCOMPARE(form->maximumSize(), QSize(800, 600));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!form->windowIcon().isNull());
    // QIcon may return a smaller pixmap than the one asked for, so the exact size shows that the
    // icon can fill 48 by 48.
    QCOMPARE(form->windowIcon().pixmap(48, 48).size(), QSize(48, 48));
}

void LayoutTest::renderedLayout() {
    auto form = showForm();
    const QImage window = rendered(*form, form->rect());
    // Background below the banner and between the groups.
    for (const QPoint at : {QPoint(5, 5), QPoint(475, 300), QPoint(790, 590), QPoint(10, 400)})
        QCOMPARE(window.pixelColor(at), windowColour());
    // The banner at the top, left of Label1, exactly as decoded.
    const QImage banner = pictureOf(*form, "Image1");
    // The picture starts 10 rows down, so window rows 10 to 66 are compared with picture rows 0 to
    // 56.
    QCOMPARE(window.copy(0, 10, 640, 57), banner.copy(0, 0, 640, 57));
    // The task picture in the display area, above the comment.
    QCOMPARE(window.copy(21, 80, 450, 240), pictureOf(*form, "Img_quest").copy(0, 0, 450, 240));
}

void LayoutTest::frameLiesAroundThePicture() {
    auto form = showForm();
    const QImage window = rendered(*form, form->rect());
    // The picture covers columns 21 to 470 and rows 80 to 379, so a frame one pixel outside it
    // lies on columns 20 and 471 and rows 79 and 380. Both loops include the corners.
    for (int y = 79; y <= 380; ++y) {
        QVERIFY2(isFrameBlack(window, 20, y), qPrintable(QString::number(y)));
        QVERIFY2(isFrameBlack(window, 471, y), qPrintable(QString::number(y)));
    }
    for (int x = 20; x <= 471; ++x) {
        QVERIFY2(isFrameBlack(window, x, 79), qPrintable(QString::number(x)));
        QVERIFY2(isFrameBlack(window, x, 380), qPrintable(QString::number(x)));
    }
    const QImage task = pictureOf(*form, "Img_quest");
    // The frame must not cover the picture's own edge columns, and one pixel further out
    // diagonally the background must already show, which keeps the frame one pixel thick.
    QCOMPARE(window.pixel(21, 80), task.pixel(0, 0));
    QCOMPARE(window.pixel(470, 80), task.pixel(449, 0));
    QCOMPARE(window.pixelColor(19, 79), windowColour());
    QCOMPARE(window.pixelColor(472, 381), windowColour());
}

// An empty `answers` leaves the example unchecked. The number posed is 1, whose only divisor is 1,
// so "1" is the right answer and "2" a wrong one.
void LayoutTest::commentEndsAtTheSameEdge_data() {
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("comment");
    QTest::newRow("open") << QString() << QStringLiteral("Новый пример");
    QTest::newRow("perfect") << QStringLiteral("1") << QStringLiteral("Отличное решение");
    QTest::newRow("needs help") << QStringLiteral("2") << QStringLiteral("Нужна помощь?");
}

// Every comment ends at x 465, over the lower part of the picture.
void LayoutTest::commentEndsAtTheSameEdge() {
    QFETCH(QString, answers);
    QFETCH(QString, comment);
    auto form = showForm();
    pose(*form, 1);
    // The picture expected behind the comment. It has to follow the result of the check, or the
    // comparison below would take the picture's own pixels for text.
    const char* holder = "Img_quest";
    if (!answers.isEmpty()) {
        type(answers);
        click(*form, "Button5");
        holder = answers == "1" ? "Img_ok" : "Img_help";
    }
    QCOMPARE(control<Label>(*form, "Lbl_comm")->text(), comment);

    // The lowest 60 rows of the picture in window coordinates. Moved by (-21, -80) the band
    // becomes (0, 240, 450, 60) in the picture, so both images line up and what differs is the
    // comment.
    const QRect band(21, 320, 450, 60);
    const QImage under = pictureOf(*form, holder).copy(band.translated(-21, -80));
    const auto [left, right] = changedColumns(rendered(*form, band), under);
    QVERIFY2(right >= 0, "no comment is drawn");
    // Columns count from the band's left edge, so 21 is added to get window coordinates: a last
    // changed column of 440 is x 461, which passes. The range leaves room for glyphs whose ink
    // stops short of the edge.
    QVERIFY2(21 + right <= 465 && 21 + right >= 458, qPrintable(QString::number(21 + right)));
    QVERIFY(21 + left >= 50);
}

void LayoutTest::numberStartsAtTheSameEdge() {
    auto form = showForm();
    auto* number = control<Label>(*form, "Lbl_chislo");
    int firstInk[2];
    int widths[2];
    // One digit and two, so that the widths differ and a label anchored at its right or centre
    // would move its start.
    const int numbers[2] = {7, 48};
    for (int i = 0; i < 2; ++i) {
        pose(*form, numbers[i]);
        QCOMPARE(number->text(), QString::number(numbers[i]));
        QCOMPARE(number->x(), 368);
        widths[i] = number->width();
        // The strip begins 8 pixels left of the label's x, so ink that starts too early is seen as
        // well.
        const QImage shown = rendered(*form, QRect(360, 390, 200, 72));
        // Also the outer loop's condition: the scan stops at the first column with ink. If none is
        // found, -1 remains and fails the range check below. The background's grey is about 250,
        // far above the limit of 128.
        firstInk[i] = -1;
        for (int x = 0; x < shown.width() && firstInk[i] < 0; ++x)
            for (int y = 0; y < shown.height(); ++y)
                if (qGray(shown.pixel(x, y)) < 128) {
                    firstInk[i] = 360 + x;
                    break;
                }
    }
    QVERIFY2(widths[1] > widths[0], "the label does not grow with its text");
    for (const int ink : firstInk)
        QVERIFY2(ink >= 368 && ink <= 380, qPrintable(QString::number(ink)));
}

void LayoutTest::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("serif");
    QTest::addColumn<QColor>("colour");
    // Taken from the application's palette, not written as black, so the rows hold under whatever
    // default text colour is in force.
    const QColor text = QPalette().color(QPalette::WindowText);
    QTest::newRow("number") << "Lbl_chislo" << 64 << true << true << true << text;
    QTest::newRow("mark") << "Lbl_ocenka" << 64 << true << true << true << QColor(Qt::red);
    QTest::newRow("wording") << "Lbl_quest" << 27 << true << true << true << text;
    QTest::newRow("comment") << "Lbl_comm" << 32 << true << true << true << QColor(Qt::white);
    QTest::newRow("group caption") << "GroupBox4" << 16 << true << true << true << text;
    QTest::newRow("help text") << "Label5" << 16 << true << true << true << text;
    QTest::newRow("button") << "Button5" << 16 << true << true << true << text;
    QTest::newRow("field") << "Edit1" << 19 << false << false << true << text;
    QTest::newRow("banner text") << "Label1" << 19 << false << false << false << QColor(Qt::white);
}

void LayoutTest::fonts() {
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, serif);
    QFETCH(QColor, colour);
    auto form = showForm();
    QWidget* widget = control(*form, qPrintable(name));
    // QFontInfo tells which font was really matched, while the widget's QFont holds only what was
    // requested.
    const QFontInfo resolved(widget->font());
    QCOMPARE(resolved.pixelSize(), pixels);
    QCOMPARE(resolved.bold(), bold);
    QCOMPARE(resolved.italic(), italic);
    QVERIFY2(QFontDatabase::writingSystems(resolved.family()).contains(QFontDatabase::Cyrillic),
             qPrintable(resolved.family()));
    // Times New Roman itself, or the metric-compatible face that fontconfig puts in its place.
    const QStringList serifFaces{"Times New Roman", "Liberation Serif", "Tinos"};
    // Compared both ways: a row with `serif` false, such as the banner text, fails if it resolves
    // to one of these faces.
    QCOMPARE(serifFaces.contains(resolved.family()), serif);
    QCOMPARE(widget->palette().color(QPalette::WindowText), colour);
}

void LayoutTest::tabCycle_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("cycle");
    QTest::newRow("at start") << QStringList() << false
                              << QStringList{"Button1", "Edit1",   "Button5",
                                             "Button2", "Button3", "Button1"};
    // The expected order is not numeric: Edit5 comes after Edit10, just before the buttons.
    QTest::newRow("all ten fields")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << false
        << QStringList{"Button1", "Edit1",   "Edit2",   "Edit3",   "Edit4",
                       "Edit6",   "Edit7",   "Edit8",   "Edit9",   "Edit10",
                       "Edit5",   "Button5", "Button2", "Button3", "Button1"};
    QTest::newRow("marked") << QStringList{"1", "2"} << true
                            << QStringList{"Button1", "Button6", "Button2", "Button3", "Button1"};
}

// Hidden and disabled controls are passed over; labels, pictures and groups are no stops.
void LayoutTest::tabCycle() {
    QFETCH(QStringList, answers);
    QFETCH(bool, marked);
    QFETCH(QStringList, cycle);
    auto form = showForm();
    typeAnswers(answers);
    if (marked)
        click(*form, "Button5");
    // Focus is set outright, so the cycle's start does not depend on where typing or clicking left
    // it.
    control(*form, "Button1")->setFocus();
    QStringList visited{focusName()};
    // The first entry is already in `visited`, so Tab is pressed once less than the cycle has
    // entries. At start that is five presses for six entries, the last of which must return to
    // Button1.
    for (qsizetype i = 1; i < cycle.size(); ++i) {
        press(Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, cycle);
}

void LayoutTest::newExampleRestoresOpen() {
    auto form = showForm();
    typeAnswers({"1", "2", "3", "0"});
    click(*form, "Button5");
    QCOMPARE(visibleFields(*form).size(), 4);
    QVERIFY(!control<Label>(*form, "Lbl_ocenka")->text().isEmpty());
    // Colours a field by hand, so that the white base checked below proves a reset and not just a
    // field that was never coloured.
    field(*form, 2)->setPalette(QPalette(Qt::yellow));

    click(*form, "Button6");
    QCOMPARE(visibleFields(*form), QStringList{"Edit1"});
    // Goes through hidden fields as well, so no old answer can reappear when a field is shown
    // again. Fields count from 1 and answers from 0, hence `number - 1`.
    for (int number = 1; number <= kFieldCount; ++number) {
        QLineEdit* answer = field(*form, number);
        QVERIFY(answer->isEnabled());
        QCOMPARE(answer->text(), QString());
        QCOMPARE(answer->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(form->exercise().answers.at(static_cast<std::size_t>(number - 1)), 0);
    }
    QCOMPARE(control<Label>(*form, "Lbl_ocenka")->text(), QString());
    QCOMPARE(control<Label>(*form, "Lbl_comm")->text(), QStringLiteral("Новый пример"));
    // QImage compares content, so this holds whether the two controls share an image or hold equal
    // copies.
    QCOMPARE(control<Picture>(*form, "Img_fon")->picture(),
             control<Picture>(*form, "Img_quest")->picture());
    QVERIFY(control<QPushButton>(*form, "Button5")->isEnabled());
    QVERIFY(!control<QPushButton>(*form, "Button6")->isEnabled());
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    // The new number need not differ from the old one; only the label and the exercise must agree.
    QCOMPARE(control<Label>(*form, "Lbl_chislo")->text(), QString::number(form->exercise().number));
}

// Supplies main with the application object that widgets need before they are created.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
