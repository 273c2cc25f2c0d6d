// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: creates the main window, shows it and runs the event loop until
// the window closes.
#include "platform_start.h"
#include "toolkit/error_box.h"
#include "unit1.h"

#include <QApplication>

#include <malloc.h>

int main(int argc, char* argv[]) {
    // A pasted text of megabytes passes through a few buffers of its size. By default glibc
    // raises its mmap threshold to the size of each such buffer freed, and keeps the next ones
    // on its heap after they are freed; a fixed threshold gives them back to the system.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    preparePlatformStart();
    QApplication application(argc, argv);
    completePlatformStart();
    try {
        TForm1 form;
        form.show();
        return application.exec();
    } catch (const std::exception& error) {
        // Only a built-in picture that cannot be decoded stops the window from being made.
        showErrorBox(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
}
