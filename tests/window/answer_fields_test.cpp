// SPDX-License-Identifier: GPL-3.0-or-later
// The answer fields: what a field takes from the keyboard, how Enter opens the next field, how
// Tab moves through the group, and how every change, pasted and composed text included, reaches
// the engine's answer slots.
#include "support.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace support;

namespace {

// Fields count from 1, as in Edit1, and the engine's slots from 0, so field 1 reads answers[0]. A
// field of 0 wraps to a huge index, on which at() throws instead of reading outside the array.
std::int32_t slot(TForm1& form, int field) {
    return form.exercise().answers.at(static_cast<std::size_t>(field - 1));
}

// A drag that enters the field and drops there: Qt hands a drop only to the control that took
// the drag in.
void drop(QLineEdit* edit, const QString& text) {
    // Both events hold only a pointer to this data, so it has to outlive the second sendEvent.
    QMimeData data;
    data.setText(text);
    // Three pixels inside the right edge, halfway down: the place of a drop decides where its text
    // goes in, and the rows of paste_data expect it behind what the field already holds, "1" and
    // "2" giving "12".
    const QPoint at(edit->width() - 3, edit->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    // A failed check returns from this helper alone: the failure is recorded, the drop is skipped,
    // and the calling test runs on to its own comparisons.
    QVERIFY2(enter.isAccepted(), "the field did not take the drag in");
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &event);
}

} // namespace

// QtTest runs each private slot as a test; one whose name ends in _data first fills the table for
// its namesake, which then runs once per row. Every run opens its own form, so no answers carry
// over, but the clipboard is shared by the whole process: a test that depends on it has to set it
// first.
class AnswerFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void keyFilter_data();
    void keyFilter();
    void editingShortcuts_data();
    void editingShortcuts();
    void backspaceReachesTheEngine();
    void enterChain_data();
    void enterChain();
    void tabWithinTheGroup();
    void digitsAfterCheckReachNoField();
    void typingPastTheLargestInteger();
    void paste_data();
    void paste();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void newExampleHasNoHistory_data();
    void newExampleHasNoHistory();
};

void AnswerFieldsTest::keyFilter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("held");
    // The whole text afterwards, including the "5" that keyFilter types first. A plain "5"
    // therefore means that every key of the row was refused.
    QTest::addColumn<QString>("text");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("digits") << "0123" << none << "50123";
    QTest::newRow("more digits") << "456789" << none << "5456789";
    QTest::newRow("latin letters") << "aZ" << none << "5";
    QTest::newRow("cyrillic letters") << QStringLiteral("дЁ") << none << "5";
    QTest::newRow("space") << " " << none << "5";
    QTest::newRow("signs") << "-+" << none << "5";
    QTest::newRow("comma and full stop") << ",." << none << "5";
    // The Arabic-Indic three is a decimal digit to Unicode and to QChar::isDigit, so a filter
    // built on that would let it in. Only the ten ASCII digits may pass.
    QTest::newRow("other characters") << QStringLiteral("½²٣\t") << none << "5";
    // A key types its text whatever else is held; Control alone or with Shift makes a
    // shortcut, which types nothing (editingShortcuts).
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers altShift = Qt::AltModifier | Qt::ShiftModifier;
    QTest::newRow("Alt with letters") << "aZ" << alt << "5";
    QTest::newRow("Alt with cyrillic letters") << QStringLiteral("фЖ") << alt << "5";
    QTest::newRow("Alt+Shift with a sign") << "!" << altShift << "5";
    QTest::newRow("Alt+Shift with a cyrillic letter") << QStringLiteral("Ё") << altShift << "5";
    // The modifier is wrapped because a row's values must have exactly the type of their column;
    // the bare enumerator is not a Qt::KeyboardModifiers.
    QTest::newRow("Super with a letter") << "b" << Qt::KeyboardModifiers(Qt::MetaModifier) << "5";
    QTest::newRow("Super with a space") << " " << Qt::KeyboardModifiers(Qt::MetaModifier) << "5";
    QTest::newRow("Ctrl+Alt, as AltGr types")
        << QStringLiteral("€@") << (Qt::ControlModifier | Qt::AltModifier) << "5";
    // U+200C is the zero-width non-joiner. Qt's line edit by itself takes formatting characters
    // even with Ctrl+Shift held, and one let in would be invisible on screen, though the
    // comparison of texts would still find it.
    QTest::newRow("Ctrl+Shift with a formatting character")
        << QStringLiteral("\u200c") << (Qt::ControlModifier | Qt::ShiftModifier) << "5";
    QTest::newRow("Alt with digits") << "70" << alt << "570";
    QTest::newRow("Super with a digit") << "3" << Qt::KeyboardModifiers(Qt::MetaModifier) << "53";
}

