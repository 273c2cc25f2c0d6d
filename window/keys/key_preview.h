// SPDX-License-Identifier: GPL-3.0-or-later
// Typed characters, delivered the way the window's handlers expect them: each character that
// reaches a control of the window is handed first to the window's own key handler, then to the
// handler of the control that has the keyboard focus, if it has one. Each handler gets the
// character in and out and discards it by setting it to the null character; the control then
// never receives it. A handler passes a character on unchanged or discards it, nothing else.
//
// A typed character is the text that a key would type into a field, whatever the modifiers held
// with it: Alt+A types "a" and Alt+Shift+1 "!" as surely as A and Shift+1 do. Qt's fields type
// nothing for a key with Control held, alone or with Shift (the shortcuts: Ctrl+V, Ctrl+Z,
// Ctrl+A...), and nothing for a key without text (Tab, Delete, the arrows, Shift+Insert); those
// stay Qt's. Backspace (8), Enter (13) and Esc (27) are typed characters when no Control, Alt or
// Meta is held with them; with one held they are shortcuts too (Ctrl+Backspace deletes a word).
// Text committed by an input method passes through the same handlers, character by character,
// its control characters dropped. Pasted or dropped text is no typing and is not seen here.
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
