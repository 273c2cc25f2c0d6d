// SPDX-License-Identifier: GPL-3.0-or-later
#include "threads.h"

#include <QDir>

// Counts the entries of /proc/self/task, where Linux keeps one folder for each thread.
int threadsOfThisProcess() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}
