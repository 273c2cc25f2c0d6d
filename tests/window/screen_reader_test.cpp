// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told, read from Qt's accessibility interfaces: the window is a window
// named by its title, labels are named by their texts, the field that takes the focus on a new
// example carries the task, New example carries the verdict after Check, and a field's text is
// read whole, everything else about it as Qt's own field tells it. And the order of what
// happens, on which a screen reader's speech depends: each description is set before its
// control takes the focus, the focus moves once and straight there, and the fields are emptied
// only after it has arrived.
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <chrono>
#include <limits>
#include <vector>

using namespace support;

namespace {

enum class Change { Focus, Text };

struct Event {
    QWidget* control;
    Change change;
    QString description; // the control's accessible description at that moment
};

// The focus reaching a control and the text of a field changing, in order, as a screen reader's
// bridge is told of them. (Qt sends their accessibility events only while a bridge is active,
// and the offscreen platform has none; so they are recorded where Qt makes them.)
class EventRecorder : public QObject {
public:
    explicit EventRecorder(QWidget& form) {
        qApp->installEventFilter(this);
        for (auto* field : form.findChildren<QLineEdit*>())
            connect(field, &QLineEdit::textChanged, this, [this, field] {
                events_.push_back({field, Change::Text, field->accessibleDescription()});
            });
    }
    const std::vector<Event>& events() const { return events_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            auto* control = static_cast<QWidget*>(watched);
            events_.push_back({control, Change::Focus, control->accessibleDescription()});
        }
        return false;
    }

private:
    std::vector<Event> events_;
};

// Checks that `control` took the focus once, with no other focus on the way, and held the
// description from then on.
void verifyFocusWithDescription(const std::vector<Event>& events, QWidget& control,
                                const QString& description) {
    QStringList focused;
    for (const Event& event : events)
        if (event.change == Change::Focus) {
            focused << event.control->objectName();
            QCOMPARE(event.description, description);
        }
    QCOMPARE(focused, QStringList{control.objectName()});
    QCOMPARE(control.accessibleDescription(), description);
}

QString accessibleName(QWidget& control) {
    return QAccessible::queryAccessibleInterface(&control)->text(QAccessible::Name);
}

QAccessibleTextInterface* textOf(QWidget& control) {
    return QAccessible::queryAccessibleInterface(&control)->textInterface();
}

// What Orca reads of a field when the focus comes to it: it asks for the text attributes run by
// run from the start, each run from where the last one ended, joins neighbouring runs whose
// attributes agree, and reads the text of each joined run.
QString readRunByRun(QAccessibleTextInterface& text) {
    struct Run {
        int start;
        int end;
        QString attributes;
    };
    std::vector<Run> runs;
    for (int offset = 0; offset < text.characterCount();) {
        int start = 0;
        int end = 0;
        const QString attributes = text.attributes(offset, &start, &end);
        if (!runs.empty() && runs.back().attributes == attributes)
            runs.back().end = end;
        else
            runs.push_back({std::max(start, offset), end, attributes});
        offset = std::max(end, offset + 1);
    }
    QString read;
    for (const Run& run : runs)
        read += text.text(run.start, run.end);
    return read;
}

using Boundary = QAccessible::TextBoundaryType;
constexpr Boundary kBoundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                    QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                    QAccessible::LineBoundary,     QAccessible::NoBoundary};
enum class Ask { Before, At, After };
constexpr Ask kAsks[] = {Ask::Before, Ask::At, Ask::After};
constexpr int kLeast = std::numeric_limits<int>::min();
constexpr int kMost = std::numeric_limits<int>::max();

struct Answer {
    QString text;
    int start = -1;
    int end = -1;
    friend bool operator==(const Answer&, const Answer&) = default;
};

Answer ask(QAccessibleTextInterface& text, Ask which, int offset, Boundary boundary) {
    Answer answer;
    switch (which) {
    case Ask::Before:
        answer.text = text.textBeforeOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Ask::At:
        answer.text = text.textAtOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Ask::After:
        answer.text = text.textAfterOffset(offset, boundary, &answer.start, &answer.end);
        break;
    }
    return answer;
}

QString shown(const Answer& answer) {
    return QStringLiteral("\"%1\" from %2 to %3")
        .arg(answer.text)
        .arg(answer.start)
        .arg(answer.end);
}

