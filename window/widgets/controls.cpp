// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/controls.h"

#include "keys/held_keys.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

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
    copied_ = nullptr;
    picture_ = picture;
    if (autoSize_)
        resize(picture_.deviceIndependentSize().toSize());
    update();
}

void Picture::assign(const Picture& other) {
    setPicture(other.picture());
    copied_ = &other;
}

void Picture::assignAgain() {
    if (copied_)
        assign(*copied_);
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
    // The frame of a box that starts higher by the lowering: its top line comes up by that much,
    // its other edges stay.
    const int line = topLine(option);
    const int lowering = this->lowering(option, line);
    QStyleOptionGroupBox frame = option;
    frame.rect.setTop(frame.rect.top() - lowering);
    if (style()->name() == QLatin1String("fusion")) {
        // Qt 6.4 fills a band of 32 rows of the stretched frame on the calling thread; at 48
        // rows it starts its pool (group_box_test watches this).
        constexpr int kBandRows = 32;
        const QRect dirty = event->rect();
        for (int top = dirty.top(); top <= dirty.bottom(); top += kBandRows) {
            painter.setClipRect(QRect(dirty.left(), top, dirty.width(), kBandRows));
            painter.drawComplexControl(QStyle::CC_GroupBox, frame);
        }
        painter.setClipping(false);
    } else if (devicePixelRatioF() != std::floor(devicePixelRatioF())) {
        paintFrameInScreenPixels(painter, frame, devicePixelRatioF());
    } else {
        painter.drawComplexControl(QStyle::CC_GroupBox, frame);
    }
    // The inside in the window's colour, as every other part of the window shows it: Fusion tints
    // it. It is the style's contents rectangle, and never above the top line as drawn: with a small
    // caption Fusion puts its line below the top of that rectangle; where the line comes up here,
    // from right under it. The Windows styles' rectangle reaches to a pixel from the box's edges,
    // which at a scale such as 1.25 is partly the screen pixel of their frame: there the inside
    // stays a pixel further in.
    QRect inside = contentsRect();
    if (line >= 0 && inside.isValid())
        inside.setTop(lowering > 0 ? line - lowering + kTopLineRows
                                   : std::max(inside.top(), line + kTopLineRows));
    const qreal ratio = devicePixelRatioF();
    const int clear = ratio != std::floor(ratio) ? 2 : 0;
    painter.fillRect(inside & rect().marginsRemoved(QMargins(clear, clear, clear, clear)),
                     palette().color(QPalette::Window));
    // The caption and the rest, over the frame as the style draws them.
    option.subControls = parts & ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

// At a scale such as 1.25 the Windows styles scale a theme part's rectangle to the screen's pixels
// themselves, and a part that comes out a fraction of a pixel larger or smaller than the box loses
// a row or a column at its edge (the mark group's bottom edge at 1366 x 768 at 125 % under wine).
// So the frame is drawn in whole screen pixels, into a picture of the box's own, as for no
// widget of any scale, and copied onto the box pixel for pixel.
void GroupBox::paintFrameInScreenPixels(QPainter& painter, const QStyleOptionGroupBox& frame,
                                        qreal ratio) {
    QImage drawn(QSize(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter onPicture(&drawn);
        QStyleOptionGroupBox scaled = frame;
        scaled.rect = QRect(static_cast<int>(std::lround(frame.rect.left() * ratio)),
                            static_cast<int>(std::lround(frame.rect.top() * ratio)),
                            static_cast<int>(std::floor(frame.rect.width() * ratio)),
                            static_cast<int>(std::floor(frame.rect.height() * ratio)));
        // The caption's room in the line, and the line's height by the caption's, in the same
        // pixels.
        QFont inPixels = font();
        inPixels.setPixelSize(static_cast<int>(std::lround(QFontInfo(font()).pixelSize() * ratio)));
        scaled.fontMetrics = QFontMetrics(inPixels);
        style()->drawComplexControl(QStyle::CC_GroupBox, &scaled, &onPicture, nullptr);
    }
    // In the screen's pixels: an image of the box's ratio drawn at the box's scale would be scaled
    // by a factor that rounding makes a hair below 1, and lose its last column.
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPoint(0, 0), drawn);
    painter.restore();
}

int GroupBox::lowering(const QStyleOptionGroupBox& frame, int line) const {
    if (line < 0 || title().isEmpty())
        return 0;
    const QRect caption =
        style()->subControlRect(QStyle::CC_GroupBox, &frame, QStyle::SC_GroupBoxLabel, this);
    // A style that draws the line through the caption's row draws it there for a blank one too.
    if (title().trimmed().isEmpty())
        return line > caption.center().y() + 1 ? line - caption.center().y() : 0;
    // A pixel or two lower is the caption's font's own (DejaVu Serif's in place of Times New
    // Roman): Qt's drawing stands.
    constexpr int kFontsOwn = 2;
    const int under = caption.bottom() + 1;
    return line > under + kFontsOwn ? line - under : 0;
}

// Where the style draws the top line is its own affair (Fusion's depends on the caption's font
// and on whether there is a caption at all), so it is looked for in the frame as drawn: the first
// row of the frame's picture in a column in the middle of the box, clear of the caption. The
// column is drawn in bands, as the frame is (paintEvent()).
int GroupBox::topLine(const QStyleOptionGroupBox& frame) {
    if (topLine_.size == size() && topLine_.font == font() && topLine_.style == style() &&
        topLine_.title == title())
        return topLine_.row;
    const qreal ratio = devicePixelRatioF();
    QImage drawn(QSize(1, static_cast<int>(std::ceil(height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.translate(-width() / 2, 0);
        constexpr qreal kBandPixels = 32;
        for (qreal top = 0; top < drawn.height(); top += kBandPixels) {
            painter.setClipRect(QRectF(width() / 2, top / ratio, 1, kBandPixels / ratio));
            style()->drawComplexControl(QStyle::CC_GroupBox, &frame, &painter, this);
        }
    }
    int row = -1;
    for (int pixel = 0; pixel < drawn.height() && row < 0; ++pixel)
        if (qAlpha(drawn.pixel(0, pixel)) != 0)
            row = static_cast<int>(pixel / ratio);
    topLine_ = {size(), font(), style(), title(), row};
    return row;
}
