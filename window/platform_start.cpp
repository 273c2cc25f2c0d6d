// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_start.h"

#include "toolkit/display_failure.h"
#include "toolkit/platform_choice.h"
#include "toolkit/qt_translation.h"
#include "toolkit/session_bus.h"
#include "toolkit/unusable_scale.h"

#include <QGuiApplication>
#include <QLibraryInfo>

void preparePlatformStart() {
    forbidSessionBusAutolaunch();
    preferXServer();
    refuseUnusableScaleSettings();
    watchDisplayOpening();
}

void completePlatformStart() {
    displayOpened();
    refuseUnusableScreenScale();
    installQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The launcher's id: Wayland compositors match the window's app id against it.
    QGuiApplication::setDesktopFileName(QStringLiteral(DELIMCHIK_APP_ID));
}
