// SPDX-License-Identifier: GPL-3.0-or-later
// The window kind of the program: a top-level widget with a border of fixed size, a title bar
// offering only the system menu and the close button, that stays above other windows and is
// centred on its screen, between its panels, when it is first shown. Its size is given as the
// size of its client area in the pixels of its stored layout, which the layout's scale turns into
// its own: on a screen too small for the window as laid out, the whole window is drawn smaller by
// one factor (fitToScreen()). A window manager that makes it fullscreen or maximised gets it back
// at its size at once. It can run a handler when it is shown and another once its first frame is
// on the screen. Screen readers see it as a window (accessible_window.h, which the window
// installs).
#pragma once

#include "screen/layout_scale.h"
#include "screen/screen_fit.h"

#include <QColor>
#include <QWidget>

#include <functional>

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    // Chooses the scale of the stored layout (layoutScale()) for the window of `rule` on the screen
    // that it opens on and has `layOut` lay the window out at it: the factor, at most 1 and never
    // below the rule's smallest, at which the window with its frame fits the part of that screen
    // that panels leave free, 1 where it fits as laid out. The frame is the one that the window
    // system tells before the window is shown (window_system.h), or where it tells none,
    // kFrameAllowance (screen_fit.h). Once the window is on the screen, before it takes the
    // keyboard, it is fitted once more where its frame as drawn runs past the free part, and
    // `layOut` lays it out again at the smaller factor. Call it once, when the controls exist.
    void fitToScreen(const FitRule& rule, std::function<void()> layOut);
    const LayoutScale& layoutScale() const { return layoutScale_; }

    // The client size in layout pixels.
    void setClientWidth(int width);
    void setClientHeight(int height);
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
    double factorWith(const QMargins& frame);
    void fitToFrame(const QMargins& frame);
    void centreOnScreen(const QMargins& frame);
    void postFirstFrameHandler();

    LayoutScale layoutScale_;
    FitRule fitRule_{};
    std::function<void()> layOut_;
    QSize client_; // in layout pixels
    std::function<void()> showHandler_;
    std::function<void()> firstFrameHandler_;
    bool shown_ = false;
    bool centredInFrame_ = false;
    bool keyboardTaken_ = false;
};
