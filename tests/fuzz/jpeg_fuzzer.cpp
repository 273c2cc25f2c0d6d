// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for decodeJpeg, run by tests/fuzz/run through CTest: any bytes, asked for at
// the two picture sizes the window uses. Each try must give an image of exactly that size or raise
// JpegError; any other exception, a crash, a hang or the process ending is a finding.
#include "pictures/jpeg_decoder.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

namespace {

void decodeAs(const QByteArray& data, int width, int height) {
    try {
        const QImage image = decodeJpeg(data, width, height);
        if (image.width() != width || image.height() != height ||
            image.format() != QImage::Format_RGB32)
            __builtin_trap();
    } catch (const JpegError&) {
        // A refusal is a correct answer to a damaged or foreign picture.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No copy: the decoder reads libFuzzer's own buffer, which ends exactly at the input's end.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    decodeAs(bytes, 450, 300);
    decodeAs(bytes, 800, 57);
    return 0;
}
