// SPDX-License-Identifier: GPL-3.0-or-later
// The drill as a pupil works it: a whole example from the keyboard, Check and New example, the
// mode buttons in both states, the marks and their pictures, and the ways to close the window.
#include "support.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

using namespace support;

namespace {

bool enabled(QWidget& form, const char* button) {
    return control<QPushButton>(form, button)->isEnabled();
}

QString labelText(QWidget& form, const char* label) { return control<Label>(form, label)->text(); }

// The display area, at whatever size the window is drawn.
QRect displayArea(QWidget& form) { return control(form, "Img_fon")->geometry(); }

// The display area shows the holder's picture wherever no comment is drawn over it.
bool showsPictureOf(QWidget& form, const char* holder) {
    // Above the comment.
    const QRect area = displayArea(form);
    const QImage shown =
        rendered(form, QRect(area.topLeft(), QSize(area.width(), area.height() * 4 / 5)));
    return shown == pictureOf(form, holder).copy(QRect(QPoint(0, 0), shown.size()));
}

// Everything that the state Open shows, for the example now posed.
void verifyOpen(TForm1& form, std::int32_t mode) {
    QCOMPARE(form.exercise().mode, mode);
    QVERIFY(enabled(form, "Button5"));
    QVERIFY(!enabled(form, "Button6"));
    QCOMPARE(visibleFields(form), QStringList{"Edit1"});
    QVERIFY(field(form, 1)->isEnabled());
    QCOMPARE(field(form, 1)->text(), QString());
    QCOMPARE(labelText(form, "Lbl_ocenka"), QString());
    QCOMPARE(labelText(form, "Lbl_comm"), QStringLiteral("Новый пример"));
    QVERIFY(showsPictureOf(form, "Img_quest"));
    QCOMPARE(labelText(form, "Lbl_chislo"), QString::number(form.exercise().number));
    const bool divisors = mode == engine::kDivisorsMode;
    QCOMPARE(labelText(form, "Lbl_quest"),
             divisors ? QStringLiteral("Найдите делители  указанного числа:")
                      : QStringLiteral("Укажите все двузначные числа, кратные числу:"));
    QCOMPARE(control<QGroupBox>(form, "GroupBox4")->title(),
             divisors ? QStringLiteral("Делители") : QStringLiteral("Кратные"));
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QCOMPARE(brokenInvariant(form), QString());
}

struct Shown {
    engine::ExerciseState state;
    QStringList texts;
    QString mark;
    QString comment;
    QImage picture;
    bool operator==(const Shown&) const = default;
};

Shown whatIsShown(TForm1& form) {
    Shown shown{form.exercise(),
                {},
                labelText(form, "Lbl_ocenka"),
                labelText(form, "Lbl_comm"),
                rendered(form, displayArea(form))};
    for (int number = 1; number <= kFieldCount; ++number)
        shown.texts << field(form, number)->text() +
                           (field(form, number)->isVisible() ? "" : " (hidden)");
    return shown;
}

} // namespace

class DrillTest : public QObject {
    Q_OBJECT

private slots:
    void wholeExampleFromTheKeyboard();
    void marks_data();
    void marks();
    void verdictSurvivesTheCheckKeys_data();
    void verdictSurvivesTheCheckKeys();
    void keyReleasedInAnotherWindow_data();
    void keyReleasedInAnotherWindow();
    void enterInAFieldPressesNoButton();
    void focusedButtonsTakeSpaceAndEnter_data();
    void focusedButtonsTakeSpaceAndEnter();
    void activeModeButtonDoesNothing_data();
    void activeModeButtonDoesNothing();
    void switchingMode_data();
    void switchingMode();
    void closing_data();
    void closing();
};

