// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux the window shows the built-in icon, the same as the desktop's launcher.
#include "pictures/window_icon.h"

#include "pictures/built_in_pictures.h"

QIcon windowIcon() { return programIcon(); }
