// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen_fit.h"

#include <algorithm>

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
