// SPDX-License-Identifier: GPL-3.0-or-later
// An error that leaves a handler shows the standard error box, and the program goes on. The
// conversion error quotes a text from outside: the box shows it visibly, bounded and in its
// place in the sentence, and fits the screen whatever the text.
#include "errors/error_box.h"
#include "support.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <stdexcept>
#include <string>

using namespace support;

namespace {

constexpr QSize kSmallScreen(1024, 768);
// What a window manager's frame adds to a box, at the most, on such a screen.
constexpr int kTitleBar = 40;

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const QChar kEllipsis(0x2026);

} // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void shownAndAnswered_data();
    void shownAndAnswered();
};

void ErrorBoxTest::shownAndAnswered_data() {
    QTest::addColumn<bool>("conversion"); // a conversion error of the text, or a plain error
    QTest::addColumn<QByteArray>("text"); // UTF-8, as the engine has it
    QTest::addColumn<QString>("shown");   // empty: not compared whole

    const auto row = [](const char* name, bool conversion, const QByteArray& text,
                        const QString& shown) {
        QTest::newRow(name) << conversion << text << shown;
    };
    row("plain error", false, "Something failed", "Something failed.");
    row("full stop not doubled", false, "Already ended.", "Already ended.");
    row("a short text", true, "12a", rejected("12a"));
    row("markup stays literal", true, "<b>7</b> &amp; <img src=x>",
        rejected("<b>7</b> &amp; <img src=x>"));
    row("a NUL is shown, and the rest of the text too", true,
        QByteArray("12\0"
                   "34",
                   5),
        rejected(QStringLiteral("12\\u000034")));
    row("line breaks and tabs", true, "1\n2\r\n3\t4", rejected(QStringLiteral("1\\n2\\r\\n3\\t4")));
    row("right-to-left override", true, "\u202E12431", rejected(QStringLiteral("\\u202E12431")));
    row("right-to-left marks and isolates", true, "1\u200F2\u20673\u2069",
        rejected(QStringLiteral("1\\u200F2\\u20673\\u2069")));
    row("line and paragraph separators", true, "5\u20286\u20297",
        rejected(QStringLiteral("5\\u20286\\u20297")));
    row("other controls, and a backslash", true, "\x01\x1b\x7f\\n",
        rejected(QStringLiteral("\\u0001\\u001B\\u007F\\\\n")));
    row("Arabic text stays in its quotes", true, "١٢ab", rejected(QStringLiteral("١٢ab")));
    row("a control beyond the basic plane", true, "8\U000E0001",
        rejected(QStringLiteral("8\\U000E0001")));
    // A run is as long as it shows: each of these control characters counts as six.
    row("a run of escapes that fits is quoted whole", true, QByteArray(9, '\x01') + "12",
        rejected(repeated(QStringLiteral("\\u0001"), 9) + QStringLiteral("12")));
    row("eleven control characters are a run too long", true, QByteArray(11, '\x01'),
        rejected(repeated(QStringLiteral("\\u0001"), 5) + kEllipsis +
                 repeated(QStringLiteral("\\u0001"), 5)));
    row("100,000 digits keep both ends", true, QByteArray(100000, '9'),
        rejected(QString(30, u'9') + kEllipsis + QString(30, u'9')));
    row("many line breaks", true, repeated(QStringLiteral("11\n"), 100000).toUtf8(), QString());
    row("60 line breaks", true, repeated(QStringLiteral("\n"), 60).toUtf8(), QString());
    row("many blanks", true, repeated(QStringLiteral("12 "), 3000).toUtf8(), QString());
    row("many long words", true, repeated(QString(70, u'5') + u' ', 50).toUtf8(), QString());
    row("wide letters", true, repeated(QStringLiteral("数"), 5000).toUtf8(), QString());
}

void ErrorBoxTest::shownAndAnswered() {
    QFETCH(bool, conversion);
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    auto form = showForm();
    ErrorBoxWatcher watcher;
    // A handler that throws, connected as the window connects its own.
    QPushButton trigger(form.get());
    const std::string thrown = text.toStdString();
    QObject::connect(&trigger, &QPushButton::clicked, form.get(), guarded(form.get(), [&] {
        if (conversion)
            throw engine::ConversionError(thrown);
        throw std::runtime_error(thrown);
    }));
    trigger.click();

    QCOMPARE(watcher.seen().size(), std::size_t(1));
    const auto& box = watcher.seen().front();
    QCOMPARE(box.caption, QCoreApplication::applicationName());
    QCOMPARE(box.caption, QStringLiteral("error_box_test"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    if (!shown.isEmpty())
        QCOMPARE(box.text, shown);
    if (conversion) {
        // The sentence reads in its own order around the isolated text, which shows no more
        // than its bound.
        QVERIFY(box.text.startsWith(QStringLiteral("'\u2068")));
        QVERIFY(box.text.endsWith(QStringLiteral("\u2069' is not a valid integer value.")));
        QVERIFY2(box.text.size() <= 2 + 200 + 33, qPrintable(QString::number(box.text.size())));
    }
    qInfo("the box is %d x %d", box.size.width(), box.size.height());
    // The box and its frame fit a small screen, and the screen that it is on.
    const QRect available = form->screen()->availableGeometry();
    QVERIFY2(box.size.width() <= std::min(kSmallScreen.width(), available.width()) &&
                 box.size.height() + kTitleBar <= kSmallScreen.height() &&
                 box.size.height() <= available.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(box.size.width()).arg(box.size.height())));

    // The program goes on: the window still takes input.
    QVERIFY(form->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    field(*form, 1)->setFocus();
    type("5");
    QCOMPARE(field(*form, 1)->text(), QStringLiteral("5"));
    QCOMPARE(form->exercise().answers[0], 5);
}

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