void DrillTest::wholeExampleFromTheKeyboard() {
    auto form = showForm();
    pose(*form, 12);
    verifyOpen(*form, engine::kDivisorsMode);
    for (const QString answer : {"1", "2", "3", "4", "6"}) {
        type(answer);
        press(Qt::Key_Return);
        QCOMPARE(brokenInvariant(*form), QString());
    }
    type("12");
    QCOMPARE(visibleFields(*form).size(), 6);
    QCOMPARE(form->exercise().answers,
             (std::array<std::int32_t, 10>{1, 2, 3, 4, 6, 12, 0, 0, 0, 0}));

    // Tab past the hidden fields and Edit5, the last of the group, to Check, and press it.
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Edit5"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Button5"));
    press(Qt::Key_Space);
    QCOMPARE(labelText(*form, "Lbl_ocenka"), QStringLiteral("5"));
    QCOMPARE(labelText(*form, "Lbl_comm"), QStringLiteral("Отличное решение"));
    QVERIFY(showsPictureOf(*form, "Img_ok"));
    QVERIFY(!enabled(*form, "Button5"));
    QVERIFY(enabled(*form, "Button6"));
    for (int number = 1; number <= kFieldCount; ++number)
        QVERIFY(!field(*form, number)->isEnabled());
    QCOMPARE(visibleFields(*form).size(), 6);
    QCOMPARE(field(*form, 6)->text(), QStringLiteral("12"));
    QCOMPARE(brokenInvariant(*form), QString());
    // The holders keep their own pictures whatever the display area shows.
    QVERIFY(!control<Picture>(*form, "Img_ok")->isVisible());

    // New example has the focus now; Enter poses the next example.
    QCOMPARE(focusName(), QStringLiteral("Button6"));
    press(Qt::Key_Return);
    verifyOpen(*form, engine::kDivisorsMode);
}

void DrillTest::marks_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("mark");
    QTest::newRow("every field empty") << 12 << QStringList() << "1";
    QTest::newRow("all divisors in another order")
        << 12 << QStringList{"12", "6", "4", "3", "2", "1"} << "5";
    QTest::newRow("one missing gives 4, and help")
        << 12 << QStringList{"1", "2", "3", "4", "6"} << "4";
    QTest::newRow("half gives 2") << 12 << QStringList{"1", "2", "3"} << "2";
    QTest::newRow("one too many") << 1 << QStringList{"1", "2"} << "2";
}

// A perfect answer shows the success picture; every other mark, a 4 too, shows the help picture.
void DrillTest::marks() {
    QFETCH(int, number);
    QFETCH(QStringList, answers);
    QFETCH(QString, mark);
    auto form = showForm();
    pose(*form, number);
    typeAnswers(answers);
    click(*form, "Button5");
    QCOMPARE(labelText(*form, "Lbl_ocenka"), mark);
    const bool perfect = mark == "5";
    QCOMPARE(labelText(*form, "Lbl_comm"),
             perfect ? QStringLiteral("Отличное решение") : QStringLiteral("Нужна помощь?"));
    QVERIFY(showsPictureOf(*form, perfect ? "Img_ok" : "Img_help"));
    QCOMPARE(brokenInvariant(*form), QString());
}

void DrillTest::verdictSurvivesTheCheckKeys_data() {
    QTest::addColumn<bool>("multiples");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("mark");
    for (const bool multiples : {false, true}) {
        // 12 posed, 1 2 3 answered: three of six divisors, or none of eight multiples but two
        // wrong answers.
        const char* const mode = multiples ? "multiples" : "divisors";
        const char* const mark = multiples ? "1" : "2";
        for (const char* how :
             {"click", "Space", "Enter", "Enter held down, repeats flagged",
              "Enter held down, repeats unflagged", "Space held down, repeats unflagged",
              "Space down in a field, then a click"})
            QTest::addRow("%s, %s", mode, how) << multiples << QString::fromLatin1(how) << mark;
    }
}

