// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the window system knows a window's frame as soon as the window exists: before the
// window is shown Qt's figure is taken. Qt takes off it the invisible borders that Windows 10 and
// 11 keep around a frame for resizing with the mouse; wine draws none, so that there the frame
// drawn is 4 to 5 pixels larger (at 125 %) than Qt's figure. Once the window is shown the frame is
// read from the window itself: its visible bounds as the desktop window manager has them, or,
// where none runs (wine), its whole rectangle.
#include "screen/window_system.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include <windows.h>

#include <dwmapi.h>

namespace {

// The window's logical pixels from the screen's, each side rounded up.
QMargins logical(const QMargins& screenPixels, double ratio) {
    const auto up = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
    return {up(screenPixels.left()), up(screenPixels.top()), up(screenPixels.right()),
            up(screenPixels.bottom())};
}

// The frame drawn around the shown window, in the screen's pixels; null where it cannot be read.
QMargins drawnFrame(HWND window) {
    RECT outer{};
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer)) &&
        !GetWindowRect(window, &outer))
        return {};
    RECT client{};
    POINT origin{0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return {};
    const QMargins frame(origin.x - outer.left, origin.y - outer.top,
                         outer.right - (origin.x + client.right),
                         outer.bottom - (origin.y + client.bottom));
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return {};
    return frame;
}

} // namespace

QMargins windowFrame(QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle)
        return {};
    if (window.isVisible())
        if (const QMargins drawn = drawnFrame(reinterpret_cast<HWND>(window.winId()));
            !drawn.isNull())
            return logical(drawn, handle->devicePixelRatio());
    return handle->frameMargins();
}

QRect freeArea(QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}