// The fastest of three askings, so that a moment in which the loaded machine ran something else
// is no answer's cost.
std::pair<Answer, std::chrono::nanoseconds> timed(QAccessibleTextInterface& text, Ask which,
                                                  int offset, Boundary boundary) {
    Answer answer;
    auto fastest = std::chrono::nanoseconds::max();
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer clock;
        clock.start();
        answer = ask(text, which, offset, boundary);
        fastest = std::min(fastest, std::chrono::nanoseconds(clock.nsecsElapsed()));
    }
    return {answer, fastest};
}

// Where Qt 6.4's own field never answers, searching for ever: the item at an offset, by word or
// by sentence, where its search back from the offset steps off the start of the text (at 0, where
// no item starts or ends) or finds that the item would start at the end (at the end, where one
// ends).
bool qtNeverAnswers(const QString& text, qsizetype at, Boundary boundary, Ask which) {
    if (which != Ask::At || text.isEmpty() || (at != 0 && at != text.size()) ||
        (boundary != QAccessible::WordBoundary && boundary != QAccessible::SentenceBoundary))
        return false;
    QTextBoundaryFinder finder(boundary == QAccessible::WordBoundary
                                   ? QTextBoundaryFinder::Word
                                   : QTextBoundaryFinder::Sentence,
                               text);
    finder.setPosition(at);
    const bool edge = finder.boundaryReasons() &
                      (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    return at == text.size() ? edge : !edge;
}

QString task(QWidget& form) {
    return control<Label>(form, "Lbl_quest")->text() + QLatin1Char(' ') +
           control<Label>(form, "Lbl_chislo")->text();
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsAWindowNamedByItsTitle();
    void labelsAreNamedByTheirTexts_data();
    void labelsAreNamedByTheirTexts();
    void taskIsToldWithTheFieldAtStart();
    void taskIsToldWhenAnExampleIsPosed_data();
    void taskIsToldWhenAnExampleIsPosed();
    void verdictIsToldWithNewExample_data();
    void verdictIsToldWithNewExample();
    void fieldTextIsReadWhole_data();
    void fieldTextIsReadWhole();
    void fieldIsToldAsQtsOwnField_data();
    void fieldIsToldAsQtsOwnField();
    void fieldAnswersEveryBoundaryQuery_data();
    void fieldAnswersEveryBoundaryQuery();
    void fieldTakesEveryOffset_data();
    void fieldTakesEveryOffset();
    void fieldCharactersAreWhereTheyAreDrawn();
};

void ScreenReaderTest::windowIsAWindowNamedByItsTitle() {
    const auto form = showForm();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral(" Тренажер \"Делимчик\""));
    // Its controls are still found below it.
    QVERIFY(window->childCount() > 0);
    QCOMPARE(window->child(0)->parent()->object(), form.get());
}

void ScreenReaderTest::labelsAreNamedByTheirTexts_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("description");
    QTest::newRow("the number") << "Lbl_chislo"
                                << "Число";
    QTest::newRow("the task") << "Lbl_quest"
                              << "Задание";
    QTest::newRow("the comment") << "Lbl_comm"
                                 << "Комментарий";
    QTest::newRow("the mark") << "Lbl_ocenka"
                              << "Оценка";
    QTest::newRow("the help, labelled by its group") << "Label5"
                                                     << "";
    QTest::newRow("the banner's text") << "Label1"
                                       << "";
}

// At start and after Check, as the texts change. Qt names a label that shows nothing, the mark
// at start, by the caption of its group.
void ScreenReaderTest::labelsAreNamedByTheirTexts() {
    QFETCH(QString, label);
    QFETCH(QString, description);
    const auto form = showForm();
    auto* shown = control<Label>(*form, qPrintable(label));
    const auto verify = [&] {
        if (!shown->text().isEmpty())
            QCOMPARE(accessibleName(*shown), shown->text());
        QCOMPARE(shown->accessibleDescription(), description);
    };
    verify();
    click(*form, "Button5");
    QVERIFY(!control<Label>(*form, "Lbl_ocenka")->text().isEmpty());
    verify();
}

void ScreenReaderTest::taskIsToldWithTheFieldAtStart() {
    const auto form = showForm();
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QCOMPARE(field(*form, 1)->accessibleDescription(), task(*form));
    QVERIFY(task(*form).startsWith(QStringLiteral("Найдите делители  указанного числа: ")));
    QCOMPARE(control<QPushButton>(*form, "Button6")->accessibleDescription(), QString());
}

void ScreenReaderTest::taskIsToldWhenAnExampleIsPosed_data() {
    QTest::addColumn<bool>("checkFirst");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("wording");
    QTest::newRow("New example after Check") << true << "Button6"
                                             << "Найдите делители  указанного числа:";
    QTest::newRow("Кратные while answers are typed")
        << false << "Button3"
        << "Укажите все двузначные числа, кратные числу:";
    QTest::newRow("Кратные after Check") << true << "Button3"
                                         << "Укажите все двузначные числа, кратные числу:";
}

