// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own window, started as the program starts it (platform_start.h), for the tests
// that drive it from outside through wine's window with real X events (real_window_test.py). It
// tells on standard output what a pupil sees and what a test needs to click: a line whenever the
// window's state changes. No screen reader or UI Automation client runs under wine, and the
// shipped program has no test hook: this program is the test's eyes.
//
//   state number=12 mark= comment=Новый пример fields=1 focus=Edit1 text=1
//   geometry ratio=1.25 frame=x,y,w,h client=x,y,w,h work=x,y,w,h Button5=x,y,w,h Edit1=...
//     GroupBox1=...
//
// The rectangles are in the screen's coordinates in Qt's device-independent pixels; ratio is the
// screen's device pixels to one of them. text is what the focused field holds.
#include "platform/platform_start.h"
#include "unit1.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

QString rectangle(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect onScreen(const QWidget& control) {
    return QRect(control.mapToGlobal(QPoint(0, 0)), control.size());
}

QString textOf(const QWidget& form, const char* label) {
    return form.findChild<QLabel*>(QString::fromLatin1(label))->text();
}

QString stateOf(const TForm1& form) {
    int fields = 0;
    while (fields < kFieldCount &&
           form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(fields + 1))->isVisible())
        ++fields;
    const QWidget* focused = QApplication::focusWidget();
    const auto* field = qobject_cast<const QLineEdit*>(focused);
    return QStringLiteral("state number=%1 mark=%2 comment=%3 fields=%4 focus=%5 text=%6")
        .arg(textOf(form, "Lbl_chislo"), textOf(form, "Lbl_ocenka"),
             textOf(form, "Lbl_comm").simplified(), QString::number(fields),
             focused ? focused->objectName() : QStringLiteral("none"),
             field ? field->text() : QString());
}

QString geometryOf(const TForm1& form) {
    QString line =
        QStringLiteral("geometry ratio=%1 frame=%2 client=%3 work=%4")
            .arg(QString::number(form.devicePixelRatioF()), rectangle(form.frameGeometry()),
                 rectangle(form.geometry()), rectangle(form.screen()->availableGeometry()));
    for (const QWidget* control : form.findChildren<QWidget*>())
        if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QLineEdit*>(control) ||
            qobject_cast<const QGroupBox*>(control))
            line +=
                QStringLiteral(" %1=%2").arg(control->objectName(), rectangle(onScreen(*control)));
    return line;
}

void say(const QString& line) {
    std::fputs(line.toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    preparePlatformStart();
    QApplication application(argc, argv);
    completePlatformStart();
    TForm1 form;
    form.show();
    QString lastState;
    QString lastGeometry;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &form, [&] {
        if (!form.isVisible())
            return;
        const QString geometry = geometryOf(form);
        if (geometry != lastGeometry)
            say(lastGeometry = geometry);
        const QString state = stateOf(form);
        if (state != lastState)
            say(lastState = state);
    });
    watch.start(50);
    const int status = application.exec();
    say(QStringLiteral("closed"));
    return status;
}
