// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors/error_box.h"

#include "errors/quoted_text.h"

#include <QCoreApplication>
#include <QMessageBox>

void showErrorBox(QWidget* window, const QString& message) {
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
