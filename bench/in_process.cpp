// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's parts timed inside one process on Qt's offscreen platform, for whoever looks
// for where bench/startup's time goes: decoding the built-in pictures, building and showing the
// main window (the first one in the process, which also loads fonts and style, and later
// ones), the stored layout alone for comparison; and the two answers to a pupil that must be
// quick: one digit typed into Edit1 with its repaint, and Check with the window repainted with
// its new picture. Prints medians; nothing here is a test.
#include "form1_layout.h"
#include "pictures/built_in_pictures.h"
#include "unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 30;
constexpr int kAnswers = 200;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Tells when a widget has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// Runs the event loop until `widget` has been painted.
void untilPainted(PaintWatch& watch) {
    watch.painted = false;
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Shows `window` and runs the event loop until its first paint, and then until the work that
// the window leaves for after its first frame is done too.
void showAndPaint(QWidget& window) {
    PaintWatch watch(&window);
    window.show();
    untilPainted(watch);
    QCoreApplication::processEvents();
}

void decodeAllPictures() {
    builtInJpeg(QStringLiteral(":/assets/banner.jpg"), {800, 57});
    builtInJpeg(QStringLiteral(":/assets/task.jpg"), {450, 300});
    builtInJpeg(QStringLiteral(":/assets/help.jpg"), {450, 300});
    builtInJpeg(QStringLiteral(":/assets/success.jpg"), {450, 300});
}

struct Timing {
    double build = 0;
    double show = 0;
};

template <typename Window, typename Fill> Timing timeWindow(Fill fill) {
    Timing timing;
    std::unique_ptr<Window> window;
    timing.build = millisecondsOf([&] {
        window = std::make_unique<Window>();
        fill(*window);
    });
    timing.show = millisecondsOf([&] { showAndPaint(*window); });
    return timing;
}

Timing programWindow() {
    return timeWindow<TForm1>([](TForm1&) {});
}
Timing layoutOnly() {
    return timeWindow<Form>([](Form& form) { buildForm1(form); });
}

void printWindowTimes(const char* what, const std::vector<Timing>& timings) {
    std::vector<double> build, show;
    for (const Timing& timing : timings) {
        build.push_back(timing.build);
        show.push_back(timing.show);
    }
    std::printf("%-44s build %7.2f ms   show and paint %7.2f ms\n", what, median(build),
                median(show));
}

// `answer` timed, then `reset` untimed, kAnswers times over.
std::vector<double> answerTimes(const std::function<void()>& answer,
                                const std::function<void()>& reset) {
    std::vector<double> times;
    for (int i = 0; i < kAnswers; ++i) {
        times.push_back(millisecondsOf(answer));
        reset();
    }
    return times;
}

// A digit typed into Edit1 and the field repainted, then taken back with Backspace (untimed).
std::vector<double> keystrokes(TForm1& form) {
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit->setFocus();
    const auto type = [edit](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit, &down);
        QCoreApplication::sendEvent(edit, &up);
        edit->repaint();
    };
    const std::vector<double> times =
        answerTimes([&] { type(Qt::Key_7, QStringLiteral("7")); },
                    [&] { type(Qt::Key_Backspace, QString(QChar(8))); });
    if (!edit->text().isEmpty())
        std::fprintf(stderr, "bench_in_process: Edit1 holds '%s': typing went wrong\n",
                     qPrintable(edit->text()));
    return times;
}

// Check pressed with the fields empty, and the window repainted with the help picture in the
// display area; then New example (untimed) brings the task picture back.
std::vector<double> checks(TForm1& form) {
    auto* check = form.findChild<QPushButton*>(QStringLiteral("Button5"));
    auto* next = form.findChild<QPushButton*>(QStringLiteral("Button6"));
    PaintWatch display(form.findChild<QWidget*>(QStringLiteral("Img_fon")));
    const std::vector<double> times = answerTimes(
        [&] {
            check->click();
            untilPainted(display);
        },
        [&] {
            next->click();
            untilPainted(display);
        });
    if (!check->isEnabled() || next->isEnabled())
        std::fprintf(stderr, "bench_in_process: the window is not back in its open state\n");
    return times;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    std::vector<double> decoding;
    for (int i = 0; i < kRounds; ++i)
        decoding.push_back(millisecondsOf(decodeAllPictures));

    // The first window of the process pays for fonts, style and the platform's first window.
    const Timing first = programWindow();
    std::vector<Timing> program, layout;
    for (int i = 0; i < kRounds; ++i) {
        program.push_back(programWindow());
        layout.push_back(layoutOnly());
    }
    TForm1 form;
    showAndPaint(form);
    const std::vector<double> typing = keystrokes(form);
    const std::vector<double> checking = checks(form);

    std::printf("platform %s, medians of %d rounds\n", qPrintable(application.platformName()),
                kRounds);
    std::printf("%-44s %7.2f ms\n", "decoding the 4 built-in pictures", median(decoding));
    std::printf("%-44s build %7.2f ms   show and paint %7.2f ms\n",
                "main window, first in the process", first.build, first.show);
    printWindowTimes("main window (TForm1), later ones", program);
    printWindowTimes("stored layout alone (buildForm1), later ones", layout);
    std::printf("%-44s %7.3f ms (median of %d; goal under 0.5 ms)\n",
                "one digit into Edit1, handled and repainted", median(typing), kAnswers);
    std::printf("%-44s %7.3f ms (median of %d; goal under 1.5 ms)\n",
                "Check, with its new picture painted", median(checking), kAnswers);
    return 0;
}
