// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says when the toolkit cannot open a display: no X server named, a display
// with no server behind it, a platform plugin that is missing or does not start. Qt itself
// aborts then, with a core dump and a message in English that advises reinstalling the program.
// Instead the program writes one line on standard error, in Russian and in English, naming the
// display that it tried, and exits with 1:
//
//   delimchik: Не удалось открыть экран: X11 «:5» / cannot open the display: X11 ":5"
#pragma once

#include <QString>

// Just before the application object is made: holds back Qt's messages until the display is
// open, and turns the fatal error of a display that cannot be opened into the line above.
void watchDisplayOpening();

// Just after: passes the messages held back on to Qt's own handler, and stops watching.
void displayOpened();

// The line above for the platforms that Qt tries in this environment, without its line end.
QString cannotOpenDisplayLine();
