// SPDX-License-Identifier: GPL-3.0-or-later
// The program's part in the toolkit's start on a desktop, around the making of the application
// object in main(): what must be settled before Qt opens the display and reaches the session bus,
// and what the running application needs before its window is made. The work itself is done in
// toolkit/: session_bus, platform_choice, display_failure, qt_translation.
#pragma once

// Call first in main(), before the application object is made.
void preparePlatformStart();

// Call right after the application object is made, before the window.
void completePlatformStart();
