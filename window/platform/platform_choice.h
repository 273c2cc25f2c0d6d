// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the desktop's display servers the toolkit opens. The window keeps its fixed size,
// stays above other windows and is centred only where the window system lets a program ask for
// that: on an X server. Wayland has no such requests, so a desktop that offers both (XWayland on
// GNOME and KDE) is used through its X server.
#pragma once

// Before the application object exists: when the user has chosen no platform (QT_QPA_PLATFORM)
// and an X server is named (DISPLAY), has Qt open the X server, and Wayland only when that
// fails. Otherwise Qt chooses as ever: native Wayland where there is no X server.
void preferXServer();
