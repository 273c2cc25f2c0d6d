// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_start.h"

#include "toolkit/session_bus.h"

void preparePlatformStart() { forbidSessionBusAutolaunch(); }
