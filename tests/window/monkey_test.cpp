// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random walk ("monkey") over the real main window: keys, typed characters, clicks,
// pastes and input-method commits, each followed by a check of everything the pupil should see
// (monkey_model.h). This file owns the walk's loop, its seeds and sizes, the failure report and
// the replay; monkey_events.h makes the steps.
//
// ctest runs a few fixed seeds of a size for CI, and apart from them (DELIMCHIK_MONKEY_WALKS=found)
// the longer walks that once found a fault, each as far as just past the step where it failed.
// The nightly walk is one seed of 100,000 steps or
// more, run by hand or by a scheduled job from the build directory:
//   DELIMCHIK_MONKEY_SEED=$RANDOM DELIMCHIK_MONKEY_EVENTS=100000 QT_QPA_PLATFORM=offscreen
//   tests/window/monkey_test
// DELIMCHIK_MONKEY_EVENTS sets the steps per seed (default kEventsPerSeed), DELIMCHIK_MONKEY_SEED
// one seed instead of the fixed ones, and DELIMCHIK_MONKEY_REPLAY=<file> performs exactly the
// steps that a failed walk wrote to that file. The window poses its numbers from its own
// clock-seeded generator, so a seed repeats the walk's choices but not the examples; a replayed
// file repeats the keystrokes.
#include "../engine/pose.hpp"
#include "monkey_events.h"
#include "monkey_model.h"
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QtTest>

#include <optional>

using namespace monkey;

namespace {

constexpr int kEventsPerSeed = 15000;
constexpr quint32 kSeeds[] = {1, 20240611, 3141592653};

struct Found {
    quint32 seed;
    int events;
};
// The step of the failure moves by a thousand or two with the numbers that the window poses;
// each walk ends some way past the latest seen.
constexpr Found kFound[] = {
    // The box shortened texts of control characters whose escapes made a run too long for the
    // screen, while the model quoted every text of up to 64 characters whole: failed near steps
    // 59,000 to 60,500, and 26,000 to 28,200.
    {386659853, 62000},
    {332271673, 30000},
};
constexpr std::size_t kEventsShown = 200;

QtMessageHandler qtTestHandler = nullptr;

// The offscreen platform warns each time a window such as the error box sizes itself; a walk
// opens hundreds of them.
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    qtTestHandler(type, context, message);
}

std::optional<qint64> fromEnvironment(const char* name) {
    bool isNumber = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

// After an error box has closed the window takes the keyboard back through the platform's
// queue; the walk lets that queue run, but never waits on a clock.
void giveBackTheKeyboard(QWidget& form) {
    constexpr int kRounds = 100;
    for (int round = 0;
         round < kRounds && (QApplication::activeWindow() != &form || !QApplication::focusWidget());
         ++round)
        QCoreApplication::processEvents();
}

// Writes every step to a file, and shows the last ones with what the model holds. `walk` names
// the walk: its seed, or the file that it replays.
QString report(const QString& walk, const std::vector<Event>& history, const QString& broken,
               const Model& model) {
    const QString name = QDir(QDir::tempPath())
                             .filePath(QStringLiteral("delimchik-monkey-%1-%2.events")
                                           .arg(QString(walk).replace(u' ', u'-'))
                                           .arg(QCoreApplication::applicationPid()));
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&file);
        out << "# " << walk << ", " << history.size() << " steps, the last one failed: " << broken
            << "\n";
        for (const Event& event : history)
            out << encode(event) << "\n";
    }
    const std::size_t first = history.size() > kEventsShown ? history.size() - kEventsShown : 0;
    qInfo().noquote() << QStringLiteral("The last %1 of %2 steps:")
                             .arg(history.size() - first)
                             .arg(history.size());
    for (std::size_t step = first; step < history.size(); ++step)
        qInfo().noquote() << QStringLiteral("  %1 %2").arg(step + 1).arg(describe(history[step]));
    qInfo().noquote() << model.describe();
    const QString where = history.empty() ? QStringLiteral("at the start")
                                          : QStringLiteral("at step %1").arg(history.size());
    return QStringLiteral("%1, %2: %3. Every step is in %4; replay them with "
                          "DELIMCHIK_MONKEY_REPLAY=%4")
        .arg(walk, where, broken, name);
}

