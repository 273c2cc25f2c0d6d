// SPDX-License-Identifier: GPL-3.0-or-later
// Windows repeats a held key with presses alone, and Qt flags them.
#include "keys/held_keys.h"

void reportRepeatsAsPressesOnly() {}
