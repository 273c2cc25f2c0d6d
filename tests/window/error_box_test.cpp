// SPDX-License-Identifier: GPL-3.0-or-later
// An error that leaves a handler shows the standard error box, and the program goes on.
#include "support.h"
#include "toolkit/error_box.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

using namespace support;

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void shownAndAnswered_data();
    void shownAndAnswered();
};

void ErrorBoxTest::shownAndAnswered_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "'12a' is not a valid integer value"
                           << "'12a' is not a valid integer value.";
    QTest::newRow("markup stays literal")
        << "'<b>7</b> &amp; <img src=x>' is not a valid integer value"
        << "'<b>7</b> &amp; <img src=x>' is not a valid integer value.";
    QTest::newRow("full stop not doubled") << "Already ended."
                                           << "Already ended.";
    const QString digits(5000, QLatin1Char('9'));
    QTest::newRow("a long text keeps both ends")
        << "'" + digits + "' is not a valid integer value"
        << "'" + QString(29, QLatin1Char('9')) + QChar(0x2026) + QString(29, QLatin1Char('9')) +
               "' is not a valid integer value.";
}

void ErrorBoxTest::shownAndAnswered() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    auto form = showForm();
    ErrorBoxWatcher watcher;
    // A handler that throws, connected as the window connects its own.
    QPushButton trigger(form.get());
    QObject::connect(&trigger, &QPushButton::clicked, form.get(),
                     guarded(form.get(), [&] { throw std::runtime_error(message.toStdString()); }));
    trigger.click();

    QCOMPARE(watcher.seen().size(), std::size_t(1));
    const auto& box = watcher.seen().front();
    QCOMPARE(box.caption, QCoreApplication::applicationName());
    QCOMPARE(box.caption, QStringLiteral("error_box_test"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, shown);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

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
