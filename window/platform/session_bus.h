// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's session bus, as far as the program's toolkit uses it (the screen reader's bridge).
// With no session bus known, libdbus would "autolaunch" one: start dbus-launch and a bus daemon
// that outlive the program and leave files in the home. A program that writes nothing must not.
#pragma once

// Before the application object exists: when the environment names no session bus and the
// user's bus socket ($XDG_RUNTIME_DIR/bus) is not there either, tells libdbus that there is no
// bus, so that it starts none. A session bus that exists is left to libdbus to find as ever.
void forbidSessionBusAutolaunch();
