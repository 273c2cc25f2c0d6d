// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux the faces are asked for by the layout's names and fontconfig puts its own in their
// place: Liberation Serif, Times New Roman's metric twin, for Times New Roman, and the default sans
// face (DejaVu Sans on Debian) for "MS Sans Serif", which no rule of Debian's fontconfig names.
#include "platform/faces.h"

QString systemFace(const char* face) { return QString::fromUtf8(face); }
