// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests of the Windows build run on Qt's offscreen platform, which there knows only the
// faces of one folder (QT_QPA_FONTDIR: Debian's Liberation fonts) and none of the substitutes that
// a system gives. Windows has "Times New Roman" and "Microsoft Sans Serif" themselves; their
// metric twins stand in for them, as wine's registry does for the tests on Qt's Windows platform.
// Without them every text would be drawn in whatever face the folder lists first.
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>

namespace {

void substituteWindowsFaces() {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"),
                              QStringLiteral("Liberation Sans"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(substituteWindowsFaces)
