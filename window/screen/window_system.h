// SPDX-License-Identifier: GPL-3.0-or-later
// What the window system tells of a top-level window that a fit to its screen rests on: the
// frame around it and the free part of its screen, in the window's logical pixels. Each
// platform has its own (window_system_unix.cpp: X11 and the others that Qt runs on Linux;
// window_system_win.cpp); Form (widgets/form.h) asks them.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The frame around `window`, a top-level window that has been created, each side rounded up to a
// whole pixel; null where the window system cannot tell it. Before the window is shown it is the
// frame that the window will get: an X11 window manager frames a window only once it is mapped,
// and is asked what frame it will draw (_NET_REQUEST_FRAME_EXTENTS), with a moment's wait for its
// answer (kFrameAnswerWait); once the window is shown it is the frame as drawn.
QMargins windowFrame(QWidget& window);

// The part of the screen that `window` (created) is on that panels leave free.
QRect freeArea(QWidget& window);
