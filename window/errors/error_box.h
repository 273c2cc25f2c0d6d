// SPDX-License-Identifier: GPL-3.0-or-later
// What happens to an error that leaves an event handler: it is caught at the handler's
// boundary, so that it never unwinds through Qt, and shown in the program's standard error box;
// then the event loop goes on.
#pragma once

#include "exercise.hpp"

#include <QString>
#include <QWidget>

#include <exception>
#include <utility>

// The standard error box, modal over `window`: the application's name as caption, a stop icon,
// the message as plain text with a full stop at its end, and one OK button. The box fits the
// screen for any message that conversionErrorMessage makes.
void showErrorBox(QWidget* window, const QString& message);

// While one lives, an error box that a handler raises on the way opens only once the event loop
// has the program again, after the call that is being answered has returned. A screen reader's
// client that writes into a field waits on the reply to its call, and a box opened inside the
// call would keep the reply back until the pupil closed it.
class ErrorBoxesAfterwards {
public:
    ErrorBoxesAfterwards();
    ~ErrorBoxesAfterwards();
    ErrorBoxesAfterwards(const ErrorBoxesAfterwards&) = delete;
    ErrorBoxesAfterwards& operator=(const ErrorBoxesAfterwards&) = delete;
};

// The message of a conversion error, with the text that could not be read quoted in the form
// that quotedForMessage gives it (errors/quoted_text.h).
QString conversionErrorMessage(const engine::ConversionError& error);

// Shows the error box for whatever `handler` throws.
template <typename Handler> void runHandler(QWidget* window, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const engine::ConversionError& error) {
        // The text came from outside: pasted text can be of any length and hold anything.
        showErrorBox(window, conversionErrorMessage(error));
    } catch (const std::exception& error) {
        showErrorBox(window, QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(window, QStringLiteral("Unknown error"));
    }
}

// Wraps a handler for connect(): the returned slot runs it through runHandler.
template <typename Handler> auto guarded(QWidget* window, Handler handler) {
    return [window, handler = std::move(handler)] { runHandler(window, handler); };
}
