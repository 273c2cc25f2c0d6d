// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

// A pasted text can be thousands of characters long, and a box as wide as that would push its
// OK button off the screen. Longer quotes keep their beginning and end.
constexpr qsizetype kLongestShownRun = 64;
constexpr qsizetype kKeptEachSide = 30;

QString shortened(const QString& message) {
    QString shown;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= message.size(); ++i) {
        if (i < message.size() && !message.at(i).isSpace())
            continue;
        const QStringView run = QStringView(message).mid(runStart, i - runStart);
        if (run.size() > kLongestShownRun) {
            shown += run.left(kKeptEachSide);
            shown += QChar(0x2026);
            shown += run.right(kKeptEachSide);
        } else {
            shown += run;
        }
        if (i < message.size())
            shown += message.at(i);
        runStart = i + 1;
    }
    return shown;
}

} // namespace

void showErrorBox(QWidget* window, const QString& message) {
    QString text = shortened(message);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Give the keyboard back to the window, so that the pupil types on where they stopped; not
    // every window manager does that for a box that has closed.
    if (window)
        window->activateWindow();
}
