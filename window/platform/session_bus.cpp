// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where libdbus looks for the user's bus when the environment names none: a socket of the user's
// own in the runtime folder, as systemd and dbus-user-session provide it.
bool userBusSocketExists() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    const QByteArray socket = runtime + "/bus";
    struct stat status {};
    return stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == getuid();
}

// An address of a kind that libdbus does not know: connecting fails at once, without a fallback
// to autolaunching.
constexpr const char* kNoBus = "disabled:";

} // namespace

void forbidSessionBusAutolaunch() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || userBusSocketExists())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(kNoBus));
}
