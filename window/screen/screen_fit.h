// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of fitting a window of fixed size into the part of its screen that panels leave
// free: the one factor by which the whole window is drawn smaller than its layout where it does
// not fit as it is. Plain arithmetic on sizes in the window system's logical pixels, the same on
// every platform; Form::factorToFit() feeds it from the screen and the window system.
#pragma once

#include <QMargins>
#include <QSize>

// Room for the frame of a window whose frame the window system cannot tell before the window is
// shown (an X11 window manager frames a window only once it is mapped): more than the usual
// window managers draw around a window of fixed size (xfwm4's is 5, 29, 5, 5 at 96 dots per
// inch), so that a window fitted with it fits with theirs.
inline constexpr QMargins kFrameAllowance(8, 40, 8, 8);

// The largest factor, at most 1, at which a client area of `client` pixels with `frame` around
// it fits into `free`: 1 where it fits as it is. Never below `smallest`; where even that does
// not fit, `smallest`. An empty client area fits anywhere.
double fittingFactor(QSize client, QSize free, QMargins frame, double smallest);
