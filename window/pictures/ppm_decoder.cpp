// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/ppm_decoder.h"

#include <QRgb>

#include <algorithm>
#include <string>

namespace {

constexpr long long kTooLarge = 1'000'000;

// The header: "P6", then width, height and largest value as decimal numbers, each after white
// space and comments (from '#' to the end of the line), then exactly one white-space byte.
class Header {
public:
    explicit Header(const QByteArray& data)
        : data_(data) {}

    bool magic() {
        if (!data_.startsWith("P6"))
            return false;
        at_ = 2;
        return true;
    }

    // The next number, or -1 when there is none or no white space before it; numbers too large
    // for a picture stop growing at kTooLarge.
    long long number() {
        const qsizetype end = at_;
        skipSpaceAndComments();
        const qsizetype begin = at_;
        if (begin == end)
            return -1;
        long long value = 0;
        for (; at_ < data_.size() && data_[at_] >= '0' && data_[at_] <= '9'; ++at_)
            value = std::min(value * 10 + (data_[at_] - '0'), kTooLarge);
        return at_ == begin ? -1 : value;
    }

    // Where the pixels begin, or -1 when the header does not end in one white-space byte.
    qsizetype pixelsStart() const {
        return at_ < data_.size() && isSpace(data_[at_]) ? at_ + 1 : -1;
    }

private:
    static bool isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    void skipSpaceAndComments() {
        while (at_ < data_.size()) {
            if (isSpace(data_[at_])) {
                ++at_;
            } else if (data_[at_] == '#') {
                while (at_ < data_.size() && data_[at_] != '\n')
                    ++at_;
            } else {
                break;
            }
        }
    }

    const QByteArray& data_;
    qsizetype at_ = 0;
};

std::string size(long long width, long long height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

QImage decodePpm(const QByteArray& data, int width, int height) {
    Header header(data);
    if (!header.magic())
        throw PpmError("damaged icon: not a binary PPM");
    const long long givenWidth = header.number();
    const long long givenHeight = header.number();
    const long long largest = header.number();
    if (givenWidth != width || givenHeight != height)
        throw PpmError("the icon is " + size(givenWidth, givenHeight) + ", not " +
                       size(width, height));
    if (largest != 255)
        throw PpmError("damaged icon: largest value " + std::to_string(largest) + ", not 255");
    const qsizetype start = header.pixelsStart();
    const qsizetype expected = qsizetype{3} * width * height;
    if (start < 0 || data.size() - start != expected)
        throw PpmError("damaged icon: " + std::to_string(start < 0 ? 0 : data.size() - start) +
                       " bytes of pixels, not " + std::to_string(expected));

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw PpmError("no memory for an icon of " + size(width, height));
    const auto* rgb = reinterpret_cast<const unsigned char*>(data.constData() + start);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, rgb += 3)
            row[x] = qRgb(rgb[0], rgb[1], rgb[2]);
    }
    return image;
}
