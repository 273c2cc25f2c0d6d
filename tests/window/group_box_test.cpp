// SPDX-License-Identifier: GPL-3.0-or-later
// The window's group boxes paint exactly as Qt's own do, whole or in part, and without the helper
// threads that Qt's raster engine starts for long fills.
#include "toolkit/controls.h"

#include <QDir>
#include <QtTest>

namespace {

int threadsOfThisProcess() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

QFont groupFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(16);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QImage grabbed(QGroupBox& box, QSize size, const QRect& part) {
    box.setFont(groupFont());
    box.resize(size);
    return box.grab(part).toImage();
}

} // namespace

class GroupBoxTest : public QObject {
    Q_OBJECT

private slots:
    // First: Qt's pool keeps its threads for a while once a Qt group box has started them.
    void startsNoThread();
    void paintsAsQtDoes_data();
    void paintsAsQtDoes();
};

void GroupBoxTest::startsNoThread() {
    GroupBox box(QStringLiteral("Справка"));
    const int before = threadsOfThisProcess();
    grabbed(box, QSize(291, 193), QRect(0, 0, 291, 193));
    QCOMPARE(threadsOfThisProcess(), before);
}

void GroupBoxTest::paintsAsQtDoes_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("part");
    QTest::newRow("help group") << "Справка" << QSize(291, 193) << QRect(0, 0, 291, 193);
    QTest::newRow("one-space caption") << " " << QSize(139, 193) << QRect(0, 0, 139, 193);
    QTest::newRow("answer group") << "Делители" << QSize(450, 113) << QRect(0, 0, 450, 113);
    QTest::newRow("lower than one band") << "Ваша оценка" << QSize(291, 25) << QRect(0, 0, 291, 25);
    QTest::newRow("a part that starts inside a band")
        << "Справка" << QSize(291, 193) << QRect(30, 45, 200, 101);
    QTest::newRow("a part below the caption")
        << "Кратные" << QSize(139, 193) << QRect(0, 150, 139, 43);
}

void GroupBoxTest::paintsAsQtDoes() {
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QRect, part);
    GroupBox banded(title);
    QGroupBox whole(title);
    QCOMPARE(grabbed(banded, size, part), grabbed(whole, size, part));
}

QTEST_MAIN(GroupBoxTest)
#include "group_box_test.moc"
