// SPDX-License-Identifier: GPL-3.0-or-later
// The few control kinds of the window that Qt Widgets lacks as such: a picture drawn at its
// top-left corner without scaling, a one-pixel frame, a label that can size itself to its text,
// and a push button that a held key presses once. Fields are in edit.h; group boxes are Qt's own.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Shows a picture at its own size from the control's top-left corner; what does not fit is cut
// off, and what the picture does not cover stays transparent.
class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // Shows a copy of another control's picture; the other control keeps its own.
    void assign(const Picture& other) { setPicture(other.picture()); }
    // A control that sizes itself takes the size of every picture that it is given.
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool autoSize_ = false;
};

// A rectangle outline, drawn with a solid black pen one pixel wide along the control's outer
// edge, with no fill.
class Frame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label whose size can follow its text, its top-left corner staying where it is.
class Label : public QLabel {
public:
    using QLabel::QLabel;

    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
    // Use instead of setText, so that a label that sizes itself does.
    void setCaption(const QString& text);

private:
    bool autoSize_ = false;
};

// A push button that Space and Enter press, once per press of the key. A key held down repeats;
// a repeat must not press the button again, nor the button that the first press handed the
// focus to.
class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
