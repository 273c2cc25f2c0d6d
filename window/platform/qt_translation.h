// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own texts in Russian, whatever the desktop's language: every text of the window
// is Russian, and the fields' context menu and the like are Qt's, not the program's.
#pragma once

#include <QString>

// Loads Qt's Russian translation (qtbase_ru.qm) from `folder` and installs it for the running
// application. Without the file Qt keeps its English texts; that is no error. Returns whether it
// was installed.
bool installQtTranslation(const QString& folder);
