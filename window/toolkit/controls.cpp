#include "controls.h"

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

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Label::setCaption(const QString& text) {
    setText(text);
    if (autoSize_)
        resize(sizeHint());
}
