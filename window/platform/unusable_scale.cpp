// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/unusable_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

bool usable(double scale) { return scale >= kSmallestScale && scale <= kLargestScale; }

// A scale as the two halves of the line write it: with a decimal comma in Russian.
QString russian(double scale) { return QString::number(scale).replace(u'.', u','); }
QString english(double scale) { return QString::number(scale); }

// `what` names the scale, in Russian and in English.
[[noreturn]] void refuse(const QString& whatInRussian, const QString& whatInEnglish) {
    const QString line = QStringLiteral("delimchik: ") + whatInRussian +
                         QStringLiteral(" не годится: нужен от ") + russian(kSmallestScale) +
                         QStringLiteral(" до ") + russian(kLargestScale) +
                         QStringLiteral(" / unusable ") + whatInEnglish +
                         QStringLiteral(": it must be from ") + english(kSmallestScale) +
                         QStringLiteral(" to ") + english(kLargestScale) + QLatin1Char('\n');
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
    // No window has been made, and the toolkit may be half started: leave now.
    std::_Exit(EXIT_FAILURE);
}

// A factor read from the environment as Qt reads it, refused where Qt would take it: any number.
void refuseSetting(const char* variable, QStringView text) {
    bool read = false;
    const double scale = text.toDouble(&read);
    if (!read || usable(scale))
        return;
    // The number as read, not the text around it, which may hold anything.
    const QString name = QString::fromLatin1(variable);
    refuse(QStringLiteral("Масштаб ") + russian(scale) + QStringLiteral(" из ") + name,
           QStringLiteral("scale ") + english(scale) + QStringLiteral(" from ") + name);
}

} // namespace

// Only the factor of every screen. Those of QT_SCREEN_SCALE_FACTORS ("1.5;2", or by the screens'
// names "HDMI-1=1.5;eDP-1=2") are each a single screen's: Qt passes over those that are not above
// 0, and a screen that the window does not open on may have any other; the screen that it opens
// on is judged once Qt has given it its scale (refuseUnusableScreenScale()).
void refuseUnusableScaleSettings() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        refuseSetting("QT_SCALE_FACTOR", qEnvironmentVariable("QT_SCALE_FACTOR"));
}

void refuseUnusableScreenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || usable(screen->devicePixelRatio()))
        return;
    const double scale = screen->devicePixelRatio();
    refuse(QStringLiteral("Масштаб экрана ") + russian(scale),
           QStringLiteral("screen scale ") + english(scale));
}
