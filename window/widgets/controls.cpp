// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/controls.h"

#include "keys/held_keys.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

Picture::Picture(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

const QImage& Picture::picture() const {
    if (source_) {
        picture_ = source_();
        source_ = nullptr;
    }
    return picture_;
}

void Picture::setPicture(const QImage& picture) {
    source_ = nullptr;
    picture_ = picture;
    if (autoSize_)
        resize(picture_.deviceIndependentSize().toSize());
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

// Filled edges rather than a stroked rectangle: a stroke of one pixel is centred on the edge and
// loses half of its width at the border of the control on screens of higher density.
void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect edge = rect();
    painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), Qt::black);
    painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), Qt::black);
    painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), Qt::black);
    painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), Qt::black);
}

void Label::setCaption(const QString& text) {
    setText(text);
    if (autoSize_)
        resize(sizeHint());
}

Button::Button(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
    HeldKeys::watch();
}

void Button::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (HeldKeys::repeats(*event)) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QPushButton::keyPressEvent(event);
}

void GroupBox::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QStyle::SubControls parts = option.subControls;
    option.subControls = parts & QStyle::SC_GroupBoxFrame;
    if (style()->name() == QLatin1String("fusion")) {
        // Qt 6.4 fills a band of 32 rows of the stretched frame on the calling thread; at 48
        // rows it starts its pool (group_box_test watches this).
        constexpr int kBandRows = 32;
        const QRect dirty = event->rect();
        for (int top = dirty.top(); top <= dirty.bottom(); top += kBandRows) {
            painter.setClipRect(QRect(dirty.left(), top, dirty.width(), kBandRows));
            painter.drawComplexControl(QStyle::CC_GroupBox, option);
        }
        painter.setClipping(false);
    } else {
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }
    // The inside (the style's contents rectangle) in the window's colour, as every other part of
    // the window shows it: Fusion tints it.
    painter.fillRect(contentsRect(), palette().color(QPalette::Window));
    // The caption and the rest, over the frame as the style draws them.
    option.subControls = parts & ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
