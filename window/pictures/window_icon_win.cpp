// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the window shows the program file's own icon (assets/icon.ico, which the program
// file carries as IDI_ICON1), at each size that Windows draws it in: its corners are transparent,
// where the built-in icon, which has no alpha, would show white on a dark taskbar. A program
// without that icon, such as a test program, shows the built-in one.
#include "pictures/window_icon.h"

#include "pictures/built_in_pictures.h"

#include <QImage>
#include <QPixmap>

#include <windows.h>

QIcon windowIcon() {
    QIcon icon;
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 96, 128, 256}) {
        const auto handle = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, size, size, 0));
        if (!handle)
            continue;
        icon.addPixmap(QPixmap::fromImage(QImage::fromHICON(handle)));
        DestroyIcon(handle);
    }
    return icon.isNull() ? programIcon() : icon;
}
