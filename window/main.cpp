// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: creates the main window, shows it and runs the event loop until
// the window closes.
#include "errors/error_box.h"
#include "platform/platform_start.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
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
