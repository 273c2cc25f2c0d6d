// SPDX-License-Identifier: GPL-3.0-or-later
// The faces that the window's layout names, as the running system has them: faces_unix.cpp,
// faces_win.cpp.
#pragma once

#include <QString>

// The face to ask the toolkit for in place of the layout's `face` (UTF-8).
QString systemFace(const char* face);
