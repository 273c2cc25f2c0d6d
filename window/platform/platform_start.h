// SPDX-License-Identifier: GPL-3.0-or-later
// The program's part in the toolkit's start on a desktop, around the making of the application
// object in main(): what must be settled before Qt opens the display, and what the running
// application needs before its window is made. Each platform has its own:
// platform_start_unix.cpp (Linux desktops: the session bus, the choice of display, the line when
// none opens, the heap) and platform_start_win.cpp (Windows). The work itself is done by the
// other files of this folder.
#pragma once

#include <QString>

// Call first in main(), before the application object is made.
void preparePlatformStart();

// Call right after the application object is made, before the window.
void completePlatformStart();

// Where Qt's own texts in Russian (qtbase_ru.qm) come from: the system's folder of Qt's
// translations with Debian's Qt, the program's own resources where its Qt is built in (Windows,
// which has no such folder, and the program file for other Linux systems, whose Qt 5 has none):
// qt_translation_folder_system.cpp, qt_translation_folder_built_in.cpp.
QString qtTranslationFolder();
