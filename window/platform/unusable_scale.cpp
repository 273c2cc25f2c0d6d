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

// A factor read from the environment as Qt reads it, refused where Qt would take it: any number,
// or only one above 0.
enum class Taken { AnyNumber, AboveZero };

void refuseSetting(const char* variable, QStringView text, Taken taken) {
    bool read = false;
    const double scale = text.toDouble(&read);
    if (!read || (taken == Taken::AboveZero && !(scale > 0)) || usable(scale))
        return;
    // The number as read, not the text around it, which may hold anything.
    const QString name = QString::fromLatin1(variable);
    refuse(QStringLiteral("Масштаб ") + russian(scale) + QStringLiteral(" из ") + name,
           QStringLiteral("scale ") + english(scale) + QStringLiteral(" from ") + name);
}

} // namespace

void refuseUnusableScaleSettings() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        refuseSetting("QT_SCALE_FACTOR", qEnvironmentVariable("QT_SCALE_FACTOR"), Taken::AnyNumber);
    // "1.5;2", or by the screens' names "HDMI-1=1.5;eDP-1=2"; Qt passes over a factor that is
    // not above 0.
    const QString screens = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
    for (const QStringView factor : QStringView(screens).split(u';'))
        refuseSetting("QT_SCREEN_SCALE_FACTORS", factor.mid(factor.lastIndexOf(u'=') + 1),
                      Taken::AboveZero);
}

void refuseUnusableScreenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || usable(screen->devicePixelRatio()))
        return;
    const double scale = screen->devicePixelRatio();
    refuse(QStringLiteral("Масштаб экрана ") + russian(scale),
           QStringLiteral("screen scale ") + english(scale));
}