std::vector<Event> readEvents(const QString& name) {
    std::vector<Event> events;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(name));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto event = decode(line);
        if (!event)
            qFatal("%s holds a line that is no step: %s", qPrintable(name), qPrintable(line));
        events.push_back(*event);
    }
    return events;
}

struct Totals {
    Model::Counts counts;
    int windows = 0;

    void add(const Model::Counts& more) {
        counts.examples += more.examples;
        for (std::size_t i = 0; i < counts.refills.size(); ++i)
            counts.refills[i] += more.refills[i];
        for (std::size_t i = 0; i < counts.marks.size(); ++i)
            counts.marks[i] += more.marks[i];
    }
};

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk_data();
    void walk();
    void modelMarksAsTheEngine_data();
    void modelMarksAsTheEngine();
};

void MonkeyTest::initTestCase() { qtTestHandler = qInstallMessageHandler(dropPlatformNoise); }

void MonkeyTest::cleanupTestCase() { qInstallMessageHandler(qtTestHandler); }

void MonkeyTest::walk_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("events");
    QTest::addColumn<QString>("replay");
    const int events =
        static_cast<int>(fromEnvironment("DELIMCHIK_MONKEY_EVENTS").value_or(kEventsPerSeed));
    if (const QString replay = qEnvironmentVariable("DELIMCHIK_MONKEY_REPLAY"); !replay.isEmpty())
        QTest::addRow("replay of %s", qPrintable(QFileInfo(replay).fileName()))
            << quint32(0) << 0 << replay;
    else if (const auto seed = fromEnvironment("DELIMCHIK_MONKEY_SEED"))
        QTest::addRow("seed %u", static_cast<quint32>(*seed))
            << static_cast<quint32>(*seed) << events << QString();
    else if (qEnvironmentVariable("DELIMCHIK_MONKEY_WALKS") == QLatin1String("found"))
        for (const Found& found : kFound)
            QTest::addRow("seed %u, %d steps", found.seed, found.events)
                << found.seed << found.events << QString();
    else
        for (const quint32 seed : kSeeds)
            QTest::addRow("seed %u", seed) << seed << events << QString();
}

