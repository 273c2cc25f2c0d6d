// SPDX-License-Identifier: GPL-3.0-or-later
// Typed characters, delivered the way the window's handlers expect them: each character that
// reaches a control of the window is handed first to the window's own key handler, then to the
// handler of the control that has the keyboard focus, if it has one. Each handler gets the
// character in and out and discards it by setting it to the null character; the control then
// never receives it. A handler passes a character on unchanged or discards it, nothing else.
//
// A typed character is a key that Qt delivers with text and no Control, Alt or Meta modifier,
// plus Backspace (8), Enter (13) and Esc (27). Tab, Delete, the arrows and the shortcuts stay
// Qt's. Text committed by an input method passes through the same handlers, character by
// character, its control characters dropped. Pasted or dropped text is no typing and is not
// seen here.
#pragma once

#include <QChar>
#include <QHash>
#include <QObject>
#include <QWidget>

#include <functional>

class QInputMethodEvent;
class QKeyEvent;

class KeyPreview : public QObject {
public:
    using Handler = std::function<void(QChar& key)>;

    // Watches `window` and every control in it; `windowHandler` sees every character first.
    KeyPreview(QWidget* window, Handler windowHandler);

    void setHandler(QWidget* control, Handler handler);

    // The character that a key press types, or the null character if it types none.
    static QChar typedCharacter(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QChar preview(QWidget* control, QChar key);
    bool filterCommit(QWidget* control, QInputMethodEvent& event);

    QWidget* window_;
    Handler windowHandler_;
    QHash<QWidget*, Handler> handlers_;
    bool resending_ = false;
};
