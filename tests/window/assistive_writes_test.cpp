// SPDX-License-Identifier: GPL-3.0-or-later
// What an assistive client (a screen reader's, through AT-SPI's EditableText) may write into an
// answer field, asked through the field's accessible interface as Qt's bridge asks it: no more
// than a paste may. Offsets of any 32-bit value are clamped to the text; the text stays within
// the longest that a paste brings, else the write is refused with the paste's error box; only a
// field on view, enabled and not behind a modal box takes a write; and an error box that a write
// raises opens after the call has returned, so that the client's call is answered at once.
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QtTest>

#include <limits>

using namespace support;

namespace {

constexpr int kLeast = std::numeric_limits<int>::min();
constexpr int kMost = std::numeric_limits<int>::max();

std::int32_t slot(TForm1& form, int field) {
    return form.exercise().answers.at(static_cast<std::size_t>(field - 1));
}

// A write as Qt's bridge to AT-SPI makes it: InsertText, DeleteText and SetTextContents (a
// replacement of the whole text), or a replacement of a part, as other platforms' bridges ask.
void write(QLineEdit* edit, const QString& how, int start, int end, const QString& text) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    QAccessibleEditableTextInterface* editable = field->editableTextInterface();
    QVERIFY(editable);
    if (how == QLatin1String("insert"))
        editable->insertText(start, text);
    else if (how == QLatin1String("delete"))
        editable->deleteText(start, end);
    else if (how == QLatin1String("replace"))
        editable->replaceText(start, end, text);
    else if (how == QLatin1String("set contents"))
        editable->replaceText(0, field->textInterface()->characterCount(), text);
    else
        field->setText(QAccessible::Value, text);
}

} // namespace

class AssistiveWritesTest : public QObject {
    Q_OBJECT

private slots:
    void writesAsAPaste_data();
    void writesAsAPaste();
    void noWriteBehindAModalBox();
};

void AssistiveWritesTest::writesAsAPaste_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("checked"); // the example marked before the write
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("text");  // the field's text afterwards
    QTest::addColumn<QString>("error"); // empty: no error box
    QTest::addColumn<int>("value");     // the answer slot afterwards

    const auto row = [](const char* name, int field, bool checked, const QString& before,
                        const char* how, int start, int end, const QString& sent,
                        const QString& text, const QString& error, int value) {
        QTest::newRow(name) << field << checked << before << QString::fromLatin1(how) << start
                            << end << sent << text << error << value;
    };
    const QString longest(1000, u'7');
    const QString tooLong(5000, u'7');
    const QString endsShown = QString(30, u'7') + QChar(0x2026) + QString(30, u'7');
    // Qt's bridge pads an insertion to the length that comes with it: "8" sent with 100.
    const QString padded = u'8' + QString(99, QChar::Null);

    row("inserted far past the end", 1, false, "12", "insert", 10000000, 0, "5", "125", "", 125);
    row("inserted at the largest offset", 1, false, "12", "insert", kMost, 0, "5", "125", "", 125);
    row("inserted at the least offset", 1, false, "12", "insert", kLeast, 0, "5", "512", "", 512);
    row("inserted in the middle", 1, false, "12", "insert", 1, 0, "0", "102", "", 102);
    row("inserted with the bridge's padding", 1, false, "12", "insert", 0, 0, padded, "812", "",
        812);
    row("letters inserted", 1, false, "12", "insert", 2, 0, "ab", "12ab", rejected("12ab"), 12);
    row("deleted over the whole int range", 1, false, "1234", "delete", kLeast, kMost, "", "", "",
        0);
    row("deleted from before the start", 1, false, "1234", "delete", -5, 2, "", "34", "", 34);
    row("deleted backwards", 1, false, "1234", "delete", 3, 1, "", "14", "", 14);
    row("replaced over the whole int range", 1, false, "1234", "replace", kLeast, kMost, "7", "7",
        "", 7);
    row("replaced backwards", 1, false, "1234", "replace", 3, 1, "x", "1x4", rejected("1x4"), 1234);
    row("contents of the longest text", 1, false, "1", "set contents", 0, 0, longest, longest,
        rejected(endsShown), 1);
    row("contents longer than any answer", 1, false, "1", "set contents", 0, 0, tooLong, "1",
        rejected(endsShown), 1);
    row("a value longer than any answer", 1, false, "1", "set value", 0, 0, tooLong, "1",
        rejected(endsShown), 1);
    row("a value", 1, false, "1", "set value", 0, 0, "48", "48", "", 48);
    row("a hidden field", 2, false, "", "set contents", 0, 0, "12", "", "", 0);
    row("a hidden field, inserted into", 3, false, "", "insert", 0, 0, "6", "", "", 0);
    row("a field disabled by the check", 1, true, "12", "set contents", 0, 0, "4", "12", "", 12);
    row("a field disabled by the check, deleted from", 1, true, "12", "delete", 0, 2, "", "12", "",
        12);
}

void AssistiveWritesTest::writesAsAPaste() {
    QFETCH(int, field);
    QFETCH(bool, checked);
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, sent);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(int, value);
    auto form = showForm();
    pose(*form, 12);
    type(before);
    if (checked)
        click(*form, "Button5");
    ErrorBoxWatcher watcher;

    write(support::field(*form, field), how, start, end, sent);
    // The call has returned with no box opened inside it (the watcher answers a box only from an
    // event loop, which a box opened inside the call would have run).
    QCOMPARE(watcher.seen().size(), std::size_t(0));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(support::field(*form, field)->text(), text);
    QCOMPARE(slot(*form, field), value);

    // Any box follows once the event loop runs.
    if (error.isEmpty()) {
        QCoreApplication::processEvents();
        QCOMPARE(watcher.seen().size(), std::size_t(0));
    } else {
        QTRY_COMPARE(watcher.seen().size(), std::size_t(1));
        QCOMPARE(watcher.seen().front().text, error);
    }
    QCOMPARE(brokenInvariant(*form), QString());
    QCOMPARE(visibleFields(*form), QStringList{"Edit1"});
    if (checked)
        return;
    // A later check counts only what the fields on view hold.
    click(*form, "Button5");
    QCOMPARE(form->exercise().correct_count, value > 0 && 12 % value == 0 ? 1 : 0);
}

// While a modal box is open the pupil can paste nowhere in the window, and no client can write.
void AssistiveWritesTest::noWriteBehindAModalBox() {
    auto form = showForm();
    type("1");
    QDialog box(form.get());
    box.setModal(true);
    box.show();
    QCOMPARE(QApplication::activeModalWidget(), &box);
    write(field(*form, 1), "insert", 1, 0, "2");
    QCOMPARE(field(*form, 1)->text(), QStringLiteral("1"));
    box.close();
    write(field(*form, 1), "insert", 1, 0, "2");
    QCOMPARE(field(*form, 1)->text(), QStringLiteral("12"));
    QCOMPARE(slot(*form, 1), 12);
}

QTEST_MAIN(AssistiveWritesTest)
#include "assistive_writes_test.moc"
