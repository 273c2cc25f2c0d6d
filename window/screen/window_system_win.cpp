// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the window system knows a window's frame as soon as the window exists, and Qt's
// figures are taken as they are. The frame known before the window is shown may still fall short
// of the one drawn (wine draws it 4 to 5 pixels larger at 125 %); Form fits the window once more
// by the drawn one.
#include "screen/window_system.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

QMargins windowFrame(QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect freeArea(QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}
