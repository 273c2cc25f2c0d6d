// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Which source pixels along one axis make up each target pixel, and how much each counts.
struct Taps {
    std::vector<int> first;     // per target pixel, its first source pixel
    std::vector<int> count;     // per target pixel, how many
    std::vector<int> offset;    // per target pixel, where its weights start in `weights`
    std::vector<float> weights; // summing to 1 for each target pixel
};

Taps tapsFor(int from, int to) {
    Taps taps;
    taps.first.reserve(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int target = 0; target < to; ++target) {
        taps.offset.push_back(static_cast<int>(taps.weights.size()));
        if (step >= 1.0) {
            // Shrinking: the source pixels under [target, target + 1) scaled back.
            const double begin = target * step;
            const double end = std::min<double>(from, begin + step);
            const int firstPixel = static_cast<int>(begin);
            int pixel = firstPixel;
            for (; pixel < from && pixel < end; ++pixel) {
                const double covered =
                    std::min<double>(pixel + 1, end) - std::max<double>(pixel, begin);
                taps.weights.push_back(static_cast<float>(covered / (end - begin)));
            }
            taps.first.push_back(firstPixel);
            taps.count.push_back(pixel - firstPixel);
        } else {
            // Growing: between the two source pixels whose centres lie around this one's.
            const double centre = std::clamp((target + 0.5) * step - 0.5, 0.0, from - 1.0);
            const int left = std::min(static_cast<int>(centre), from - 1);
            const int right = std::min(left + 1, from - 1);
            const double share = centre - left;
            taps.first.push_back(left);
            if (right == left) {
                taps.count.push_back(1);
                taps.weights.push_back(1.0f);
            } else {
                taps.count.push_back(2);
                taps.weights.push_back(static_cast<float>(1.0 - share));
                taps.weights.push_back(static_cast<float>(share));
            }
        }
    }
    return taps;
}

int channel(QRgb pixel, int which) { return (pixel >> (16 - 8 * which)) & 0xff; }

} // namespace

QImage smoothlyScaled(const QImage& source, QSize size) {
    if (source.size() == size)
        return source;
    const int fromWidth = source.width();
    const Taps across = tapsFor(fromWidth, size.width());
    const Taps down = tapsFor(source.height(), size.height());
    QImage scaled(size, QImage::Format_RGB32);
    // One row of the target's height at the source's width: the rows of the source that make
    // up a target row, summed; then each target pixel from the columns of that row.
    std::vector<float> row(static_cast<std::size_t>(fromWidth) * 3);
    for (int y = 0; y < size.height(); ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        const auto yi = static_cast<std::size_t>(y);
        for (int k = 0; k < down.count[yi]; ++k) {
            const float weight = down.weights[static_cast<std::size_t>(down.offset[yi] + k)];
            const auto* pixels =
                reinterpret_cast<const QRgb*>(source.constScanLine(down.first[yi] + k));
            for (int x = 0; x < fromWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    row[static_cast<std::size_t>(x * 3 + c)] += weight * channel(pixels[x], c);
        }
        auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const auto xi = static_cast<std::size_t>(x);
            float sum[3] = {0.0f, 0.0f, 0.0f};
            for (int k = 0; k < across.count[xi]; ++k) {
                const float weight =
                    across.weights[static_cast<std::size_t>(across.offset[xi] + k)];
                const auto at = static_cast<std::size_t>((across.first[xi] + k) * 3);
                for (int c = 0; c < 3; ++c)
                    sum[c] += weight * row[at + static_cast<std::size_t>(c)];
            }
            const auto level = [&](int c) {
                return std::clamp(static_cast<int>(std::lround(sum[c])), 0, 255);
            };
            out[x] = qRgb(level(0), level(1), level(2));
        }
    }
    return scaled;
}
