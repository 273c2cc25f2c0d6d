// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform_choice.h"

#include <QByteArray>
#include <QtGlobal>

void preferXServer() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Qt tries the platforms of the list in turn and takes the first that starts.
    qputenv("QT_QPA_PLATFORM",
            QByteArray(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland"));
}
