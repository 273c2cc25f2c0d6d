// SPDX-License-Identifier: GPL-3.0-or-later
// How a Form presents itself to screen readers. Qt exposes a top-level plain widget with the role
// of a client area (AT-SPI "filler"); a screen reader looks for the window around the focus by
// its role, and so finds none and no title to read. Here a Form gets the role of a window
// (AT-SPI "frame"), still named by its title.
#pragma once

// Installs the accessibility factory that does it. Needs the QApplication; later calls change
// nothing.
void presentFormsAsWindows();
