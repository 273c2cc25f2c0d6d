// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/key_preview.h"

#include "errors/error_box.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

KeyPreview::KeyPreview(QWidget* window, Handler windowHandler)
    : QObject(window)
    , window_(window)
    , windowHandler_(std::move(windowHandler)) {
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

void KeyPreview::setHandler(QWidget* control, Handler handler) {
    handlers_.insert(control, std::move(handler));
}

QChar KeyPreview::typedCharacter(const QKeyEvent& event) {
    const bool plain =
        !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (event.key()) {
    case Qt::Key_Backspace:
        return plain ? QChar(8) : QChar();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return plain ? QChar(13) : QChar();
    case Qt::Key_Escape:
        return plain ? QChar(27) : QChar();
    default:
        break;
    }
    // Named keys beyond the character range (Tab, Delete, arrows, function keys) type nothing;
    // a key that Qt could not name types its text.
    const bool namedKey = event.key() >= Qt::Key_Escape && event.key() != Qt::Key_unknown;
    if (namedKey || event.text().isEmpty())
        return {};
    // What Qt's field types for the key (QInputControl::isAcceptableInput): a formatting
    // character even with Control held, which some layouts type so, and otherwise nothing while
    // Control, alone or with Shift, makes the key a shortcut.
    const QChar typed = event.text().at(0);
    if (typed.category() == QChar::Other_Format)
        return typed;
    const Qt::KeyboardModifiers held = event.modifiers();
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    return typed.category() == QChar::Other_Control ? QChar() : typed;
}

QChar KeyPreview::preview(QWidget* control, QChar key) {
    runHandler(window_, [&] { windowHandler_(key); });
    const auto handler = handlers_.constFind(control);
    if (!key.isNull() && handler != handlers_.constEnd())
        runHandler(window_, [&] { (*handler)(key); });
    return key;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod)
        return false;
    // A key that its control ignores travels on to the control's parents; it is seen once, at
    // the control that has the focus (or at the window, when no control has it).
    QWidget* const focused = window_->focusWidget() ? window_->focusWidget() : window_;
    if (watched != focused || resending_)
        return false;

    if (event->type() == QEvent::InputMethod)
        return filterCommit(focused, *static_cast<QInputMethodEvent*>(event));

    const auto& key = *static_cast<QKeyEvent*>(event);
    const QChar typed = typedCharacter(key);
    if (typed.isNull())
        return false;
    // Text of more than one character (a compose sequence) is typed whole or not at all.
    for (const QChar character : key.text().size() > 1 ? key.text() : QString(typed))
        if (preview(focused, character).isNull())
            return true;
    return false;
}

// Passes on the characters of the commit string that the handlers let through, and the
// composition that is still under way unchanged. An input method commits text, not keys: a
// control character in it (Enter, Backspace, Esc) is dropped, as a key press's text would be.
bool KeyPreview::filterCommit(QWidget* control, QInputMethodEvent& event) {
    const QString committed = event.commitString();
    QString kept;
    for (const QChar character : committed) {
        if (character.category() == QChar::Other_Control)
            continue;
        if (const QChar passed = preview(control, character); !passed.isNull())
            kept += passed;
    }
    if (kept == committed)
        return false;

    QInputMethodEvent filtered(event.preeditString(), event.attributes());
    filtered.setCommitString(kept, event.replacementStart(), event.replacementLength());
    resending_ = true;
    QCoreApplication::sendEvent(control, &filtered);
    resending_ = false;
    return true;
}
