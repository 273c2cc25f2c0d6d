// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "accessible_window.h"
#include "error_box.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    presentFormsAsWindows();
}

void Form::setColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    setAutoFillBackground(true);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    centreOnScreen();
    if (showHandler_)
        runHandler(this, showHandler_);
}

// A window manager frames the window only once it is on the screen, so the first centring knows
// the client area alone; as soon as the frame's size is known the window is centred once more.
bool Form::event(QEvent* event) {
    const bool placed = event->type() == QEvent::Move || event->type() == QEvent::WindowActivate;
    if (placed && shown_ && !centredInFrame_ && windowHandle() &&
        !windowHandle()->frameMargins().isNull()) {
        centredInFrame_ = true;
        centreOnScreen();
    }
    if (event->type() == QEvent::Paint && firstFrameHandler_)
        postFirstFrameHandler();
    return QWidget::event(event);
}

// The window paints itself first, before its controls, and the frame goes to the screen when they
// are all done; a call posted now comes after that.
void Form::postFirstFrameHandler() {
    QMetaObject::invokeMethod(
        this,
        [this, handler = std::exchange(firstFrameHandler_, nullptr)] { runHandler(this, handler); },
        Qt::QueuedConnection);
}

// Centres the window's outer rectangle, border and title bar included as far as they are known
// yet, in the part of the primary screen that panels leave free. A window larger than that part
// puts its top-left corner at the part's top-left corner, so that its title bar can be reached.
void Form::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame as the window system knows it now: the widget's own copy of it, which move()
    // and frameGeometry() use, is brought up to date only by the next move of the window.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    const QPoint corner(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                        area.top() + std::max(0, (area.height() - outer.height()) / 2));
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
}