void ScreenReaderTest::taskIsToldWhenAnExampleIsPosed() {
    QFETCH(bool, checkFirst);
    QFETCH(QString, button);
    QFETCH(QString, wording);
    const auto form = showForm();
    typeAnswers({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    if (checkFirst)
        click(*form, "Button5");
    auto* pressed = control<QPushButton>(*form, qPrintable(button));
    pressed->setFocus();

    const EventRecorder recorder(*form);
    QTest::keyClick(pressed, Qt::Key_Space);

    QCOMPARE(task(*form), wording + QLatin1Char(' ') + QString::number(form->exercise().number));
    verifyFocusWithDescription(recorder.events(), *field(*form, 1), task(*form));
    // The fields are emptied once the focus is in Edit1: a screen reader that sees the text of
    // the field change before the focus comes announces nothing.
    QStringList emptied;
    bool focused = false;
    for (const Event& event : recorder.events()) {
        focused = focused || event.change == Change::Focus;
        if (event.change == Change::Text && !emptied.contains(event.control->objectName())) {
            QVERIFY2(focused, qPrintable(event.control->objectName() + " changed first"));
            emptied << event.control->objectName();
        }
    }
    QCOMPARE(emptied, (QStringList{"Edit1", "Edit2", "Edit3"}));
    QCOMPARE(visibleFields(*form), QStringList{"Edit1"});
    QCOMPARE(field(*form, 1)->text(), QString());
    QCOMPARE(control<QPushButton>(*form, "Button6")->accessibleDescription(), QString());
    QCOMPARE(brokenInvariant(*form), QString());
}

void ScreenReaderTest::verdictIsToldWithNewExample_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("every divisor of 12")
        << QStringList{"1", "2", "3", "4", "6", "12"} << "Оценка 5. Отличное решение";
    QTest::newRow("one divisor of 12 missing")
        << QStringList{"1", "2", "3", "4", "6"} << "Оценка 4. Нужна помощь?";
    QTest::newRow("nothing") << QStringList{} << "Оценка 1. Нужна помощь?";
}

void ScreenReaderTest::verdictIsToldWithNewExample() {
    QFETCH(QStringList, answers);
    QFETCH(QString, verdict);
    const auto form = showForm();
    pose(*form, 12);
    typeAnswers(answers);
    auto* check = control<QPushButton>(*form, "Button5");
    check->setFocus();

    const EventRecorder recorder(*form);
    QTest::keyClick(check, Qt::Key_Space);

    verifyFocusWithDescription(recorder.events(), *control<QPushButton>(*form, "Button6"), verdict);
}

void ScreenReaderTest::fieldTextIsReadWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit") << "7";
    QTest::newRow("a number") << "24";
    QTest::newRow("a pasted text") << "12abc";
    QTest::newRow("empty") << "";
}

// The whole text is one run of attributes, whichever offset is asked.
void ScreenReaderTest::fieldTextIsReadWhole() {
    QFETCH(QString, text);
    const auto form = showForm();
    QLineEdit* edit = field(*form, 1);
    const ErrorBoxWatcher watcher; // a text that is no number raises it
    edit->setText(text);
    QAccessibleTextInterface* read = textOf(*edit);
    QCOMPARE(readRunByRun(*read), text);
    for (int offset = 0; offset < text.size(); ++offset) {
        int start = -1;
        int end = -1;
        QCOMPARE(read->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, text.size());
    }
}

void ScreenReaderTest::fieldIsToldAsQtsOwnField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selected"); // the length of the selection before the cursor
    QTest::newRow("typed, the cursor at the end") << "12 ab. 3" << 8 << 0;
    QTest::newRow("the cursor inside") << "12 ab. 3" << 4 << 0;
    QTest::newRow("all selected, as by Tab") << "12 ab. 3" << 8 << 8;
    QTest::newRow("some selected") << "12 ab. 3" << 5 << 3;
    QTest::newRow("empty") << "" << 0 << 0;
}

