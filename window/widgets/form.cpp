// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/form.h"

#include "errors/error_box.h"
#include "screen/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The states in which a window manager gives a window the whole screen or the whole free part,
// which a window of fixed size cannot fill.
constexpr Qt::WindowStates kFillingStates = Qt::WindowFullScreen | Qt::WindowMaximized;

// Where the client area of `client` pixels, with `leading` and `trailing` pixels of frame before
// and after it, starts along one axis of the free part of the screen that starts at `start` and
// is `room` pixels long: the window centred, or at the start where it is longer. In 64 bits, so
// that no frame or screen that a window system reports can make it overflow.
int clientStart(int start, int room, int client, int leading, int trailing) {
    const qint64 outer = qint64{client} + leading + trailing;
    const qint64 placed = start + std::max<qint64>(0, (qint64{room} - outer) / 2) + leading;
    return static_cast<int>(std::clamp<qint64>(placed, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {}

QScreen* Form::openingScreen() { return QGuiApplication::primaryScreen(); }

double Form::factorToFit(QSize client, double smallest) {
    const QScreen* screen = openingScreen();
    if (!screen)
        return 1.0;
    const QSize free = screen->availableGeometry().size();
    // Room for any usual frame: the window fits as laid out, and nothing need be asked.
    if (fittingFactor(client, free, kFrameAllowance, smallest) == 1.0)
        return 1.0;
    // Some window systems know the frame once the window exists (Windows, and Qt's offscreen
    // platform); an X11 window manager frames it only once it is on the screen.
    create();
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return fittingFactor(client, free, known.isNull() ? kFrameAllowance : known, smallest);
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

// A window manager may make any window fullscreen or maximised (by a key, or as wmctrl asks),
// and then gives it the size of the screen, where this window's controls would stay in a corner
// of a large empty window. It gets its own size back at once, after the state change is done.
void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & kFillingStates))
        return;
    QMetaObject::invokeMethod(
        this, [this] { setWindowState(windowState() & ~kFillingStates); }, Qt::QueuedConnection);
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
    const QScreen* screen = openingScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame as the window system knows it now: the widget's own copy of it, which move()
    // and frameGeometry() use, is brought up to date only by the next move of the window.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int left = clientStart(area.left(), area.width(), width(), frame.left(), frame.right());
    const int top = clientStart(area.top(), area.height(), height(), frame.top(), frame.bottom());
    setGeometry(QRect(QPoint(left, top), size()));
}
