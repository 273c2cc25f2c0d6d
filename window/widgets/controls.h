// SPDX-License-Identifier: GPL-3.0-or-later
// The few control kinds of the window that Qt Widgets lacks as such: a picture drawn at its
// top-left corner without scaling, a one-pixel frame, a label that can size itself to its text,
// a push button that a held key presses once, and a group box that paints as Qt's own without
// its helper threads. Fields are in edit.h.
#pragma once

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QPainter;
class QStyleOptionGroupBox;

// Shows a picture at its own size from the control's top-left corner; what does not fit is cut
// off, and what the picture does not cover stays transparent.
class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent = nullptr);

    // Makes a picture that was given by setPictureSource and not made yet, which may raise.
    const QImage& picture() const;
    void setPicture(const QImage& picture);
    // Gives a hidden control, which only holds its picture for others to copy, a picture that is
    // made the first time that picture() asks for it, so that decoding it need not delay the
    // window's first frame. When `make` raises, the next picture() calls it again. The control
    // draws only a picture that has been made.
    void setPictureSource(std::function<QImage()> make) { source_ = std::move(make); }
    // Shows a copy of another control's picture; the other control keeps its own.
    void assign(const Picture& other);
    // Shows a copy of the picture that the control last assigned from holds now, where that
    // control has been given another since (the window drawn at another size); nothing where it
    // has assigned none.
    void assignAgain();
    // A control that sizes itself takes the size of every picture that it is given.
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QImage picture_;
    mutable std::function<QImage()> source_;
    const Picture* copied_ = nullptr;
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
    // Sets the text; a label that sizes itself takes the size of the new text.
    void setCaption(const QString& text);

private:
    // QLabel's own ways to change the text keep the old size, so a label that sizes itself would
    // cut a longer text off: they are hidden, and setCaption is the only way left to a caller that
    // holds a Label (one that holds it as a QLabel, or calls the slot by name, still reaches them).
    using QLabel::clear;
    using QLabel::setNum;
    using QLabel::setText;

    bool autoSize_ = false;
};

// Qt's group box, as the style draws it, but for its inside, which is the window's colour under
// every style (Fusion tints it), for its top line where Fusion draws it lower than its caption's
// row, and for the way Fusion's frame is painted. Fusion draws a box's top line under its
// caption's row, but never less than 17 logical pixels down, room for a check box that these
// boxes have not: with the small captions of a window drawn smaller, far under the caption and
// across the controls in the box. And it draws it under a blank caption's row too, where no
// caption shows, across the controls that the layout puts at 16 (made for Windows, which draws
// the line through the caption's middle). So the line is drawn right under a caption's row, and
// through the middle of a blank caption's row. Fusion draws a group box's frame by stretching a
// small picture over the whole box, and Qt's raster engine hands a fill that long to a pool of
// threads, which it starts the first time, and waits for them: in the window's first frame that
// costs more than it saves. Under Fusion the frame is therefore painted in bands of a few rows,
// each fill staying on this thread, each pixel painted once as Fusion paints it. Other styles
// draw lines or theme parts, and some set the painter's clip themselves, which would undo the
// bands (Qt's Windows styles): they paint the frame in one go.
class GroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The rows of the top line that Fusion draws, its dark one and its light one.
    static constexpr int kTopLineRows = 2;

    void paintFrameInScreenPixels(QPainter& painter, const QStyleOptionGroupBox& frame,
                                  qreal ratio);
    // The first row of the top line as the style draws the frame `frame`; -1 where it draws
    // none.
    int topLine(const QStyleOptionGroupBox& frame);
    // How far below its place the style draws the top line, which starts at `line`: right under
    // the caption's row, or through the middle of the row of a blank caption; 0 where the line
    // stands there or higher (Windows draws it through the middle of every caption's row), or
    // barely lower.
    int lowering(const QStyleOptionGroupBox& frame, int line) const;

    // topLine() for the size, font, style and caption that it was last worked out for.
    struct TopLine {
        QSize size;
        QFont font;
        const QStyle* style = nullptr;
        QString title;
        int row = -1;
    };
    TopLine topLine_;
};

// A push button that Space and Enter press, once per press of the key. A key held down repeats;
// a repeat must not press the button again, nor the button that the first press handed the
// focus to: a key that was already down when the button got the focus presses nothing there
// until it has been released (held_keys.h).
class Button : public QPushButton {
public:
    explicit Button(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