// Everything but the attribute runs is what Qt's own single-line field tells of the same text,
// caret and selection: the role, the states, the text, the caret, the selection (the text by
// its boundaries: fieldAnswersEveryBoundaryQuery).
void ScreenReaderTest::fieldIsToldAsQtsOwnField() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selected);
    const auto form = showForm();
    QLineEdit* edit = field(*form, 1);
    const ErrorBoxWatcher watcher; // a text that is no number raises it
    QLineEdit qts(form.get());
    for (QLineEdit* each : {edit, &qts}) {
        each->setText(text);
        each->setCursorPosition(cursor);
        if (selected)
            each->setSelection(cursor, -selected);
    }
    QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(edit);
    QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(&qts);
    QVERIFY(ours != theirs);
    QCOMPARE(ours->role(), theirs->role());
    QCOMPARE(ours->text(QAccessible::Value), theirs->text(QAccessible::Value));
    QCOMPARE(ours->state().editable, theirs->state().editable);
    QCOMPARE(ours->state().selectableText, theirs->state().selectableText);
    QCOMPARE(ours->state().readOnly, theirs->state().readOnly);
    QVERIFY(ours->editableTextInterface());

    QAccessibleTextInterface* our = ours->textInterface();
    QAccessibleTextInterface* their = theirs->textInterface();
    QCOMPARE(our->characterCount(), their->characterCount());
    QCOMPARE(our->text(0, our->characterCount()), their->text(0, their->characterCount()));
    QCOMPARE(our->cursorPosition(), their->cursorPosition());
    QCOMPARE(our->selectionCount(), their->selectionCount());
    int start[2] = {};
    int end[2] = {};
    our->selection(0, &start[0], &end[0]);
    their->selection(0, &start[1], &end[1]);
    QCOMPARE(start[0], start[1]);
    QCOMPARE(end[0], end[1]);
}

void ScreenReaderTest::fieldAnswersEveryBoundaryQuery_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("one digit") << "7";
    QTest::newRow("a number") << "24";
    QTest::newRow("words and sentences") << "12 ab. 3";
    QTest::newRow("a blank first") << " 7";
    QTest::newRow("a sign first") << "-5";
    QTest::newRow("a comma alone") << ",";
    QTest::newRow("a right-to-left override first") << "\u202E7";
    QTest::newRow("a blank last") << "7 ";
    QTest::newRow("blanks alone") << "   ";
    QTest::newRow("three sentences") << "Hi. Yo! 3?";
    QTest::newRow("a pasted line break") << "1\n2";
    QTest::newRow("lines ending in line breaks") << "12\n34\n";
    QTest::newRow("a line break alone") << "\n";
    QTest::newRow("a combining accent") << "7\u0301";
    QTest::newRow("beyond the basic plane") << "\U0001F600"
                                               "7";
    QTest::newRow("Arabic-Indic digits") << "\u0661\u0662ab";
    QTest::newRow("the longest text a paste brings") << QString(1000, u'9');
    QTest::newRow("a long text of words") << QStringLiteral("12 ").repeated(333);
}

// Every boundary, asked before, at and after every offset: those of the text, -2 (the caret, at
// every place of the text) and -1 (the end), and offsets outside, to the ends of a 32-bit int.
// Each is answered at once, and as Qt's own field answers it wherever that answers at all; where
// Qt's never answers, the item at the start starts there and ends where Qt's next item starts,
// and there is no item at the end.
void ScreenReaderTest::fieldAnswersEveryBoundaryQuery() {
    QFETCH(QString, text);
    const auto form = showForm();
    QLineEdit* edit = field(*form, 1);
    const ErrorBoxWatcher watcher; // a text that is no number raises it
    QLineEdit qts(form.get());
    qts.setMaxLength(edit->maxLength());
    for (QLineEdit* each : {edit, &qts})
        each->setText(text);
    QAccessibleTextInterface* ours = textOf(*edit);
    QAccessibleTextInterface* theirs = textOf(qts);
    const auto length = static_cast<int>(text.size());

    QList<int> places;
    if (length <= 20)
        for (int place = 0; place <= length; ++place)
            places << place;
    else
        places << 0 << 1 << length / 2 << length - 1 << length;
    struct Asked {
        int caret;
        int offset;
    };
    std::vector<Asked> asked;
    for (const int caret : places)
        asked.push_back({caret, -2});
    for (const int offset : QList<int>{kLeast, -3, -1, length + 1, kMost} + places)
        asked.push_back({length, offset});

    constexpr auto kAtOnce = std::chrono::milliseconds(5);
    int questions = 0;
    auto slowest = std::chrono::nanoseconds(0);
    for (const Asked& each : asked) {
        edit->setCursorPosition(each.caret);
        qts.setCursorPosition(each.caret);
        const qsizetype at = each.offset == -2   ? each.caret
                             : each.offset == -1 ? length
                                                 : each.offset;
        for (const Boundary boundary : kBoundaries)
            for (const Ask which : kAsks) {
                const QString where =
                    QStringLiteral("asked %1 offset %2 by boundary %3, caret at %4")
                        .arg(static_cast<int>(which))
                        .arg(each.offset)
                        .arg(boundary)
                        .arg(each.caret);
                const auto [answer, took] = timed(*ours, which, each.offset, boundary);
                ++questions;
                slowest = std::max(slowest, took);
                QVERIFY2(took <= kAtOnce,
                         qPrintable(where + QStringLiteral(": %1 µs").arg(took.count() / 1000)));
                Answer expected;
                if (!qtNeverAnswers(text, at, boundary, which)) {
                    expected = ask(*theirs, which, each.offset, boundary);
                } else if (at == 0) {
                    const Answer next = ask(*theirs, Ask::After, 0, boundary);
                    const int end = next.start >= 0 ? next.start : length;
                    expected = {text.left(end), 0, end};
                }
                QVERIFY2(answer == expected,
                         qPrintable(where + QStringLiteral(": ") + shown(answer) +
                                    QStringLiteral(", not ") + shown(expected)));
            }
    }
    qInfo("%d questions, the slowest answered in %lld µs", questions,
          static_cast<long long>(slowest.count() / 1000));
}

