// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of fitting a window of fixed size into the part of its screen that panels leave
// free: the one factor by which the whole window is drawn smaller than its layout where it does
// not fit as it is. Plain arithmetic on sizes in the window system's logical pixels, the same on
// every platform; Form::fitToScreen() feeds it from the screen and the window system
// (window_system.h).
#pragma once

#include <QMargins>
#include <QSize>

// Room for the frame of a window whose frame the window system cannot tell before the window is
// shown (an X11 window manager that does not answer what frame it will draw, or not in time):
// more than the usual window managers draw around a window of fixed size (xfwm4's is 5, 29, 5, 5
// at 96 dots per inch), so that a window fitted with it fits with theirs.
inline constexpr QMargins kFrameAllowance(8, 40, 8, 8);

// The smallest factor by which a window may be drawn smaller on a screen at `scale` (screen pixels
// to one of the window system's logical pixels), where its smallest text is `text` pixels high in
// the layout and must cover at least `readable` pixels of the screen: readability is a matter of
// screen pixels, the product of the scale, the factor and the layout's pixels. Fonts take whole
// logical pixels, rounded down (LayoutScale::fontPixels), and so are counted here. Never above 1:
// at a scale that already draws the text smaller than `readable`, the window is not drawn
// smaller at all.
double smallestFactor(int text, int readable, double scale);

// What the fit of a window to its screen rests on, in the pixels of its stored layout: its client
// area, its smallest text on view, and how many screen pixels that text must keep.
struct FitRule {
    QSize client;
    int smallestText;
    int readableText;
};

// The factor for a window of `rule` with `frame` around it in `free`, on a screen at `scale`:
// fittingFactor(), never below smallestFactor().
double factorFor(const FitRule& rule, QSize free, QMargins frame, double scale);

// The largest factor, at most 1, at which a client area of `client` pixels with `frame` around
// it fits into `free`: 1 where it fits as it is. Never below `smallest`; where even that does
// not fit, `smallest`. An empty client area fits anywhere.
double fittingFactor(QSize client, QSize free, QMargins frame, double smallest);