void AnswerFieldsTest::keyFilter() {
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, held);
    QFETCH(QString, text);
    auto form = showForm();
    type("5");
    // A character let through that is no digit would raise the error box.
    ErrorBoxWatcher watcher;
    // Created after the "5", so that it counts only what the row's keys do.
    QSignalSpy changes(field(*form, 1), &QLineEdit::textChanged);
    type(typed, held);
    QCOMPARE(field(*form, 1)->text(), text);
    // Each accepted digit is one change, so "456789" gives six. A refused key must give none: a
    // character put in and taken out again would leave the right text but still be counted here.
    QCOMPARE(changes.size(), text == "5" ? 0 : typed.size());
    QCOMPARE(slot(*form, 1), text.toInt());
    QCOMPARE(watcher.seen().size(), std::size_t(0));
}

void AnswerFieldsTest::editingShortcuts_data() {
    QTest::addColumn<QStringList>("keys"); // pressed after "12" has been typed
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard"); // the clipboard afterwards; it holds "34" before
    QTest::newRow("Ctrl+A selects all, a digit replaces it") << QStringList{"Ctrl+A"} << "7"
                                                             << "7"
                                                             << "34";
    QTest::newRow("Ctrl+C copies") << QStringList{"Ctrl+A", "Ctrl+C"} << ""
                                   << "12"
                                   << "12";
    QTest::newRow("Ctrl+X cuts") << QStringList{"Ctrl+A", "Ctrl+X"} << ""
                                 << ""
                                 << "12";
    QTest::newRow("Ctrl+V pastes") << QStringList{"Ctrl+V"} << ""
                                   << "1234"
                                   << "34";
    QTest::newRow("Shift+Insert pastes") << QStringList{"Shift+Ins"} << ""
                                         << "1234"
                                         << "34";
    // One Ctrl+Z has to remove both digits, since Qt's field joins characters typed in a row into
    // a single undo step.
    QTest::newRow("Ctrl+Z undoes the typing") << QStringList{"Ctrl+Z"} << ""
                                              << ""
                                              << "34";
    QTest::newRow("Ctrl+Shift+Z redoes") << QStringList{"Ctrl+Z", "Ctrl+Shift+Z"} << ""
                                         << "12"
                                         << "34";
    QTest::newRow("Ctrl+Backspace deletes the number") << QStringList{"Ctrl+Backspace"} << ""
                                                       << ""
                                                       << "34";
}

// The shortcuts of Qt's field keep working: they type nothing. Each key reports the text that X
// gives it, a control character for Control with a letter.
void AnswerFieldsTest::editingShortcuts() {
    QFETCH(QStringList, keys);
    QFETCH(QString, typedAfter);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    auto form = showForm();
    ErrorBoxWatcher watcher;
    // Set before the keys are pressed, so that a row expecting "34" at the end shows that its
    // shortcut left the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("34"));
    type("12");
    for (const QString& pressed : keys) {
        const QKeyCombination combination = QKeySequence(pressed)[0];
        const auto key = combination.key();
        // Control with a letter gives the letter's place in the alphabet as its character: A is 1,
        // V is 22, Z is 26. Insert and Backspace are sent with no text.
        const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
        press(key, combination.keyboardModifiers(),
              letter ? QString(QChar(key - Qt::Key_A + 1)) : QString());
    }
    type(typedAfter);
    QCOMPARE(field(*form, 1)->text(), text);
    // An empty text converts to 0, so after Ctrl+X the slot must have been cleared too and not
    // still hold 12.
    QCOMPARE(slot(*form, 1), text.toInt());
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(watcher.seen().size(), std::size_t(0));
}

