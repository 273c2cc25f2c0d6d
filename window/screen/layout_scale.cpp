// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/layout_scale.h"

#include <algorithm>
#include <cmath>

LayoutScale::LayoutScale(double factor)
    : factor_(factor) {}

int LayoutScale::at(int layoutPixels) const {
    return static_cast<int>(std::lround(layoutPixels * factor_));
}

QRect LayoutScale::rect(const QRect& layoutRect) const {
    // QRect's right and bottom are the last pixels inside; the edges lie one further.
    const QPoint topLeft = at(layoutRect.topLeft());
    const QPoint beyond = at(layoutRect.bottomRight() + QPoint(1, 1));
    return QRect(topLeft, beyond - QPoint(1, 1));
}

int LayoutScale::fontPixels(int layoutPixels) const {
    // A hair above the product, so that 16 x 0.75 is 12 and not 11.999....
    return std::max(1, static_cast<int>(std::floor(layoutPixels * factor_ + 1e-9)));
}
