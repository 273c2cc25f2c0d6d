// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys/held_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

HeldKeys* watching = nullptr;

quint32 keyOf(const QKeyEvent& event) {
    return event.nativeScanCode() ? event.nativeScanCode() : static_cast<quint32>(event.key());
}

// Qt hands a key press first to the control that has the focus in its window (or to the window,
// when none has it), and then on to that control's parents while each ignores it: it is counted
// at the first. A release may be counted at each, or at a control that has lost the focus since
// the press: it only takes the key up.
bool firstReceiver(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    QWidget* window = widget->window();
    return widget == (window->focusWidget() ? window->focusWidget() : window);
}

} // namespace

void HeldKeys::watch() {
    if (watching)
        return;
    watching = new HeldKeys;
    watching->setParent(qApp);
    qApp->installEventFilter(watching);
    reportRepeatsAsPressesOnly();
}

bool HeldKeys::repeats(const QKeyEvent& press) {
    return press.isAutoRepeat() || (watching && watching->down_.value(keyOf(press), false));
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        down_.clear();
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    if (press ? !firstReceiver(watched)
              : event->type() != QEvent::KeyRelease || !watched->isWidgetType())
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // A flagged press or release is one half of the platform's own repeat: the key stays down.
    if (key.isAutoRepeat())
        return false;
    if (press)
        down_.insert(keyOf(key), down_.contains(keyOf(key)));
    else
        down_.remove(keyOf(key));
    return false;
}
