// SPDX-License-Identifier: GPL-3.0-or-later
// The start on a Linux desktop: X11 or Wayland, a session bus or none, glibc's heap.
#include "platform_start.h"

#include "toolkit/display_failure.h"
#include "toolkit/platform_choice.h"
#include "toolkit/qt_translation.h"
#include "toolkit/session_bus.h"
#include "toolkit/unusable_scale.h"

#include <QGuiApplication>

#include <malloc.h>

void preparePlatformStart() {
    // A pasted text of megabytes passes through a few buffers of its size. By default glibc
    // raises its mmap threshold to the size of each such buffer freed, and keeps the next ones
    // on its heap after they are freed; a fixed threshold gives them back to the system.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    forbidSessionBusAutolaunch();
    preferXServer();
    refuseUnusableScaleSettings();
    watchDisplayOpening();
}

void completePlatformStart() {
    displayOpened();
    refuseUnusableScreenScale();
    installQtTranslation(qtTranslationFolder());
    // The launcher's id: Wayland compositors match the window's app id against it.
    QGuiApplication::setDesktopFileName(QStringLiteral(DELIMCHIK_APP_ID));
}