// After Check the focus is on New example, whichever way Check was pressed; a key held down on
// Check gives the verdict and nothing more, whether its repeats come flagged or as presses
// without releases, and so does a key that was down before New example took the focus. One more
// Enter poses the next example.
void DrillTest::verdictSurvivesTheCheckKeys() {
    QFETCH(bool, multiples);
    QFETCH(QString, how);
    QFETCH(QString, mark);
    auto form = showForm();
    if (multiples)
        click(*form, "Button3");
    const std::int32_t mode = form->exercise().mode;
    pose(*form, 12);
    typeAnswers({"1", "2", "3"});

    constexpr int kRepeats = 5;
    control(*form, "Button5")->setFocus();
    if (how == "click") {
        click(*form, "Button5");
    } else if (how == "Space") {
        press(Qt::Key_Space);
    } else if (how == "Enter") {
        press(Qt::Key_Return);
    } else if (how == "Enter held down, repeats flagged") {
        press(Qt::Key_Return);
        for (int repeat = 0; repeat < kRepeats; ++repeat)
            pressRepeated(Qt::Key_Return);
    } else if (how.endsWith("repeats unflagged")) {
        const Qt::Key key = how.startsWith("Enter") ? Qt::Key_Return : Qt::Key_Space;
        for (int press = 0; press <= kRepeats; ++press)
            keyDown(key);
        keyUp(key);
    } else {
        field(*form, 3)->setFocus();
        keyDown(Qt::Key_Space);
        click(*form, "Button5");
        for (int repeat = 0; repeat < kRepeats; ++repeat)
            keyDown(Qt::Key_Space);
        keyUp(Qt::Key_Space);
    }

    QCOMPARE(focusName(), QStringLiteral("Button6"));
    QCOMPARE(form->exercise().mode, mode);
    QCOMPARE(labelText(*form, "Lbl_chislo"), QStringLiteral("12"));
    QCOMPARE(labelText(*form, "Lbl_ocenka"), mark);
    QCOMPARE(labelText(*form, "Lbl_comm"), QStringLiteral("Нужна помощь?"));
    QVERIFY(showsPictureOf(*form, "Img_help"));
    QCOMPARE(control<QGroupBox>(*form, "GroupBox4")->title(),
             multiples ? QStringLiteral("Кратные") : QStringLiteral("Делители"));
    QCOMPARE(visibleFields(*form).size(), 3);

    press(Qt::Key_Return);
    verifyOpen(*form, mode);
}

void DrillTest::keyReleasedInAnotherWindow_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Space held on Check") << Qt::Key_Space;
    QTest::newRow("Enter held on Check, then on New example") << Qt::Key_Return;
}

// A key goes down on Check, and the pupil moves to another window and lets the key up there, out
// of the program's sight. Back in the window the next press of the key is a press: Space checks,
// Enter (whose press already checked, handing the focus to New example) poses the next example.
void DrillTest::keyReleasedInAnotherWindow() {
    QFETCH(Qt::Key, key);
    auto form = showForm();
    pose(*form, 12);
    type("1");
    control(*form, "Button5")->setFocus();
    keyDown(key);
    const bool enterChecked = key == Qt::Key_Return;
    QCOMPARE(enabled(*form, "Button6"), enterChecked);

    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    press(key);
    if (enterChecked) {
        verifyOpen(*form, engine::kDivisorsMode);
    } else {
        QCOMPARE(labelText(*form, "Lbl_ocenka"), QStringLiteral("1"));
        QCOMPARE(focusName(), QStringLiteral("Button6"));
    }
}

void DrillTest::enterInAFieldPressesNoButton() {
    auto form = showForm();
    press(Qt::Key_Return);
    type("7");
    press(Qt::Key_Enter);
    press(Qt::Key_Return);
    QCOMPARE(labelText(*form, "Lbl_ocenka"), QString());
    QVERIFY(enabled(*form, "Button5"));
    QCOMPARE(focusName(), QStringLiteral("Edit2"));
}

