// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

// libjpeg-turbo writes the pixels straight in the layout of QImage::Format_RGB32 (0xffRRGGBB in
// native byte order), the format of the window's own backing store: the paint engine then copies
// them as they are, where pictures of three bytes a pixel are converted at every paint, in
// pieces handed to a pool of threads. The alpha variants, unlike the X ones, promise 0xff in the
// fourth byte, which Format_RGB32 requires.
constexpr J_COLOR_SPACE kNativeRgb32 =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// libjpeg's default error handler ends the process. This one jumps back to decode() instead,
// and it treats a warning (for example a file cut short) as an error as well.
// The decompressor lives here, outside decode(), because the locals of the function that calls
// setjmp have no defined value after the jump once they have changed.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    jpeg_decompress_struct info;
    char message[JMSG_LENGTH_MAX + 32];
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    char reason[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, reason);
    std::snprintf(trap->message, sizeof trap->message, "damaged picture: %s", reason);
    std::longjmp(trap->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level < 0)
        jumpBack(info);
}

// Plain C from here to the end of decode(): longjmp skips destructors, so nothing in this
// function may own a resource. Returns false with the reason in trap.message.
bool decode(const unsigned char* data, unsigned long size, int width, int height,
            unsigned char* pixels, qsizetype stride, ErrorTrap& trap) {
    jpeg_decompress_struct& info = trap.info;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jumpBack;
    trap.manager.emit_message = onMessage;
    trap.message[0] = '\0';
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (info.image_width != static_cast<JDIMENSION>(width) ||
        info.image_height != static_cast<JDIMENSION>(height) || info.num_components != 3) {
        std::snprintf(trap.message, sizeof trap.message,
                      "the picture is %u x %u with %d colour components, not %d x %d with 3",
                      info.image_width, info.image_height, info.num_components, width, height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = kNativeRgb32;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<qsizetype>(info.output_scanline) * stride;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            std::snprintf(trap.message, sizeof trap.message, "damaged picture: no data for row %u",
                          info.output_scanline);
            jpeg_destroy_decompress(&info);
            return false;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& data, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw JpegError("no memory for a picture of " + std::to_string(width) + " x " +
                        std::to_string(height));
    ErrorTrap trap;
    if (!decode(reinterpret_cast<const unsigned char*>(data.constData()),
                static_cast<unsigned long>(data.size()), width, height, image.bits(),
                image.bytesPerLine(), trap))
        throw JpegError(trap.message);
    return image;
}
