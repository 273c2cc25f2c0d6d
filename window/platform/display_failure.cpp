// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_failure.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// ---- Naming what was tried ----------------------------------------------------------------

struct Words {
    QString russian;
    QString english;
};

Words quoted(const QString& kind, const QString& name) {
    return {kind + QStringLiteral(" «") + name + QStringLiteral("»"),
            kind + QStringLiteral(" \"") + name + QStringLiteral("\"")};
}

// A platform as the list names it, with its arguments after a colon ("xcb", "wayland-egl",
// "vnc:size=800x600").
Words displayOf(const QByteArray& platform) {
    const QByteArray plugin = platform.split(':').constFirst();
    if (plugin == "xcb") {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            return {QStringLiteral("X11 (переменная DISPLAY не задана)"),
                    QStringLiteral("X11 (DISPLAY is not set)")};
        return quoted(QStringLiteral("X11"), display);
    }
    if (plugin.startsWith("wayland")) {
        // Where libwayland connects when the variable names no display.
        QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (display.isEmpty())
            display = QStringLiteral("wayland-0");
        return quoted(QStringLiteral("Wayland"), display);
    }
    const QString name = QString::fromLocal8Bit(plugin);
    return {QStringLiteral("платформа «") + name + QStringLiteral("»"),
            QStringLiteral("platform \"") + name + QStringLiteral("\"")};
}

// The platforms that Qt tries, in its order: the user's list, or else Wayland where the session
// names a Wayland display, an X server where it names one, and X as Qt's default.
QList<QByteArray> triedPlatforms() {
    QList<QByteArray> tried = qgetenv("QT_QPA_PLATFORM").split(';');
    tried.removeAll(QByteArray()); // as Qt skips empty entries
    if (!tried.isEmpty())
        return tried;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        tried << "wayland";
    tried << "xcb";
    return tried;
}

// ---- Holding Qt's messages back ------------------------------------------------------------

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;

[[noreturn]] void reportAndExit() {
    std::fputs(cannotOpenDisplayLine().append(QLatin1Char('\n')).toUtf8().constData(), stderr);
    // Nothing has been made yet that needs an orderly end, and Qt is half started: leave now.
    std::_Exit(EXIT_FAILURE);
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The one fatal error of Qt's start is that no platform plugin could open a display.
    if (type == QtFatalMsg)
        reportAndExit();
    const std::lock_guard guard(heldLock);
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

QString cannotOpenDisplayLine() {
    QStringList russian;
    QStringList english;
    for (const QByteArray& platform : triedPlatforms()) {
        const Words words = displayOf(platform);
        russian << words.russian;
        english << words.english;
    }
    return QStringLiteral("delimchik: Не удалось открыть экран: ") + russian.join(u", ") +
           QStringLiteral(" / cannot open the display: ") + english.join(u", ");
}

void watchDisplayOpening() { qtHandler = qInstallMessageHandler(holdBack); }

void displayOpened() {
    qInstallMessageHandler(qtHandler);
    const std::lock_guard guard(heldLock);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(
            message.file.isNull() ? nullptr : message.file.constData(), message.line,
            message.function.isNull() ? nullptr : message.function.constData(),
            message.category.isNull() ? nullptr : message.category.constData());
        qtHandler(message.type, context, message.text);
    }
    held.clear();
}
