// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark's floor (bench/plain_qt_window.cpp) writes the program's first view again by
// hand, sharing no code with it. Here it describes its window, and each of its widgets is
// compared with the program's control of the same name at start with the floor's number posed:
// the same controls, each at the same place with the same text, font, colour and flags, so that
// a change to the layout that the floor does not follow, or the other way round, fails here.
#include "support.h"

#include "widget_description.h"

#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

using namespace support;

namespace {

QJsonObject describeFloor() {
    QProcess floor;
    floor.start(QStringLiteral(DELIMCHIK_FLOOR), {QStringLiteral("--describe")});
    if (!floor.waitForFinished(60000) || floor.exitStatus() != QProcess::NormalExit ||
        floor.exitCode() != 0)
        qFatal("the floor did not describe itself: %s", floor.readAllStandardError().constData());
    QJsonParseError error;
    const QJsonDocument described = QJsonDocument::fromJson(floor.readAllStandardOutput(), &error);
    if (!described.isObject())
        qFatal("the floor's description is no JSON object: %s", qPrintable(error.errorString()));
    return described.object();
}

// Where `program` and `floor` differ, one line per value, or empty.
QString differences(const QJsonObject& program, const QJsonObject& floor) {
    QStringList keys = program.keys() + floor.keys();
    keys.removeDuplicates();
    QStringList lines;
    for (const QString& key : keys) {
        const QString shown = program.value(key).toString();
        const QString written = floor.value(key).toString();
        if (shown != written)
            lines << QStringLiteral("%1: program \"%2\", floor \"%3\"").arg(key, shown, written);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class FloorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theWindow();
    void theSameControls();
    void eachControl_data();
    void eachControl();

private:
    QJsonObject program_;
    QJsonObject floor_;
};

void FloorTest::initTestCase() {
    floor_ = describeFloor();
    auto form = showForm();
    // The floor shows the number 36, posed in the program as the pupil would reach it.
    pose(*form, 36);
    program_ = describeWindow(*form);
}

void FloorTest::theWindow() {
    QJsonObject program = program_;
    QJsonObject floor = floor_;
    program.remove(QStringLiteral("widgets"));
    floor.remove(QStringLiteral("widgets"));
    const QString differ = differences(program, floor);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

void FloorTest::theSameControls() {
    QCOMPARE(floor_.value(QStringLiteral("widgets")).toObject().keys(),
             program_.value(QStringLiteral("widgets")).toObject().keys());
}

void FloorTest::eachControl_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : program_.value(QStringLiteral("widgets")).toObject().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void FloorTest::eachControl() {
    QFETCH(QString, name);
    const QJsonObject floor = floor_.value(QStringLiteral("widgets")).toObject();
    const QJsonObject program = program_.value(QStringLiteral("widgets")).toObject();
    const QString differ =
        differences(program.value(name).toObject(), floor.value(name).toObject());
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

QTEST_MAIN(FloorTest)
#include "floor_test.moc"
