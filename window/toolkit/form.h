// SPDX-License-Identifier: GPL-3.0-or-later
// The window kind of the program: a top-level widget with a border of fixed size, a title bar
// offering only the system menu and the close button, that stays above other windows and is
// centred on the primary screen, between its panels, when it is first shown. Its size is given as
// the size of its client area, and it can run a handler when it is shown and another once its
// first frame is on the screen. Screen readers see it as a window (accessible_window.h).
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    void setClientWidth(int width) { setFixedWidth(width); }
    void setClientHeight(int height) { setFixedHeight(height); }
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

private:
    void centreOnScreen();
    void postFirstFrameHandler();

    std::function<void()> showHandler_;
    std::function<void()> firstFrameHandler_;
    bool shown_ = false;
    bool centredInFrame_ = false;
};
