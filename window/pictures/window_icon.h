// SPDX-License-Identifier: GPL-3.0-or-later
// The icon of the program's window, which the title bar and the taskbar show. Each platform has
// its own: window_icon_unix.cpp (the built-in icon) and window_icon_win.cpp (the program file's
// own icon, whose corners are transparent).
#pragma once

#include <QIcon>

// The window's icon. Raises PpmError when the built-in icon is taken and its pixels are damaged.
QIcon windowIcon();
