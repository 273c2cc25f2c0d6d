// SPDX-License-Identifier: GPL-3.0-or-later
// With a Qt of its own inside the program file (on Windows, and on Linux systems other than
// Debian's), no system folder holds Qt's Russian texts for it: they are built in
// (window/CMakeLists.txt).
#include "platform/platform_start.h"

QString qtTranslationFolder() { return QStringLiteral(":/i18n"); }
