// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors/error_box.h"

#include "errors/quoted_text.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

int afterwards = 0; // ErrorBoxesAfterwards alive; all on the one thread of the window

} // namespace

ErrorBoxesAfterwards::ErrorBoxesAfterwards() { ++afterwards; }
ErrorBoxesAfterwards::~ErrorBoxesAfterwards() { --afterwards; }

void showErrorBox(QWidget* window, const QString& message) {
    if (afterwards > 0) {
        // Not shown at all if the window is gone by then.
        QObject* const owner =
            window ? static_cast<QObject*>(window) : QCoreApplication::instance();
        QMetaObject::invokeMethod(
            owner, [window, message] { showErrorBox(window, message); }, Qt::QueuedConnection);
        return;
    }
    QString text = message;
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

QString conversionErrorMessage(const engine::ConversionError& error) {
    const QString shown = quotedForMessage(QString::fromStdString(error.text()));
    return QString::fromStdString(engine::ConversionError::message(shown.toStdString()));
}
