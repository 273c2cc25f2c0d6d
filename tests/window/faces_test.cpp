// SPDX-License-Identifier: GPL-3.0-or-later
// The faces that the window asks for in the program file for other Linux systems
// (platform/faces_portable.cpp): the system's face of the same widths where the system has one,
// and where it has none the built-in twin, loaded then and only then. Run twice (CMakeLists.txt):
// on the system's faces of the build root, which has DejaVu's alone (DELIMCHIK_EXPECTED_FACES
// "built-in"), and with the twins among the system's faces ("system").
#include "platform/faces.h"
#include "support.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class FacesTest : public QObject {
    Q_OBJECT

private slots:
    void twins_data();
    void twins();
};

void FacesTest::twins_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("twin");
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
}

void FacesTest::twins() {
    QFETCH(QString, face);
    QFETCH(QString, twin);
    const QString expected = qEnvironmentVariable("DELIMCHIK_EXPECTED_FACES");
    QVERIFY2(expected == "built-in" || expected == "system", "DELIMCHIK_EXPECTED_FACES");
    QVERIFY(!QFontDatabase::removeAllApplicationFonts());

    const QString asked = systemFace(face.toUtf8().constData());
    QCOMPARE(asked, twin);
    QCOMPARE(QFontInfo(QFont(asked)).family(), twin);
    // Whether the built-in files were loaded for it; removed again for the next row.
    QCOMPARE(QFontDatabase::removeAllApplicationFonts(), expected == "built-in");
}

QTEST_MAIN(FacesTest)
#include "faces_test.moc"
