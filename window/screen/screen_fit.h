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
// the layout. Readability is a matter of screen pixels: the text must cover at least `onScreen`
// pixels of the screen, the product of the scale, the factor and the layout's pixels. The styles
// draw the frames and margins of buttons and fields in logical pixels, whatever the factor, so
// the text must also keep `inWindow` logical pixels, or a button would have no room left for it.
// Fonts take whole logical pixels, rounded down (LayoutScale::fontPixels), and are counted so.
// Never above 1: at a scale that already draws the text smaller than that, the window is not
// drawn smaller at all.
double smallestFactor(int text, int onScreen, int inWindow, double scale);

// What the fit of a window to its screen rests on, in the pixels of its stored layout: its client
// area and its smallest text on view, and what that text must keep (smallestFactor()).
struct FitRule {
    QSize client;
    int smallestText;
    int readableOnScreen;
    int readableInWindow;
};

// The factor for a window of `rule` with `frame` around it in `free`, on a screen at `scale`:
// fittingFactor(), never below smallestFactor().
double factorFor(const FitRule& rule, QSize free, QMargins frame, double scale);

// The largest factor, at most 1, at which a client area of `client` pixels with `frame` around
// it fits into `free`: 1 where it fits as it is. Never below `smallest`; where even that does
// not fit, `smallest`. An empty client area fits anywhere.
double fittingFactor(QSize client, QSize free, QMargins frame, double smallest);
