// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a length of the client may be scaled for it and `frame`, the frame's two sides along
// the same axis, to fit into `free`.
double axisFactor(int client, int frame, int free) {
    if (client <= 0)
        return 1.0;
    return static_cast<double>(free - frame) / client;
}

} // namespace

double fittingFactor(QSize client, QSize free, QMargins frame, double smallest) {
    // Where it fits as it is, both axes allow 1 or more.
    const double factor =
        std::min(axisFactor(client.width(), frame.left() + frame.right(), free.width()),
                 axisFactor(client.height(), frame.top() + frame.bottom(), free.height()));
    return std::clamp(factor, std::min(smallest, 1.0), 1.0);
}

double smallestFactor(int text, int onScreen, int inWindow, double scale) {
    if (text <= 0 || !(scale > 0))
        return 1.0;
    // The whole logical pixels that cover `onScreen` screen pixels; a hair below the quotient, so
    // that 12 / 1.5 is 8 and not 8.000...1.
    const double logical = std::max(std::ceil(onScreen / scale - 1e-9), double(inWindow));
    return std::min(1.0, logical / text);
}

double factorFor(const FitRule& rule, QSize free, QMargins frame, double scale) {
    return fittingFactor(
        rule.client, free, frame,
        smallestFactor(rule.smallestText, rule.readableOnScreen, rule.readableInWindow, scale));
}
