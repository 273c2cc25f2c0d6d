// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own texts in the window: with Qt's Russian translation from where the program
// takes it (the system's folder on Linux, the program's resources on Windows) the answer field's
// context menu, the way to paste, reads Russian whatever the locale; where the translation is
// missing it stays English, and that is no error.
#include "platform/platform_start.h"
#include "platform/qt_translation.h"
#include "support.h"

#include <QMenu>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace support;

namespace {

// The menu's entries as they read, without their accelerator marks and shortcuts.
QStringList entries(QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return texts;
}

} // namespace

class QtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void fieldContextMenu_data();
    void fieldContextMenu();
    void cleanup();
};

void QtTextsTest::fieldContextMenu_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("menu");
    QTest::newRow("the program's translations")
        << qtTranslationFolder() << true
        << QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                       "Копировать",        "Вставить",           "Удалить",
                       "Выделить всё"};
    QTest::newRow("no translation there")
        << QStringLiteral("/nonexistent") << false
        << QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
}

void QtTextsTest::fieldContextMenu() {
    QFETCH(QString, folder);
    QFETCH(bool, installed);
    QFETCH(QStringList, menu);
    QCOMPARE(installQtTranslation(folder), installed);

    auto form = showForm();
    // The same menu that a right click on the field opens.
    const std::unique_ptr<QMenu> shown(field(*form, 1)->createStandardContextMenu());
    QCOMPARE(entries(*shown), menu);
}

void QtTextsTest::cleanup() {
    // Each row starts without a translation; a translator that is deleted is uninstalled.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
}

QTEST_MAIN(QtTextsTest)
#include "qt_texts_test.moc"