// Deleting must update the slot at each step, 12 to 1 to 0; an emptied field counts as 0, the same
// as one never filled.
void AnswerFieldsTest::backspaceReachesTheEngine() {
    auto form = showForm();
    type("12");
    press(Qt::Key_Backspace);
    QCOMPARE(field(*form, 1)->text(), QStringLiteral("1"));
    QCOMPARE(slot(*form, 1), 1);
    press(Qt::Key_Backspace);
    QCOMPARE(field(*form, 1)->text(), QString());
    QCOMPARE(slot(*form, 1), 0);
}

void AnswerFieldsTest::enterChain_data() {
    QTest::addColumn<QStringList>("answers"); // typed with Enter between them
    QTest::addColumn<int>("goBackTo");        // 0: stay in the last field
    QTest::addColumn<QString>("before");      // typed into the field before the Enter
    QTest::addColumn<int>("fieldsOnView");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty field opens nothing") << QStringList() << 0 << "" << 1 << "Edit1";
    // What opens the next field is that this one holds text, not that its value is above zero.
    QTest::newRow("zero opens the next") << QStringList() << 0 << "0" << 2 << "Edit2";
    QTest::newRow("Edit5 opens Edit6")
        << QStringList{"1", "2", "3", "4"} << 0 << "5" << 6 << "Edit6";
    QTest::newRow("Edit10 opens nothing")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"} << 0 << "10" << 10 << "Edit10";
    // Three answers and an Enter put four fields on view. Enter in Edit1 then only moves the focus
    // to Edit2, and the count stays at four.
    QTest::newRow("a visible successor takes the focus")
        << QStringList{"1", "2", "3"} << 1 << "" << 4 << "Edit2";
}

void AnswerFieldsTest::enterChain() {
    QFETCH(QStringList, answers);
    QFETCH(int, goBackTo);
    QFETCH(QString, before);
    QFETCH(int, fieldsOnView);
    QFETCH(QString, focus);
    auto form = showForm();
    // With no answers this Enter must be left out, as the row is about the single Enter pressed
    // further down. Otherwise it opens the field after the last answer, so four answers lead to
    // Edit5.
    if (!answers.isEmpty()) {
        typeAnswers(answers);
        press(Qt::Key_Return);
    }
    if (goBackTo)
        QTest::mouseClick(field(*form, goBackTo), Qt::LeftButton);
    type(before);
    // All the fields are recorded, hidden ones too, so that an Enter which alters a text anywhere
    // is noticed.
    QStringList texts;
    for (int number = 1; number <= kFieldCount; ++number)
        texts << field(*form, number)->text();

    press(Qt::Key_Return);
    QCOMPARE(visibleFields(*form).size(), fieldsOnView);
    QCOMPARE(focusName(), focus);
    for (int number = 1; number <= kFieldCount; ++number)
        QCOMPARE(field(*form, number)->text(), texts[number - 1]);
    QCOMPARE(brokenInvariant(*form), QString());
}

void AnswerFieldsTest::tabWithinTheGroup() {
    auto form = showForm();
    typeAnswers({"1", "2", "3", "4", "5", "6", "7"});
    // Typing the answers leaves the focus in the last field, so the walk has to be brought back to
    // its start.
    QTest::mouseClick(field(*form, 1), Qt::LeftButton);
    QStringList visited{focusName()};
    for (int i = 0; i < 7; ++i) {
        press(Qt::Key_Tab);
        visited << focusName();
    }
    // The order is not numeric: Edit5 comes last of the fields, after Edit7. Edit8 to Edit10 are
    // still hidden and are passed over, so the seventh Tab leaves the group for Button5.
    QCOMPARE(visited, (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit6", "Edit7", "Edit5",
                                   "Button5"}));
}