void DrillTest::focusedButtonsTakeSpaceAndEnter_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("space") << Qt::Key_Space;
    QTest::newRow("enter") << Qt::Key_Return;
    QTest::newRow("keypad enter") << Qt::Key_Enter;
}

void DrillTest::focusedButtonsTakeSpaceAndEnter() {
    QFETCH(Qt::Key, key);
    auto form = showForm();
    control(*form, "Button3")->setFocus();
    press(key);
    QCOMPARE(form->exercise().mode, engine::kMultiplesMode);
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    control(*form, "Button5")->setFocus();
    press(key);
    QVERIFY(!labelText(*form, "Lbl_ocenka").isEmpty());
}

void DrillTest::activeModeButtonDoesNothing_data() {
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("multiples");
    QTest::newRow("divisors, open") << false << false;
    QTest::newRow("divisors, marked") << true << false;
    QTest::newRow("multiples, open") << false << true;
    QTest::newRow("multiples, marked") << true << true;
}

void DrillTest::activeModeButtonDoesNothing() {
    QFETCH(bool, marked);
    QFETCH(bool, multiples);
    auto form = showForm();
    if (multiples)
        click(*form, "Button3");
    typeAnswers({"1", "2"});
    if (marked)
        click(*form, "Button5");
    const Shown before = whatIsShown(*form);
    click(*form, multiples ? "Button3" : "Button2");
    QVERIFY(whatIsShown(*form) == before);
}

void DrillTest::switchingMode_data() {
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("backAgain");
    QTest::newRow("answers typed, not marked") << false << false;
    QTest::newRow("after check") << true << false;
    QTest::newRow("there and back") << false << true;
}

// A switch drops the answers unmarked and poses a number of the other mode at once.
void DrillTest::switchingMode() {
    QFETCH(bool, marked);
    QFETCH(bool, backAgain);
    auto form = showForm();
    const std::int32_t divisorPosed = form->exercise().number;
    typeAnswers({"1", "2", "3"});
    if (marked)
        click(*form, "Button5");

    click(*form, "Button3");
    verifyOpen(*form, engine::kMultiplesMode);
    QVERIFY(form->exercise().number >= 10 && form->exercise().number <= 49);
    for (int number = 1; number <= kFieldCount; ++number)
        QCOMPARE(form->exercise().answers.at(static_cast<std::size_t>(number - 1)), 0);
    if (backAgain) {
        click(*form, "Button2");
        verifyOpen(*form, engine::kDivisorsMode);
        // The divisor pool went on with its cycle while multiples were posed.
        QVERIFY(form->exercise().number != divisorPosed);
    }
}

void DrillTest::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("marked");
    QTest::newRow("Esc in a field") << "Esc" << false;
    QTest::newRow("Esc when marked") << "Esc" << true;
    QTest::newRow("Esc on a button") << "Esc on Button2" << false;
    QTest::newRow("Close") << "Button1" << false;
    QTest::newRow("Close when marked") << "Button1" << true;
    QTest::newRow("the title bar's close box") << "close box" << false;
}

// Each way ends the event loop with exit code 0, asking nothing.
void DrillTest::closing() {
    QFETCH(QString, how);
    QFETCH(bool, marked);
    auto form = showForm();
    type("5");
    if (marked)
        click(*form, "Button5");
    QLineEdit* edit = field(*form, 1);
    const QString text = edit->text();

    QTimer::singleShot(0, form.get(), [&] {
        if (how == "Esc") {
            if (QApplication::focusWidget())
                press(Qt::Key_Escape);
            else
                QTest::keyClick(form.get(), Qt::Key_Escape);
        } else if (how == "Esc on Button2") {
            control(*form, "Button2")->setFocus();
            press(Qt::Key_Escape);
        } else if (how == "Button1") {
            click(*form, "Button1");
        } else {
            form->windowHandle()->close();
        }
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
    QCOMPARE(edit->text(), text);
}

QTEST_MAIN(DrillTest)
#include "drill_test.moc"
