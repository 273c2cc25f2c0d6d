// SPDX-License-Identifier: GPL-3.0-or-later
// How a window's stored layout, made in pixels of 96 dots per inch, turns into the window's own
// pixels when the whole window is drawn smaller by one factor, so that it fits a small screen.
// At the factor 1 every value is the layout's own.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class LayoutScale {
public:
    LayoutScale() = default;
    // A factor from 0 (not included) to 1.
    explicit LayoutScale(double factor);

    double factor() const { return factor_; }

    // A coordinate, rounded to the nearest pixel.
    int at(int layoutPixels) const;
    QPoint at(QPoint layoutPoint) const { return {at(layoutPoint.x()), at(layoutPoint.y())}; }
    // A rectangle by its edges, each rounded as a coordinate: rectangles that meet in the layout
    // still meet, and one that lies inside another still does.
    QRect rect(const QRect& layoutRect) const;
    // The size of a rectangle of this size at the origin: the window's client size, a picture's.
    QSize size(QSize layoutSize) const { return rect(QRect(QPoint(0, 0), layoutSize)).size(); }
    // A font's pixel height, rounded down so that no text grows against the box it is laid out
    // in; at least 1.
    int fontPixels(int layoutPixels) const;

private:
    double factor_ = 1.0;
};