void AnswerFieldsTest::digitsAfterCheckReachNoField() {
    auto form = showForm();
    typeAnswers({"1", "2"});
    click(*form, "Button5");
    // A copy, not a reference, so the comparison at the end is with the answers as they stood
    // right after the check.
    const auto answers = form->exercise().answers;
    type("345");
    // The line above types wherever the focus now is; this one sends the keys straight to Edit2,
    // which must refuse them even so.
    QTest::keyClicks(field(*form, 2), "345");
    QCOMPARE(field(*form, 1)->text(), QStringLiteral("1"));
    QCOMPARE(field(*form, 2)->text(), QStringLiteral("2"));
    QCOMPARE(form->exercise().answers, answers);
}

// The eleventh digit makes a text that no signed 32-bit integer holds.
void AnswerFieldsTest::typingPastTheLargestInteger() {
    auto form = showForm();
    ErrorBoxWatcher watcher;
    type("2147483647");
    QCOMPARE(slot(*form, 1), 2147483647);
    QCOMPARE(watcher.seen().size(), std::size_t(0));
    // The field keeps all eleven digits while the slot stays at the last value that could be read,
    // so from here on the two differ.
    type("0");
    QCOMPARE(watcher.seen().size(), std::size_t(1));
    QCOMPARE(watcher.seen().front().text, rejected("21474836470"));
    QCOMPARE(field(*form, 1)->text(), QStringLiteral("21474836470"));
    QCOMPARE(slot(*form, 1), 2147483647);
}

void AnswerFieldsTest::paste_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");  // the field's text afterwards
    QTest::addColumn<QString>("error"); // empty: no error box
    QTest::addColumn<int>("value");
    // Exactly 1000 characters with the value 5: the limit is on length, and leading zeros do not
    // make a number too large.
    const QString longestRead = QString(999, u'0') + u'5';
    const QString tooLong(5000, u'1');
    // The message shortens a long text to its first 30 characters, an ellipsis and its last 30.
    // The text is the one the paste would have made, so the first 30 are the "7" already there and
    // 29 ones.
    const QString tooLongShown = u'7' + QString(29, u'1') + QChar(0x2026) + QString(30, u'1');
    for (const char* how : {"Ctrl+V", "Shift+Insert", "context menu", "drop"}) {
        QTest::addRow("%s digits", how) << how << "1"
                                        << "2"
                                        << "12"
                                        << "" << 12;
        QTest::addRow("%s letters after a number", how) << how << "12"
                                                        << "abc"
                                                        << "12abc" << rejected("12abc") << 12;
        QTest::addRow("%s eleven digits", how) << how << ""
                                               << "99999999999"
                                               << "99999999999" << rejected("99999999999") << 0;
        QTest::addRow("%s the longest text that is read", how)
            << how << "" << longestRead << longestRead << "" << 5;
        // Here the paste is refused as a whole and the field keeps "7", whereas unreadable text of
        // a permitted length stays in the field and only the slot keeps its old value.
        QTest::addRow("%s longer than any answer", how)
            << how << "7" << tooLong << "7" << rejected(tooLongShown) << 7;
    }
    QTest::newRow("markup") << "Ctrl+V"
                            << ""
                            << "<b>5</b>"
                            << "<b>5</b>" << rejected("<b>5</b>") << 0;
    // The field holds a real line break, but the message is expected to spell it as a backslash
    // and an n.
    QTest::newRow("a line break") << "Ctrl+V"
                                  << "7"
                                  << "4\n5"
                                  << "74\n5" << rejected(QStringLiteral("74\\n5")) << 7;
}

