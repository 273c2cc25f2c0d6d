// SPDX-License-Identifier: GPL-3.0-or-later
// The start on a Linux desktop: X11 or Wayland, a session bus or none, glibc's heap.
#include "platform/platform_start.h"

#include "platform/display_failure.h"
#include "platform/platform_choice.h"
#include "platform/qt_translation.h"
#include "platform/session_bus.h"
#include "platform/unusable_scale.h"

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
