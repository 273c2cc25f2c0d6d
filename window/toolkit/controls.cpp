// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QKeyEvent>
#include <QPainter>

Picture::Picture(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void Picture::setPicture(const QImage& picture) {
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

void Button::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->isAutoRepeat()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QPushButton::keyPressEvent(event);
}