// Pasting is no typing: the text is not filtered and goes to the engine as it is, unless it
// would make the field's text longer than any answer that is read.
void AnswerFieldsTest::paste() {
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(int, value);
    auto form = showForm();
    pose(*form, 12);
    type(before);
    ErrorBoxWatcher watcher;
    // The drop rows do not depend on this, as drop() brings its own data.
    QApplication::clipboard()->setText(pasted);
    if (how == "Ctrl+V")
        press(Qt::Key_V, Qt::ControlModifier);
    else if (how == "Shift+Insert")
        press(Qt::Key_Insert, Qt::ShiftModifier);
    else if (how == "context menu")
        pasteByContextMenu(field(*form, 1));
    else
        drop(field(*form, 1), pasted);

    QCOMPARE(field(*form, 1)->text(), text);
    QCOMPARE(watcher.seen().size(), std::size_t(error.isEmpty() ? 0 : 1));
    if (!error.isEmpty())
        QCOMPARE(watcher.seen().front().text, error);
    QCOMPARE(slot(*form, 1), value);
    // A later check counts the value that the slot kept.
    click(*form, "Button5");
    // Of the values in the rows, 0, 5, 7 and 12, only 12 divides the posed 12, so the count tells
    // whether the check used the slot's value.
    QCOMPARE(form->exercise().correct_count, value == 12 ? 1 : 0);
}

void AnswerFieldsTest::inputMethodCommit_data() {
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("errorBoxes");
    QTest::newRow("digits") << "42"
                            << "42" << 0;
    QTest::newRow("letters dropped") << "7a8"
                                     << "78" << 0;
    QTest::newRow("only letters") << QStringLiteral("дом") << "" << 0;
    // Control characters are dropped, not acted on: the backspace does not delete the 5 before it.
    QTest::newRow("control characters dropped") << "4\r5\b\x1b"
                                                << "45" << 0;
    // One character past the limit of 1000. Unlike letters, which vanish silently, this refuses
    // the whole commit and raises the error box.
    QTest::newRow("longer than any answer") << QString(1001, u'3') << "" << 1;
}

void AnswerFieldsTest::inputMethodCommit() {
    QFETCH(QString, committed);
    QFETCH(QString, text);
    QFETCH(int, errorBoxes);
    auto form = showForm();
    ErrorBoxWatcher watcher;
    QInputMethodEvent event;
    event.setCommitString(committed);
    QApplication::sendEvent(field(*form, 1), &event);
    QCOMPARE(field(*form, 1)->text(), text);
    QCOMPARE(slot(*form, 1), text.toInt());
    QCOMPARE(watcher.seen().size(), std::size_t(errorBoxes));
}

void AnswerFieldsTest::newExampleHasNoHistory_data() {
    QTest::addColumn<QString>("posed");
    QTest::addColumn<QString>("undoKeys");
    for (const char* posed : {"at start-up", "by New example", "by a mode switch"})
        for (const char* keys : {"Ctrl+Z", "Ctrl+Shift+Z"})
            QTest::addRow("%s, %s", posed, keys) << posed << keys;
}

// Undo and redo in the fields of a new example bring back nothing: no answer of the example
// before, no text of the stored layout.
void AnswerFieldsTest::newExampleHasNoHistory() {
    QFETCH(QString, posed);
    QFETCH(QString, undoKeys);
    auto form = showForm();
    if (posed != "at start-up") {
        typeAnswers({"1", "2", "3"});
        if (posed == "by New example") {
            // The example is checked before Button6 asks for the next one; the mode switch below
            // is made with the answers still unchecked.
            click(*form, "Button5");
            click(*form, "Button6");
        } else {
            click(*form, "Button3");
        }
    }
    // Hidden fields are included, since a leftover history there would come to light only once
    // Enter opened the field.
    for (int number = 1; number <= kFieldCount; ++number) {
        QVERIFY(!field(*form, number)->isUndoAvailable());
        QVERIFY(!field(*form, number)->isRedoAvailable());
    }
    // Edit1 has the focus; Enter opens Edit2 once Edit1 holds text.
    const QKeySequence keys(undoKeys);
    press(Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
    QCOMPARE(field(*form, 1)->text(), QString());
    type("4");
    press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Edit2"));
    press(Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
    QCOMPARE(field(*form, 2)->text(), QString());
    // The whole array is compared: the 1, 2 and 3 of the earlier example must not return, and the
    // keys pressed in Edit2 must not touch the 4 in Edit1.
    QCOMPARE(form->exercise().answers,
             (std::array<std::int32_t, 10>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The moc include has to come after the class, because the generated code needs the full
// definition of a Q_OBJECT class declared in a source file.
QTEST_MAIN(AnswerFieldsTest)
#include "answer_fields_test.moc"
