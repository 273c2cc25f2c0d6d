// SPDX-License-Identifier: GPL-3.0-or-later
// With the system's Qt (Debian's), Qt's Russian texts are in the system's folder of Qt's
// translations.
#include "platform/platform_start.h"

#include <QLibraryInfo>

QString qtTranslationFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }
