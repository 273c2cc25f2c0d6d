// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/form.h"

#include "errors/error_box.h"
#include "screen/window_system.h"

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

void Form::fitToScreen(const FitRule& rule, std::function<void()> layOut) {
    fitRule_ = rule;
    layOut_ = std::move(layOut);
    // The window itself, unmapped: its screen, and what the window system tells of its frame.
    create();
    // Room for any usual frame: the window fits as laid out, and nothing need be asked.
    if (factorWith(kFrameAllowance) < 1.0) {
        const QMargins known = windowFrame(*this);
        layoutScale_ = LayoutScale(factorWith(known.isNull() ? kFrameAllowance : known));
    }
    layOut_();
}

double Form::factorWith(const QMargins& frame) {
    const QWindow* handle = windowHandle();
    const QSize free = freeArea(*this).size();
    if (!handle || free.isEmpty())
        return 1.0;
    return factorFor(fitRule_, free, frame, handle->devicePixelRatio());
}

// Where the frame as drawn is larger than the one that the window was fitted with and runs past
// the free part of the screen, the window is drawn smaller once more, down to the smallest factor.
void Form::fitToFrame(const QMargins& frame) {
    const QSize free = freeArea(*this).size();
    const QSize outer = size().grownBy(frame);
    if (!layOut_ || (outer.width() <= free.width() && outer.height() <= free.height()))
        return;
    const double factor = factorWith(frame);
    if (factor >= layoutScale_.factor())
        return;
    layoutScale_ = LayoutScale(factor);
    layOut_();
    setFixedSize(layoutScale_.size(client_));
}

void Form::setClientWidth(int width) {
    client_.setWidth(width);
    setFixedWidth(layoutScale_.at(width));
}

void Form::setClientHeight(int height) {
    client_.setHeight(height);
    setFixedHeight(layoutScale_.at(height));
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
    centreOnScreen(windowFrame(*this));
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

// A window manager frames the window only once it is on the screen, so the first centring may
// know the client area alone, and the frame that the window was fitted with may be smaller than
// the one drawn (wine's at 125 %). As soon as the drawn frame is known the window is fitted to it
// where it runs past the free part, and centred once more. It is fitted only until it takes the
// keyboard, in the event that hands it the keyboard at the latest, so that nothing changes under
// the pupil's hands.
bool Form::event(QEvent* event) {
    const bool activated = event->type() == QEvent::WindowActivate;
    const bool placed = event->type() == QEvent::Move || activated;
    if (placed && shown_ && !centredInFrame_ && windowHandle()) {
        const QMargins frame = windowFrame(*this);
        if (!frame.isNull()) {
            centredInFrame_ = true;
            if (!keyboardTaken_)
                fitToFrame(frame);
            centreOnScreen(frame);
        }
    }
    if (activated)
        keyboardTaken_ = true;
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
// yet, in the part of its screen that panels leave free. A window larger than that part puts its
// top-left corner at the part's top-left corner, so that its title bar can be reached.
void Form::centreOnScreen(const QMargins& frame) {
    const QRect area = freeArea(*this);
    if (area.isEmpty())
        return;
    const int left = clientStart(area.left(), area.width(), width(), frame.left(), frame.right());
    const int top = clientStart(area.top(), area.height(), height(), frame.top(), frame.bottom());
    setGeometry(QRect(QPoint(left, top), size()));
}
