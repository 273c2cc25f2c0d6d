// SPDX-License-Identifier: GPL-3.0-or-later
// The start on Windows. Qt opens its one platform there, which cannot fail as a display can on
// Linux, and finds no translations beside the program: it is one file that runs alone, so Qt's
// Russian texts are built into it (window/CMakeLists.txt).
#include "platform/platform_start.h"

#include "platform/qt_translation.h"

void preparePlatformStart() {}

void completePlatformStart() { installQtTranslation(qtTranslationFolder()); }