void ScreenReaderTest::fieldTakesEveryOffset_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");       // the text from start to end of "1234"
    QTest::addColumn<int>("selectionStart"); // what setting the selection from start to end
    QTest::addColumn<int>("selectionEnd");   // selects
    QTest::newRow("within the text") << 1 << 3 << "23" << 1 << 3;
    QTest::newRow("the whole text") << 0 << 4 << "1234" << 0 << 4;
    QTest::newRow("backwards") << 3 << 1 << "" << 1 << 3;
    QTest::newRow("the whole int range") << kLeast << kMost << "1234" << 0 << 4;
    QTest::newRow("the whole int range backwards") << kMost << kLeast << "" << 0 << 4;
    QTest::newRow("from before the start") << -5 << 2 << "12" << 0 << 2;
    QTest::newRow("to past the end") << 1 << kMost << "234" << 1 << 4;
    QTest::newRow("all before the start") << kLeast << -1 << "" << 0 << 0;
    QTest::newRow("all past the end") << 5 << kMost << "" << 4 << 4;
}

// A client can send any two offsets of 32 bits: the text between them is read, and the selection
// set, within the text, and no arithmetic overflows (the sanitized build stops at one). Within
// the text both are what Qt's own field gives.
void ScreenReaderTest::fieldTakesEveryOffset() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    const auto form = showForm();
    QLineEdit* edit = field(*form, 1);
    QLineEdit qts(form.get());
    for (QLineEdit* each : {edit, &qts})
        each->setText(QStringLiteral("1234"));
    QAccessibleTextInterface* ours = textOf(*edit);
    QAccessibleTextInterface* theirs = textOf(qts);
    const bool within = start >= 0 && start <= 4 && end >= 0 && end <= 4;

    QCOMPARE(ours->text(start, end), text);
    if (within)
        QCOMPARE(theirs->text(start, end), text);

    for (QAccessibleTextInterface* each : {ours, theirs}) {
        if (each == theirs && !within)
            continue;
        each->setSelection(0, start, end);
        int selected[2] = {-1, -1};
        each->selection(0, &selected[0], &selected[1]);
        QCOMPARE(each->selectionCount(), selectionStart == selectionEnd ? 0 : 1);
        if (selectionStart != selectionEnd) {
            QCOMPARE(selected[0], selectionStart);
            QCOMPARE(selected[1], selectionEnd);
        }
        each->removeSelection(0);
    }
}

// The rectangle of each character, on the screen, covers the place where the field draws it, one
// after the other from the left; the character found at a point just inside a rectangle's left
// edge is that rectangle's.
void ScreenReaderTest::fieldCharactersAreWhereTheyAreDrawn() {
    const auto form = showForm();
    QLineEdit* edit = field(*form, 1);
    type("4096");
    QAccessibleTextInterface* read = textOf(*edit);
    const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    int right = onScreen.left();
    for (int offset = 0; offset < 4; ++offset) {
        const QRect character = read->characterRect(offset);
        QVERIFY2(onScreen.contains(character), qPrintable(QString::number(offset)));
        QVERIFY(character.left() >= right - 1);
        right = character.right() + 1;
        QCOMPARE(read->offsetAtPoint(QPoint(character.left() + 1, character.center().y())), offset);
    }
    QCOMPARE(read->characterRect(4), QRect());
}

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
