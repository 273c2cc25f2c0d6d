// SPDX-License-Identifier: GPL-3.0-or-later
// The window kind of the program: a top-level widget with a border of fixed size, a title bar
// offering only the system menu and the close button, that stays above other windows and is
// centred on the primary screen, between its panels, when it is first shown. Its size is given as
// the size of its client area in the pixels of its stored layout, which the layout's scale turns
// into its own: on a screen too small for the window as laid out, the whole window is drawn
// smaller by one factor (factorToFit()). A window manager that makes it fullscreen or maximised
// gets it back at its size at once. It can run a handler when it is shown and another once its
// first frame is on the screen. Screen readers see it as a window (accessible_window.h, which
// the window installs).
#pragma once

#include "screen/layout_scale.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QScreen;

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    // The factor, at most 1 and never below `smallest`, by which the window must be drawn
    // smaller than its layout for its client area of `client` layout pixels, with the frame
    // around it, to fit the part of its screen that panels leave free: 1 where it fits as laid
    // out. The frame is the one that the window system tells before the window is shown, or where
    // it tells none (X11), kFrameAllowance (screen_fit.h).
    double factorToFit(QSize client, double smallest);
    // The scale of the stored layout; set it before the client size.
    void setLayoutScale(const LayoutScale& scale) { layoutScale_ = scale; }
    const LayoutScale& layoutScale() const { return layoutScale_; }

    // The client size in layout pixels.
    void setClientWidth(int width) { setFixedWidth(layoutScale_.at(width)); }
    void setClientHeight(int height) { setFixedHeight(layoutScale_.at(height)); }
    // The background colour, which every label and group box of the window shows too.
    void setColor(const QColor& color);
    void setShowHandler(std::function<void()> handler) { showHandler_ = std::move(handler); }
    // Runs `handler` once, right after the window's first frame has been drawn and handed to the
    // screen: for work that the first frame does not need.
    void setFirstFrameHandler(std::function<void()> handler) {
        firstFrameHandler_ = std::move(handler);
    }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The screen that the window opens on.
    static QScreen* openingScreen();
    void centreOnScreen();
    void postFirstFrameHandler();

    LayoutScale layoutScale_;
    std::function<void()> showHandler_;
    std::function<void()> firstFrameHandler_;
    bool shown_ = false;
    bool centredInFrame_ = false;
};