void MonkeyTest::walk() {
    QFETCH(quint32, seed);
    QFETCH(int, events);
    QFETCH(QString, replay);
    const std::vector<Event> script = replay.isEmpty() ? std::vector<Event>() : readEvents(replay);
    if (!replay.isEmpty())
        events = static_cast<int>(script.size());

    support::ErrorBoxWatcher watcher;
    RandomWalk walk(seed);
    auto form = support::showForm();
    std::optional<Model> model(std::in_place, *form);
    Totals totals;
    totals.windows = 1;
    std::vector<Event> history;
    history.reserve(static_cast<std::size_t>(events) + 1);
    QElapsedTimer clock;
    clock.start();

    QString broken = model->begin();
    const auto step = [&](const Event& event) {
        history.push_back(event);
        const Model::Expectation expectation = model->expect(event);
        const std::size_t boxesBefore = watcher.seen().size();
        perform(*form, event);
        if (watcher.seen().size() != boxesBefore)
            giveBackTheKeyboard(*form);
        broken = model->verify(expectation,
                               {watcher.seen().begin() + static_cast<std::ptrdiff_t>(boxesBefore),
                                watcher.seen().end()});
        return expectation.effect == Model::Expectation::Effect::Close;
    };
    for (int done = 0; broken.isEmpty() && done < events; ++done) {
        const Event event =
            replay.isEmpty() ? walk.next(*form) : script[static_cast<std::size_t>(done)];
        if (step(event) && broken.isEmpty()) {
            // Close ends this window's life; the walk goes on in a new one, as a new run would.
            totals.add(model->counts());
            form = support::showForm();
            model.emplace(*form);
            ++totals.windows;
            broken = model->begin();
        }
    }
    const qint64 elapsed = std::max<qint64>(clock.elapsed(), 1);
    // Esc closes the window from wherever the walk left the focus.
    if (broken.isEmpty())
        step(Event{Event::Kind::Escape, {}});
    if (!broken.isEmpty())
        QFAIL(qPrintable(
            report(QString::fromUtf8(QTest::currentDataTag()), history, broken, *model)));

    totals.add(model->counts());
    const auto& counts = totals.counts;
    qInfo().noquote()
        << QStringLiteral("%1 steps in %2 ms, %3 steps/s; %4 examples in %5 windows; pools "
                          "refilled: divisors %6, multiples %7; marks 1 to 5: %8 %9 %10 %11 %12; "
                          "%13 error boxes")
               .arg(history.size())
               .arg(elapsed)
               .arg(static_cast<qint64>(history.size()) * 1000 / elapsed)
               .arg(counts.examples)
               .arg(totals.windows)
               .arg(counts.refills[engine::kDivisorsMode])
               .arg(counts.refills[engine::kMultiplesMode])
               .arg(counts.marks[1])
               .arg(counts.marks[2])
               .arg(counts.marks[3])
               .arg(counts.marks[4])
               .arg(counts.marks[5])
               .arg(watcher.seen().size());
}

void MonkeyTest::modelMarksAsTheEngine_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("number");
    for (int number = engine::kFirstDivisorNumber; number <= engine::kLastDivisorNumber; ++number)
        QTest::addRow("divisors of %d", number) << int(engine::kDivisorsMode) << number;
    for (int number = engine::kFirstMultipleNumber; number <= engine::kLastMultipleNumber; ++number)
        QTest::addRow("multiples of %d", number) << int(engine::kMultiplesMode) << number;
}

// The model works out the right answers and the mark by rules of its own, on purpose: a change to
// the engine's rules, or to the model's, shows here first. Every number that can be posed, with
// every count of answers that the fields can hold and every count of right ones among them.
void MonkeyTest::modelMarksAsTheEngine() {
    QFETCH(int, mode);
    QFETCH(int, number);
    engine::ExerciseState state;
    engine::testing::pose(state, mode, number);
    const std::vector<std::int32_t> right = rightAnswers(mode, number);
    const auto& expected =
        mode == engine::kDivisorsMode ? state.expected_divisors : state.expected_multiples;
    const auto count = static_cast<int>(right.size());
    QCOMPARE(state.expected_count, count);
    QVERIFY(std::equal(right.begin(), right.end(), expected.begin()));

    constexpr int kWrong = 100; // no example expects it
    for (int entered = 0; entered <= kFieldCount; ++entered)
        for (int found = 0; found <= std::min(entered, count); ++found) {
            state.answers.fill(0);
            for (int slot = 0; slot < entered; ++slot)
                state.answers.at(static_cast<std::size_t>(slot)) =
                    slot < found ? right.at(static_cast<std::size_t>(slot)) : kWrong + slot;
            const engine::Verdict verdict = engine::check_answers(state);
            const int outOf = std::max(count, entered);
            const QString at = QStringLiteral("%1 right of %2 entered, %3 expected")
                                   .arg(found)
                                   .arg(entered)
                                   .arg(count);
            QCOMPARE(state.correct_count, found);
            QVERIFY2(QString::fromStdString(verdict.mark) == markFor(found, outOf),
                     qPrintable(at + QStringLiteral(": the engine gives %1, the model %2")
                                         .arg(QString::fromStdString(verdict.mark),
                                              markFor(found, outOf))));
            QVERIFY2(verdict.perfect == (found == outOf), qPrintable(at));
        }
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
